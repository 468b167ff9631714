#pragma once

namespace engine {
class Transform;
}

// Lobby scene parts kept in files of their own, one per area of the lobby. Each builds
// its screens under the lobby root; LobbySceneBuilder calls them in its part order.
namespace LobbySceneBuilder {

// The JinJi event map: its anchors round the home point, the point and line templates,
// the scene-type areas on layer 13, the home bar, headline and log, the ticket, end
// reward and death-box widgets with the two music sources, and its close.
void BuildJinJiMap(engine::Transform* lobbyRoot);

// The talent list: its grid of book cells, the selected book's pane with the level-up
// button, the badge, the door and the close button (the level upload).
void BuildTalentList(engine::Transform* lobbyRoot);
// The hero talent page: its three slots, the book cells in the book bag with the
// filter pages, the slot editor's place for the bag and the recommended books.
void BuildHeroTalents(engine::Transform* lobbyRoot);

// The hero hub: the roster screen, the set-up screen with its model, showcase and
// attribute panel, the talent and transfer pages, and the left pane with its tabs,
// stars and growth widgets; the battle attribute panel's button into it.
void BuildHeroHub(engine::Transform* lobbyRoot);

// The hero bag: a head per collectable hero in five quality grids, the bag's door,
// its close button and its full-screen background. Every hero grant goes through it.
void BuildHeroBag(engine::Transform* lobbyRoot);

// The item bag: the item grid filled at its first showing, the weapon and device
// pages with their quality sorts, its door with the red point and its close (the
// pending equipment uploads). It is the reward reader every screen grants through.
void BuildItemBag(engine::Transform* lobbyRoot);

// The social screens: the leaderboards with their door, another player's team
// view, the hero comment board and the mail box with its door and red point.
void BuildSocial(engine::Transform* lobbyRoot);

// The new-player guide: its engine with the forced-button and ring templates, the
// story dialogue box with its trigger keys, the naming panel with its banned-word
// filter, the new-system tip billboard and the feature locks over lobby buttons.
void BuildNewPlayerGuide(engine::Transform* lobbyRoot);

// The hub's transfer page: the six points of the hero shown, with their activation
// markers and tooltips, the branch switch buttons and the lock over a hero without points.
void BuildTransferPage(engine::Transform* lobbyRoot);

// The handbook: its hero, talent and enemy pages (cells made when it first
// becomes active), the page tabs and their badges, the bonus caption and the door.
void BuildHandBook(engine::Transform* lobbyRoot);
// The shop: its panel with the diamond and talent-chip grids, door, close, the
// fund buttons; the quantity picker; the VIP card box; the hero shop's object.
void BuildStore(engine::Transform* lobbyRoot);

// The equipment screens: the weapon bag with its cell template, the weapon detail
// and its comparison instance with the weapon lock, the device detail's lock, the
// (hidden) weapon box offers, and the reward reader they answer into.
void BuildEquipment(engine::Transform* lobbyRoot);

// The task screen with its main card, daily and weekly grids, tabs, red points
// and door; the announcement panel with its notice picture and door.
void BuildTasks(engine::Transform* lobbyRoot);

// The hero summon: its lobby button with the red dot, the summon screen's three
// pages and the reveal with its three boxes, new-hero box and ten-card summary.
void BuildSummon(engine::Transform* lobbyRoot);

// The ChongTu page of its level pop-up (the two opponent slots, attempts, time
// left, the buy button) and the tower page of the PaTa pop-up (the layer button
// template, the grid, the highlight, the sweep buttons), built when the tower opens;
// the XunHuan and Season pop-ups get the same grid, built anew at each opening.
void BuildChongTuAndTower(engine::Transform* lobbyRoot);
// The timed rewards: the auto-battle cards' panel and outer button, the offline
// income's panel and pile, the device build lines with their indicator, start and
// video speed-up, and the random boxes' panel with its door and opening animation.
void BuildTimedRewards(engine::Transform* lobbyRoot);
// The level route: the map's chapters of level buttons (difficulty and page buttons,
// stars, light), the Challenge points, the chapter chests, the Season entry and the
// battle field's BossFight, Challenge and Season panels.
void BuildLevelRoute(engine::Transform* lobbyRoot);
// The ad rewards and sign-in: the gift-code box, the sign-in screen with its
// seven-day pop-up, the daily ad chain, the milestone lists and the ad merchant.
void BuildAdRewards(engine::Transform* lobbyRoot);

// The growth screens: the cover animation, the talent reveal, the talent box
// offers with their pity display and target chooser, the genius trees, the
// technology nodes and the traits list, each with its door and close.
void BuildGrowth(engine::Transform* lobbyRoot);
// The season's result panel: its six steps with the result texts, the settle,
// diamond and bag buttons and the grid where the returned devices are laid out.
void BuildSeasonOver(engine::Transform* lobbyRoot);
// Last of all: the guide's hold of the summon button (its step 5) and the
// button's lock until the first level is cleared.
void BuildGuideLocks(engine::Transform* lobbyRoot);

}  // namespace LobbySceneBuilder
