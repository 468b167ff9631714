/*
 * Runs the reward chain from one saved counter, the number of steps done. InitMe reads the counter
 * and wires the next step's button; a tap leads through GetReward, for steps 0 and 2 after a
 * video, to Send, and the server's answer goes to OverSet. OverSet saves the raised counter and
 * calls InitMe again, which closes and destroys the panel once the chain is done.
 */
#include "store/UI_DayADReward.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "levels/UI_BuildSet.h"
#include "state/SaveManager.h"
#include "store/ADManager.h"
#include "ui/GoldActionManager.h"
#include "ui/UIManager.h"

namespace {
// Resends after an error before the network pop-up, on the shared counter.
constexpr int kResendLimit = 3;
constexpr int kBuildItem0 = 13, kBuildItem1 = 14;
}  // namespace

void UI_DayADReward::InitMe(bool refresh) {
  _overCount = 0;
  if (SaveManager::me)
    if (const std::string* v = SaveManager::me->dic_saveTime_data.Find(keyName)) {
      // An unreadable value throws before the assignment, so the counter stays 0 and the chain
      // starts at step 0.
      try {
        _overCount = std::stoi(*v);
      } catch (const std::exception&) {
        engine::Debug::LogWarning(keyName + " 无法读取：" + *v);
      }
    }
  if (_overCount > _maxCount - 1) {
    if (btn_outIn) engine::Object::Destroy(btn_outIn->gameObject());
    UIManager* ui = UIManager::uiManager;
    // Moved under the canvas before the panel is destroyed, since an object goes down with its
    // parent.
    if (refresh && ui && ui->rawBG && ui->bgCanvas) ui->rawBG->transform()->SetParent(ui->bgCanvas->transform());
    if (ui) ui->SetClosePannel(gameObject());
    engine::Object::Destroy(gameObject());
    return;
  }
  for (int i = 0; i < _maxCount; ++i) ShowStep(i);
  if (im_line0To1) im_line0To1->SetActive(_overCount >= 1);
  if (im_line1To2) im_line1To2->SetActive(_overCount >= 2);
}

// Each refresh wires only the claimable step: a done step takes no more taps.
void UI_DayADReward::ShowStep(int i) {
  auto& btn = btn_rewards[i];
  if (!btn) return;
  // InitMe runs again after each answer; without this a button would gather listeners and one tap
  // would claim more than once. With _overCount 1, step 0 is masked, step 1 takes taps, and step 2
  // takes none but has no mask.
  btn->onClick.RemoveAllListeners();
  engine::Transform* maskT = btn->gameObject()->transform()->Find("mask");
  engine::GameObject* mask = maskT ? maskT->gameObject() : nullptr;
  auto* image = btn->gameObject()->GetComponent<engine::Image>();
  const bool done = i < _overCount;
  const bool claimable = i == _overCount;
  if (mask) mask->SetActive(done);
  btn->SetInteractable(claimable);
  if (image) image->SetEnabled(claimable);
  if (!claimable) return;
  engine::Ref<UI_DayADReward> self(this);
  btn->onClick.AddListener([self, i] {
    if (self) self->GetReward(i);
  });
}

void UI_DayADReward::GetReward(int step) {
  if (step == 0 || step == 2) {
    engine::Ref<UI_DayADReward> self(this);
    ADManager::Me()->ShowRewardedVideo_Action([self, step] {
      if (self) self->Send(step);
    });
  } else {
    Send(step);
  }
}

void UI_DayADReward::Send(int step) {
  if (!PlayFabManager::me) return;
  // While a claim runs no step takes another tap.
  for (auto& b : btn_rewards)
    if (b) b->onClick.RemoveAllListeners();
  UIManager::openWait = true;
  engine::Ref<UI_DayADReward> self(this);
  PlayFabManager::me->CallWithLimit(
      "OverDayADReward", PlayFabManager::Json{{"rc_rewardID", std::to_string(step)}}, kResendLimit,
      [self, step](const PlayFabManager::CloudResult& answer) {
        UIManager::openWait = false;
        if (self) self->OverSet(step, answer);
      },
      {}, {}, [] { UIManager::openWait = false; });
}

void UI_DayADReward::OverSet(int step, const PlayFabManager::CloudResult& answer) {
  PlayFabManager::Json list;
  try {
    list = PlayFabManager::jsonToArrayList(answer);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("每日广告奖励回答无法读取：") + e.what());
  }
  if (!list.is_array() || list.empty()) {
    engine::Debug::Log("OverDayADReward ERROR!");
    // Nothing was granted, so the counter is unchanged, and the same step is wired again after
    // Send took its listeners off.
    InitMe(false);
    return;
  }
  if (step == 0 || step == 2) ADManager::CountADView();
  SaveManager* s = SaveManager::me;
  for (const auto& e : list) {
    const auto item = PlayFabManager::ItemRecord(e);
    if (!item) {
      engine::Debug::LogWarning("每日广告奖励物品无法读取：" + e.dump());
      continue;
    }
    if (s) s->SetItemToLocal(item->first, item->second, true, false);
    GoldActionManager::Action_ShowOnlyOneItem(item->first, item->second, engine::Vector2{0, 0});
    if (item->first == kBuildItem0 && UI_BuildSet::Action_StartMake) UI_BuildSet::Action_StartMake(0);
    if (item->first == kBuildItem1 && UI_BuildSet::Action_StartMake) UI_BuildSet::Action_StartMake(1);
  }
  // Written before InitMe, which reads the count back from this entry: from 2 it becomes 3 and the
  // panel goes away. An unreadable item above does not hold the step back.
  if (s) s->dic_saveTime_data[keyName] = std::to_string(_overCount + 1);
  InitMe(true);
}

void UI_DayADReward::BtnCloseSet() {
  if (UIManager* ui = UIManager::uiManager) {
    ui->SetClosePannel(gameObject());
    ui->ClearBlur();
    ui->RebackTimeScale();
  }
}
