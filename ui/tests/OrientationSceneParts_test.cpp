/*
 * Builds the lobby parts that react to turning the device and checks their layout, the effect
 * templates, the rotation lock and the switch dialog. The hub is built before the parts, and two
 * frames pass so that they can register with it. GoFlip(true) then applies the portrait layout and
 * GoFlip(false) the landscape one. The lock and dialog tests go through a tap and a simulated
 * device turn instead, and read the outcome from the saved state, the screen and the hub.
 */
#include "UiFixture.h"
#include "content/PackedContent.h"
#include "engine/render/Camera.h"
#include "lobby/UI_IsOn.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/OrientationSceneParts.h"
#include "ui/UIEffectManager.h"
#include "ui/UI_PtLsSetting.h"

namespace {

class OrientationScenePartsTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BuildHub(true);
    root = engine::GameObject::Create("LobbyRoot")->transform();
    BuildLobbyOrientationParts(root);
    Frames(2);
  }
  // Searches the lobby root first and the static canvas second, so a name found in both gives the
  // lobby's object. The result is null when neither holds it.
  engine::GameObject* Named(const char* name) const {
    for (engine::Transform* base : {root, hub->staticCanvas->transform()})
      if (engine::Transform* t = UIManager::GetChild(base, name)) return t->gameObject();
    return nullptr;
  }
  engine::Transform* root = nullptr;
};

TEST_F(OrientationScenePartsTest, EffectsZeroToThirteenAndNineteenAreTemplates) {
  ASSERT_TRUE(UIEffectManager::me);
  const auto& effects = UIEffectManager::me->uiEffects;
  ASSERT_EQ(effects.size(), 20u);
  // Slots 14 to 18 must exist but be empty: the list is addressed by effect number, so leaving
  // them out would shift effect 19.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(static_cast<bool>(effects[static_cast<std::size_t>(i)]), i <= 13 || i == 19) << i;
  auto* head = engine::GameObject::Create<engine::RectTransform>("DeviceHead", hub->staticCanvas->transform());
  // Effect 19 is called for a parent created here, and the copy has to appear as its only child
  // with the scale of 0.6 passed in.
  UIEffectManager::me->CallUIEffectFrmChild(19, head->transform(), engine::Vector3(0, 10, 0), 0.6f, 1);
  Frames(1);
  ASSERT_EQ(head->transform()->childCount(), 1);
  EXPECT_FLOAT_EQ(head->transform()->GetChild(0)->localScale.x, 0.6f);
}

TEST_F(OrientationScenePartsTest, ThePartsRegisterAndTakeThePortraitLayout) {
  EXPECT_GE(hub->autoFlipList.size(), 4u);
  ASSERT_TRUE(hub->topCanvas);
  hub->GoFlip(true);
  engine::GameObject* move = Named("Move");
  ASSERT_TRUE(move);
  EXPECT_FLOAT_EQ(move->transform()->localScale.x, AutoFlipScale::kPortraitScale);
  // The background takes the inverse of its parent's scale. The two multiply to 1, so it keeps its
  // size while the rest of Move grows.
  EXPECT_FLOAT_EQ(UIManager::GetChild(move->transform(), "BG")->localScale.x, 1 / AutoFlipScale::kPortraitScale);
  EXPECT_FLOAT_EQ(Named("LobbyModelCamera")->GetComponent<engine::Camera>()->fieldOfView, 75);
  EXPECT_FLOAT_EQ(Named("btn_mainBattle")->transform()->localScale.x, AutoFlipScale::kPortraitScale);
  EXPECT_FLOAT_EQ(Named("LobbyScencePlane")->transform()->localScale.x, 1.4f);
  // Flipping back must restore the landscape values exactly, which would fail if scales were
  // multiplied on each flip.
  hub->GoFlip(false);
  EXPECT_FLOAT_EQ(move->transform()->localScale.x, 1);
  EXPECT_FLOAT_EQ(Named("LobbyModelCamera")->GetComponent<engine::Camera>()->fieldOfView, 60);
  EXPECT_FLOAT_EQ(Named("LobbyScencePlane")->transform()->localScale.x, 1);
}

TEST_F(OrientationScenePartsTest, TappingTheLockSwitchLocksAndStoresIt) {
  ASSERT_TRUE(hub->ison_autoFilip);
  EXPECT_EQ(hub->ison_autoFilip->_typeID, UI_IsOn::kRotationLock);
  Tap(hub->ison_autoFilip->toggle.get());
  EXPECT_TRUE(SaveManager::b_autoFlipOFF);
  // The switch is stored under its type number, here 2, in a map shared by such switches. The
  // extra parentheses keep the commas in the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((platform::SaveStore::Load<std::map<int, bool>>(UI_IsOn::kStoreKey)), (std::map<int, bool>{{2, true}}));
  EXPECT_EQ(engine::Screen::requestedOrientation(), engine::ScreenOrientation::LandscapeLeft);
}

// The demo content carries the switch dialog where the hub loads it from.
TEST_F(OrientationScenePartsTest, TheDemoContentOpensTheDialogInTheLobby) {
  ASSERT_TRUE(PackedContent::UseCopy((root_ / "demo").string()));
  Bundles();
  engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
  // Automatic rotation is allowed before the device is turned, and the content is in place before
  // either. The five frames give the hub time to notice the turn and load the dialog.
  engine::Screen::SetDeviceOrientation(engine::ScreenOrientation::Portrait);
  Frames(5);
  ASSERT_TRUE(hub->Mp_ptLsSetting);
  EXPECT_TRUE(UIManager::b_ptlsSettingIsOpen);
  EXPECT_EQ(hub->Mp_ptLsSetting->transform()->parent(), hub->topCanvas->transform());
}

}  // namespace
