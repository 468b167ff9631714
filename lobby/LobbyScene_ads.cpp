/*
 * Builds five lobby features in code: gift codes, daily sign-in, the chain of ad rewards,
 * milestone lists and the merchant. BuildAdRewards gets the canvas from PageCanvas and passes it
 * to one builder per feature; no builder reads what another made, so they share only the canvas. A
 * builder creates the panel object, adds the component that runs it, and makes the child widgets,
 * mostly storing them in the component's fields. Click listeners stay attached after the builder
 * returns, so they capture an engine::Ref by value and test it before calling the component.
 */
#include "content/BundleManager.h"
#include "data/SkillDataClass.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/LobbySceneParts.h"
#include "social/UI_DailyPackage.h"
#include "social/UI_ListReward.h"
#include "store/UI_ADBusinessman.h"
#include "store/UI_DayADReward.h"
#include "store/UI_GMGiftPackage.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

void BuildGiftCode(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_GMGiftPackage", canvas);
  panel->AddComponent<engine::InputField>();
  auto* gift = panel->AddComponent<UI_GMGiftPackage>();
  engine::Ref<UI_GMGiftPackage> self(gift);
  Widget<engine::Button>("btn_get", panel->transform())->onClick.AddPersistentListener([self] {
    if (self) self->BtnGetGMGiftPackge();
  });
  CloseButton("btn_close", panel);
  DoorButton("btn_giftCode", canvas, panel);
}

void BuildSignIn(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_DailyPackage", canvas);
  auto* daily = panel->AddComponent<UI_DailyPackage>();
  engine::Transform* t = panel->transform();
  daily->btn_page_gonggao = Widget<engine::Button>("btn_page_gonggao", t);
  daily->btn_page_qiandao0 = Widget<engine::Button>("btn_page_qiandao0", t);
  daily->btn_page_qiandao1 = Widget<engine::Button>("btn_page_qiandao1", t);
  daily->redPoint_qiandao0 = Node("redPoint", daily->btn_page_qiandao0->transform(), false);
  daily->redPoint_qiandao1 = Node("redPoint", daily->btn_page_qiandao1->transform(), false);
  engine::Ref<UI_DailyPackage> self(daily);
  // The lambda takes type by value: btn_page_qiandao0 keeps 0 and btn_page_qiandao1 keeps 1.
  // Captured by reference, both would read a loop variable that no longer exists by the time of a
  // click.
  for (int type = 0; type <= 1; ++type)
    (type == 0 ? daily->btn_page_qiandao0 : daily->btn_page_qiandao1)->onClick.AddPersistentListener([self, type] {
      if (self) self->BtnCallOut7DailyMp(type);
    });
  CloseButton("btn_close", panel)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseSet();
  });
  auto* door = DoorButton("btn_dailyPackage", canvas, panel);
  // The outer dot hangs on the door button under the canvas, not inside the panel, so it does not
  // depend on the panel being open. The door must therefore be made first.
  daily->redPointOut = Node("redPoint", door->transform(), false);
}

void BuildDayADReward(engine::Transform* canvas) {
  auto* panel = Node("UI_DayADReward", canvas, false);
  auto* chain = panel->AddComponent<UI_DayADReward>();
  // Gives btn_reward0 to btn_reward2, each with its own mask child. The two line objects below
  // stand for the steps between them, 0 to 1 and 1 to 2, so a fourth reward would need a third
  // line as well.
  for (int i = 0; i < 3; ++i) {
    chain->btn_rewards[i] = Widget<engine::Button>("btn_reward" + std::to_string(i), panel->transform());
    Node("mask", chain->btn_rewards[i]->transform(), false);
  }
  chain->im_line0To1 = Node("im_line0To1", panel->transform(), false);
  chain->im_line1To2 = Node("im_line1To2", panel->transform(), false);
  // This button sits on the canvas beside the panel, so it can be clicked while the panel is
  // inactive. Its listener does no more than activate the panel object.
  chain->btn_outIn = Widget<engine::Button>("btn_dayAD", canvas);
  engine::Ref<engine::GameObject> go(panel);
  chain->btn_outIn->onClick.AddPersistentListener([go] {
    if (go) go->SetActive(true);
  });
}

void BuildMilestones(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_ListReward", canvas);
  auto* list = panel->AddComponent<UI_ListReward>();
  list->grid = Node("grid", panel->transform());
  list->tx_des = Text("tx_des", panel->transform());
  list->btn_seasonWeekCount = Widget<engine::Button>("btn_seasonWeekCount", canvas);
  list->btn_bossFightCount = Widget<engine::Button>("btn_bossFightCount", canvas);
  // No field keeps these two dots; code that wants one has to find it as the child named redPoint
  // of its button.
  for (auto* b : {list->btn_seasonWeekCount.get(), list->btn_bossFightCount.get()}) Node("redPoint", b->transform(), false);
  engine::Ref<UI_ListReward> self(list);
  // One panel serves both buttons, and the number given to CallMe is all that tells them apart: 6
  // from btn_seasonWeekCount, 7 from btn_bossFightCount.
  list->btn_seasonWeekCount->onClick.AddPersistentListener([self] {
    if (self) self->CallMe(6);
  });
  list->btn_bossFightCount->onClick.AddPersistentListener([self] {
    if (self) self->CallMe(7);
  });
  CloseButton("btn_close", panel);
}

// The merchant's offers are a table of the data bundle; without it the merchant offers nothing.
void BuildMerchant(engine::Transform* canvas) {
  auto* panel = Node("UI_ADBusinessman", canvas);
  auto* merchant = panel->AddComponent<UI_ADBusinessman>();
  engine::Transform* t = panel->transform();
  // Each test guards the next: the cast yields null for a missing table or one of another type,
  // and Table and Rows are checked before Rows is dereferenced. If one fails, DataADBusiness keeps
  // its initial value and the widgets below are still built.
  if (BundleManager::me)
    if (auto table = std::dynamic_pointer_cast<SkillDataClassObject>(
            BundleManager::me->LoadDataTable("DataADBusiness", "SkillDataClassObject"));
        table && table->Table && table->Table->Rows)
      merchant->DataADBusiness = *table->Table->Rows;
  merchant->timeSlider = Widget<engine::Slider>("timeSlider", t);
  merchant->obj_itemBox = Node("obj_itemBox", t, false);
  merchant->obj_buffBox = Node("obj_buffBox", t, false);
  merchant->obj_PurchaseBox = Node("obj_PurchaseBox", t, false);
  merchant->tx_count = Text("tx_count", t);
  merchant->tx_des = Text("tx_des", t);
  merchant->btn_lookAD = Widget<engine::Button>("btn_lookAD", t);
  merchant->btn_saleBossItem = Widget<engine::Button>("btn_saleBossItem", t);
}

}  // namespace

void BuildAdRewards(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  BuildGiftCode(canvas);
  BuildSignIn(canvas);
  BuildDayADReward(canvas);
  BuildMilestones(canvas);
  BuildMerchant(canvas);
}

}  // namespace LobbySceneBuilder
