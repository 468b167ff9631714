/*
 * Checks the lobby's settings switches from the toggle through to the screen, the static settings
 * and the save store. The switches share one stored map from type number to on or off, so a change
 * has to keep the entries of the others. A switch takes its toggle and its stored value when it
 * starts in a scene with a lobby, so the cases create the lobby and fill the store before stepping
 * the first frame.
 */
#include <map>

#include "engine/tests/EngineFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_IsOn.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"

namespace {

using engine::Screen;
using engine::ScreenOrientation;
using IsOnMap = std::map<int, bool>;

class UI_IsOnTest : public engine::testing::EngineTest {
 protected:
  // Builds a switch with its toggle wired to SetIsOn. The type number has to be in place before
  // the next frame, since the start uses it to find the stored entry. The handler tests its
  // reference first, so it does nothing when the switch is gone.
  UI_IsOn* Switch(int typeID) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("ison_" + std::to_string(typeID));
    auto* toggle = go->AddComponent<engine::Toggle>();
    auto* s = go->AddComponent<UI_IsOn>();
    s->_typeID = typeID;
    engine::Ref<UI_IsOn> keep(s);
    toggle->onValueChanged.AddListener([keep](bool) {
      if (keep) keep->SetIsOn();
    });
    return s;
  }
};

// The rotation lock is the exception among stored switches: its entry is true, yet it starts
// switched off and frees the rotation. The damage numbers switch, stored the same way, does come
// back on.
TEST_F(UI_IsOnTest, TheStoredRotationLockIsNotRestoredAndRotationIsFreed) {
  engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
  platform::SaveStore::Save(UI_IsOn::kStoreKey, IsOnMap{{2, true}, {1, true}});
  // Orientation, autorotation and the static flag are set to the locked state first, so the
  // expectations hold only if the start really changes them.
  Screen::SetOrientation(ScreenOrientation::Portrait);
  Screen::autorotateToLandscapeLeft = false;
  SaveManager::b_autoFlipOFF = true;
  auto* lock = Switch(UI_IsOn::kRotationLock);
  auto* numbers = Switch(UI_IsOn::kDamageNumbers);
  engine::Engine::Get().StepFrames(1, 1.0f / 60);
  // b_ON is true while the toggle is off, so the two must not be read as the same thing for this
  // switch.
  EXPECT_TRUE(lock->b_ON);
  EXPECT_FALSE(lock->toggle->isOn());
  EXPECT_FALSE(SaveManager::b_autoFlipOFF);
  EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::AutoRotation);
  EXPECT_TRUE(Screen::autorotateToLandscapeLeft);
  EXPECT_TRUE(numbers->toggle->isOn());
  EXPECT_TRUE(SaveManager::openBtext);
  // The lock's start stores nothing; the stored entries stay.
  EXPECT_EQ(platform::SaveStore::Load<IsOnMap>(UI_IsOn::kStoreKey), (IsOnMap{{1, true}, {2, true}}));
}

// Entry 4 belongs to another switch and must survive both writes.
TEST_F(UI_IsOnTest, TurningTheLockOnLocksTheKeptOrientationAndStoresBesideTheOthers) {
  engine::GameObject::Create("Lobby")->AddComponent<LobbyManager>();
  platform::SaveStore::Save(UI_IsOn::kStoreKey, IsOnMap{{4, true}});
  // A screen wider than it is high, so locking is expected to pick LandscapeLeft.
  Screen::SetResolution(1920, 1080);
  auto* lock = Switch(UI_IsOn::kRotationLock);
  engine::Engine::Get().StepFrames(1, 1.0f / 60);
  lock->toggle->SetIsOn(true);
  EXPECT_TRUE(SaveManager::b_autoFlipOFF);
  EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_FALSE(Screen::autorotateToPortrait);
  EXPECT_EQ(platform::SaveStore::Load<IsOnMap>(UI_IsOn::kStoreKey), (IsOnMap{{2, true}, {4, true}}));
  lock->toggle->SetIsOn(false);
  EXPECT_FALSE(SaveManager::b_autoFlipOFF);
  EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::AutoRotation);
  // Switching off stores false for entry 2 and does not remove it.
  EXPECT_EQ(platform::SaveStore::Load<IsOnMap>(UI_IsOn::kStoreKey), (IsOnMap{{2, false}, {4, true}}));
}

// Calls SetIsOn directly while the switch has no toggle. It has to return before it writes the
// store or the static flag.
TEST_F(UI_IsOnTest, WithoutAToggleYetAChangeDoesNothing) {
  auto* lock = Switch(UI_IsOn::kRotationLock);  // the login scene: no lobby, no toggle taken
  engine::Engine::Get().StepFrames(1, 1.0f / 60);
  lock->SetIsOn();
  EXPECT_FALSE(platform::SaveStore::KeyExists(UI_IsOn::kStoreKey));
  EXPECT_FALSE(SaveManager::b_autoFlipOFF);
}

}  // namespace
