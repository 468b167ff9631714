/*
 * Drives the visible side of a battle: warning banners, the guide hand, guide steps, boss texts,
 * route marks, ropes, the camera and the pausing panel. SetUp builds by hand the scene objects
 * that GameManager reaches through its fields. Tests then start an effect, step the engine by
 * scaled seconds to just before and just after the expected moment, and read the objects and
 * SaveManager::gamePause. The pause flag links several of them, since banners and the enemy panel
 * both set and clear it.
 */
#include <gtest/gtest.h>

#include "battle/enemies/SmearMove.h"
#include "battle/heroes/TankAI.h"
#include "battle/flow/tests/FlowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rope.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbyGuidePoint.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

using battle_flow_testing::FlowTest;

// The battle controller with its banner, hand, camera, texts and a playing battle music.
class PresentationTest : public FlowTest {
 protected:
  // Begin comes before the fields are filled, because they are set on the controller in gm_. The
  // banner and hand are created inactive, so a later active state proves that the tested call
  // showed them.
  void SetUp() override {
    FlowTest::SetUp();
    Begin();
    auto* banner = engine::GameObject::Create<engine::RectTransform>("t_warning", nullptr, false);
    engine::GameObject::Create("tx", banner->transform())->AddComponent<engine::Text>();
    engine::GameObject::Create("im_bg", banner->transform())->AddComponent<engine::Image>();
    banner->AddComponent<engine::Animator>();
    gm_->t_warning = banner->GetComponent<engine::RectTransform>();
    // The two pictures carry only a name here, which is what BannerImage()->spriteName() is
    // compared with.
    gm_->im_warning_Boss.name = "boss";
    gm_->im_warning_GoldBox.name = "goldBox";
    gm_->obj_guide_hand = engine::GameObject::Create("hand", nullptr, false);
    gm_->battle_Go_Camera = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
    gm_->tx_showSuPerBossStage = engine::GameObject::Create("stage")->AddComponent<engine::Text>();
    audio_ = engine::GameObject::Create("Audio")->AddComponent<AudioControl>();
    auto* music = engine::GameObject::Create("battle", audio_->transform(), false);
    auto* source = music->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip.name = "battle";
    // A clip of 1000 seconds cannot run out during a test, so silence always means that something
    // stopped it.
    source->clip.length = 1000;
    music->SetActive(true);
    source->Play();
    audio_->musci_battle = music;
  }
  // Scaled seconds.
  static void Seconds(float s) { engine::Engine::Get().StepSeconds(s / engine::Time::timeScale()); }
  bool BannerShown() const { return gm_->t_warning->gameObject()->activeSelf(); }
  void PlayMusic() {
    auto* source = audio_->musci_battle->GetComponent<engine::AudioSource>();
    // Enables the source before playing, so the music starts again whether it was stopped or
    // switched off.
    source->SetEnabled(true);
    source->Play();
  }
  bool MusicPlays() const { return audio_->musci_battle->GetComponent<engine::AudioSource>()->isPlaying(); }
  engine::Image* BannerImage() const {
    return gm_->t_warning->Find("im_bg")->gameObject()->GetComponent<engine::Image>();
  }
  AudioControl* audio_ = nullptr;
};

TEST_F(PresentationTest, BannerTimeByModeAndOnlyBossBannersPause) {
  struct Case {
    LevelMode mode;
    float life;
    int type;
    float shown;
    bool pauses;
    const char* picture;
  };
  // In the loop a banner lasts its full life; in a normal battle it lasts 0.6 of it, so 8 becomes
  // 4.8 and 2.5 becomes 1.5. Type 0 shows the boss picture and pauses, type 1 shows the gold box
  // and leaves the battle running.
  for (const Case& c : std::vector<Case>{{LevelMode::XunHuan, 8, 0, 8, true, "boss"},
                                         {LevelMode::Normal, 8, 0, 4.8f, true, "boss"},
                                         {LevelMode::XunHuan, 2.5f, 1, 2.5f, false, "goldBox"},
                                         {LevelMode::Normal, 2.5f, 1, 1.5f, false, "goldBox"}}) {
    save_->levelMode = c.mode;
    gm_->CallWarning("boss!", c.life, c.type);
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(gm_->t_warning->gameObject()->GetComponentInChildren<engine::Text>()->text(), "boss!");
    EXPECT_EQ(BannerImage()->spriteName(), c.picture);
    EXPECT_EQ(SaveManager::gamePause, c.pauses) << c.shown;
    EXPECT_EQ(MusicPlays(), !c.pauses) << c.shown;
    // Looks 0.1 seconds before the expected end and again 0.1 seconds after it, which pins the
    // length from both sides.
    Seconds(c.shown - 0.1f);
    EXPECT_TRUE(BannerShown()) << c.shown;
    Seconds(0.2f);
    EXPECT_FALSE(BannerShown()) << c.shown;
    EXPECT_FALSE(SaveManager::gamePause) << c.shown;
    // The end of a boss banner lifts the pause, not the music.
    EXPECT_EQ(MusicPlays(), !c.pauses) << c.shown;
    // A boss banner leaves the music off, so it is started again for the next case, whose check
    // assumes that it was playing.
    PlayMusic();
  }
}

TEST_F(PresentationTest, ABannerWhilePausedIsDroppedAndAPausingBannerCutShortLiftsItsPause) {
  save_->levelMode = LevelMode::XunHuan;
  gm_->CallWarning("first", 8, 0);
  // The first banner has set the pause, and a banner asked for during a pause is dropped, not
  // queued, so the text stays "first".
  gm_->CallWarning("second", 2.5f, 1);
  EXPECT_EQ(gm_->t_warning->gameObject()->GetComponentInChildren<engine::Text>()->text(), "first");
  // A treasure-box banner is replaced by a boss banner.
  Seconds(9);
  // The 9 seconds above outlast the first banner's 8, so its pause is over and this one is
  // accepted. A box banner does not pause, which is why the boss banner right after it can take
  // its place.
  gm_->CallWarning("box", 2.5f, 1);
  gm_->CallWarning("boss", 8, 0);
  EXPECT_TRUE(SaveManager::gamePause);
  EXPECT_EQ(gm_->t_warning->gameObject()->GetComponentInChildren<engine::Text>()->text(), "boss");
  // Stopped midway by its object going away: the pause goes with it.
  gm_->StopAllCoroutines();
  EXPECT_FALSE(SaveManager::gamePause);
  gm_->CallWarning("boss", 8, 3);
  // Switching off the controller's object ends the banner's routine too, so the pause must not
  // outlive it.
  gm_->gameObject()->SetActive(false);
  EXPECT_FALSE(SaveManager::gamePause);
}

TEST_F(PresentationTest, GuideHandMovesOrPulsesOneAtATimeAndStops) {
  for (bool portrait : {true, false}) {
    UIManager::b_saveFlipIsPortrait = portrait;
    // The hand's resting scale depends on the layout: 2.7 in portrait and 1 in landscape.
    const float end = portrait ? 2.7f : 1;
    gm_->ShowGuideHandAction(engine::Vector3(0, 0, 0), engine::Vector3(10, 0, 0));
    EXPECT_TRUE(gm_->obj_guide_hand->activeSelf());
    EXPECT_FLOAT_EQ(gm_->obj_guide_hand->transform()->localScale.x, end);
    // A second request while one runs is ignored.
    gm_->ShowGuideHandAction(engine::Vector3(5, 0, 0), 1.5f);
    Seconds(3.4f);
    // The move takes about 3.5 seconds and then starts over: at 3.4 the hand is near x = 10, and
    // 0.2 seconds later it is back near 0. Had the second request been taken, the hand would have
    // been placed at x = 5 instead.
    EXPECT_GT(gm_->obj_guide_hand->transform()->position().x, 9);
    Seconds(0.2f);
    EXPECT_LT(gm_->obj_guide_hand->transform()->position().x, 1);
    // Stopping also clears b_guideHandDoing; without that the next request would be ignored as a
    // second one.
    gm_->StopGuideHandAction();
    EXPECT_FALSE(gm_->obj_guide_hand->activeSelf());
    EXPECT_FALSE(GameManager::b_guideHandDoing);

    // This form keeps the hand in place and changes its size, from the given 1.5 towards the
    // layout's scale in about the same 3.5 seconds.
    gm_->ShowGuideHandAction(engine::Vector3(5, 0, 0), 1.5f);
    EXPECT_FLOAT_EQ(gm_->obj_guide_hand->transform()->localScale.x, 1.5f);
    Seconds(3.45f);
    EXPECT_NEAR(gm_->obj_guide_hand->transform()->localScale.x, end, 0.05f);
    EXPECT_FLOAT_EQ(gm_->obj_guide_hand->transform()->position().x, 5);
    gm_->StopGuideHandAction();
    EXPECT_FALSE(gm_->obj_guide_hand->activeSelf());
  }
}

TEST_F(PresentationTest, GuideCheckPressesNextBattleAtItsSteps) {
  int presses = 0;
  gm_->btn_goNextXHBattle = engine::GameObject::Create("btn");
  gm_->btn_goNextXHBattle->AddComponent<engine::Button>()->onClick.AddListener([&] { ++presses; });
  struct Case {
    int step;
    int pressed;
    int stepAfter;
  };
  // No hero stands in this battle: step 5 waits for three.
  for (const Case& c : std::vector<Case>{{2, 1, 0}, {5, 0, 5}, {1, 0, 1}}) {
    presses = 0;
    LobbyGuidePoint::lastOverGuideID = c.step;
    gm_->GuideCheck();
    EXPECT_EQ(presses, c.pressed) << c.step;
    EXPECT_EQ(LobbyGuidePoint::lastOverGuideID, c.stepAfter) << c.step;
  }
  // Three built heroes satisfy step 5, which now presses once and is cleared as step 2 was.
  for (int i = 0; i < 3; ++i)
    GameManager::list_CreatOverTanks.push_back(engine::GameObject::Create("hero")->AddComponent<TankAI>());
  presses = 0;
  LobbyGuidePoint::lastOverGuideID = 5;
  gm_->GuideCheck();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(LobbyGuidePoint::lastOverGuideID, 0);
}

TEST_F(PresentationTest, SuperBossPointsAndStageText) {
  // The points fit whole steps of 100000 damage with a minimum of 1: 250000 gives 2, while 0 and
  // 99999 still give 1.
  for (const auto& [damage, points] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {99999, 1}, {100000, 1}, {250000, 2}, {0, 1}}) {
    GameManager::_superBossAllDamage = damage;
    EXPECT_EQ(GameManager::GetSuperBossAllPoint(), points) << damage;
  }
  // Stage 9 is shown as a count out of 10, and reaching 10 switches to the closing text.
  gm_->ReshowSuperBossStage(9);
  EXPECT_EQ(gm_->tx_showSuPerBossStage->text(), UIManager::ReplaceF1(LG::St("L_kuanghf1"), "9/10"));
  gm_->ReshowSuperBossStage(10);
  EXPECT_EQ(gm_->tx_showSuPerBossStage->text(), LG::St("L_kuanghOver"));
  gm_->tx_showSuPerBossAllDamage = engine::GameObject::Create("total")->AddComponent<engine::Text>();
  // 3000000000 is above the 32-bit signed limit of 2147483647, so the text also shows that the
  // total keeps its 64 bits.
  GameManager::_superBossAllDamage = 3000000000LL;
  gm_->ReshowSuperBossAllDamage();
  // Outside BossFight the total is not written, so the label stays empty until the mode changes
  // below.
  EXPECT_EQ(gm_->tx_showSuPerBossAllDamage->text(), "");
  save_->levelMode = LevelMode::BossFight;
  gm_->ReshowSuperBossAllDamage();
  EXPECT_EQ(gm_->tx_showSuPerBossAllDamage->text(), "3000000000");
}

TEST_F(PresentationTest, RouteMarksRopeCameraAndNewEnemyPanel) {
  // Static because the registered builder captures nothing and stays in the template registry
  // after the test ends. A repeated run skips the registration and starts from a cleared list.
  static std::vector<engine::Ref<engine::GameObject>> marks;
  marks.clear();
  if (!engine::Templates::Has("test.smear"))
    engine::Templates::Register("test.smear", [](const engine::Template& t, engine::Transform* parent) {
      marks.push_back(engine::GameObject::Create(t.name, parent));
      return marks.back().get();
    });
  gm_->smear = engine::Templates::Make("smear", "test.smear");
  // The first mark appears at once and the second between 2.4 and 2.6 seconds later.
  gm_->MarkSmear(0);
  EXPECT_EQ(marks.size(), 1u);
  Seconds(2.4f);
  EXPECT_EQ(marks.size(), 1u);
  Seconds(0.2f);
  ASSERT_EQ(marks.size(), 2u);
  ASSERT_TRUE(marks[1] && marks[1]->GetComponent<SmearMove>());
  EXPECT_EQ(marks[1]->GetComponent<SmearMove>()->waypoints.size(), 16u);

  auto* kept = engine::GameObject::Create("kept");
  engine::Ref<engine::Rope> rope = engine::GameObject::Create("rope", kept->transform())->AddComponent<engine::Rope>();
  auto* gone = engine::GameObject::Create("gone");
  engine::GameObject::Create("rope", gone->transform())->AddComponent<engine::Rope>();
  // Both ropes wait about 2 seconds before they switch on. One box is destroyed during the wait,
  // so the delayed step has to cope with a missing object and still turn on the other rope.
  gm_->SwingBoxRopeOn(kept);
  gm_->SwingBoxRopeOn(gone);
  engine::Object::Destroy(gone);
  Seconds(1.9f);
  EXPECT_FALSE(rope->isOn());
  Seconds(0.2f);
  EXPECT_TRUE(rope->isOn());

  // The argument is the length of the zoom in seconds, so 1.1 seconds is enough to reach the
  // battle's field of view of 17, and later the lobby's 14.
  gm_->CameraDOFieldViewToBattle(1);
  Seconds(1.1f);
  EXPECT_NEAR(gm_->battle_Go_Camera->fieldOfView, 17, 0.01f);
  gm_->CameraDOFieldViewToLobby(1);
  Seconds(1.1f);
  EXPECT_NEAR(gm_->battle_Go_Camera->fieldOfView, 14, 0.01f);

  // In a normal battle a wave is always being fought.
  save_->levelMode = LevelMode::Normal;
  // The panel checks below rest on a wave being fought, so the test stops here if that does not
  // hold.
  ASSERT_TRUE(GameManager::B_BattleDoingToNextNewLevel());
  gm_->BtnOpenNewEnemyMpPannel();
  EXPECT_TRUE(SaveManager::gamePause);
  gm_->BtnCloseNewEnemyMpPannel();
  EXPECT_FALSE(SaveManager::gamePause);
}

}  // namespace
