/*
 * Tests the controller's short-lived helpers: pooled and copied effects, the per-owner effect
 * cache, the single voice slot and the icons that fly across the HUD. Most of them depend on time,
 * so the tests step just short of a limit and then just past it. Effects are stepped in battle
 * time through Seconds, whereas a voice line is stepped on the engine clock directly.
 */
#include <gtest/gtest.h>

#include "battle/enemies/ReturnEffect.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/UI_DotWeenFlyingSet.h"
#include "ui/UIManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "platform/pool/SpawnPool.h"

namespace {

using battle_flow_testing::FlowTest;

class EffectTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Begin();
    // Stored in lower case without a folder; the tests ask for "Effect/EF_Spark" and "EF_Spark"
    // and reach this same entry.
    GameManager::dic_effectPool["ef_spark"] = engine::Templates::Make("ef_spark", "battle.effect");
  }
  // Scaled seconds: the battle runs faster than the clock.
  static void Seconds(float s) { engine::Engine::Get().StepSeconds(s / engine::Time::timeScale()); }
  using PoolDic = std::map<std::uint64_t, engine::Ref<engine::GameObject>>;
  using PoolIds = std::map<const engine::Template*, std::uint64_t>;
};

// A life of 2 is still running at 1.9 and over at 2.1. For CreatEffect 99 means lasting: that
// effect is still spawned after more than 200 seconds.
TEST_F(EffectTest, PooledEffectsGoBackAfterTheirLifeUnlessLasting) {
  auto* pool = platform::PoolManager::Get("battlePool");
  engine::Ref<engine::GameObject> brief = gm_->CreatEffect("Effect/EF_Spark", 2, engine::Vector3(1, 0, 0), true);
  engine::Ref<engine::GameObject> lasting = gm_->CreatEffect("EF_Spark", 99, engine::Vector3(2, 0, 0), true);
  ASSERT_TRUE(brief && lasting);
  EXPECT_EQ(gm_->CreatEffect("EF_None", 2, engine::Vector3(), true), nullptr);
  Seconds(1.9f);
  EXPECT_TRUE(pool->IsSpawned(brief->transform()));
  Seconds(0.2f);
  EXPECT_FALSE(pool->IsSpawned(brief->transform()));
  Seconds(200);
  EXPECT_TRUE(pool->IsSpawned(lasting->transform()));
  EXPECT_TRUE(lasting->activeSelf());

  // Here 99 is an ordinary life. The copy is there at 98.9 and destroyed by 99.1, not returned to
  // a pool, which is why its Ref turns false.
  engine::Ref<engine::GameObject> copy = gm_->InstantiateEffectRe("Effect/EF_Spark", 99, engine::Vector3(), nullptr);
  ASSERT_TRUE(copy);
  Seconds(98.9f);
  EXPECT_TRUE(copy);
  Seconds(0.2f);
  EXPECT_FALSE(copy);
}

// The caller owns the cache: dic maps an id to the live instance and ids maps a template to that
// id. The same two maps must go into each call, or the instance would not be found again.
TEST_F(EffectTest, OwnerCacheReusesReplacesAndReTakeCancelsAReturn) {
  PoolDic dic;
  PoolIds ids;
  auto tmpl = GameManager::dic_effectPool["ef_spark"];
  EXPECT_EQ(GameManager::InstantiatePool(dic, ids, {}, engine::Vector3(), nullptr), nullptr);
  engine::GameObject* a = GameManager::InstantiatePool(dic, ids, tmpl, engine::Vector3(1, 0, 0), nullptr);
  int disables = 0;
  struct Watch : engine::Component {
    int* n = nullptr;
    void OnDisable() override { ++*n; }
  };
  // Added after the first take, so it counts just the re-take. Components on a reused effect rely
  // on this off-and-on to restart.
  a->AddComponent<Watch>()->n = &disables;
  EXPECT_EQ(GameManager::InstantiatePool(dic, ids, tmpl, engine::Vector3(3, 0, 0), nullptr), a);
  EXPECT_EQ(disables, 1);  // deactivated and activated in between
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FLOAT_EQ(a->transform()->localPosition.x, 3);

  // A return pending from an earlier use is dropped by a re-take.
  GameManager::ReturnPool(a, 2);
  // The return was due at 2 seconds and the re-take comes at 1. At 2.5 the effect is still active,
  // so the old timer did not cut the new use short.
  Seconds(1);
  GameManager::InstantiatePool(dic, ids, tmpl, engine::Vector3(), nullptr);
  Seconds(1.5f);
  EXPECT_TRUE(a->activeSelf());
  GameManager::ReturnPool(a, 2);
  Seconds(2.1f);
  EXPECT_FALSE(a->activeSelf());
  GameManager::ReturnPool(a, 99);

  // A destroyed cached instance is replaced by a new copy, cached in its place.
  engine::Object::DestroyImmediate(a);
  engine::GameObject* b = GameManager::InstantiatePool(dic, ids, tmpl, engine::Vector3(), nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GameManager::InstantiatePool(dic, ids, tmpl, engine::Vector3(), nullptr), b);
  // Still one entry, so the dead instance's slot was reused and the cache does not grow with each
  // loss.
  EXPECT_EQ(dic.size(), 1u);
}

// The helper makes a hero with a key and, if a clip is named, a child voice. playOnAwake is off so
// that a line starts only through CallTankAudio, and the hero joins the static list in which the
// controller looks up keys.
TEST_F(EffectTest, OneVoiceAtATimeAndResetsForKnownKeysOnly) {
  auto hero = [&](int key, const std::string& clip, float length) {
    auto* go = engine::GameObject::Create("hero" + std::to_string(key));
    auto* ai = go->AddComponent<TankAI>();
    ai->chKey = key;
    if (!clip.empty()) {
      auto* voice = engine::GameObject::Create("talk", go->transform());
      auto* s = voice->AddComponent<engine::AudioSource>();
      s->playOnAwake = false;
      s->clip = {clip, length};
      ai->tankTalkAudio = voice;
    }
    GameManager::list_CreatOverTanks.push_back(ai);
    return ai;
  };
  hero(1, "", 0);
  hero(2, "line_2", 1.0f);
  gm_->CallTankAudio(1);  // no voices: nothing plays, the slot is free again
  Frames(2);
  EXPECT_FALSE(gm_->TalkSlotTaken());
  gm_->CallTankAudio(2);
  EXPECT_TRUE(gm_->TalkSlotTaken());
  // Kept to show that the second call neither replaces nor restarts the source, and to stop the
  // line by hand below.
  engine::Ref<engine::AudioSource> first = gm_->saveTalkSource;
  gm_->CallTankAudio(2);  // a line plays: nothing new
  EXPECT_EQ(gm_->saveTalkSource, first.get());
  // A stopped line frees the slot even when its routine is gone.
  gm_->StopAllCoroutines();
  first->Stop();
  // With the coroutines stopped nothing else could free the slot, so TalkSlotTaken has to look at
  // the source itself and not just at a flag.
  EXPECT_FALSE(gm_->TalkSlotTaken());
  gm_->CallTankAudio(2);
  EXPECT_TRUE(gm_->TalkSlotTaken());
  engine::Engine::Get().StepSeconds(1.5f);  // the line plays on the clock, not on battle time
  EXPECT_FALSE(gm_->saveTalkSource);

  // The heroes here have keys 1 and 2, so neither call finds one; both simply have to return.
  gm_->TankAttReset(-1, true);
  gm_->TankAttReset(7, true);
}

TEST_F(EffectTest, FlyingIconsStartAroundTheProjectedPoint) {
  engine::Templates::Register("test.flyicon", [](const engine::Template& t, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(t.name, parent);
    go->AddComponent<UI_DotWeenFlyingSet>();
    return go;
  });
  gm_->ts_flyingGold = engine::Templates::Make("gold", "test.flyicon");
  gm_->point_GoldEndPoint = engine::GameObject::Create("end")->transform();
  gm_->battle_UI_Camera = nullptr;
  gm_->bloodBox = engine::GameObject::Create("bloodBox")->transform();
  // Returns the start points of one burst. Icons of earlier bursts may still hang under bloodBox,
  // so reading begins at the child count taken before the call.
  auto starts = [&](bool portrait, int seed) {
    UIManager::b_saveFlipIsPortrait = portrait;
    engine::Random::InitState(seed);
    const int first = gm_->bloodBox->childCount();
    gm_->FlyingAction(engine::Vector3(300, 200, 0), 10, "gold");
    std::vector<engine::Vector2> out;
    for (int i = first; i < gm_->bloodBox->childCount(); ++i)
      out.push_back(gm_->bloodBox->GetChild(i)->GetComponent<UI_DotWeenFlyingSet>()->startPos);
    return out;
  };
  const engine::Vector2 p = gm_->WorldToUGUIPosition(engine::Vector3(300, 200, 0));
  for (bool portrait : {true, false}) {
    const auto got = starts(portrait, 5);
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(got[0].x, p.x);
    EXPECT_EQ(got[0].y, p.y);
    // The first icon starts exactly on the projected point. The others are offset on both axes by
    // an amount in this range, to either side, and landscape uses about half the portrait spread.
    const float lo = portrait ? 50 : 25, hi = portrait ? 99 : 49;
    for (std::size_t i = 1; i < got.size(); ++i) {
      EXPECT_GE(std::abs(got[i].x - p.x), lo) << i;
      EXPECT_LE(std::abs(got[i].x - p.x), hi) << i;
      EXPECT_GE(std::abs(got[i].y - p.y), lo) << i;
      EXPECT_LE(std::abs(got[i].y - p.y), hi) << i;
    }
  }
  // Seeding inside starts makes two bursts comparable; without it the second would go on in the
  // random sequence and land elsewhere.
  const auto again = starts(false, 5);  // the same for a seed
  const auto once = starts(false, 5);
  EXPECT_EQ(again[3].x, once[3].x);
  EXPECT_EQ(again[7].y, once[7].y);
  gm_->FlyingAction(engine::Vector3(), 0, "gold");
}

}  // namespace
