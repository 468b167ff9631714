/*
 * Runs GameManager's panels, buttons and victory flow on a placed hero and reads the result from
 * the objects themselves. Each test sets the static mode and layout flags first, then calls Init,
 * VictorySet or a button tap, since those calls read the flags when they run. The ranking test
 * swaps the backend transport for a recording one, so a victory can be judged by the calls it
 * sends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/PlayFabManager.h"
#include "backend/tests/RecordingTransport.h"
#include "battle/flow/EnemyOpen.h"
#include "platform/backend/BackendClient.h"
#include "battle/flow/tests/PlacementFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "ui/UIManager.h"
#include "ui/AudioControl.h"

namespace battle_flow_testing {
namespace {

// The packed demo's battle with a table hero placed on the field.
class HudTest : public PlacementTest {
 protected:
  // A failed ASSERT in the base SetUp leaves just that function, so the fatal failure is checked
  // here before a hero is placed on a field that may not exist.
  void SetUp() override {
    PlacementTest::SetUp();
    if (HasFatalFailure()) return;
    Place(kTable, "P=1");
  }
  // Gives null when the name is not found, so callers can assert on the result before they use it.
  static engine::GameObject* Named(engine::Transform* root, const std::string& name) {
    engine::Transform* t = UIManager::GetChild(root, name);
    return t ? t->gameObject() : nullptr;
  }
};

TEST_F(HudTest, TheStatisticsPanelOpensByItsHudButton) {
  engine::GameObject* button = Named(gm_->transform(), "btn_statData");
  ASSERT_NE(button, nullptr);
  // The panel is empty before the first press, which shows that the tap creates it and the
  // battle's set-up does not.
  EXPECT_FALSE(gm_->statDataPannelSave);
  TapUi(button);
  ASSERT_TRUE(gm_->statDataPannelSave) << "made from its template at the first press";
  EXPECT_TRUE(gm_->statDataPannelSave->activeInHierarchy());
  engine::GameObject* panel = gm_->statDataPannelSave.get();
  TapUi(button);
  EXPECT_EQ(gm_->statDataPannelSave.get(), panel) << "the same panel at a later press";
}

TEST_F(HudTest, TheSetUpShowsLevelMarksInTheIdleDisplayAndCampShadowsInSeason) {
  TankAI* hero = Hero(kTable);
  engine::Transform* shadow = UIManager::GetChild(hero->transform(), "shadow");
  ASSERT_NE(shadow, nullptr);
  auto* renderer = shadow->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);

  // The idle display of the loop: the hero's unspent trait points show on it.
  SaveManager::me->levelMode = LevelMode::XunHuan;
  // Together with the XunHuan mode this puts the loop in its idle display, with no battle under
  // way towards the next level.
  EnemyOpen::me->b_battleDoingToNextNewLevel = false;
  SaveManager::me->dic_ChKey_Star[kTable] = 2;
  // The marks are hidden first, so seeing them active afterwards can only come from Init.
  hero->HideMyLevelMarks();
  gm_->Init();
  ASSERT_TRUE(hero->ts_myLevelMark);
  EXPECT_TRUE(hero->ts_myLevelMark->gameObject()->activeSelf());
  EXPECT_EQ(renderer->sharedMaterial(), gm_->mt_shadow);

  // Season: a shadow three times as large in the colour of the hero's camp.
  SaveManager::me->levelMode = LevelMode::Season;
  // Init runs again on the same hero, so this also covers the change from the loop's look to
  // Season's: the marks shown above must go and the shadow must take a new material.
  gm_->Init();
  EXPECT_EQ(shadow->localScale, engine::Vector3(3, 3, 3));
  const Camp camp = hero->receivedTankData.camp;
  // The expected material follows the placed hero's own camp, so the test holds whichever camp the
  // table gives it; a camp other than A, B or C falls to mt_campD.
  const auto& want = camp == Camp::A   ? gm_->mt_campA
                     : camp == Camp::B ? gm_->mt_campB
                     : camp == Camp::C ? gm_->mt_campC
                                       : gm_->mt_campD;
  EXPECT_EQ(renderer->sharedMaterial(), want);
  EXPECT_FALSE(hero->ts_myLevelMark->gameObject()->activeSelf()) << "Season hides the level marks";
}

TEST_F(HudTest, TheNextButtonAndTheVictoryPanelTakeTheLayoutAndTheirTriggers) {
  // The flag is static and outlives the test, so the last line puts it back to landscape for the
  // tests that follow.
  UIManager::b_saveFlipIsPortrait = true;
  gm_->ShowNextButton();
  engine::GameObject* next = gm_->btn_goNextXHBattle.get();
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FLOAT_EQ(next->transform()->localScale.x, 2.7f) << "the portrait layout";
  EXPECT_TRUE(next->GetComponent<engine::Animator>()->GetTrigger("Normal"));

  // Outside the loop the panel's own sound stops and the panel opens in the layout.
  engine::GameObject* panel = gm_->victoryPanel.get();
  auto* sound = panel->GetComponent<engine::AudioSource>();
  ASSERT_NE(sound, nullptr);
  // The sound is started by hand, because otherwise the later check that it is silent would pass
  // without VictorySet doing anything.
  sound->Play();
  SaveManager::me->b_levelHavePerItem = false;
  gm_->VictorySet();
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 2.7f);
  UIManager::b_saveFlipIsPortrait = false;
}

TEST_F(HudTest, ALoopVictoryGivesThePanelItsLoopTrigger) {
  SaveManager::me->levelMode = LevelMode::XunHuan;
  gm_->VictorySet();
  EXPECT_TRUE(gm_->victoryPanel->activeSelf());
  EXPECT_TRUE(gm_->victoryPanel->GetComponent<engine::Animator>()->GetTrigger("XunHuan"));
}

// A stand-in service that leaves every call unanswered; the recorder in front answers.
class SilentTransport : public platform::backend::Transport {
 public:
  // The callback is dropped without being called, so a request that the recorder does not answer
  // itself stays open.
  void Exchange(const std::string&, const std::string&, const platform::backend::Json&,
                std::function<void(platform::backend::Reply)>) override {}
  const char* Name() const override { return "silent"; }
};

TEST_F(HudTest, AChongTuVictoryTellsTheRankingOnceAndOtherModesDoNot) {
  auto recording = std::make_unique<backend_testing::RecordingTransport>(std::make_unique<SilentTransport>());
  // Ownership moves into the BackendClient below, so this raw pointer is kept to read the recorded
  // calls. It must not be used after the transport is replaced at the end.
  auto* calls = recording.get();
  calls->answerWith = [](const std::string&, const platform::backend::Json&) -> std::optional<platform::backend::Json> {
    return platform::backend::Json{{"FunctionResult", true}};
  };
  platform::backend::BackendClient::Get().SetTransport(std::move(recording));
  auto* pf = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  ASSERT_EQ(PlayFabManager::me, pf);
  // Counts the recorded calls of one cloud function and checks their argument on the way;
  // rc_victory travels as the text "true", not as a boolean.
  const auto rankCalls = [&] {
    int n = 0;
    for (const auto& [api, body] : calls->calls)
      if (api == "ExecuteCloudScript" && body.value("FunctionName", "") == "SaveChongTuRank") {
        EXPECT_EQ(body["FunctionParameter"]["rc_victory"], "true");
        ++n;
      }
    return n;
  };
  SaveManager::me->levelMode = LevelMode::Normal;
  gm_->VictorySet();
  EXPECT_EQ(rankCalls(), 0);
  // Clearing _victoryID lets the ChongTu victory count after the Normal one. The repeated call
  // further down has no such reset and is ignored, which keeps the count at 1.
  GameManager::_victoryID = 0;
  SaveManager::me->levelMode = LevelMode::ChongTu;
  gm_->VictorySet();
  gm_->VictorySet();  // a second victory call of the same battle is ignored
  EXPECT_EQ(rankCalls(), 1);
  // Drops the recording transport, and with it the object that calls points to.
  platform::backend::BackendClient::Get().SetTransport(nullptr);
}

TEST_F(HudTest, APlacedHeroSpeaksAtAWaveStart) {
  ASSERT_NE(EnemyOpen::me, nullptr);
  if (!AudioControl::me) engine::GameObject::Create("AudioControl")->AddComponent<AudioControl>();
  auto& log = engine::AudioLog::Get();
  const std::string clip = Hero(kTable)->waveStartTallk->GetComponent<engine::AudioSource>()->clip.name;
  // The log is shared, so the test compares against the count before the call instead of expecting
  // exactly one play.
  const int before = log.PlayCount(clip);
  EnemyOpen::me->CallRoleChat(RoleChatTrigger::WaveStart);
  EXPECT_EQ(log.PlayCount(clip), before + 1) << "the only hero on the field speaks";
}

}  // namespace
}  // namespace battle_flow_testing
