/*
 * Builds four closed panels on the lobby's page canvas: the rank board, the view of a ranked
 * player's team, the comment board and the mail box. Each builder adds the panel's component,
 * fills its fields with child nodes and row templates, and binds its buttons to the component's
 * methods. Rank, comments and mail also get a button on the canvas that opens them; the team view
 * gets none here. The builders share only the canvas and do not read each other's results.
 */
#include "content/BundleManager.h"
#include "engine/assets/Template.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/LobbySceneParts.h"
#include "social/UI_ChildRankRole.h"
#include "social/UI_Mail.h"
#include "social/UI_Rank.h"
#include "social/UI_RankChild.h"
#include "social/UI_RankUserContent.h"
#include "social/UI_ScoreChild.h"
#include "social/UI_ScoreRole.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// Passed as the head count of the ui_rankChild_TG rows only.
constexpr int kFirstClearHeads = 3;
constexpr int kMailSlots = 4;

// A reward table of the data bundle; null (no reward page) when it is not there.
std::shared_ptr<MyDataClassObject> RewardTable(const std::string& name) {
  // Without a bundle manager there is nothing to load from. The cast below also gives null when
  // the table is absent or of another class, so callers see one kind of failure.
  if (!BundleManager::me) return nullptr;
  return std::dynamic_pointer_cast<MyDataClassObject>(BundleManager::me->LoadDataTable(name, "MyDataClassObject"));
}

void BuildRank(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_Rank", canvas);
  auto* rank = panel->AddComponent<UI_Rank>();
  engine::Transform* t = panel->transform();
  rank->grid = Node("grid", t);
  rank->gridReward = Node("gridReward", t);
  // Both row templates use the same builder. This one passes no options and leaves the head count
  // to the builder, while ui_rankChild_TG asks for three heads in a row.
  rank->ui_rankChild = engine::Templates::Make("ui_rankChild", UI_RankChild::kRowBuilder);
  rank->ui_rankChild_TG =
      engine::Templates::Make("ui_rankChild_TG", UI_RankChild::kRowBuilder, {{UI_RankChild::kHeadCount, kFirstClearHeads}});
  rank->ui_rankChildReward = engine::Templates::Make("ui_rankChildReward", UI_Rank::kRewardRowBuilder);
  rank->im_load = Node("im_load", t, false);
  rank->im_No = Node("im_No", t, false);
  rank->im_rankType = Widget<engine::Image>("im_rankType", t);
  rank->tx_titleFirst = Text("tx_titleFirst", t);
  rank->tx_bigTitle = Text("tx_bigTitle", t);
  rank->tx_remainTime = Text("tx_remainTime", t);
  rank->tx_inRewardRemainTime = Text("tx_inRewardRemainTime", t);
  rank->myRankBox = Node("myRankBox", t);
  // A child of myRankBox, so the player's own rank disappears with the box.
  rank->tx_myRank = Text("tx_myRank", rank->myRankBox->transform());
  rank->btn_callReward = Widget<engine::Button>("btn_callReward", t)->gameObject();
  // The six reward tables are fetched once, while the lobby is built. A table that fails to load
  // leaves its own field null and does not stop the others.
  rank->dataRankReward_BossFight = RewardTable("DataRankReward_BossFight");
  rank->dataRankReward_Season = RewardTable("DataRankReward_Season");
  rank->dataRankReward_ChongTu = RewardTable("DataRankReward_ChongTu");
  rank->dataRankReward_JinJiL = RewardTable("DataRankReward_JinJiL");
  rank->dataRankReward_JinJiM = RewardTable("DataRankReward_JinJiM");
  rank->dataRankReward_JinJiH = RewardTable("DataRankReward_JinJiH");
  CloseButton("btn_close", panel);
  engine::Ref<UI_Rank> self(rank);
  // Coming in from the lobby starts on the boss fight board, whichever board was shown last.
  DoorButton("btn_rank", canvas, panel)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCallMe(UI_Rank::kBossFight);
  });
}

void BuildTeamView(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_RankUserContent", canvas);
  auto* view = panel->AddComponent<UI_RankUserContent>();
  engine::Transform* t = panel->transform();
  view->tx_userName = Text("tx_userName", t);
  view->im_lordHead = Widget<engine::Image>("im_lordHead", t);
  view->grid = Node("grid", t);
  view->obj_idlePannel = Node("obj_idlePannel", t, false);
  // The slots are built once, in a fixed number, and stored in order: uI_ChildRankRoles[i] is the
  // node "role" plus i.
  for (int i = 0; i < UI_RankUserContent::kSlots; ++i) {
    auto* slot = Node("role" + std::to_string(i), view->grid->transform());
    auto* role = slot->AddComponent<UI_ChildRankRole>();
    role->tx_roleLv = Text("tx_roleLv", slot->transform());
    role->im_roleIcon = Widget<engine::Image>("im_roleIcon", slot->transform());
    role->headBG = Widget<engine::Image>("headBG", slot->transform());
    role->im_tansfer = Widget<engine::Image>("im_tansfer", slot->transform());
    // Sits on the picture, so hiding im_tansfer hides the text too.
    Text("tx_tansfer", role->im_tansfer->transform());
    for (int c = 0; c < UI_ChildRankRole::kTalentCells; ++c) {
      auto* cell = Node("talent" + std::to_string(c), slot->transform());
      // Only the cell's transform is kept below, so these parts can be reached just by name or
      // child position. The spelling, "quliaty" included, and the order of creation must stay in
      // step with the code that fills the cell.
      for (const char* part : {"head", "quliaty", "bg_level"}) Widget<engine::Image>(part, cell->transform());
      Text("tx_point", cell->transform());
      auto* stars = Node("star", cell->transform());
      for (int s = 0; s < 4; ++s) Widget<engine::Image>("star" + std::to_string(s), stars->transform());
      role->talentHeads.emplace_back(cell->transform());
    }
    view->uI_ChildRankRoles.emplace_back(role);
  }
  engine::Ref<UI_RankUserContent> self(view);
  // The listener is added to the button that CloseButton returns, so the view's own BtnClose runs
  // on the press as well.
  CloseButton("btn_close", panel)->onClick.AddPersistentListener([self] {
    if (self) self->BtnClose();
  });
}

void BuildCommentBoard(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_ScoreRole", canvas);
  auto* board = panel->AddComponent<UI_ScoreRole>();
  engine::Transform* t = panel->transform();
  board->grid = Node("grid", t);
  board->UI_ScoreChildCach = engine::Templates::Make("UI_ScoreChildCach", UI_ScoreChild::kRowBuilder);
  // The loading sign and the empty sign both start hidden, unlike im_FreezInput, which is created
  // without that flag.
  board->im_load = Node("im_load", t, false);
  board->im_No = Node("im_No", t, false);
  board->im_FreezInput = Node("im_FreezInput", t);
  board->im_head = Widget<engine::Image>("im_head", t);
  board->input_content = Widget<engine::InputField>("input_content", t);
  board->btn_Go = Widget<engine::Button>("btn_Go", t);
  // Shared by the close button and the lobby door, which call BtnCloseMe and BtnCallMe on the same
  // board.
  engine::Ref<UI_ScoreRole> self(board);
  CloseButton("btn_close", panel)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseMe();
  });
  DoorButton("btn_score", canvas, panel)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCallMe();
  });
}

void BuildMail(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_Mail", canvas);
  auto* mail = panel->AddComponent<UI_Mail>();
  engine::Transform* t = panel->transform();
  mail->titleGrid = Node("titleGrid", t);
  mail->pageCach = engine::Templates::Make("pageCach", UI_Mail::kRowBuilder);
  mail->tx_des = Text("tx_des", t);
  mail->tx_time = Text("tx_time", t);
  for (int k = 0; k < kMailSlots; ++k) {
    // Attachment slots start hidden, so a mail with two items needs only the first two switched
    // on. The mail keeps just the transform; quality, icon and tx_count are found beneath it.
    auto* slot = Node("item" + std::to_string(k), t, false);
    Widget<engine::Image>("quality", slot->transform());
    Widget<engine::Image>("icon", slot->transform());
    Text("tx_count", slot->transform());
    mail->items.emplace_back(slot->transform());
  }
  engine::Ref<UI_Mail> self(mail);
  auto* take = Widget<engine::Button>("btn_take", t);
  take->onClick.AddPersistentListener([self] {
    if (self) self->BtnTakeItems();
  });
  // The field holds the object, not the Button, so the whole control can be hidden; the listener
  // is bound beforehand through the local pointer. btn_isTakeOver starts hidden while this one
  // starts visible.
  mail->btn_take = take->gameObject();
  mail->btn_isTakeOver = Node("btn_isTakeOver", t, false);
  auto* remove = Widget<engine::Button>("btn_removeMail", t);
  remove->onClick.AddPersistentListener([self] {
    if (self) self->BtnRemoveMail();
  });
  mail->btn_removeMail = remove->gameObject();
  mail->obj_selectLight = Node("obj_selectLight", t, false);
  // A plain button, not a DoorButton: the panel is not handed to it, so BtnOpenSet has the opening
  // to itself, and BtnCloseSet likewise the closing. Swapping in the kit's door or close button
  // would add a second handler beside them.
  auto* door = Widget<engine::Button>("btn_mail", canvas);
  // Hangs on the door and not in the panel, so it can show while the mail box is closed.
  mail->obj_outRedPoint = Node("obj_outRedPoint", door->transform(), false);
  door->onClick.AddPersistentListener([self] {
    if (self) self->BtnOpenSet();
  });
  auto* close = Widget<engine::Button>("btn_close", t);
  close->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseSet();
  });
}

}  // namespace

void BuildSocial(engine::Transform* root) {
  // Fetched once and passed on, which puts all four panels and their doors under one parent.
  engine::Transform* canvas = PageCanvas(root);
  BuildRank(canvas);
  BuildTeamView(canvas);
  BuildCommentBoard(canvas);
  BuildMail(canvas);
}

}  // namespace LobbySceneBuilder
