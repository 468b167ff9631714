/*
 * Checks the tooltip panel itself: where it is placed, how its text is split, when it refuses to
 * open, and what it shows for items, boxes and books. A test builds the scene with Build, adds
 * tappable sources with Icon, and then taps or calls OpenDescription directly. The open flag is
 * static in UIManager and the hub remembers an earlier source, so the tables that open a panel per
 * row reset the whole process state before each one.
 */
#include "DescriptionFixture.h"
#include "engine/anim/Animator.h"
#include "growth/UI_TalentWash.h"
#include "heroes/UI_DeviceHead.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_PopCom.h"

namespace {

using ui_testing::DescriptionTest;

// Taken from UIManager, so the expected texts follow whatever separator the panel splits on.
const std::string kSep = UIManager::titleSeparator;

// Landscape placement beside the tap, by screen size and tap point.
TEST_F(DescriptionTest, LandscapePanelSitsBesideTheTap) {
  struct Case {
    int w, h;
    float x, y;
    engine::Vector2 offset;  // added to the tap's point on the background canvas
  };
  // The rows share a base: 70 left of the tap with room on the right, 1040 left without it, and
  // 200 down. Near the top edge another 50 is taken off, near the bottom 200 is given back. The
  // 400-high screen meets both, so -200 - 50 + 200 = -50.
  const Case cases[] = {
      {1334, 750, 700, 400, {-1040, -200}},  // W - x = 634: no room to the right
      {1334, 750, 600, 400, {-70, -200}},
      {2000, 1000, 1050, 500, {-70, -200}},   // threshold 949.686: 950 is room
      {2000, 1000, 1051, 500, {-1040, -200}},
      {1920, 1080, 600, 1040, {-70, -250}},   // 40 below the top: 50 down
      {1920, 1080, 600, 100, {-70, 0}},       // near the bottom: 200 up
      {1920, 400, 600, 350, {-70, -50}},      // a low screen: both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    // The open flag and the screen size are process-wide, so the scene is built afresh, and only
    // once the new resolution is set.
    engine::ProcessState::ResetAll();
    engine::Screen::SetResolution(c.w, c.h);
    Build();
    Icon("item", "Body");
    TapAt(c.x, c.y);
    ASSERT_TRUE(UIManager::b_descpriOpen);
    const engine::Vector3 at = PanelAt();
    // The canvas origin is the screen centre. In the first row that gives 700 - 667 - 1040 = -1007
    // across and 400 - 375 - 200 = -175 up.
    EXPECT_NEAR(at.x, c.x - c.w / 2.0f + c.offset.x, 0.01f);
    EXPECT_NEAR(at.y, c.y - c.h / 2.0f + c.offset.y, 0.01f);
    EXPECT_EQ(at.z, 0);
    EXPECT_EQ(panel->transform()->parent(), hub->trendCanvas->transform());
    EXPECT_EQ(panel->transform()->localScale.x, 1);
    // Landscape leaves off the two parts that portrait switches on, the big closing area and the
    // animator.
    EXPECT_FALSE(panel->bigBgClose->activeSelf());
    EXPECT_FALSE(panel->GetComponent<engine::Animator>()->enabled());
  }
}

TEST_F(DescriptionTest, PortraitEnlargesThePanelAtItsAnchorAndItsBigAreaClosesIt) {
  engine::Screen::SetResolution(1080, 1920);
  Build();
  // Set along with a screen taller than it is wide. The panel then ignores the tap point and goes
  // to a given anchor.
  UIManager::b_saveFlipIsPortrait = true;
  UI_Description* talent = Icon("talent", "T", {0, 0}, {200, 200});
  UI_Description* item = Icon("item", "I", {300, 0}, {200, 200});
  Tap(item);
  EXPECT_EQ(panel->transform()->localScale, engine::Vector3(2.7f, 2.7f, 2.7f));
  EXPECT_EQ(PanelAt(), panel->pint_flipToPort->localPosition);
  EXPECT_TRUE(panel->bigBgClose->activeSelf());
  auto* animator = panel->GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("AwakePT"));

  TapAt(540, 1850);  // above the panel: the big area
  EXPECT_FALSE(UIManager::b_descpriOpen);
  EXPECT_TRUE(PanelParked());

  // A talent has an anchor of its own, so in portrait the type of the source picks the place.
  panel->OpenDescription(talent, false);
  EXPECT_EQ(PanelAt(), panel->pint_flipToPort_talent->localPosition);
}

TEST_F(DescriptionTest, TitleAndBodySplitAtTheTitleSeparatorOnly) {
  struct Case {
    std::string des, title, body;
  };
  // The first two rows hold no separator: the text without a <br> becomes all body, the one with
  // it all title. Colour tags in the body are swapped for others, such as <#FFEC4A> for <#42b40b>.
  // In the last row only the first two parts survive and C is dropped.
  const Case cases[] = {
      {"plain <#FFEC4A>+5</color>", "", "plain <#42b40b>+5</color>"},
      {"Title<br>no separator", "Title<br>no separator", ""},
      {"Name" + kSep + "<#B5D1FF>a</color> <#89ECAF>b</color>", "Name", "<#2c3b52>a</color> <#e05a25>b</color>"},
      // A "|" belongs to the text.
      {"Gold|Gems" + kSep + "costs 1|2|3", "Gold|Gems", "costs 1|2|3"},
      {"A" + kSep + "B" + kSep + "C", "A", "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.des);
    // A static call, so the split can be checked before there is a panel.
    const auto t = UI_DescriptionManager::SplitDescription(c.des);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.body, c.body);
  }

  Build();
  Icon("gem", "Ruby" + kSep + "<#FFEC4A>+3</color> | all");
  TapAt(800, 500);
  EXPECT_EQ(panel->tx_title->text(), "Ruby");
  EXPECT_EQ(panel->tx_des->text(), "<#42b40b>+3</color> | all");
}

TEST_F(DescriptionTest, ARefusedOpeningShowsAndSoundsNothing) {
  Build();
  UI_Description* locked = Icon("item", "locked");
  locked->b_lock = true;
  TapAt(800, 500);
  EXPECT_FALSE(UIManager::b_descpriOpen);
  EXPECT_TRUE(PanelParked());
  EXPECT_EQ(Plays("tooltip_open"), 0);
  EXPECT_EQ(hub->selectDescription, nullptr);

  // The same icon and the same tap now open it, so nothing but the lock held it back. The count of
  // one also shows that the refused tap added no sound.
  locked->b_lock = false;
  TapAt(800, 500);
  EXPECT_TRUE(UIManager::b_descpriOpen);
  EXPECT_EQ(Plays("tooltip_open"), 1);
}

// A busy device and a talent book while the wash screen is open are refused like a lock;
// a forced opening still shows the device.
TEST_F(DescriptionTest, BusyDevicesAndBooksDuringAWashAreRefusedSilently) {
  struct Case {
    const char* type;
    const char* status;  // the device head's, when it carries one
    bool washOpen, force, opens;
  };
  const Case cases[] = {
      {"device", "synBag", false, false, false},  {"device", "readySyn", false, false, false},
      {"device", "inBag", false, false, false},   {"device", "inBag", false, true, true},
      {"device", "onRole", false, false, true},   {"device", nullptr, false, false, true},
      {"item", "inBag", false, false, true},      {"talentBook", nullptr, true, false, false},
      {"talentBook", nullptr, false, false, true}, {"talent", nullptr, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + (c.status ? c.status : "-") + (c.washOpen ? " wash" : "") +
                 (c.force ? " forced" : ""));
    engine::ProcessState::ResetAll();
    Build();
    // Plays counts from this log, so each row starts with an empty one.
    engine::AudioLog::Get().Clear();
    // The wash screen exists in each row and b_Opening alone says whether it is open. While open
    // it holds back a talentBook but not a talent.
    engine::GameObject::Create("TalentWash")->AddComponent<UI_TalentWash>()->b_Opening = c.washOpen;
    UI_Description* source = Icon(c.type, "Body");
    if (c.status) source->gameObject()->AddComponent<UI_DeviceHead>()->status = c.status;
    // Forcing takes a direct call; a tap goes the ordinary way and meets the refusals.
    if (c.force) panel->OpenDescription(source, true);
    else TapAt(800, 500);
    EXPECT_EQ(UIManager::b_descpriOpen, c.opens);
    EXPECT_EQ(PanelParked(), !c.opens);
    EXPECT_EQ(Plays("tooltip_open"), c.opens ? 1 : 0);
  }
}

// The hub keeps the source before the current one, so the panel is first closed in place
// (its opening sound silenced) only from the third opening on.
TEST_F(DescriptionTest, FromTheThirdOpeningThePanelClosesFirst) {
  Build();
  // Its enabled flag is how the test sees the silent close: on through two openings, off at the
  // third.
  auto* sound = panel->gameObject()->AddComponent<engine::AudioSource>();
  sound->playOnAwake = false;
  UI_Description* a = Icon("item", "A", {500, 300}, {300, 300});
  UI_Description* b = Icon("item", "B", {500, -300}, {300, 300});
  Tap(a);
  // The hub runs one step behind the panel's selectCom: null after A, A after B, then B after the
  // second A.
  EXPECT_EQ(hub->selectDescription, nullptr);
  EXPECT_TRUE(sound->enabled());
  Tap(b);
  EXPECT_EQ(hub->selectDescription, a);
  EXPECT_TRUE(sound->enabled());
  EXPECT_EQ(panel->selectCom, b);
  Tap(a);
  EXPECT_EQ(hub->selectDescription, b);
  EXPECT_FALSE(sound->enabled());
  EXPECT_TRUE(UIManager::b_descpriOpen);
  EXPECT_EQ(panel->tx_title->text(), "");
  EXPECT_EQ(panel->tx_des->text(), "A");
}

TEST_F(DescriptionTest, ItemDetailsShowTheHeldCountAndOpenTheWayToGetIt) {
  Build();
  auto* way = Panel("GetWay", false, hub->falseCanvas->transform())->AddComponent<UI_GetWay>();
  // Item 9 is held seven times, while item 12 has no entry at all and must read as 0.
  save->dic_HaveItems[9] = 7;
  UI_Description* held = Icon("item", "", {500, 300}, {200, 200});
  held->_line = 9;
  UI_Description* never = Icon("other", "", {500, -300}, {200, 200});
  // This source names its item through _setItemline, not _line, and takes the row's text when it
  // starts, so a frame has to pass before the tap.
  never->b_setThisItem = true;
  never->_setItemline = 12;
  UI_Description* book = Icon("talentBook", "Book", {-500, -300}, {200, 200});
  book->btnName = "L_genghuan";
  Frames(1);
  EXPECT_EQ(never->des, "L_item_des_12");  // filled from its row when it started

  // A lambda, because each opening rewrites the text and it has to be read again.
  auto count = [&] {
    return UIManager::GetChild(panel->detailGroup->transform(), "tx_haveCount")
        ->gameObject()->GetComponent<engine::TextBase>()->text();
  };
  Tap(held);
  EXPECT_TRUE(panel->detailGroup->activeSelf());
  EXPECT_EQ(count(), "7");
  Tap(never);
  EXPECT_EQ(count(), "0");
  EXPECT_EQ(panel->_line, 12);

  auto* getWay = UIManager::GetChild(panel->detailGroup->transform(), "btn_getWay");
  Tap(getWay->gameObject()->GetComponent<engine::Button>());
  EXPECT_TRUE(Shown(way->gameObject()));
  EXPECT_FALSE(UIManager::b_descpriOpen);

  // The book has a button name but no slot, so the go buttons stay off, and the detail group that
  // the last item showed must be gone.
  Tap(book);
  EXPECT_FALSE(panel->detailGroup->activeSelf());
  EXPECT_FALSE(panel->btn_go->gameObject()->activeSelf());
  EXPECT_FALSE(panel->btn_go2->gameObject()->activeSelf());
  EXPECT_FALSE(panel->im_btnLight->activeSelf());
}

TEST_F(DescriptionTest, ABoxInTheLobbyAsksToOpenThemAll) {
  Build();
  auto* pop = engine::GameObject::Create<engine::RectTransform>("PopCom", hub->falseCanvas->transform())
                  ->AddComponent<UI_PopCom>();
  pop->BuildDefaultWidgets();
  UI_Description* box = Icon("box", "", {0, 0}, {200, 200});
  // The source has no text of its own; row 55 supplies L_item_des_55 for the pop-up.
  box->_line = 55;
  const engine::Vector3 before = PanelAt();
  Tap(box);
  EXPECT_TRUE(pop->b_iAmOpen());
  EXPECT_EQ(pop->tx_des, "L_item_des_55 L_tip_lijiopen");
  EXPECT_EQ(pop->tx_btnName, "L_openall");
  EXPECT_EQ(PanelAt(), before);  // the panel itself is not placed
  // Without the backend manager OK only closes the pop-up.
  Tap(pop->buttonOK.button.get());
  EXPECT_TRUE(Parked(pop->gameObject()));

  // Outside the lobby a box asks nothing.
  engine::ProcessState::ResetAll();
  // Passing false builds the scene outside the lobby, and pop is made anew because the scene it
  // belonged to has been reset.
  Build(false);
  pop = engine::GameObject::Create<engine::RectTransform>("PopCom", hub->falseCanvas->transform())
            ->AddComponent<UI_PopCom>();
  pop->BuildDefaultWidgets();
  Icon("box", "")->_line = 55;
  TapAt(800, 500);
  EXPECT_FALSE(pop->b_iAmOpen());
}

}  // namespace
