// Weapons moved between heroes and the bag by the client's weapon screens.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/EntryText.h"

namespace platform::local {

namespace {

constexpr const char* kBag = "bag";

struct Place {
  std::string text, weaKey;
  long long chKey;
};

// The weapons' locations after the accepted places.
std::map<std::string, std::string> Placed(const std::map<std::string, Json>& weapons, const std::vector<Place>& places,
                                          const std::vector<bool>& accepted) {
  std::map<std::string, std::string> at;
  for (const auto& [weaKey, weapon] : weapons) at[weaKey] = weapon.value("location", std::string(kBag));
  for (std::size_t i = 0; i < places.size(); ++i)
    if (accepted[i]) at[places[i].weaKey] = places[i].chKey < 0 ? std::string(kBag) : std::to_string(places[i].chKey);
  return at;
}

// "weaKey=chKey" places (-1: the bag), each applied or refused on its own:
// refused when its weapon or hero is not the player's, and, last first, while
// a hero would hold two weapons or none where it held one, the places that
// cause it. Level entries
// are refused (no screen raises weapon levels here). Each applied weapon
// answers "1"; the refused entries are listed when there are any.
Json ChangeWeaponLvAndLocation(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> entries = args.List("rc_locationArray");
  std::vector<std::string> refused;
  for (const std::string& level : args.List("rc_levelArray"))
    if (!level.empty()) refused.push_back(level);
  std::map<std::string, Json> weapons;
  {
    auto s = ctx.db.Prepare("SELECT wea_key, data FROM weapons WHERE player_id = ?1");
    s.BindAll(ctx.playerId);
    while (s.Step()) {
      Json d = Json::parse(s.Text(1), nullptr, false);
      weapons[s.Text(0)] = d.is_object() ? d : Json::object();
    }
  }
  std::map<long long, Json> heroes;
  {
    auto s = ctx.db.Prepare("SELECT ch_key, data FROM heroes WHERE player_id = ?1");
    s.BindAll(ctx.playerId);
    while (s.Step()) {
      Json d = Json::parse(s.Text(1), nullptr, false);
      heroes[s.Int(0)] = d.is_object() ? d : Json::object();
    }
  }
  std::vector<Place> places;
  for (const std::string& entry : entries) {
    const std::size_t at = entry.rfind('=');
    if (at == std::string::npos || at == 0) throw ArgumentError("entry is not weaKey=chKey: " + entry);
    const auto chKey = CanonicalInteger(entry.substr(at + 1));
    if (!chKey || *chKey < -1) throw ArgumentError("entry is not weaKey=chKey: " + entry);
    places.push_back({entry, entry.substr(0, at), *chKey});
  }
  std::vector<bool> accepted(places.size());
  for (std::size_t i = 0; i < places.size(); ++i)
    accepted[i] = weapons.count(places[i].weaKey) && (places[i].chKey < 0 || heroes.count(places[i].chKey));
  // One weapon per hero, and no hero left without the one it held: the latest
  // place that breaks either goes, until none does. So a swap whose new weapon
  // is refused keeps the old one on the hero.
  for (;;) {
    std::map<std::string, int> held;
    for (const auto& [weaKey, location] : Placed(weapons, places, accepted)) held[location] += 1;
    std::size_t drop = places.size();
    for (std::size_t i = places.size(); i-- > 0;) {
      if (!accepted[i]) continue;
      const std::string from = weapons.at(places[i].weaKey).value("location", std::string(kBag));
      const auto fromHero = CanonicalInteger(from);
      const bool doubles = places[i].chKey >= 0 && held[std::to_string(places[i].chKey)] > 1;
      const bool unarms = fromHero && heroes.count(*fromHero) && held[from] == 0;
      if (doubles || unarms) {
        drop = i;
        break;
      }
    }
    if (drop == places.size()) break;
    accepted[drop] = false;
  }
  for (std::size_t i = 0; i < places.size(); ++i)
    if (!accepted[i]) refused.push_back(places[i].text);
  const auto located = Placed(weapons, places, accepted);
  Json out = Json::object();
  std::set<std::string> moved;
  std::set<long long> touched;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (!accepted[i]) continue;
    Json& weapon = weapons[places[i].weaKey];
    if (const auto from = CanonicalInteger(weapon.value("location", std::string(kBag)))) touched.insert(*from);
    if (places[i].chKey >= 0) touched.insert(places[i].chKey);
    weapon["location"] = located.at(places[i].weaKey);
    moved.insert(places[i].weaKey);
    out[places[i].weaKey] = "1";
  }
  std::map<long long, std::string> holder;
  for (const auto& [weaKey, location] : located)
    if (const auto chKey = CanonicalInteger(location); chKey && touched.count(*chKey)) holder.emplace(*chKey, weaKey);
  for (long long chKey : touched) {
    auto hero = heroes.find(chKey);
    if (hero == heroes.end()) continue;
    if (auto h = holder.find(chKey); h != holder.end()) hero->second["weaponKey"] = h->second;
    else hero->second.erase("weaponKey");
  }
  for (const std::string& weaKey : moved)
    ctx.db.Prepare("UPDATE weapons SET data = ?3 WHERE player_id = ?1 AND wea_key = ?2")
        .BindAll(ctx.playerId, weaKey, weapons[weaKey].dump())
        .Run();
  for (long long chKey : touched)
    if (auto hero = heroes.find(chKey); hero != heroes.end())
      ctx.db.Prepare("UPDATE heroes SET data = ?3 WHERE player_id = ?1 AND ch_key = ?2")
          .BindAll(ctx.playerId, static_cast<std::int64_t>(chKey), hero->second.dump())
          .Run();
  return answer::Refusing(answer::JsonText(out), refused, out);
}

}  // namespace

void RegisterWeaponPlaceScripts(CloudScriptRegistry& registry) {
  registry.Register("ChangeWeaponLvAndLocation", ChangeWeaponLvAndLocation);
}

}  // namespace platform::local
