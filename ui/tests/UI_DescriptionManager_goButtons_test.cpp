/*
 * Opens the tooltip on talents, transfer points and genius points and checks which of its go
 * buttons appear, what they say and where they lead. The fixture builds the target screens closed,
 * so a test decides what counts as open by setting flags such as iAmOpen or b_ChChoiceIsOpen
 * before it opens a description. The panel keeps its buttons between openings, which is why
 * several tests open two descriptions in a row and look for state left over from the first.
 */
#include "DescriptionFixture.h"
#include "growth/UI_GeniusHead.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentPoint.h"
#include "growth/UI_TalentWash.h"
#include "heroes/UI_RoleSet.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TansferPoint.h"
#include "heroes/UI_TeamEdit.h"
#include "ui/UI_PopCom.h"

namespace {

// The tooltip's go buttons on the hero, talent and transfer screens they lead to.
class GoButtonsTest : public ui_testing::DescriptionTest {
 protected:
  void SetUp() override {
    DescriptionTest::SetUp();
    Build();
    pop = engine::GameObject::Create<engine::RectTransform>("PopCom", hub->falseCanvas->transform())
              ->AddComponent<UI_PopCom>();
    pop->BuildDefaultWidgets();
    roleSet = Panel("RoleSet", false, hub->falseCanvas->transform())->AddComponent<UI_RoleSet>();
    talentPage = Panel("Talent", false, roleSet->transform())->AddComponent<UI_Talent>();
    talentHome = Panel("TalentHome", false, hub->falseCanvas->transform())->AddComponent<UI_TalentHome>();
    wash = Panel("TalentWash", false, hub->falseCanvas->transform())->AddComponent<UI_TalentWash>();
    teamEdit = engine::GameObject::Create("TeamEdit")->AddComponent<UI_TeamEdit>();
    tansfer = engine::GameObject::Create("Tansfer")->AddComponent<UI_Tansfer>();
  }

  // A worn talent's icon, as its slot fills it.
  UI_Description* WornTalent(int line) {
    UI_Description* d = Icon("talent", "", {-500, -300}, {200, 200});
    auto* slot = d->gameObject()->AddComponent<UI_TalentPoint>();
    // The last argument is the slot that wears the talent; a book passes nullptr there and gets no
    // go buttons.
    d->SetTalentDes(line, 1, 0, 1, "", slot);
    return d;
  }
  UI_Description* TansferIcon(bool showBtn) {
    UI_Description* d = Icon("tansfer", "", {-500, -300}, {200, 200});
    // b_showBtn later decides whether the tooltip offers its button; with false the panel shows
    // neither buttons nor light.
    d->gameObject()->AddComponent<UI_TansferPoint>()->b_showBtn = showBtn;
    d->SetTansferDes("Transfer body", d->GetComponent<UI_TansferPoint>());
    return d;
  }
  static bool On(engine::Component* c) { return c->gameObject()->activeSelf(); }
  static std::string Caption(engine::Button* b) { return b->gameObject()->GetComponentInChildren<engine::TextBase>(true)->text(); }
  // True only when the light and both buttons are off, so a single leftover from an earlier
  // opening makes it false.
  bool NoneShown() const { return !panel->im_btnLight->activeSelf() && !On(panel->btn_go.get()) && !On(panel->btn_go2.get()); }

  UI_PopCom* pop = nullptr;
  UI_RoleSet* roleSet = nullptr;
  UI_Talent* talentPage = nullptr;
  UI_TalentHome* talentHome = nullptr;
  UI_TalentWash* wash = nullptr;
  UI_TeamEdit* teamEdit = nullptr;
  UI_Tansfer* tansfer = nullptr;
};

TEST_F(GoButtonsTest, AWornTalentLeadsFromOutsideTheHeroPageToItsTalentPage) {
  UI_Description* talent = WornTalent(3);
  EXPECT_EQ(talent->des, "L_talent_3<br><#B5D1FF><size=85%>+0%L_talent_jichu0<br><#8A9D96>[L_xiaoguo]L_talent_des_3");
  Tap(talent);
  ASSERT_TRUE(UIManager::b_descpriOpen);
  EXPECT_TRUE(panel->im_btnLight->activeSelf());
  EXPECT_TRUE(On(panel->btn_go2.get()));
  EXPECT_EQ(Caption(panel->btn_go2.get()), "L_genghuan");
  EXPECT_FALSE(On(panel->btn_go.get())) << "taking it out waits for the hero page";

  // One press has to open two screens, since the talent page is a child of the hero page, and
  // close the tooltip it came from.
  Tap(panel->btn_go2.get());
  EXPECT_TRUE(roleSet->iAmOpen);
  EXPECT_TRUE(talentPage->iAmOpen);
  EXPECT_FALSE(UIManager::b_descpriOpen);
}

TEST_F(GoButtonsTest, OnTheOpenHeroPageTheTalentScreenOpensOnceItsLevelIsOpenAndTheTalentComesOut) {
  roleSet->iAmOpen = true;
  // With the hero page open and this key present, btn_go2 reads L_gotolevelup; without the key the
  // panel leaves that button alone.
  save->dic_levelOpen["1|40030"] = 3;
  // This is the name of the talent that WornTalent(3) shows, so the wash screen and the tooltip
  // speak of the same one.
  wash->selectTalentName = "L_talent_3";
  bool washed = false;
  wash->washAction = [&] { washed = true; };
  panel->OpenDescription(WornTalent(3), false);
  EXPECT_EQ(Caption(panel->btn_go2.get()), "L_gotolevelup");
  EXPECT_EQ(Caption(panel->btn_go.get()), "L_zaichu");
  ASSERT_TRUE(On(panel->btn_go.get()));

  panel->btn_go2->onClick.Invoke();
  EXPECT_TRUE(talentHome->b_iAmOpen) << "the talent list opens on that book";

  // Each opening rewires the button: one press asks once.
  panel->OpenDescription(panel->selectCom.get(), false);
  EXPECT_EQ(panel->btn_go->onClick.listenerCount(), 1);
  panel->btn_go->onClick.Invoke();
  EXPECT_TRUE(pop->b_iAmOpen());
  EXPECT_EQ(pop->tx_btnName, "L_queding");
  pop->ClickOK();
  EXPECT_TRUE(washed);
}

TEST_F(GoButtonsTest, TheLevelUpWayWaitsForItsLevelAndTheButtonsHideForTheHeroChoiceOrWithoutASlot) {
  roleSet->iAmOpen = true;
  panel->OpenDescription(WornTalent(2), false);
  EXPECT_FALSE(On(panel->btn_go2.get())) << "level 1|40030 not open: left as it was";
  EXPECT_TRUE(On(panel->btn_go.get()));
  EXPECT_TRUE(panel->im_btnLight->activeSelf());

  // The same description is opened again with only this flag changed, so the hiding comes from the
  // hero choice alone.
  teamEdit->b_ChChoiceIsOpen = true;
  panel->OpenDescription(panel->selectCom.get(), false);
  EXPECT_TRUE(NoneShown());
  teamEdit->b_ChChoiceIsOpen = false;

  UI_Description* book = Icon("talentBook", "", {500, 300}, {200, 200});
  book->SetTalentDes(2, 1, 0, 1, "book_2", nullptr);
  // A worn talent goes first to switch a button and the light on; opening the book then has to
  // hide them again.
  panel->OpenDescription(WornTalent(2), false);
  panel->OpenDescription(book, false);
  EXPECT_TRUE(NoneShown()) << "a book without a slot";

  UI_Description* unnamed = WornTalent(2);
  // The slot is still there, so the missing button name is the only reason left for hiding.
  unnamed->btnName.clear();
  panel->OpenDescription(unnamed, false);
  EXPECT_TRUE(NoneShown());
}

TEST_F(GoButtonsTest, WithoutTheHeroPageATalentLeavesTheButtonsAsTheyWere) {
  // Leaves btn_go on with the caption L_jihuo. If the talent opening touched the button, the last
  // two checks would find it hidden or with another caption.
  panel->OpenDescription(TansferIcon(true), false);
  ASSERT_TRUE(On(panel->btn_go.get()));
  // The talent page is a child of this object and goes with it, so neither fixture pointer may be
  // used from here on.
  engine::Object::DestroyImmediate(roleSet->gameObject());
  ASSERT_EQ(UI_RoleSet::me, nullptr);
  panel->OpenDescription(WornTalent(1), false);
  EXPECT_TRUE(On(panel->btn_go.get()));
  EXPECT_EQ(Caption(panel->btn_go.get()), "L_jihuo");
}

TEST_F(GoButtonsTest, AShownTransferPointAsksToActivateItsTransfer) {
  UI_Description* source = TansferIcon(true);
  panel->OpenDescription(source, false);
  EXPECT_TRUE(On(panel->btn_go.get()));
  EXPECT_FALSE(On(panel->btn_go2.get()));
  EXPECT_EQ(Caption(panel->btn_go.get()), "L_jihuo");
  panel->btn_go->onClick.Invoke();
  // The press passes on the very slot the tooltip was opened from.
  EXPECT_EQ(tansfer->selectPoint.get(), source->GetComponent<UI_TansferPoint>());
  EXPECT_FALSE(pop->b_iAmOpen()) << "the activation asks with the need-items dialog, not the common pop-up";

  struct Case {
    bool showBtn, choiceOpen;
  };
  // Each row breaks one condition and keeps the other: no button wanted while the choice is
  // closed, then a button wanted while the choice is open. Either one is enough to hide
  // everything.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.showBtn) + std::to_string(c.choiceOpen));
    teamEdit->b_ChChoiceIsOpen = c.choiceOpen;
    panel->OpenDescription(TansferIcon(c.showBtn), false);
    EXPECT_TRUE(NoneShown());
  }
}

TEST_F(GoButtonsTest, AGeniusPointPutsItsRaiseButtonOnTopOfItself) {
  auto* point = Widget<engine::Image>("genius_3", hub->staticCanvas->transform(), {400, 0}, {300, 300})
                    ->gameObject()->AddComponent<UI_GeniusHead>();
  auto* raise = Widget<engine::Button>("btn_checkUp", hub->falseCanvas->transform(), {0, 0}, {100, 60});
  // Starts hidden and under another canvas, so the checks below show that the opening turns it on,
  // moves it and places it.
  raise->gameObject()->SetActive(false);
  point->btn_checkUp = raise;
  int raised = 0;
  point->raiseAction = [&] { ++raised; };
  UI_Description* source = Icon("genius", "Genius", {0, 0}, {100, 100});
  // The source is given no UI_GeniusHead of its own; being a child of the point is what ties the
  // two together.
  source->transform()->SetParent(point->transform(), false);
  panel->OpenDescription(source, false);
  EXPECT_TRUE(raise->gameObject()->activeSelf());
  // The button becomes the point's sibling, not its child, and the two are compared by world
  // position.
  EXPECT_EQ(raise->transform()->parent(), point->transform()->parent());
  EXPECT_NEAR(raise->transform()->position().x, point->transform()->position().x, 0.01f);
  EXPECT_NEAR(raise->transform()->position().y, point->transform()->position().y, 0.01f);
  raise->onClick.Invoke();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(NoneShown());
}

}  // namespace
