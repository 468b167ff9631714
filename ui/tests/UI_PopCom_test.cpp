/*
 * Exercises the pop-ups: the common one with its forced, action and list forms, the long help
 * text, the needed-items dialog and the two-choice dialog. PopTest drives UI_PopCom through its
 * buttons, NeedItemTest adds an item table and held counts, and PopBarTest extends that with the
 * currency bar. The common pop-up is one object that callers open in turn, so the tests watch what
 * one opening leaves for the next: listeners, hidden buttons and the force flag.
 */
#include "UiFixture.h"
#include "data/StringStringDataClass.h"
#include "data/ItemDataClass.h"
#include "state/SaveManager.h"
#include "ui/UI_Description.h"
#include "ui/UI_PopCom.h"
#include "ui/UI_PopComNeedItem.h"
#include "backend/PlayFabManager.h"
#include "ui/UI_PopLong.h"
#include "ui/UI_ResetTwoChoice.h"
#include "state/ItemManager.h"
#include "ui/UI_GoldExpPannel.h"

namespace {

class PopTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BuildHub(false);
    pop = engine::GameObject::Create<engine::RectTransform>("PopCom", hub->falseCanvas->transform())
              ->AddComponent<UI_PopCom>();
  }
  // The caller's wiring: its action, then the pop-up's close.
  void Wire(std::function<void()> action) {
    // Listeners stay on the button between openings, so a caller clears them first or an earlier
    // action would run as well. The close is added last and runs after the action.
    pop->buttonOK.onClick.RemoveAllListeners();
    pop->buttonOK.onClick.AddListener(std::move(action));
    pop->buttonOK.onClick.AddListener([this] { pop->BtnCloseSet(); });
  }
  // Taps a raw screen point, whatever lies there, and leaves three frames for the reaction.
  static void TapScreen(float x, float y) {
    engine::InputFeed::Tap({x, y});
    Frames(3);
  }
  UI_PopCom* pop = nullptr;
};

TEST_F(PopTest, OkRunsTheCallersActionOnceThenCloses) {
  int runs = 0;
  // Adds 100 so the causes of a wrong count can be told apart: 101 means this listener survived
  // Wire, 2 means the new action ran twice.
  pop->buttonOK.onClick.AddListener([&] { runs += 100; });  // an earlier caller's action
  Wire([&] { ++runs; });
  pop->CallPopCom("Sure?", "OK");
  EXPECT_TRUE(pop->b_iAmOpen());
  EXPECT_TRUE(Shown(pop->gameObject()));
  EXPECT_EQ(pop->tx_des, "Sure?");
  EXPECT_EQ(pop->tx_btnName, "OK");
  EXPECT_EQ(pop->tx_title, "L_thishi");  // no term file here: the term itself
  EXPECT_FALSE(pop->btn_close->gameObject()->activeSelf());
  EXPECT_TRUE(pop->btn_closeSmall->gameObject()->activeSelf());
  EXPECT_FALSE(pop->buttonOther.activeSelf());

  Tap(pop->buttonOK.button.get());
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(pop->b_iAmOpen());
  EXPECT_TRUE(Parked(pop->gameObject()));
  EXPECT_EQ(pop->transform()->parent(), hub->falseCanvas->transform());
  TapScreen(960, 540);  // nothing left on screen to press
  EXPECT_EQ(runs, 1);
}

TEST_F(PopTest, TitlesAndTheSecondButton) {
  // std::string() is a title that was given but is empty, unlike the omitted one above that falls
  // back to L_thishi.
  pop->CallPopCom("a", "b", std::string());
  EXPECT_EQ(pop->tx_title, "");  // an empty title stays empty
  pop->CallPopComTwoButton("Pick one", "Left", "Right", std::string("Choice"));
  EXPECT_TRUE(pop->buttonOther.activeSelf());
  EXPECT_EQ(pop->buttonOther.caption, "Right");
  EXPECT_EQ(pop->tx_btnName, "Left");
  EXPECT_EQ(pop->tx_title, "Choice");
  int other = 0;
  pop->buttonOther.onClick.AddListener([&] { ++other; });
  Tap(pop->buttonOther.button.get());
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(pop->b_iAmOpen());  // the caller added no close: it stays
}

TEST_F(PopTest, ActionFormRunsOrShowsItsMark) {
  struct Case {
    std::optional<std::string> mark;
    bool red;
    bool okShown;
  } cases[] = {{std::nullopt, false, true}, {std::string(""), false, false}, {std::string("Max level"), true, false}};
  // The mark decides about the OK button: none shows it, and a given one hides it even when empty.
  // The red flag only picks the mark's colour, which is green when false, mark or no mark.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark.value_or("(none)"));
    int runs = 0;
    // This form is handed the action and wires OK itself, closing included, so the test does not
    // call Wire.
    pop->CallPopComAction("Raise?", "Go", std::nullopt, [&] { ++runs; }, c.mark, c.red);
    EXPECT_EQ(pop->buttonOK.activeSelf(), c.okShown);
    EXPECT_EQ(engine::Color32(pop->tx_mark.color()), c.red ? UIManager::color_red : UIManager::color_green);
    if (c.okShown) {
      Tap(pop->buttonOK.button.get());
      EXPECT_EQ(runs, 1);
      EXPECT_FALSE(pop->b_iAmOpen());
    }
  }
}

TEST_F(PopTest, TheForcedPopUpIsLeftOnlyThroughOk) {
  bool left = false;
  Wire([&] { left = true; });
  // Here an empty title does fall back to L_thishi, where CallPopCom keeps it empty.
  pop->CallForcePopCom("Network error", "OK", "");
  EXPECT_TRUE(pop->b_isForce);
  EXPECT_EQ(pop->tx_title, "L_thishi");
  EXPECT_FALSE(pop->btn_closeSmall->gameObject()->activeSelf());
  TapScreen(50, 50);  // beside the box: the background
  EXPECT_TRUE(pop->b_iAmOpen());
  Tap(pop->buttonOK.button.get());
  EXPECT_TRUE(left);
  EXPECT_FALSE(pop->b_iAmOpen());

  // An ordinary opening has to undo the forced state, or the same background tap would still be
  // ignored.
  pop->CallPopCom("Plain", "OK");
  TapScreen(50, 50);  // the background closes an ordinary pop-up again
  EXPECT_FALSE(pop->b_iAmOpen());
  EXPECT_TRUE(pop->btn_close->gameObject()->activeSelf());
}

TEST_F(PopTest, OverPopClosesItselfAndListIconsGoOnePerFrame) {
  // CallOverPop is static and is given no pop-up, so the shared pointer is aimed at the one built
  // here.
  UI_PopCom::me = pop;
  UIManager::CallOverPop("Done", "OK");
  EXPECT_FALSE(pop->btn_close->gameObject()->activeSelf());
  // There is no Wire in this test; the call brings its own closing listener.
  Tap(pop->buttonOK.button.get());
  EXPECT_TRUE(Parked(pop->gameObject()));

  std::vector<engine::GameObject*> icons;
  // The icons are created without a parent. CallGetObjectShow moves them into destroysGrid, which
  // the pop-up empties after closing.
  for (int i = 0; i < 3; ++i) icons.push_back(engine::GameObject::Create<engine::RectTransform>("icon"));
  pop->CallGetObjectShow(icons, "Rewards", "Claim", "Title");
  EXPECT_EQ(pop->destroysGrid->childCount(), 3);
  EXPECT_EQ(pop->tx_desTop, "Rewards");
  EXPECT_EQ(pop->tx_des, "");
  EXPECT_EQ(pop->buttonOK.gameObject()->transform()->localScale.x, 1);
  pop->ClickOK();  // the list form wires its own close
  EXPECT_FALSE(pop->b_iAmOpen());
  // Closing does not drop the icons at once. Each frame removes one, so three icons take three
  // frames, and the empty grid is switched off in the frame after that.
  for (int left : {2, 1, 0}) {
    Frames(1);
    EXPECT_EQ(pop->destroysGrid->childCount(), left);
  }
  Frames(1);
  EXPECT_FALSE(pop->destroysGrid->gameObject()->activeSelf());
}

TEST_F(PopTest, LongHelpTextAndTheOddsPages) {
  // Created inactive, so it is CallLongDesPop that has to switch it on.
  auto* go = engine::GameObject::Create<engine::RectTransform>("popLong", hub->falseCanvas->transform(), false);
  auto* longPop = go->AddComponent<UI_PopLong>();
  longPop->tx_des.Bind(engine::GameObject::Create<engine::RectTransform>("tx_des", go->transform())
                           ->AddComponent<engine::Text>());
  longPop->box_btnPage = engine::GameObject::Create<engine::RectTransform>("pages", go->transform());
  longPop->btn_leftLevel = Widget<engine::Button>("left", go->transform(), {-100, 0}, {50, 50});
  longPop->btn_rightLevel = Widget<engine::Button>("right", go->transform(), {100, 0}, {50, 50});
  auto help = std::make_shared<StringStringDataClassObject>();
  help->Table = std::make_shared<StringStringDataClassObject::TableType>();
  // Three rows give ids 0 to 2, with row 0 left empty. Id 3 is past the end and must yield no
  // value.
  help->Table->Rows = std::make_shared<std::vector<StringStringDataClass>>(3);
  (*help->Table->Rows)[1].string0 = "line one__line two";
  (*help->Table->Rows)[2].string0 = "A [q1] B [q2] C [q3]";
  // In these texts __ becomes a line break, and [q1] to [q3] are replaced by the shares of the
  // current level.
  longPop->dataHelp = help;
  hub->popLong = go;

  hub->CallLongDesPop(1);
  Frames(1);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(longPop->tx_des, "line one\nline two");
  EXPECT_FALSE(longPop->box_btnPage->activeSelf());
  EXPECT_FALSE(longPop->GetDataDes(3).has_value());

  // A text with shares opens on level 1, where the first one takes the whole 100%. There is no
  // lower level, so the left button is disabled.
  longPop->CallMeID(2);
  Frames(1);
  EXPECT_EQ(longPop->_gachaLevel, 1);
  EXPECT_EQ(longPop->tx_des, "A 100.0% B 0.0% C 0.0%");
  EXPECT_FALSE(longPop->btn_leftLevel->interactable());
  // true steps down and false steps up; a step down from level 1 changes nothing.
  longPop->BtnPageLevel(true);
  EXPECT_EQ(longPop->_gachaLevel, 1);
  // Six steps up from level 1 overshoot: four reach level 5 and the other two have no effect. The
  // shares there still add up, 96.0 + 3.5 + 0.5 = 100.
  for (int i = 0; i < 6; ++i) longPop->BtnPageLevel(false);
  EXPECT_EQ(longPop->_gachaLevel, 5);
  EXPECT_EQ(longPop->tx_des, "A 96.0% B 3.5% C 0.5%");
  EXPECT_FALSE(longPop->btn_rightLevel->interactable());
  EXPECT_TRUE(longPop->btn_leftLevel->interactable());

  // The odds button shows the post's odds text, and nothing without one.
  auto* backend = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  // The manager exists but holds no such post yet, so the first ShowGongShi must leave the page
  // text as it was.
  longPop->ShowGongShi();
  Frames(1);
  EXPECT_EQ(longPop->tx_des, "A 96.0% B 3.5% C 0.5%");
  backend->dic_postType_content["pub_talentBoxPer"] = "odds: 1% legendary";
  longPop->ShowGongShi();
  Frames(1);
  EXPECT_EQ(longPop->tx_des, "odds: 1% legendary");
}

}  // namespace

namespace {

// Builds the dialog with an item table of ids 0 to 3 and three blank slots. The save holds 50 of
// item 1 and 10 of item 2, and has no entry for item 3.
class NeedItemTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BuildHub(false);
    save = engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    auto items = std::make_shared<ItemDataClassObject>();
    items->Table = std::make_shared<ItemDataClassObject::TableType>();
    items->Table->Rows = std::make_shared<std::vector<ItemDataClass>>(4);
    for (int i = 0; i < 4; ++i) {
      (*items->Table->Rows)[i].icon.name = "icon_" + std::to_string(i);
      (*items->Table->Rows)[i].des = "L_item_des_" + std::to_string(i);
    }
    save->dataItemM = items;
    save->dic_HaveItems[1] = 50;
    save->dic_HaveItems[2] = 10;

    auto* go = engine::GameObject::Create<engine::RectTransform>("NeedItem", hub->falseCanvas->transform());
    pop = go->AddComponent<UI_PopComNeedItem>();
    auto* grid = engine::GameObject::Create<engine::RectTransform>("iconGrid", go->transform());
    for (int i = 0; i < 3; ++i) {
      auto* slot = engine::GameObject::Create<engine::RectTransform>("slot", grid->transform());
      // The order of the children matters: the tests read the frame picture from child 0 and the
      // item icon from child 1, while the count is found by its text component.
      engine::GameObject::Create<engine::RectTransform>("bg", slot->transform())->AddComponent<engine::Image>();
      engine::GameObject::Create<engine::RectTransform>("icon", slot->transform())->AddComponent<engine::Image>();
      engine::GameObject::Create<engine::RectTransform>("count", slot->transform())->AddComponent<engine::Text>();
    }
    pop->iconGrid = grid;
  }
  engine::GameObject* Slot(int i) { return pop->iconGrid->transform()->GetChild(i)->gameObject(); }
  // Passing true includes inactive children in the search, so the text of a hidden slot can be
  // read too.
  std::string Count(int i) { return Slot(i)->GetComponentInChildren<engine::TextBase>(true)->text(); }

  SaveManager* save = nullptr;
  UI_PopComNeedItem* pop = nullptr;
};

TEST_F(NeedItemTest, SlotsShowNeedsAndShortagesInRed) {
  // Each entry reads id|count. 1|1200 asks for more than the 50 held, hence the red text, and the
  // empty third entry adds no id.
  pop->CallNeedItemCom("3|0", "1|1200", "", "Needs", "Raise", "Title");
  EXPECT_TRUE(Shown(pop->gameObject()));
  EXPECT_EQ(pop->needItemIDs, (std::vector<int>{3, 1}));  // a zero count keeps its place
  EXPECT_FALSE(Slot(0)->activeSelf());
  ASSERT_TRUE(Slot(1)->activeSelf());
  EXPECT_FALSE(Slot(2)->activeSelf());
  EXPECT_EQ(Count(1), "1.2K");
  EXPECT_EQ(engine::Color32(Slot(1)->GetComponentInChildren<engine::TextBase>(true)->color), UIManager::color_red);
  EXPECT_EQ(Slot(1)->transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>()->spriteName(), "icon_1");
  // The fixture puts no UI_Description on its slots, so the dialog has to supply the one that
  // gives the slot its tooltip.
  auto* tip = Slot(1)->GetComponent<UI_Description>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->type, "item");
  EXPECT_EQ(tip->_line, 1);
  EXPECT_EQ(tip->des, "L_item_des_1");
  EXPECT_EQ(pop->tx_des, "Needs");

  // Ten of item 2 are held against a need of 5, so its text is white. The ids are replaced by each
  // call, not added to.
  pop->CallNeedItemCom("2|5", "x", "", "d", "b", "t");  // a malformed entry is skipped
  EXPECT_EQ(pop->needItemIDs, (std::vector<int>{2}));
  EXPECT_EQ(engine::Color32(Slot(0)->GetComponentInChildren<engine::TextBase>(true)->color),
            engine::Color32(engine::Color::white()));
  pop->BtnCloseSet();
  EXPECT_TRUE(Parked(pop->gameObject()));
}

}  // namespace

namespace {

TEST_F(PopTest, TwoChoiceIsReachedThroughItsActionsAndClosedByThem) {
  // The static actions are empty until a component exists and are emptied again when it is
  // destroyed, so a caller can test them before calling.
  EXPECT_FALSE(UI_ResetTwoChoice::Ac_CallMe);
  auto* go = engine::GameObject::Create<engine::RectTransform>("TwoChoice", hub->falseCanvas->transform());
  auto* two = go->AddComponent<UI_ResetTwoChoice>();
  two->btn_choice1 = Widget<engine::Button>("c1", go->transform(), {-200, 0}, {100, 100});
  two->btn_choice2 = Widget<engine::Button>("c2", go->transform(), {200, 0}, {100, 100});
  std::vector<int> picked;
  // The first action calls Ac_CloseMe itself, so the dialog is closed while its own button is
  // still running its listeners.
  UI_ResetTwoChoice::Ac_CallMe("Gold", "Diamonds", [&] {
    picked.push_back(1);
    UI_ResetTwoChoice::Ac_CloseMe();
  }, [&] { picked.push_back(2); });
  // The costs are given separately, after the opening; the first lands in tx_needGold.
  UI_ResetTwoChoice::Ac_SetNeed(500, 20);
  EXPECT_EQ(two->tx_needGold, "500");
  EXPECT_EQ(two->tx_choice2, "Diamonds");
  EXPECT_TRUE(Shown(go));
  Tap(two->btn_choice1.get());
  EXPECT_EQ(picked, (std::vector<int>{1}));
  EXPECT_TRUE(Parked(go));
  engine::Object::DestroyImmediate(go);
  EXPECT_FALSE(UI_ResetTwoChoice::Ac_CallMe);
}

}  // namespace

namespace {

// The currency bar follows the needed items and the two-choice pop-up.
class PopBarTest : public NeedItemTest {
 protected:
  void SetUp() override {
    // The base comes first, because it creates the hub and the save that the rest of this set-up
    // builds on.
    NeedItemTest::SetUp();
    auto* go = engine::GameObject::Create("Items");
    items = go->AddComponent<ItemManager>();
    items->SetEnabled(false);  // no refresh from the server here
    bar = engine::GameObject::Create<engine::RectTransform>("GoldExp")->AddComponent<UI_GoldExpPannel>();
    // The bar is linked to the item manager, not to the dialogs, and this has to be in place
    // before a dialog opens.
    items->goldExpCom = bar;
    WritePictures("icon/icon_markcom", {"itembg_q1.png"});
    Bundles();
    // SlotOn indexes into textObjs, so the bar must have started before a test uses it.
    Frames(1);
  }
  // Positions 0, 1 and 2 are gold, diamonds and exp; 5, 6 and 7 are the three custom slots.
  bool SlotOn(int i) const { return bar->textObjs[static_cast<std::size_t>(i)]->activeSelf(); }
  ItemManager* items = nullptr;
  UI_GoldExpPannel* bar = nullptr;
};

TEST_F(PopBarTest, NeedItemsFillTheCustomSlotsAndQualityFrames) {
  save->dic_HaveItems[3] = 9;
  pop->CallNeedItemCom("3|0", "1|1200", "", "Needs", "Raise", "Title");
  EXPECT_EQ(bar->tx_diy1, "9");  // item 3 takes the first custom slot though its own slot is hidden
  EXPECT_EQ(bar->tx_diy2, "50");
  EXPECT_TRUE(SlotOn(7));  // diamonds
  EXPECT_EQ(Slot(1)->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->spriteName(), "itembg_q1");

  // A single needed item: the second id reads 0 and its slot stays hidden.
  pop->CallNeedItemCom("2|5", "", "", "d", "b", "t");
  // 10 is the held count of item 2, not the 5 that are needed.
  EXPECT_EQ(bar->tx_diy1, "10");
  EXPECT_TRUE(SlotOn(5));
  EXPECT_FALSE(SlotOn(6));
  EXPECT_TRUE(SlotOn(7));
}

TEST_F(PopBarTest, TwoChoiceSwitchesTheBarToCurrenciesAndBack) {
  auto* go = engine::GameObject::Create<engine::RectTransform>("TwoChoice", hub->falseCanvas->transform());
  go->AddComponent<UI_ResetTwoChoice>();
  // The test never calls a Show method itself. Opening the dialog switches the bar to gold and
  // diamonds, and closing it takes gold away and brings exp back.
  UI_ResetTwoChoice::Ac_CallMe("a", "b", [] {}, [] {});
  EXPECT_TRUE(SlotOn(0));
  EXPECT_TRUE(SlotOn(1));
  EXPECT_FALSE(SlotOn(2));
  UI_ResetTwoChoice::Ac_CloseMe();
  EXPECT_FALSE(SlotOn(0));
  EXPECT_TRUE(SlotOn(2));
}

}  // namespace
