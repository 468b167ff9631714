/*
 * Checks how a template becomes a live object tree through a builder registered by name. BuildUnit
 * makes a root with a Unit and two children, and Unit notes in Awake what it can see, so a test
 * can tell whether waking came after building and placing. Templates come either from a bundle
 * written and loaded in memory or straight from Templates::Make. Failed instantiations are
 * expected to give null.
 */
#include "EngineFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Template.h"

namespace engine::testing {
namespace {

// Reads its child in Awake: only works when the tree is whole before waking.
struct Unit : Component {
  int hp = 0;
  // Stays -1 if Awake never ran, which a plain 0 could not tell from a tree without children.
  int childrenAtAwake = -1;
  Vector3 positionAtAwake;
  void Awake() override {
    childrenAtAwake = gameObject()->transform()->childCount();
    positionAtAwake = gameObject()->transform()->position();
  }
};

GameObject* BuildUnit(const Template& t, Transform* parent) {
  GameObject* root = GameObject::Create(t.name, parent);
  // A data object without "hp" gives 0; value() throws if data is not a JSON object.
  root->AddComponent<Unit>()->hp = t.data.value("hp", 0);
  GameObject::Create("model", root->transform());
  GameObject::Create("hpPosition", root->transform());
  return root;
}

const bool kUnit = Templates::Register("test.unit", BuildUnit);

using TemplatesTest = EngineTest;

TEST_F(TemplatesTest, InstantiateGivesAFreshWholeTree) {
  AssetBundleWriter w("role/tank");
  w.AddTemplate("Tank_01.prefab", "test.unit", {{"hp", 42}});
  auto b = AssetBundle::LoadFromMemory(*w.ToBytes());
  ASSERT_TRUE(b);
  // Stored as "Tank_01.prefab" but asked for as "tank_01": the lookup must ignore case and
  // extension, while the clone's name keeps its case.
  auto tmpl = b->LoadAsset<Template>("tank_01");
  GameObject* parent = GameObject::Create("bloodBox");
  parent->transform()->localPosition = Vector3(10, 0, 0);

  // The position is in world space: with the parent at x = 10 the clone must still end at x = 1,
  // not 11.
  GameObject* a = Templates::Instantiate(tmpl, Vector3(1, 2, 3), Quaternion(), parent->transform());
  GameObject* c = Templates::Instantiate(tmpl, parent->transform());
  ASSERT_TRUE(a && c);
  EXPECT_NE(a, c);
  EXPECT_EQ(a->name(), "Tank_01(Clone)");
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(c->transform()->localPosition, Vector3(0, 0, 0));
  auto* unit = a->GetComponent<Unit>();
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->hp, 42);
  EXPECT_EQ(unit->childrenAtAwake, 2) << "wakes after the tree is whole";
  EXPECT_EQ(unit->positionAtAwake, Vector3(1, 2, 3)) << "placed before it wakes";
  EXPECT_TRUE(a->transform()->Find("hpPosition"));

  b->Unload(false);
  EXPECT_TRUE(Templates::Instantiate(tmpl)) << "a template stays usable after Unload(false)";
}

TEST_F(TemplatesTest, UnknownBuilderOrUnloadedTemplateGivesNullWithALine) {
  auto ghost = Templates::Make("Ghost", "no.such.builder");
  EXPECT_FALSE(Templates::Instantiate(ghost));
  EXPECT_TRUE(Log().Contains("no builder 'no.such.builder'"));
  AssetBundleWriter w("x");
  w.AddTemplate("t.prefab", "test.unit");
  auto b = AssetBundle::LoadFromMemory(*w.ToBytes());
  auto t = b->LoadAsset<Template>("t");
  // Unlike Unload(false) above, this takes the loaded template away, so the handle in t must no
  // longer instantiate.
  b->Unload(true);
  EXPECT_FALSE(Templates::Instantiate(t));
  EXPECT_FALSE(Templates::Instantiate(Asset<Template>()));
  // Counted before the throwing builder runs, so that any object left behind by the failed call
  // shows up.
  const std::size_t before = Engine::Get().ObjectCount();
  Templates::Register("test.throws", [](const Template&, Transform*) -> GameObject* { throw std::runtime_error("boom"); });
  EXPECT_FALSE(Templates::Instantiate(Templates::Make("T", "test.throws")));
  EXPECT_EQ(Engine::Get().ObjectCount(), before);
}

TEST_F(TemplatesTest, BuildersRegisteredByATestAreDroppedOnReset) {
  Templates::Register("test.temporary", BuildUnit);
  EXPECT_TRUE(Templates::Has("test.temporary"));
  ProcessState::ResetAll();
  EXPECT_FALSE(Templates::Has("test.temporary"));
  // "test.unit" was registered during static initialisation, which happens once per process; a
  // reset that dropped it would leave later tests without their builder.
  EXPECT_TRUE(Templates::Has("test.unit")) << "static registrations stay";
}

}  // namespace
}  // namespace engine::testing
