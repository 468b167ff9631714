/*
 * Tests the getters that turn a name from the data tables into a template, a wave table or a
 * pooled object. Template builders are registered when the program starts; the fixture then gives
 * a test its own copy of the packed content, a bundle manager and a running GameManager. The tests
 * follow a name through to the bundle cache in bm_, the static maps of GameManager and the spawn
 * pool, which is where the getters leave their traces.
 */
#include <gtest/gtest.h>

#include "battle/flow/GameManager.h"
#include "content/PackedContent.h"
#include "content/tests/ContentFixture.h"
#include "data/WaveDataClass.h"
#include "engine/assets/Template.h"
#include "platform/pool/SpawnPool.h"
#include "ui/UIManager.h"

namespace content_testing {
namespace {

// The initializer of this constant does the registration, so the builders exist before a test asks
// for a template. The value itself carries nothing.
const bool kBuilders = [] {
  for (const char* b : {"battle.role", "test.model"})
    engine::Templates::Register(b, [](const engine::Template& t, engine::Transform* parent) {
      auto* go = engine::GameObject::Create(t.name, parent);
      // The child gives the layer test something below the root to look at.
      engine::GameObject::Create("part", go->transform());
      return go;
    });
  return true;
}();

// The template getters over the packed demo content, in a running battle.
class TemplateGettersTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The content is copied under the test's own root before the bundle manager is made, so the
    // bundles are looked up in that copy.
    ASSERT_TRUE(PackedContent::UseCopy(root_.string()));
    bm_ = MakeBundleManager();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  }
  BundleManager* bm_ = nullptr;
};

// Difficulties 0 and 1 share the first picture, and 7 gives the same one as 3, so values past the
// last step keep the last picture.
TEST_F(TemplateGettersTest, LevelHeaderBackgroundByDifficulty) {
  for (auto [difficulty, picture] : {std::pair{0, "bg_leveltop_hard0"}, {1, "bg_leveltop_hard0"},
                                     {2, "bg_leveltop_hard1"}, {3, "bg_leveltop_hard2"}, {7, "bg_leveltop_hard2"}}) {
    EXPECT_EQ(UIManager::GetLevelDifficultBG(difficulty).name, picture) << difficulty;
  }
}

TEST_F(TemplateGettersTest, NamesFromTheTablesReachTheirBundlesAndAssets) {
  using Getter = engine::Asset<engine::Template> (*)(const std::string&);
  // One getter call: the name as a table gives it, the bundle it must open and the asset it must
  // return. "Character/M_Grunt_01", for example, becomes asset "m_grunt_01" in bundle
  // "monster/mn_grunt", so the trailing number is dropped from the bundle but kept in the asset.
  struct Case {
    Getter get;
    const char* given;
    const char* bundle;
    const char* asset;
  } cases[] = {
      {UIManager::GetRolePrefab, "Character/R_Blade", "role/r_blade", "r_blade"},
      {UIManager::GetMonsterPrefab, "Character/M_Grunt_01", "monster/mn_grunt", "m_grunt_01"},
      {UIManager::GetMonsterPrefab, "m_grunt_02", "monster/mn_grunt", "m_grunt_02"},
      {UIManager::GetWeaPrefab, "Weapon/W_Main_arcwrench", "weapon/we_arcwrench", "w_main_arcwrench"},
      {UIManager::GetBulletPrefab, "Bullet/B_Arrow", "battle_com", "b_arrow"},
      {UIManager::GetBattleEffectPrefab, "Effect/EF_Hit_Skill", "effect/ef_hit_skill", "ef_hit_skill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    auto prefab = c.get(c.given);
    // Stops before the pointer is used when a getter gives nothing.
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->name, c.asset);
    EXPECT_TRUE(bm_->dic_bundle.contains(c.bundle));
  }
  // Model bundles go 0.5 s after a load; bullet and effect bundles stay.
  engine::Engine::Get().StepSeconds(0.6f);
  EXPECT_FALSE(bm_->dic_bundle.contains("role/r_blade"));
  EXPECT_FALSE(bm_->dic_bundle.contains("monster/mn_grunt"));
  EXPECT_TRUE(bm_->dic_bundle.contains("battle_com"));
  EXPECT_TRUE(bm_->dic_bundle.contains("effect/ef_hit_skill"));

  // Names that do not split into enough parts, and the weapon "0".
  EXPECT_FALSE(UIManager::GetMonsterPrefab("Character/Grunt"));
  EXPECT_FALSE(UIManager::GetWeaPrefab("Weapon/W_Main"));
  // The cache size is taken just before the call, so an equal size afterwards shows that the
  // weapon "0" opened no bundle.
  const auto cached = bm_->dic_bundle.size();
  EXPECT_FALSE(UIManager::GetWeaPrefab("0"));
  EXPECT_EQ(bm_->dic_bundle.size(), cached);
}

TEST_F(TemplateGettersTest, RememberedTemplatesAndMisses) {
  // "Effect/" only as a prefix, and case, give one entry.
  auto a = UIManager::GetBattleEffectPrefab("Effect/EF_Hit_Skill");
  auto b = UIManager::GetBattleEffectPrefab("ef_hit_skill");
  EXPECT_EQ(a.identity(), b.identity());
  // One entry after two spellings shows that the key is made after the prefix is cut and the case
  // lowered.
  EXPECT_EQ(GameManager::dic_effectPool.size(), 1u);
  EXPECT_FALSE(UIManager::GetBattleEffectPrefab("FX/Effect/EF_Hit_Skill"));
  // The miss is remembered too, under the full lower-case name, because "Effect/" does not stand
  // at the start here.
  EXPECT_TRUE(GameManager::dic_effectPool.count("fx/effect/ef_hit_skill"));

  // A missing effect is asked for once; a missing bullet every time.
  Log().Clear();
  EXPECT_FALSE(UIManager::GetBattleEffectPrefab("Effect/EF_None"));
  EXPECT_FALSE(UIManager::GetBattleEffectPrefab("Effect/EF_None"));
  EXPECT_FALSE(UIManager::GetBulletPrefab("Bullet/B_None"));
  EXPECT_FALSE(UIManager::GetBulletPrefab("Bullet/B_None"));
  // Two messages for two requests: a missing bullet is looked up again, and the next check shows
  // that it leaves no entry in the map.
  EXPECT_EQ(Log().Count("找不到子弹"), 2u);
  EXPECT_FALSE(GameManager::dic_bulletPool.count("Bullet/B_None"));

  // The enemy map is keyed by the normalized name.
  auto e1 = UIManager::GetMonsterPrefab("Character/M_Grunt_01");
  auto e2 = UIManager::GetMonsterPrefab("M_Grunt_01");
  EXPECT_EQ(e1.identity(), e2.identity());

  // No battle manager: effects and bullets give none.
  engine::Object::DestroyImmediate(GameManager::gameManager->gameObject());
  EXPECT_FALSE(UIManager::GetBattleEffectPrefab("Effect/EF_Hit_Skill"));
  EXPECT_FALSE(UIManager::GetBulletPrefab("Bullet/B_Arrow"));
}

TEST_F(TemplateGettersTest, WaveTablesOfALevelWithTheirSpawnGroups) {
  auto wave = UIManager::GetLevelWaveData("xhwave/xh40000_l00");
  ASSERT_TRUE(wave);
  ASSERT_GT(wave->Count(), 0);
  // The spawn-group reference must be resolved along with the wave table, not just named by it.
  EXPECT_TRUE((*wave)[0].waveChildData);
  EXPECT_TRUE(bm_->dic_bundle.contains("data/data_xhwave"));
  // Extra parts are ignored; no "/" or an unknown asset give none.
  EXPECT_TRUE(UIManager::GetLevelWaveData("xhwave/xh40000_l00/extra"));
  EXPECT_FALSE(UIManager::GetLevelWaveData("xh40000_l00"));
  EXPECT_FALSE(UIManager::GetLevelWaveData("xhwave/none"));
  EXPECT_TRUE(Log().Contains("wave == null :none.asset"));

  // Development mode: from the built-in resources, as given.
  bm_->b_lobbyAndDataNotUseBundle = true;
  auto dev = UIManager::GetLevelWaveData("xhwave/xh40000_l00");
  ASSERT_TRUE(dev);
  EXPECT_EQ(dev->Count(), wave->Count());
  EXPECT_TRUE((*dev)[0].waveChildData);
}

TEST_F(TemplateGettersTest, SummonsAndEffectsComeFromTheUnitPool) {
  platform::SpawnPool* pool = platform::PoolManager::Create("battlePool");
  ASSERT_NE(pool, nullptr);
  engine::GameObject* robot = UIManager::GetPoolSumonPrefab("role/r_robot", "R_Robot", {1, 0, 2}, 12, 5);
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->layer, 12);
  // The layer has to reach the children as well as the root.
  EXPECT_EQ(robot->transform()->GetChild(0)->gameObject()->layer, 12);
  ASSERT_TRUE(GameManager::dic_sunmonPool.count("R_Robot"));
  const auto robotTemplate = GameManager::dic_sunmonPool.at("R_Robot");
  ASSERT_NE(pool->GetOptions(robotTemplate), nullptr);
  // The last argument of the first request, 5, ends up as the preload amount of the pool.
  EXPECT_EQ(pool->GetOptions(robotTemplate)->preloadAmount, 5);
  // Known: spawned from the map even with another bundle name; layer -1 leaves layers.
  engine::GameObject* again = UIManager::GetPoolSumonPrefab("role/none", "R_Robot", {}, -1, 1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->layer, 0);

  auto hit = engine::Templates::Make("hit_spark", "test.model");
  engine::GameObject* spark = UIManager::GetPoolEffectPrefab(hit, {}, 1.0f, 5, 10, -1);
  ASSERT_NE(spark, nullptr);
  const auto* options = pool->GetOptions(hit);
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->limitInstances && options->limitFIFO);
  EXPECT_EQ(options->limitAmount, 10);
  // 1.1 s goes past the 1.0 passed above, after which the pool must have taken the effect back.
  engine::Engine::Get().StepSeconds(1.1f);
  EXPECT_FALSE(pool->IsSpawned(spark->transform()));
}

}  // namespace
}  // namespace content_testing
