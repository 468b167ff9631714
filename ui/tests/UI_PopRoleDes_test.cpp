/*
 * Checks the hero card pop-up and the tabs that share one highlight image. The fixture builds a
 * hub outside the lobby, writes the pictures, and fills the pop-up with hand-made widgets that a
 * test reads back after a call. Both tests act twice in a row, because the second call has to
 * replace what the first one left behind.
 */
#include "RewardFixture.h"
#include "engine/audio/AudioSource.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_TeamEdit.h"
#include "ui/AudioControl.h"
#include "ui/UI_Description.h"
#include "ui/UI_Page.h"
#include "ui/UI_PopRoleDes.h"

namespace {

class RoleDesTest : public ui_testing::RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    BuildPlayer();
    BuildHub(false);
    WritePictures("icon/head_hero", {"s_hero2.png", "s_hero5.png"});
    WritePictures("icon/icon_skill", {"skill_2.png", "skill_5.png"});
    WritePictures("icon/icon_markcom", {"roleb_q2.png", "roleb_q0.png", "rolemark_heal.png", "rolemark_summon.png"});
    Bundles();
    go = engine::GameObject::Create<engine::RectTransform>("PopRoleDes", hub->falseCanvas->transform());
    pop = go->AddComponent<UI_PopRoleDes>();
    auto image = [&](const char* name) { return Widget<engine::Image>(name, go->transform(), {0, 0}, {10, 10}); };
    pop->im_head = image("im_head");
    pop->im_quality = image("im_quality");
    pop->IconSkill1 = image("IconSkill1");
    pop->IconSkill1->gameObject()->AddComponent<UI_Description>();
    pop->mark_im_dingwei = image("mark_im_dingwei");
    Widget<engine::Text>("name", pop->mark_im_dingwei->transform(), {0, 0}, {10, 10});
    // One string covers two rules: the part before the separator must be dropped, and the colour
    // #B5D1FF must come out as #E1EDFF on the card.
    save->dataSkillTriggerM->Table->Rows->at(5).description =
        std::string("Title") + UIManager::titleSeparator + "<#B5D1FF>burns</color>";
  }
  std::string DingWeiName() const {
    return pop->mark_im_dingwei->gameObject()->GetComponentInChildren<engine::TextBase>(true)->text();
  }
  engine::GameObject* go = nullptr;
  UI_PopRoleDes* pop = nullptr;
};

TEST_F(RoleDesTest, ASecondHeroReplacesTheFirstWithOrWithoutTheHeroHub) {
  for (bool withHub : {true, false}) {
    SCOPED_TRACE(withHub);
    if (withHub) {
      auto* hubGo = engine::GameObject::Create("TeamEdit");
      hubGo->AddComponent<UI_TeamEdit>()->attPannel = hubGo;
      hubGo->AddComponent<UI_TankAttShow>();
    } else if (UI_TeamEdit::me) {
      // The hub made in the first round is still alive here. It is destroyed at once, not at the
      // end of a frame, because the next check already needs UI_TeamEdit::me to be null.
      engine::Object::DestroyImmediate(UI_TeamEdit::me->gameObject());
    }
    ASSERT_EQ(UI_TeamEdit::me != nullptr, withHub);
    // Hero 2 only puts old values into the widgets. Hero 5 has other pictures, texts and a summon
    // mark, so a field that the second call forgot would still show hero 2.
    pop->CallPopRoleDes(2);
    pop->CallPopRoleDes(5);
    EXPECT_TRUE(Shown(go));
    EXPECT_EQ(pop->tx_roleName, "L_hero_5");
    EXPECT_EQ(pop->tx_des, "L_hero_des_5");
    EXPECT_EQ(pop->im_head->spriteName(), "s_hero5");
    EXPECT_EQ(pop->im_quality->spriteName(), "roleb_q0");
    EXPECT_EQ(pop->IconSkill1->spriteName(), "skill_5");
    EXPECT_EQ(pop->tx_skillDes, "<#E1EDFF>burns</color>");  // no title, lobby colours
    EXPECT_FALSE(pop->IconSkill1->gameObject()->GetComponent<UI_Description>()->enabled());
    EXPECT_EQ(pop->mark_im_dingwei->spriteName(), "rolemark_summon");
    EXPECT_EQ(DingWeiName(), UIManager::ReturnRoleDingWeiText(DingWei::Summon));
  }
}

TEST_F(RoleDesTest, TabsOfAGroupShareOneHighlight) {
  auto* audioGo = engine::GameObject::Create("Audio");
  audioGo->AddComponent<AudioControl>();
  // Created inactive so that playOnAwake is off before the source wakes; a play on activation
  // would spoil the counts below.
  auto* sound = engine::GameObject::Create("tab", audioGo->transform(), false);
  auto* src = sound->AddComponent<engine::AudioSource>();
  src->playOnAwake = false;
  src->clip.name = "tab";
  sound->SetActive(true);
  auto* light = Widget<engine::Image>("light", hub->staticCanvas->transform(), {0, 0}, {10, 10});
  UI_Page* tabs[2];
  for (int i = 0; i < 2; ++i) {
    // The centres are at x = -300 and x = 300 and each button is 200 wide, so a tap can hit just
    // one of them.
    auto* b = Widget<engine::Button>("tab" + std::to_string(i), hub->staticCanvas->transform(),
                                     {-300.0f + 600.0f * static_cast<float>(i), 0}, {200, 100});
    // The label gives each tab one child from the start, which makes first and last place differ
    // once the light arrives. It takes no raycasts, so the tap reaches the button.
    Widget<engine::Image>("label", b->transform(), {0, 0}, {10, 10})->raycastTarget = false;
    tabs[i] = b->gameObject()->AddComponent<UI_Page>();
    tabs[i]->selecLight = light;
    tabs[i]->v2_fix = {5, 6};
  }
  tabs[0]->b_firstSibling = true;
  tabs[1]->auidoObj = sound;
  Frames(1);
  Tap(tabs[0]);
  EXPECT_EQ(light->transform()->parent(), tabs[0]->transform());
  EXPECT_EQ(light->transform()->GetSiblingIndex(), 0);
  EXPECT_FLOAT_EQ(light->transform()->localPosition.x, 5);
  EXPECT_EQ(engine::AudioLog::Get().PlayCount("tab"), 0);  // a tab without a sound is silent
  Tap(tabs[1]);
  EXPECT_EQ(light->transform()->parent(), tabs[1]->transform());
  // Tab 1 leaves b_firstSibling unset, so the light goes behind the label: two children, index 1.
  EXPECT_EQ(light->transform()->GetSiblingIndex(), tabs[1]->transform()->childCount() - 1);
  // Just the label is left, which proves the light was moved and not copied.
  EXPECT_EQ(tabs[0]->transform()->childCount(), 1);
  EXPECT_EQ(engine::AudioLog::Get().PlayCount("tab"), 1);
}

}  // namespace
