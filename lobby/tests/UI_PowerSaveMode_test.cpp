/*
 * Covers three battery and speed helpers with stepped time: the power-save screen, the watchdog
 * that lowers the frame rate when nobody touches the device, and the probe that flags slow
 * devices. The power-save screen switches things off, remembers which ones it switched, and
 * restores just those. Its flag in the save state also decides how far the watchdog lowers the
 * rate. The cases set the platform, frame rate and store first, because the components read them
 * as they start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "lobby/FPSLowSet.h"
#include "lobby/LobbyManager.h"
#include "lobby/LongTimeNoOperation.h"
#include "lobby/UI_IsOn.h"
#include "lobby/UI_PowerSaveMode.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"

namespace {

using IsOnMap = std::map<int, bool>;

engine::GameObject* Ui(const std::string& name, engine::Transform* parent = nullptr, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// The power-save screen over the battle field: the sound switch, two canvases (one
// already off) and a camera in its lists.
class PowerSaveTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_ = SaveManager::EnsureHolder();
    engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
    engine::Application::info().targetFrameRate = 60;
  }
  // Assembles the screen by hand. An IdleModeManager in the scene is what marks a battle field;
  // without it the button hides itself.
  void BuildScreen(bool battleField = true) {
    if (battleField) engine::GameObject::Create("Idle")->AddComponent<IdleModeManager>();
    auto* sound = Ui("ison_0");
    auto* toggle = sound->AddComponent<engine::Toggle>();
    // The type number keeps its default here; the sound setting is entry 0 of the stored switches.
    sound_ = sound->AddComponent<UI_IsOn>();
    engine::Ref<UI_IsOn> keep(sound_);
    toggle->onValueChanged.AddListener([keep](bool) {
      if (keep) keep->SetIsOn();
    });
    auto* go = Ui("btn_powerSave");
    screen_ = go->AddComponent<UI_PowerSaveMode>();
    auto* panel = Ui("pannel_powerSaveMode", nullptr, false);
    screen_->pannel_powerSaveMode = panel;
    for (auto* slot : {&screen_->tx_nowTime, &screen_->tx_haveGold, &screen_->tx_havePiJiu, &screen_->tx_remainPower,
                       &screen_->tx_battleStatus})
      *slot = Ui("tx", panel->transform())->AddComponent<engine::Text>();
    screen_->slider_power = Ui("slider", panel->transform())->AddComponent<engine::Slider>();
    screen_->obj_doingAction = Ui("obj_doingAction", panel->transform());
    screen_->audioIsOn = sound_;
    hud_ = Ui("hud")->AddComponent<engine::Canvas>();
    parked_ = Ui("parked")->AddComponent<engine::Canvas>();
    // Off before the screen opens, so closing the screen must not turn it on.
    parked_->SetEnabled(false);
    camera_ = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    screen_->canvasOFF = {hud_, parked_};
    screen_->cameraOFF = {camera_};
    Frames(1);
  }

  SaveManager* s_ = nullptr;
  UI_IsOn* sound_ = nullptr;
  UI_PowerSaveMode* screen_ = nullptr;
  engine::Canvas* hud_ = nullptr;
  engine::Canvas* parked_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

TEST_F(PowerSaveTest, OffTheBattleFieldTheButtonHidesForGood) {
  BuildScreen(false);
  EXPECT_FALSE(screen_->gameObject()->activeSelf());
  EXPECT_FALSE(screen_->pannel_powerSaveMode->activeSelf());
}

// Opens and closes the screen once. The sound goes through the switch's toggle, yet the stored
// settings must stay untouched, so that the mute remains temporary.
TEST_F(PowerSaveTest, OpeningMutesAndSwitchesOffForNowAndBackRestoresExactlyThat) {
  BuildScreen();
  ASSERT_FALSE(SaveManager::audioStop);
  screen_->CallMe();
  EXPECT_TRUE(s_->b_isPowerSaveMode);
  EXPECT_TRUE(screen_->pannel_powerSaveMode->activeSelf());
  EXPECT_TRUE(SaveManager::audioStop);
  EXPECT_TRUE(sound_->toggle->isOn());
  EXPECT_FALSE(hud_->enabled());
  EXPECT_FALSE(camera_->enabled());
  // The lists hold positions, not pointers: of {hud_, parked_} just index 0 was on and got
  // switched off, so index 1 is not noted.
  EXPECT_EQ(screen_->canvasOFFList, (std::vector<int>{0}));
  EXPECT_EQ(screen_->cameraOFFList, (std::vector<int>{0}));
  // A stop now would start the next game with the player's own choice: nothing stored.
  EXPECT_FALSE(platform::SaveStore::KeyExists(UI_IsOn::kStoreKey));
  screen_->Back();
  EXPECT_FALSE(s_->b_isPowerSaveMode);
  EXPECT_FALSE(SaveManager::audioStop);
  EXPECT_FALSE(sound_->toggle->isOn());
  EXPECT_TRUE(hud_->enabled());
  EXPECT_TRUE(camera_->enabled());
  EXPECT_FALSE(parked_->enabled()) << "a canvas already off stays off";
  EXPECT_TRUE(screen_->canvasOFFList.empty() && screen_->cameraOFFList.empty());
  EXPECT_FALSE(platform::SaveStore::KeyExists(UI_IsOn::kStoreKey));
  EXPECT_FALSE(screen_->pannel_powerSaveMode->activeSelf());
}

// A mute chosen by the player before opening must survive closing. b_saveAudioON stays false,
// which tells Back not to touch the sound.
TEST_F(PowerSaveTest, SoundAlreadyMutedIsLeftAloneAndAGoneCanvasIsSkipped) {
  platform::SaveStore::Save(UI_IsOn::kStoreKey, IsOnMap{{0, true}});
  BuildScreen();
  ASSERT_TRUE(SaveManager::audioStop);
  screen_->CallMe();
  EXPECT_FALSE(screen_->b_saveAudioON);
  // The canvas's index is still in the restore list after its object is destroyed, so Back has to
  // pass over it and go on to the camera.
  engine::Object::Destroy(hud_->gameObject());
  Frames(1);
  screen_->Back();
  EXPECT_TRUE(SaveManager::audioStop);
  EXPECT_TRUE(sound_->toggle->isOn());
  EXPECT_TRUE(camera_->enabled());
  EXPECT_EQ(platform::SaveStore::Load<IsOnMap>(UI_IsOn::kStoreKey), (IsOnMap{{0, true}}));
}

// The percentage is cut, not rounded: 0.426 shows "42%" while the slider keeps 0.426. A level of
// -1 is shown as full.
TEST_F(PowerSaveTest, TheStatusShowsBatteryItemsAndTheBattleResult) {
  BuildScreen();
  s_->dic_HaveItems[1] = 1234;
  s_->dic_HaveItems[50] = 7;
  struct Case {
    float battery;
    const char* shown;
    float bar;
  } batteries[] = {{-1, "100%", 1}, {0.426f, "42%", 0.426f}, {0, "0%", 0}};
  for (const Case& c : batteries) {
    engine::SystemInfo::device().batteryLevel = c.battery;
    screen_->SetShow();
    EXPECT_EQ(screen_->tx_remainPower->text(), c.shown);
    EXPECT_FLOAT_EQ(screen_->slider_power->value(), c.bar);
  }
  EXPECT_EQ(screen_->tx_haveGold->text(), "1234");
  EXPECT_EQ(screen_->tx_havePiJiu->text(), "7");
  // Result 1 gives the green text and result 2 the red one, both with the running-battle sign
  // hidden.
  GameManager::_victoryID = 1;
  screen_->SetShow();
  EXPECT_FALSE(screen_->obj_doingAction->activeSelf());
  EXPECT_EQ(screen_->tx_battleStatus->text(), LG::St("L_fangschengg"));
  EXPECT_EQ(engine::Color32(screen_->tx_battleStatus->color), engine::Color32(140, 215, 130, 255));
  GameManager::_victoryID = 2;
  screen_->SetShow();
  EXPECT_EQ(screen_->tx_battleStatus->text(), LG::St("L_jinji_shibai"));
  EXPECT_EQ(engine::Color32(screen_->tx_battleStatus->color), engine::Color32(250, 132, 145, 255));
  // Auto battle with a card held: the battle goes on whatever the last result.
  SaveManager::b_AutoBattle = true;
  s_->dic_HaveItems[5] = 1;
  // _victoryID is still 2 here, so auto battle together with the held item 5 takes precedence over
  // the last result.
  screen_->SetShow();
  EXPECT_TRUE(screen_->obj_doingAction->activeSelf());
  EXPECT_EQ(screen_->tx_battleStatus->text(), "");
}

// The refresh runs on scaled time. At scale 1, 99 frames of 0.1 s stop short of ten seconds and
// three more pass it. At scale 2.3, 42 frames give 9.66 s and 44 give 10.12 s.
TEST_F(PowerSaveTest, TheStatusRefreshesEveryTenGameSeconds) {
  BuildScreen();
  screen_->CallMe();
  // Changed after CallMe has filled the panel, so the old "0" stays until the next refresh.
  s_->dic_HaveItems[1] = 5;
  Frames(99, 0.1f);  // 9.9 s
  EXPECT_EQ(screen_->tx_haveGold->text(), "0");
  Frames(3, 0.1f);
  EXPECT_EQ(screen_->tx_haveGold->text(), "5");
  // At time scale 2.3 the ten game seconds pass 2.3 times sooner.
  engine::Time::SetTimeScale(2.3f);
  s_->dic_HaveItems[1] = 9;
  Frames(42, 0.1f);  // 9.66 game s
  EXPECT_EQ(screen_->tx_haveGold->text(), "5");
  Frames(2, 0.1f);
  EXPECT_EQ(screen_->tx_haveGold->text(), "9");
}

// ---- the idle watchdog ----

// No lobby here: its own long-pause rule would end the login.
class WatchdogTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_ = SaveManager::EnsureHolder();
    engine::Application::info().targetFrameRate = 60;
  }
  LongTimeNoOperation* Watch(bool editorOpen = false) {
    auto* w = engine::GameObject::Create("LongTimeNoOperation")->AddComponent<LongTimeNoOperation>();
    // Set before the first frame, because the watchdog decides at its start whether to watch.
    w->IsEditorOpen = editorOpen;
    Frames(1);
    return w;
  }
  static int Target() { return engine::Application::info().targetFrameRate; }
  // Lets time pass without input in quarter-second frames, so Idle(481) is 1924 steps.
  static void Idle(float seconds) {
    for (float t = 0; t < seconds; t += 0.25f) Frames(1, 0.25f);
  }

  SaveManager* s_ = nullptr;
};

// The rate is still 60 after 470 s and is down to 25 by 481 s. The frame that sees a finger brings
// the old rate back.
TEST_F(WatchdogTest, LongIdleLowersTheRateAndATouchRestoresItAtOnce) {
  Watch();
  Idle(470);
  EXPECT_EQ(Target(), 60);
  Idle(11);
  EXPECT_EQ(Target(), 25);
  EXPECT_TRUE(Log().Contains("长时间无操作"));
  EXPECT_TRUE(Log().Contains("自动降帧"));
  engine::InputFeed::FingerDown(0, {10, 10});
  Frames(1);
  EXPECT_EQ(Target(), 60);
  engine::InputFeed::FingerUp(0);
  Frames(1);
}

// The drop must not raise a rate: 26 goes to 25, while 25 and the unlimited -1 stay. With power
// saving on the target is 20, so 21 still drops and 20 stays.
TEST_F(WatchdogTest, OnlyRatesOfTwentySixAndUpDropAndSavingDropsToTwenty) {
  struct Case {
    int before;
    bool saving;
    int after;
  } cases[] = {{60, false, 25}, {26, false, 25}, {25, false, 25}, {-1, false, -1}, {60, true, 20}, {21, true, 20},
               {20, true, 20}};
  auto* w = Watch();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + (c.saving ? " saving" : ""));
    engine::Application::info().targetFrameRate = c.before;
    s_->b_isPowerSaveMode = c.saving;
    // Called after the case has set its rate and saving flag, so the new idle stretch begins with
    // them.
    w->OpenCheck();
    Idle(481);
    EXPECT_EQ(Target(), c.after);
  }
}

// On a desktop platform the watchdog stays off unless IsEditorOpen asks for it, and a mouse press
// then ends the idle time as a finger does.
TEST_F(WatchdogTest, OffThePhoneItWatchesOnlyWhenAskedAndCountsMousePresses) {
  // The platform has to change before Watch(), whose first frame runs the start.
  engine::Application::info().platform = engine::RuntimePlatform::LinuxPlayer;
  EXPECT_FALSE(Watch(false)->isOpenCheck);
  auto* w = Watch(true);
  EXPECT_TRUE(w->isOpenCheck);
  Idle(481);
  EXPECT_EQ(Target(), 25);
  engine::InputFeed::MouseDown(0, {5, 5});
  Frames(1);
  EXPECT_EQ(Target(), 60);
  engine::InputFeed::MouseUp(0);
  Frames(1);
}

// ---- the frame-rate probe ----

class ProbeTest : public engine::testing::EngineTest {
 protected:
  // One check at a steady frame rate: the probe's 300 s, then its nine samples.
  static void RunCheck(float fps) {
    const float dt = 1.0f / fps;
    // The six seconds beyond the wait leave room for the nine samples.
    for (float t = 0; t <= FPSLowSet::_maxSecond + 6; t += dt) Frames(1, dt);
  }
};

// Nine samples are added but the sum is divided by ten, so the result lies below the real rate: 16
// fps gives 144 / 10 = 14.4 and counts as low, 17 fps gives 15.3 and does not. Anyone changing the
// divisor or the limit moves that border. The repeated 16 shows that the sum starts again from
// zero.
TEST_F(ProbeTest, NineSamplesAreSummedAndDividedByTenEachCheckFromZero) {
  auto* probe = engine::GameObject::Create("FPSLowSet")->AddComponent<FPSLowSet>();
  struct Case {
    float fps;
    float average;
    bool low;
  } cases[] = {{16, 14.4f, true}, {17, 15.3f, false}, {16, 14.4f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    RunCheck(c.fps);
    EXPECT_FALSE(probe->b_go);
    EXPECT_NEAR(probe->_allFPS / 10, c.average, 0.01f);
    EXPECT_EQ(SaveManager::b_fpsIsLow, c.low);
  }
}

TEST_F(ProbeTest, AtTimeScaleZeroNoSampleIsInfinite) {
  auto* probe = engine::GameObject::Create("FPSLowSet")->AddComponent<FPSLowSet>();
  Frames(1);
  // Skips the long wait by moving the probe's clock to its end; the next two frames start the
  // sampling.
  probe->_second = FPSLowSet::_maxSecond;
  Frames(2, 1.0f / 30);
  ASSERT_TRUE(probe->b_go);
  engine::Time::SetTimeScale(0);
  // Scaled frame time is 0 here, and a rate worked out by dividing by it would be infinite. The
  // reading has to stay finite and near 30.
  Frames(30, 1.0f / 30);
  EXPECT_TRUE(std::isfinite(probe->_fps));
  EXPECT_NEAR(probe->_fps, 30, 0.5f);
  engine::Time::SetTimeScale(1);
  // About 6.7 s at normal speed, enough for the interrupted check to finish with a finite sum.
  Frames(200, 1.0f / 30);
  EXPECT_FALSE(probe->b_go);
  EXPECT_TRUE(std::isfinite(probe->_allFPS));
}

}  // namespace
