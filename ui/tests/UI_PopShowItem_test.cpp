/*
 * Checks the reward pop-up from the list of reward strings to the close. A list goes in through
 * Show, the icons appear one after another while the freeze mask is up, and then the OK button
 * appears; closing sends the items flying and may start the talent follow-up. Build makes a fresh
 * hub, sound objects and pop-up, and replaces the flight action with a recorder, so tests can
 * compare what would have flown. Much of the state is static, such as the time scale, the battle
 * flag and the talent callbacks, so tests that loop over cases have to reset it between rounds.
 */
#include <utility>

#include "RewardFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "growth/UI_ShowGetTalent.h"
#include "growth/UI_TalentHome.h"
#include "levels/UI_Build.h"
#include "ui/AudioControl.h"
#include "ui/GoldActionManager.h"
#include "ui/UI_Description.h"
#include "ui/UI_PopCom.h"
#include "ui/UI_PopRoleDes.h"
#include "ui/UI_PopShowItem.h"

namespace {

class PopShowItemTest : public ui_testing::RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    BuildPlayer();
    Bundles();
  }
  // Called by each test, not by SetUp, since some need a lobby and others build again after a
  // process reset. The old lobby pointer and recorded flights are dropped first so that nothing
  // from an earlier round is read.
  void Build(bool inLobby = false) {
    lobby = nullptr;
    flown.clear();
    BuildHub(inLobby);
    freeze = engine::GameObject::Create<engine::RectTransform>("freeze", hub->staticCanvas->transform(), false);
    hub->maskCanvas = freeze;
    auto* audioGo = engine::GameObject::Create("Audio");
    audio = audioGo->AddComponent<AudioControl>();
    for (int i = 0; i < 2; ++i) {
      auto* s = engine::GameObject::Create("gui" + std::to_string(i), audioGo->transform(), false);
      auto* src = s->AddComponent<engine::AudioSource>();
      src->playOnAwake = false;
      src->clip.name = "gui" + std::to_string(i);
      s->SetActive(true);
      // The position in guiAudios matches the clip name, so a count for "gui1" means that entry 1
      // was played.
      audio->guiAudios.emplace_back(s);
    }
    popGo = engine::GameObject::Create<engine::RectTransform>("PopShowItem", hub->falseCanvas->transform());
    pop = popGo->AddComponent<UI_PopShowItem>();
    // Records item id and count in place of a flight. It captures the fixture, so it must not be
    // called after the test has ended.
    GoldActionManager::Action_ShowOnlyOneItem = [this](int id, int n, engine::Vector2) { flown.emplace_back(id, n); };
  }
  std::vector<engine::GameObject*> Icons() const {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* t : pop->destroysGrid->children()) out.push_back(t->gameObject());
    return out;
  }
  static std::string Text(engine::GameObject* icon, const char* name) {
    return UIManager::GetChild(icon->transform(), name)->gameObject()->GetComponent<engine::TextBase>()->text();
  }
  static bool EffectOn(engine::GameObject* icon) {
    return UIManager::GetChild(icon->transform(), "effect")->gameObject()->activeSelf();
  }
  void Show(std::vector<std::string> list) { pop->CallItemShowCom(list, std::string("des"), std::string("OK")); }
  // Twelve icons, the longest list used here, need 1.86 s at normal speed, so 3 s is enough to
  // reach the OK button.
  void Reveal() { engine::Engine::Get().StepSeconds(3); }
  static int Plays(const std::string& clip) { return engine::AudioLog::Get().PlayCount(clip); }

  engine::GameObject* freeze = nullptr;
  engine::GameObject* popGo = nullptr;
  UI_PopShowItem* pop = nullptr;
  AudioControl* audio = nullptr;
  std::vector<std::pair<int, int>> flown;
};

TEST_F(PopShowItemTest, OneIconPerRewardKindAndOneFlightPerItem) {
  Build();
  engine::GameObject::Create("Talents")->AddComponent<UI_TalentHome>();
  // Ten entries give seven icons. "bad" has no separator, "wabc" has no numeric id and "r70000"
  // names no usable hero; they are skipped without stopping the rest, and the last two are also
  // logged.
  Show({"1|100", "1|50", "300|2", "w5|3", "r2|4", "t7|2", "g2|7=4_9", "bad", "wabc|1", "r70000|2"});
  EXPECT_EQ(pop->tx_title, "L_gongxihuode");
  Reveal();
  const auto icons = Icons();
  ASSERT_EQ(icons.size(), 7u);
  // Plain items show their number, the weapon and the hero show nothing, the talent shows x1
  // although its entry says 2, and the gem shows a level.
  const char* counts[] = {"100", "50", "2", "", "", "x1", "Lv.2"};
  for (std::size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(Text(icons[i], "tx_count"), counts[i]) << i;
  EXPECT_EQ(Text(icons[3], "tx_title"), "L_weapon_5");
  EXPECT_EQ(Text(icons[6], "tx_title"), "L_gemset_2");
  // The gem sits inside its set's icon.
  auto* setIcon = UIManager::GetChild(icons[6]->transform(), "im_icon");
  // In "g2|7=4_9" the 4 picks the set picture, the 7 picks the gem picture, and the leading 2
  // gives the title L_gemset_2.
  EXPECT_EQ(setIcon->gameObject()->GetComponent<engine::Image>()->spriteName(), "icon_set4");
  ASSERT_EQ(setIcon->childCount(), 1);
  EXPECT_EQ(setIcon->GetChild(0)->gameObject()->GetComponent<engine::Image>()->spriteName(), "icon_gem7");
  EXPECT_FLOAT_EQ(setIcon->GetChild(0)->localScale.x, 0.8f);
  // Tooltips: items and talents describe themselves, the rest are off.
  EXPECT_EQ(icons[0]->GetComponent<UI_Description>()->des, "L_item_des_1");
  EXPECT_EQ(icons[5]->GetComponent<UI_Description>()->des,
            "L_talent_7<br><#B5D1FF><size=85%>+0%L_talent_jichu0<br><#8A9D96>[L_xiaoguo]L_talent_des_7");
  EXPECT_FALSE(icons[4]->GetComponent<UI_Description>()->enabled());
  EXPECT_EQ(pop->qlist, (std::vector<int>{1, 1, 1, 3, 4, 2, 3}));  // row 300 reads row 1
  EXPECT_EQ(pop->talentGededList, std::vector<int>{7});
  EXPECT_TRUE(Log().Contains("wabc|1"));
  EXPECT_TRUE(Log().Contains("r70000|2"));

  Tap(pop->buttonOK.button.get());
  // The two entries for item 1 keep separate icons, yet their counts 100 and 50 leave as one
  // flight of 150.
  EXPECT_EQ(flown, (std::vector<std::pair<int, int>>{{1, 150}}));  // once, summed; 300 is no bar item
  EXPECT_TRUE(Parked(popGo));  // no closing animation: closed at once
  Frames(10);
  EXPECT_TRUE(Icons().empty());
}

TEST_F(PopShowItemTest, TwelveIconsAppearOneByOneUnderTheFreezeMask) {
  Build();
  Show(std::vector<std::string>(12, "1|1"));
  auto* rt = static_cast<engine::RectTransform*>(pop->destroysGrid.get());
  const float dt = 0.005f;
  float t = 0;
  auto until = [&](float at) {
    // The half step absorbs rounding in the summed time, so the loop stops on the frame nearest to
    // the target. For 0.05 it runs ten frames of 0.005 and not an eleventh.
    while (t + dt / 2 < at) {
      Frames(1, dt);
      t += dt;
    }
  };
  for (int k = 0; k < 12; ++k) {
    // Icon k is due by 0.155 * k + 0.05 s, with its effect and sound following before 0.155 * k +
    // 0.12 s. For k = 1 the two looks fall at 0.205 s and 0.275 s: first the icon alone, then the
    // icon with its effect.
    until(0.155f * k + 0.05f);
    ASSERT_EQ(Icons().size(), static_cast<std::size_t>(k + 1)) << k;
    EXPECT_FALSE(EffectOn(Icons()[k])) << k;
    EXPECT_EQ(Plays("gui1"), k);
    EXPECT_TRUE(freeze->activeSelf());
    EXPECT_FALSE(pop->buttonOK.activeSelf());
    until(0.155f * k + 0.12f);
    EXPECT_TRUE(EffectOn(Icons()[k])) << k;
    EXPECT_EQ(Plays("gui1"), k + 1);
    // The grid keeps a height of 560 for up to nine icons and then grows by 150 for each further
    // one: 710 with ten, 860 with eleven. The twelfth adds nothing more.
    const float height = k < 9 ? 560 : k == 9 ? 710 : 860;
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, height) << k;
  }
  // Twelve steps of 0.155 s make 1.86 s. Just after that the button must be there and the mask
  // gone, or the player would stay locked out.
  until(12 * 0.155f + 0.02f);
  EXPECT_TRUE(pop->buttonOK.activeSelf());
  EXPECT_EQ(pop->buttonOK.caption, "OK");
  EXPECT_FALSE(freeze->activeSelf());
}

TEST_F(PopShowItemTest, TheRevealFollowsTheTimeScaleAndEndsWhenTimeStands) {
  Build();
  struct Case {
    float scale;
    float realSeconds;
  } cases[] = {{2.3f, 1.86f / 2.3f}, {0, 1.86f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    engine::Time::SetTimeScale(c.scale);
    Show(std::vector<std::string>(12, "1|1"));
    // The two steps bracket the end by 0.05 s on each side: at scale 2.3 the button is still off
    // at about 0.76 s and on at about 0.86 s.
    engine::Engine::Get().StepSeconds(c.realSeconds - 0.05f, 0.005f);
    EXPECT_FALSE(pop->buttonOK.activeSelf());
    engine::Engine::Get().StepSeconds(0.1f, 0.005f);
    EXPECT_TRUE(pop->buttonOK.activeSelf());
    EXPECT_FALSE(freeze->activeSelf());
    pop->BtnCloseSet();
    engine::Time::SetTimeScale(1);
    Frames(20);
  }
}

TEST_F(PopShowItemTest, ClosingInBattleRestoresTheBattleSpeed) {
  Build();
  IdleModeManager::b_inBattle = true;
  GameManager::_saveTimeScale = 2.3f;
  Show({"1|5"});
  Reveal();
  // With the scale at 1 when the button is tapped, the 2.3 checked below can only come from
  // _saveTimeScale.
  engine::Time::SetTimeScale(1);  // a blurred panel held it
  Tap(pop->buttonOK.button.get());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.3f);
}

TEST_F(PopShowItemTest, TalentFollowUpOnlyInTheLobbyWithTheBuildPanelOpen) {
  struct Case {
    bool lobby, inBattle, fromBattle, buildOpen, runs;
  } cases[] = {{true, false, false, true, true},
               {false, false, false, true, true},  // no lobby: nothing says it came from a battle
               {true, true, false, true, false},
               {true, false, true, true, false},
               {true, false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lobby << c.inBattle << c.fromBattle << c.buildOpen);
    // The callbacks, b_frmPopShowItem and the open flags are static and would carry over from the
    // case before. The player and hub have to be built again after the reset, and the callbacks
    // set after that.
    engine::ProcessState::ResetAll();
    BuildPlayer();
    Build(c.lobby);
    std::vector<std::string> calls;
    UI_ShowGetTalent::Action_CloseBtnScale = [&](bool b) { calls.push_back(b ? "scale0" : "scale1"); };
    UI_ShowGetTalent::Action_CallShowMe = [&](int n) { calls.push_back("show" + std::to_string(n)); };
    UI_ShowGetTalent::Action_ShowGetOver = [&](const std::vector<int>& l, bool b) {
      // Packs the arguments into one word: "over17t" is a list of one entry, talent 7, with the
      // flag true.
      calls.push_back("over" + std::to_string(l.size()) + std::to_string(l[0]) + (b ? "t" : "f"));
    };
    UI_ShowGetTalent::Action_BtnOpenAll = [&] { calls.push_back("openAll"); };
    if (lobby) lobby->b_frmBattle = c.fromBattle;
    UI_Build::b_iAmOpen = c.buildOpen;
    Show({"t7|2"});
    Reveal();
    // Set only after the reveal, directly before the close, so the decision about the follow-up
    // has to read the flag at closing time.
    IdleModeManager::b_inBattle = c.inBattle;
    pop->BtnCloseSet();
    if (!c.runs) {
      // A hundred frames give a delayed follow-up the chance to show itself, so the empty list
      // means it was never started.
      Frames(100);
      EXPECT_TRUE(calls.empty());
      EXPECT_FALSE(UI_ShowGetTalent::b_frmPopShowItem);
      continue;
    }
    EXPECT_TRUE(UI_ShowGetTalent::b_frmPopShowItem);
    EXPECT_EQ(calls, (std::vector<std::string>{"scale0", "show1"}));
    EXPECT_TRUE(freeze->activeSelf());
    // The follow-up has two halves. The first two calls come at once with the close; the other two
    // come between 1.1 s and 1.3 s later, and the mask blocks input until then.
    engine::Engine::Get().StepSeconds(1.1f);
    EXPECT_EQ(calls.size(), 2u);
    engine::Engine::Get().StepSeconds(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"scale0", "show1", "over17t", "openAll"}));
    EXPECT_FALSE(freeze->activeSelf());
  }
}

// The closing animation's end event closes the pop-up; without it the clip's length does.
TEST_F(PopShowItemTest, TheCloseWaitsForTheEndEventOrTheClip) {
  for (bool withEvent : {true, false}) {
    SCOPED_TRACE(withEvent);
    engine::ProcessState::ResetAll();
    BuildPlayer();
    Build();
    auto* anim = popGo->AddComponent<engine::Animator>();
    engine::RuntimeAnimatorController ctrl;
    // Both closing states last 0.5 s and only "Closing" carries the MarkActionOver event, at 0.2
    // s. The spliced name decides which of them the Close trigger reaches.
    ctrl.data = nlohmann::json::parse(R"({
      "parameters": [{"name": "Awake", "type": "Trigger"}, {"name": "Close", "type": "Trigger"}],
      "states": [{"name": "Idle", "length": 1, "loop": true},
                 {"name": "Closing", "length": 0.5, "events": [{"function": "MarkActionOver", "time": 0.2}]},
                 {"name": "Closing2", "length": 0.5}],
      "transitions": [{"from": "Any", "to": ")" + std::string(withEvent ? "Closing" : "Closing2") +
                                          R"(", "trigger": "Close"}]})");
    anim->SetController(ctrl);
    Show({"1|5"});
    Reveal();
    engine::Time::SetTimeScale(0.5f);  // real seconds count, not game ones
    pop->BtnCloseSet();
    engine::Engine::Get().StepSeconds(0.15f);
    EXPECT_TRUE(Shown(popGo));
    // With the event the pop-up is gone by 0.45 s, well before the clip ends. Without it the
    // pop-up is still up at 0.35 s and parked by 0.65 s; if game time counted, half speed would
    // stretch the 0.5 s clip to a full second and the last check would fail.
    engine::Engine::Get().StepSeconds(withEvent ? 0.3f : 0.2f);
    EXPECT_EQ(Shown(popGo), !withEvent);
    engine::Engine::Get().StepSeconds(0.3f);
    EXPECT_TRUE(Parked(popGo));
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(PopShowItemTest, AHeroIconOpensItsCard) {
  Build();
  auto* card = engine::GameObject::Create<engine::RectTransform>("PopRoleDes", hub->falseCanvas->transform())
                   ->AddComponent<UI_PopRoleDes>();
  Show({"r2|4"});
  Reveal();
  // The icon itself carries the button, and the card found in the hub must show hero 2, the id in
  // "r2|4".
  Tap(Icons()[0]->GetComponent<engine::Button>());
  EXPECT_EQ(card->tx_roleName, "L_hero_2");
}

TEST_F(PopShowItemTest, ServerRecordsAreAddedThenShown) {
  Build();
  save->dic_HaveItems[1] = 10;
  // Ids and counts may come as numbers or as strings. Item 1 goes from 10 to 15, item 20 has no
  // entry yet and starts at 3, and the record with id "x" is neither added nor shown.
  pop->CallItemShowComAndAdd(nlohmann::ordered_json::parse(R"([{"item": 1, "count": 5}, {"item": "20", "count": "3"},
                                                               {"item": "x", "count": 1}])"));
  EXPECT_EQ(save->dic_HaveItems.at(1), 15);
  EXPECT_EQ(save->dic_HaveItems.at(20), 3);
  Reveal();
  EXPECT_EQ(Icons().size(), 2u);
  // This call passes no caption, so the button falls back to its default text.
  EXPECT_EQ(pop->buttonOK.caption, "L_queding");
  pop->BtnCloseSet();
  EXPECT_EQ(flown, (std::vector<std::pair<int, int>>{{1, 5}, {20, 3}}));
}

TEST_F(PopShowItemTest, TheCommonListFormTakesItsIconsFromTheRewardPopUp) {
  Build();
  auto* com = engine::GameObject::Create<engine::RectTransform>("PopCom", hub->falseCanvas->transform())
                  ->AddComponent<UI_PopCom>();
  // A named variable, because the call empties the list it is given. The blank entry and "w5",
  // which has no count part, yield no icon, so two of four remain.
  std::vector<std::string> list{"1|100", "", "w5", "g2|7=4_9"};
  com->CallItemShow(list, "des", "OK", "title");
  EXPECT_TRUE(list.empty());
  ASSERT_EQ(com->destroysGrid->childCount(), 2);
  EXPECT_EQ(Text(com->destroysGrid->GetChild(0)->gameObject(), "tx_count"), "100");
  EXPECT_EQ(Text(com->destroysGrid->GetChild(1)->gameObject(), "tx_count"), "Lv.2");
  EXPECT_EQ(com->tx_desTop, "des");
}

}  // namespace
