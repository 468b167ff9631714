/*
 * Tests a hero's head button: its timed lock, what a tap does in team setting and in battle, its
 * masks and its mini panel. HeadTest assembles a bare head by hand from the parts the lock needs,
 * while the template test instantiates the button that gm_ holds. Lock tests step frames of a
 * fixed real length under different time scales; tap tests call the click directly and then look
 * at the selected cell, the picker, the line-up and the number of sounds played.
 */
#include <gtest/gtest.h>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/UI_BattleHeadBox.h"
#include "battle/heroes/TankStatus.h"
#include "battle/heroes/tests/HeroFixture.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_TeamEdit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "levels/LevelData.h"
#include "heroes/UI_TeamSetting.h"
#include "heroes/UI_TeamSettingHead.h"
#include "state/TeamDataManager.h"

namespace {

// Real length of one step. The lock tests allow two of these as tolerance, since a lock can only
// be seen to end on a whole frame.
constexpr float kFrame = 1.0f / 60.0f;

// Fixture with a head that has no hero yet: a test that needs one sets tankAI itself, and the lock
// tests run without.
class HeadTest : public heroes_testing::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    auto* go = engine::GameObject::Create("head");
    head_ = go->AddComponent<TankStatus>();
    head_->_tankLine = 1;
    head_->lockMask = engine::GameObject::Create("lockMask", go->transform())->AddComponent<engine::Image>();
    head_->lockCount = engine::GameObject::Create("lockCount", go->transform())->AddComponent<engine::Text>();
    animator_ = go->AddComponent<engine::Animator>();
    // Awake can be entered from any state and has no transition out, so a test may read the state
    // well after the trigger and still find Awake.
    engine::RuntimeAnimatorController c;
    c.data = nlohmann::json::parse(R"({"defaultState": "Idle", "parameters": [{"name": "Awake", "type": "Trigger"}],
        "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "awake", "length": 1}],
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Awake", "clip": "awake"}],
        "transitions": [{"from": "Any", "to": "Awake", "trigger": "Awake"}]})");
    animator_->SetController(c);
    Frames(1);
  }
  // Real seconds until the head unlocks at a time scale.
  float LockSeconds(float remainHp, float timeScale) {
    engine::Time::SetTimeScale(timeScale);
    head_->ButtonFreezeStart(remainHp);
    float seconds = 0;
    // The cap of 100 seconds turns a lock that never ends into a failed comparison instead of an
    // endless loop.
    while (head_->b_buttonLock && seconds < 100) {
      Frames(1, kFrame);
      // Counts the unscaled step, so the result is real time whatever the time scale is.
      seconds += kFrame;
    }
    return seconds;
  }
  TankStatus* head_ = nullptr;
  engine::Animator* animator_ = nullptr;
};

TEST_F(HeadTest, LockLengthFollowsTheHpLeftAndRunsOnRealTime) {
  engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();  // a real attempt runs
  struct Case {
    float remainHp, timeScale, seconds;
  };
  // The expected lengths lie on 5 + 20 * (1 - remainHp): 5 for 1, 25 for 0 and 35 for -0.5, so hp
  // below zero lengthens the lock further. The first and last case differ only in time scale and
  // must take equally long.
  for (const Case& c : {Case{1, 2.3f, 5}, Case{0, 2.3f, 25}, Case{-0.5f, 2.3f, 35}, Case{1, 3.3f, 5}}) {
    EXPECT_NEAR(LockSeconds(c.remainHp, c.timeScale), c.seconds, 2 * kFrame) << c.remainHp << " at " << c.timeScale;
    EXPECT_FALSE(head_->lockMask->gameObject()->activeSelf());
    EXPECT_EQ(head_->timer, 0);
  }
}

// With no EnemyOpen object present, the lock at remainHp 1 lasts 1 second, against 5 seconds in
// the tests that create one.
TEST_F(HeadTest, OutsideAnAttemptTheLockIsOneSecondShorterBase) {
  EXPECT_NEAR(LockSeconds(1, 2.3f), 1, 2 * kFrame);
}

TEST_F(HeadTest, LockFreezesWhilePausedShowsWholeSecondsAndAwakesAtTheEnd) {
  engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
  engine::Time::SetTimeScale(0);
  head_->ButtonFreezeStart(1);
  // Two real seconds pass at time scale 0; the timer must not move and the full 5 stays on
  // display.
  Frames(120, kFrame);
  EXPECT_TRUE(head_->b_buttonLock);
  EXPECT_FLOAT_EQ(head_->timer, 0);
  EXPECT_EQ(head_->lockCount->text(), "5");
  engine::Time::SetTimeScale(2.3f);
  Frames(90, kFrame);  // 1.5 real seconds: 3.5 left
  // The count drops the fraction: 3.5 seconds left read as 3, not 4. The mask follows the exact
  // time and stands near 0.7.
  EXPECT_EQ(head_->lockCount->text(), "3");
  EXPECT_NEAR(head_->lockMask->fillAmount(), 1 - 1.5f / 5, 0.01f);
  // Four more seconds outlast the 3.5 that were left.
  Frames(240, kFrame);
  EXPECT_FALSE(head_->b_buttonLock);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Awake");
}

TEST_F(HeadTest, TapInTeamSettingOnlyAddsTheHero) {
  auto* team = engine::GameObject::Create("TeamDataManager")->AddComponent<TeamDataManager>();
  // The team type is also the key under which the line-up is looked up below.
  engine::GameObject::Create("screen")->AddComponent<UI_TeamSetting>()->teamType = "season";
  auto* slot = engine::GameObject::Create("slot")->AddComponent<UI_TeamSettingHead>();
  UI_TeamSetting::selectHead = slot;
  // This flag sends the tap to the chosen line-up slot; the battle's cell choice must stay empty.
  LevelData::TeamSettingIsDoing = true;
  head_->tankAI = Hero(1);
  head_->tankAI->b_iAmHideTank = true;
  head_->ClickMe();
  EXPECT_EQ(slot->_chKey, 1);
  EXPECT_EQ(team->dic_TeamDataOtherMode["season"], std::vector<int>{1});
  EXPECT_EQ(gm_->touchMapCube.get(), nullptr);
  EXPECT_EQ(Plays("gui_25"), 1) << "the line-up's add sound, not a second tap sound";
}

TEST_F(HeadTest, UsableHeadSelectsItsCellAndPlaysTheTapSound) {
  auto* picker = engine::GameObject::Create("picker")->AddComponent<UI_BattleHeadBox>();
  head_->ClickMe();  // no hero unit: never active
  EXPECT_EQ(picker->selectTankHead.get(), nullptr);
  TankAI* hero = Hero(1);
  head_->tankAI = hero;
  head_->saveMapcube = hero->myMapCube;
  head_->ClickMe();  // the hero is on the field: not active
  // Both refused taps, without a hero and with one on the field, must be silent.
  EXPECT_EQ(Plays("gui_25"), 0);
  // Hiding the hero is the only change before the next tap, so it is what makes the head usable.
  hero->b_iAmHideTank = true;
  head_->ClickMe();
  EXPECT_EQ(gm_->touchMapCube.get(), hero->myMapCube.get());
  EXPECT_EQ(picker->selectTankHead.get(), head_->gameObject());
  EXPECT_EQ(Plays("gui_25"), 1);
  // The hero is still hidden, yet a running lock alone makes the head inactive.
  head_->ButtonFreezeStart(1);
  EXPECT_FALSE(head_->B_Active());
}

}  // namespace

namespace {

using heroes_testing::HeroTest;

TEST_F(HeroTest, HeadTemplateShowsQualityAndCampAndItsButtonTapsThenPicks) {
  engine::GameObject* go = engine::Templates::Instantiate(gm_->tankHeadButton);
  ASSERT_NE(go, nullptr);
  auto* head = go->GetComponent<TankStatus>();
  head->_tankLine = 1;
  head->dataTank = (*save_->dataTankM)[1];
  Frames(1);
  // The pictures come from the packed marks bundle.
  EXPECT_EQ(head->im_camp->sprite.name, "campb");
  EXPECT_EQ(head->im_quality_B->sprite.name, "roleb_q" + std::to_string(save_->GetTankQuality(1)));
  EXPECT_FALSE(head->lockCount->gameObject()->activeSelf());

  auto* picker = engine::GameObject::Create("picker")->AddComponent<UI_BattleHeadBox>();
  TankAI* hero = Hero(1);
  // A head whose hero is on the field ignores taps, so the hero is hidden before the button is
  // pressed.
  hero->b_iAmHideTank = true;
  head->tankAI = hero;
  head->btnObj_upMeToTeam->GetComponent<engine::Button>()->onClick.Invoke();
  // The first listener picks the head; the second hands it to the picker's
  // placement, which clears the choice.
  EXPECT_EQ(picker->selectTankHead.get(), nullptr);

  head->SetOFFMask();
  EXPECT_EQ(head->lockCount->text(), "OFF");
  EXPECT_TRUE(head->notUseMask->activeSelf());
  // ActionGo has to take away the mask that SetOFFMask put up.
  head->ActionGo();
  EXPECT_FALSE(head->notUseMask->activeSelf());
}

}  // namespace

namespace {

// The head's mini panel: the hub's lobby texts copied in, rows by damage kind and place.
TEST_F(HeadTest, TheMiniPanelCopiesTheHubsTextsAndShowsTheRowsOfItsHero) {
  auto* edit = engine::GameObject::Create("TeamEdit")->AddComponent<UI_TeamEdit>();
  auto* panel = engine::GameObject::Create("attPannel", edit->transform())->AddComponent<UI_TankAttShow>();
  edit->attPannel = panel->gameObject();
  auto text = [](const char* name, engine::Transform* parent) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
  };
  for (auto [slot, name] : {std::pair{&panel->att_level, "level"}, std::pair{&panel->att_damageWL, "wl"},
                            std::pair{&panel->att_damageYS, "ys"}, std::pair{&panel->att_hp, "hp"},
                            std::pair{&panel->att_range, "range"}, std::pair{&panel->att_rateTime, "rate"}})
    *slot = text(name, panel->transform());
  head_->tx_level = text("tx_level", head_->transform());
  engine::Text* rows[5];
  // Same order as the array of panel texts further down: the last loop pairs the two by index, so
  // a change to one needs the same change in the other.
  engine::Ref<engine::GameObject>* slots[] = {&head_->att_damageWL, &head_->att_damageYS, &head_->att_hp,
                                              &head_->att_range, &head_->att_rateTime};
  for (int i = 0; i < 5; ++i) {
    *slots[i] = engine::GameObject::Create("row", head_->transform());
    rows[i] = text("tx", (*slots[i])->transform());
  }
  TankAI* hero = Hero(1);
  head_->tankAI = hero;
  struct Case {
    float wl, ys;
    Place place;
    bool elemental, onTable;
  } cases[] = {{10.4f, 10.6f, Place::Table, true, true}, {10.6f, 10.4f, Place::Ground, false, false},
               {10.4f, 10.2f, Place::Ground, false, false}};
  // The larger of the two damages picks the row shown. The first pair differs only after the
  // point, 10.4 against 10.6, so cutting both to 10 would lose the difference. The place picks
  // between range, on a table, and hp, on the ground.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wl);
    hero->_damageWL = c.wl;
    hero->_damageYS = c.ys;
    hero->myPlace = c.place;
    head_->ResetAttShow();
    EXPECT_EQ(head_->att_damageYS->activeSelf(), c.elemental);
    EXPECT_EQ(head_->att_damageWL->activeSelf(), !c.elemental);
    EXPECT_EQ(head_->att_hp->activeSelf(), !c.onTable);
    EXPECT_EQ(head_->att_range->activeSelf(), c.onTable);
  }
  EXPECT_EQ(head_->tx_level->text(), panel->att_level->text());
  // Without this check, two empty texts would pass as a correct copy in the loop below.
  EXPECT_FALSE(panel->att_hp->text().empty()) << "the hub filled its panel";
  const engine::Ref<engine::Text>* from[] = {&panel->att_damageWL, &panel->att_damageYS, &panel->att_hp,
                                             &panel->att_range, &panel->att_rateTime};
  // Compares all five rows, the hidden ones included, as they stand after the last case.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[i]->text(), (*from[i])->text()) << i;
}

}  // namespace
