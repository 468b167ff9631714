/*
 * Plays a phone being turned and checks when UIManager changes its layout. A watcher compares the
 * screen with the kept flag b_saveFlipIsPortrait every few frames. Outside the lobby the layout
 * simply follows; inside it, a lock turns the screen back, and otherwise a dialog asks first.
 * Build makes the scene, Turn moves the device and waits for the watcher, and the outcome is read
 * from the flag, the scale of a panel and the log. Several of these flags are static, so they
 * outlive the hub.
 */
#include <filesystem>

#include "UiFixture.h"
#include "engine/assets/AssetBundleWriter.h"
#include "lobby/UI_IsOn.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/UI_PtLsSetting.h"

namespace {

using engine::Screen;
using engine::ScreenOrientation;

// Records what each layout call saw, in call order.
struct Seen {
  std::string who;
  bool portrait;
  // The value of UIManager's flag at the moment of the call, which shows whether the flag was
  // written before or after the components were told.
  bool keptFlag;
};
// The engine creates the recording components itself, so they reach the running fixture's list
// through this pointer. It is null outside a case, and recording is then skipped.
std::vector<Seen>* gSeen = nullptr;

class RecordingFlip : public AutoFlipScale {
 public:
  void SetScale(bool p) override {
    if (gSeen) gSeen->push_back({gameObject()->name(), p, UIManager::b_saveFlipIsPortrait});
    AutoFlipScale::SetScale(p);
  }
};

class OrientationTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    gSeen = &seen;
  }
  void TearDown() override {
    // Cleared before the base class tears the scene down, so a late layout call cannot write into
    // a list that is about to go.
    gSeen = nullptr;
    UiTest::TearDown();
  }

  // A lobby (or not) whose device rotates freely, landscape at first.
  void Build(bool inLobby, bool withDialog = true) {
    // The size is set before the hub exists, because the hub takes its first kept layout from the
    // screen.
    Screen::SetResolution(1920, 1080);
    BuildHub(inLobby);
    hub->topCanvas = MakeCanvas("TopCanvas", 30);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    // The bundle file has to be on disk before the loading side starts. Leaving it out is how a
    // case makes the dialog fail to load.
    if (withDialog) WriteDialogBundle();
    Bundles();
    panel = Panel("Panel", false, hub->staticCanvas->transform());
    panel->AddComponent<AutoFlipScale>();
    if (inLobby) {
      auto* go = Widget<engine::Toggle>("ison_autoFilip", hub->staticCanvas->transform(), {700, -400}, {50, 50});
      lock = go->gameObject()->AddComponent<UI_IsOn>();
      // The type is set before the first frame, so the component already knows which setting it
      // stands for when it starts.
      lock->_typeID = UI_IsOn::kRotationLock;
      hub->ison_autoFilip = lock;
    }
    Frames(1);
  }

  static void WriteDialogBundle() {
    engine::AssetBundleWriter w(UI_PtLsSetting::kBundle);
    // The template is stored under the asset name plus ".prefab", with a builder name and no
    // further data; the builder makes the dialog when it is loaded.
    w.AddTemplate(std::string(UI_PtLsSetting::kAsset) + ".prefab", UI_PtLsSetting::kBuilder, nlohmann::ordered_json::object());
    ASSERT_TRUE(w.WriteFile(engine::Application::streamingAssetsPath() + "/" + UI_PtLsSetting::kBundle));
  }

  // The player turns the phone; the watcher has five frames to notice.
  static void Turn(ScreenOrientation o) {
    Screen::SetDeviceOrientation(o);
    Frames(5);
  }

  static bool ScreenLandscape() { return Screen::width() > Screen::height(); }
  // Finds a button inside the opened dialog. It follows the pointers unchecked, so assert that the
  // dialog exists before calling it.
  engine::Button* DialogButton(const char* name) {
    return UIManager::GetChild(hub->Mp_ptLsSetting->transform(), name)->gameObject()->GetComponent<engine::Button>();
  }

  engine::GameObject* panel = nullptr;
  UI_IsOn* lock = nullptr;
  std::vector<Seen> seen;
};

TEST_F(OrientationTest, OutsideTheLobbyTheLayoutFollowsTheScreenWhateverTheLock) {
  Build(false);
  // The player's lock is on here and must make no difference, as there is no lobby.
  SaveManager::b_autoFlipOFF = true;
  ASSERT_FALSE(UIManager::b_saveFlipIsPortrait);
  Turn(ScreenOrientation::Portrait);
  EXPECT_TRUE(UIManager::b_saveFlipIsPortrait);
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, AutoFlipScale::kPortraitScale);
  EXPECT_TRUE(Log().Contains("翻转 竖屏 = True"));
  EXPECT_FALSE(hub->Mp_ptLsSetting);
  Turn(ScreenOrientation::LandscapeLeft);
  EXPECT_FALSE(UIManager::b_saveFlipIsPortrait);
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1);
}

TEST_F(OrientationTest, ALockInTheLobbyRelocksAndReappliesTheKeptLayout) {
  struct Case {
    const char* name;
    bool playerLock;
    engine::DeviceSetting device;
    const char* line;
  };
  // The player's lock wins even when the device allows rotation. An unreadable device setting is
  // treated like one that is off, down to the same log line.
  for (const Case& c : {Case{"player", true, engine::DeviceSetting::On, "系统锁屏，无法翻转"},
                        Case{"device", false, engine::DeviceSetting::Off, "设备的锁屏，无法翻转"},
                        Case{"unreadable", false, engine::DeviceSetting::Unreadable, "设备的锁屏，无法翻转"}}) {
    SCOPED_TRACE(c.name);
    // The static flags and device settings of the previous round would otherwise carry over into
    // this one.
    engine::ProcessState::ResetAll();
    Build(true);
    SaveManager::b_autoFlipOFF = c.playerLock;
    engine::SystemInfo::device().autoRotation = c.device;
    Log().Clear();
    Turn(ScreenOrientation::Portrait);
    // One line, not one per check: turning the screen back makes it match the kept layout again,
    // so the watcher has nothing more to report.
    EXPECT_EQ(Log().Count(c.line), 1u);
    EXPECT_TRUE(Log().Contains("翻转 竖屏 = False"));
    EXPECT_FALSE(UIManager::b_saveFlipIsPortrait);
    EXPECT_TRUE(ScreenLandscape());
    EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(Screen::autorotateToPortrait);
    EXPECT_FALSE(hub->Mp_ptLsSetting);
    EXPECT_FALSE(UIManager::b_ptlsSettingIsOpen);
    EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1);
  }
}

// The system setting's read used to throw out of the watcher on every fifth frame.
TEST_F(OrientationTest, AnUnreadableRotationSettingIsLoggedOnceAndCountsAsOff) {
  Build(true);
  engine::SystemInfo::device().autoRotation = engine::DeviceSetting::Unreadable;
  EXPECT_FALSE(hub->DeviceAutoRotationIsOn());
  EXPECT_FALSE(hub->DeviceAutoRotationIsOn());
  EXPECT_EQ(Log().Count("读取设备旋转设置失败"), 1u);
  // The setting is read afresh on each call, so a failed read does not stick once the device
  // answers again.
  engine::SystemInfo::device().autoRotation = engine::DeviceSetting::On;
  EXPECT_TRUE(hub->DeviceAutoRotationIsOn());
}

TEST_F(OrientationTest, TheDialogAsksAndYesSwitchesAndClearsTheLock) {
  Build(true);
  Turn(ScreenOrientation::Portrait);
  ASSERT_TRUE(hub->Mp_ptLsSetting);
  UI_PtLsSetting* dialog = hub->Mp_ptLsSetting.get();
  EXPECT_TRUE(UIManager::b_ptlsSettingIsOpen);
  EXPECT_TRUE(UIManager::b_ptlsSettingTargetIsPt);
  EXPECT_EQ(dialog->transform()->parent(), hub->topCanvas->transform());
  EXPECT_EQ(hub->topCanvas->sortingOrder, 5);
  EXPECT_TRUE(dialog->obj_frm_lsToPt->activeSelf());
  EXPECT_FALSE(dialog->obj_frm_ptToLs->activeSelf());
  EXPECT_EQ(dialog->obj_frm_lsToPt->GetComponent<engine::RichText>()->text(), LG::St("L_ptls_toPt"));
  // Asking keeps the old layout; the dialog lays itself out for the new screen.
  EXPECT_FALSE(UIManager::b_saveFlipIsPortrait);
  // Thirty frames are several watcher rounds, in which the screen and the kept layout disagree all
  // the time.
  Frames(30);
  EXPECT_TRUE(dialog->GetComponent<AutoFlipScale>()->b_iAmPortrait);
  EXPECT_FALSE(UIManager::b_saveFlipIsPortrait);  // the watcher waits while it is open

  // Set while the dialog is open, so that the Yes button has a lock to clear.
  SaveManager::b_autoFlipOFF = true;
  Tap(DialogButton("btn_selectOver"));
  EXPECT_FALSE(SaveManager::b_autoFlipOFF);
  EXPECT_FALSE(UIManager::b_ptlsSettingIsOpen);
  EXPECT_TRUE(Parked(dialog->gameObject()));
  EXPECT_TRUE(UIManager::b_saveFlipIsPortrait);
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, AutoFlipScale::kPortraitScale);
}

TEST_F(OrientationTest, NoKeepsTheLayoutStoresTheLockAndLocksTheDevice) {
  Build(true);
  Turn(ScreenOrientation::Portrait);
  ASSERT_TRUE(hub->Mp_ptLsSetting);
  Tap(DialogButton("btn_no"));
  EXPECT_TRUE(SaveManager::b_autoFlipOFF);
  EXPECT_TRUE(lock->toggle->isOn());
  // The choice is also written to the save store, under key 2, so it does not live in the static
  // flag alone.
  EXPECT_EQ((platform::SaveStore::Load<std::map<int, bool>>(UI_IsOn::kStoreKey)), (std::map<int, bool>{{2, true}}));
  EXPECT_FALSE(UIManager::b_ptlsSettingIsOpen);
  EXPECT_TRUE(Parked(hub->Mp_ptLsSetting->gameObject()));
  // The screen is turned back by the watcher and not by the tap, hence the wait.
  Frames(5);
  EXPECT_FALSE(UIManager::b_saveFlipIsPortrait);
  EXPECT_TRUE(ScreenLandscape());
  EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::LandscapeLeft);
  // Turning again meets the player's lock.
  Turn(ScreenOrientation::Portrait);
  EXPECT_TRUE(ScreenLandscape());
  Log().Clear();
  // Forces the size while the requested orientation stays landscape, so the watcher really sees a
  // portrait screen and has to refuse it.
  Screen::SetResolution(1080, 1920);  // a screen that reports portrait anyway
  Frames(5);
  EXPECT_TRUE(Log().Contains("系统锁屏，无法翻转"));
  EXPECT_FALSE(UIManager::b_saveFlipIsPortrait);
}

TEST_F(OrientationTest, TurningBackClosesTheDialogWithoutSwitching) {
  Build(true);
  Turn(ScreenOrientation::Portrait);
  ASSERT_TRUE(UIManager::b_ptlsSettingIsOpen);
  Turn(ScreenOrientation::LandscapeLeft);
  EXPECT_FALSE(UIManager::b_ptlsSettingIsOpen);
  EXPECT_TRUE(Parked(hub->Mp_ptLsSetting->gameObject()));
  // Closing by turning back is not an answer: no lock is stored and no layout change is logged.
  EXPECT_FALSE(SaveManager::b_autoFlipOFF);
  EXPECT_FALSE(UIManager::b_saveFlipIsPortrait);
  EXPECT_FALSE(Log().Contains("翻转 竖屏"));
  // The kept dialog asks again at the next turn.
  Turn(ScreenOrientation::Portrait);
  EXPECT_TRUE(UIManager::b_ptlsSettingIsOpen);
}

// Without its template the dialog was asked for again on every fifth frame.
TEST_F(OrientationTest, AFailedDialogLoadIsLoggedOnceAndTheTurnFollowsTheScreen) {
  Build(true, false);
  Turn(ScreenOrientation::Portrait);
  // The watcher could retry several times in these frames; a single log line shows that it gave up
  // after the first failure.
  Frames(30);
  EXPECT_EQ(Log().Count("MP_PtLsSetting 加载失败"), 1u);
  EXPECT_FALSE(hub->Mp_ptLsSetting);
  EXPECT_TRUE(UIManager::b_saveFlipIsPortrait);
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, AutoFlipScale::kPortraitScale);
}

TEST_F(OrientationTest, GoFlipReachesTheLiveComponentsInOrderBeforeTheFlag) {
  Build(false);
  auto* a = engine::GameObject::Create("A")->AddComponent<RecordingFlip>();
  auto* gone = engine::GameObject::Create("Gone")->AddComponent<RecordingFlip>();
  engine::GameObject::Create("B")->AddComponent<RecordingFlip>();
  // A component destroyed before the flip must be skipped without disturbing the order of the
  // others.
  engine::Object::DestroyImmediate(gone->gameObject());
  auto* gm = engine::GameObject::Create("Battle")->AddComponent<GameManager>();
  auto* drag = engine::GameObject::Create<engine::RectTransform>("drag")->AddComponent<engine::Image>();
  gm->list_drags.emplace_back(drag);
  (void)a;
  hub->GoFlip(true);
  // The panel made by Build has a plain flip component, which does not record, so two entries are
  // the whole list.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].who, "A");
  EXPECT_EQ(seen[1].who, "B");
  for (const Seen& s : seen) {
    EXPECT_TRUE(s.portrait);
    // Still the old value while the components run: GoFlip writes the flag after the last of them.
    // Code inside SetScale must therefore use its argument and not the flag.
    EXPECT_FALSE(s.keptFlag);
  }
  EXPECT_TRUE(UIManager::b_saveFlipIsPortrait);
  // Images in the battle's drag list are scaled as well, to 2 in portrait.
  EXPECT_FLOAT_EQ(drag->transform()->localScale.x, 2);
}

TEST_F(OrientationTest, APortraitLobbyTakesItsLayoutOnceTheNextLoopButtonShows) {
  Screen::SetResolution(1080, 1920);
  // The hub starts on a portrait screen, so the flag is true from the beginning and the watcher
  // never sees a difference. The panel still has its landscape scale until something applies the
  // layout.
  BuildHub(true);
  ASSERT_TRUE(UIManager::b_saveFlipIsPortrait);
  panel = Panel("Panel", false, hub->staticCanvas->transform());
  panel->AddComponent<AutoFlipScale>();
  Frames(10);
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1);
  auto* gm = engine::GameObject::Create("Battle")->AddComponent<GameManager>();
  // Created inactive: the button's mere existence must not trigger the layout, it has to be
  // showing.
  gm->btn_goNextXHBattle = engine::GameObject::Create("btn_goNextXHBattle", nullptr, false);
  Frames(3);
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1);
  gm->btn_goNextXHBattle->SetActive(true);
  Frames(2);
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, AutoFlipScale::kPortraitScale);
  EXPECT_EQ(Log().Count("翻转 竖屏 = True"), 1u);
}

TEST_F(OrientationTest, ASquareScreenCountsAsPortrait) {
  // Equal sides fall on the portrait side; one pixel more in width makes it landscape.
  Screen::SetResolution(1080, 1080);
  EXPECT_TRUE(UIManager::B_ScreenIsPortrait());
  Screen::SetResolution(1081, 1080);
  EXPECT_FALSE(UIManager::B_ScreenIsPortrait());
}

}  // namespace
