#include <gtest/gtest.h>

#include "battle/enemies/ReturnEffect.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/heroes/TankAI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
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
    GameManager::dic_effectPool["ef_spark"] = engine::Templates::Make("ef_spark", "battle.effect");
  }
  // Scaled seconds: the battle runs faster than the clock.
  static void Seconds(float s) { engine::Engine::Get().StepSeconds(s / engine::Time::timeScale()); }
  using PoolDic = std::map<std::uint64_t, engine::Ref<engine::GameObject>>;
  using PoolIds = std::map<const engine::Template*, std::uint64_t>;
};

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

  engine::Ref<engine::GameObject> copy = gm_->InstantiateEffectRe("Effect/EF_Spark", 99, engine::Vector3(), nullptr);
  ASSERT_TRUE(copy);
  Seconds(98.9f);
  EXPECT_TRUE(copy);
  Seconds(0.2f);
  EXPECT_FALSE(copy);
}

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
  a->AddComponent<Watch>()->n = &disables;
  EXPECT_EQ(GameManager::InstantiatePool(dic, ids, tmpl, engine::Vector3(3, 0, 0), nullptr), a);
  EXPECT_EQ(disables, 1);  // deactivated and activated in between
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FLOAT_EQ(a->transform()->localPosition.x, 3);

  // A return pending from an earlier use is dropped by a re-take.
  GameManager::ReturnPool(a, 2);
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
  EXPECT_EQ(dic.size(), 1u);
}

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
  engine::Ref<engine::AudioSource> first = gm_->saveTalkSource;
  gm_->CallTankAudio(2);  // a line plays: nothing new
  EXPECT_EQ(gm_->saveTalkSource, first.get());
  // A stopped line frees the slot even when its routine is gone.
  gm_->StopAllCoroutines();
  first->Stop();
  EXPECT_FALSE(gm_->TalkSlotTaken());
  gm_->CallTankAudio(2);
  EXPECT_TRUE(gm_->TalkSlotTaken());
  engine::Engine::Get().StepSeconds(1.5f);  // the line plays on the clock, not on battle time
  EXPECT_FALSE(gm_->saveTalkSource);

  gm_->TankAttReset(-1, true);
  gm_->TankAttReset(7, true);
}

}  // namespace
