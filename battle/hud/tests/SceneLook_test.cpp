/*
 * Checks the components and helpers that alter how a scene looks: those that swap materials and
 * shaders on renderers, and those that turn objects or make a light flicker. Replacement materials
 * and shaders are written as small JSON resources into the data folder, so a swap goes through
 * real resource loading. A typical test builds meshes whose shader is registered as supported or
 * unsupported, runs a frame or calls the helper, and compares shader names. The motion tests pass
 * explicit frame times instead, so that angles and positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/flow/GameManager.h"
#include "battle/hud/CrossFadeLODdisable.h"
#include "battle/hud/FIxDravik.h"
#include "battle/hud/LightAnimation.h"
#include "battle/hud/RefreshChilds_Shader.h"
#include "battle/hud/RefreshChilds_ToonShader.h"
#include "battle/hud/RotateAnim.h"
#include "battle/hud/ScenceTriplanarSet.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/render/Renderer.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "ui/UIManager.h"

namespace {

class SceneLookTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The replacement shaders have names that none of the test meshes start with, so finding one
    // on a renderer proves that a swap took place.
    Resource("Shader/StandardPBSOutline", R"({"type":"shader","shader":"Toon/Outline"})");
    Resource("Shader/EditOutLineShader", R"({"type":"shader","shader":"Toon/FixOutline"})");
    Resource("Materials/ShaderMt_LegacyTransparentDiffuse", R"({"type":"material","shader":"Safe/TransparentDiffuse"})");
    Resource("Materials/ShaderMt_LegacyCutout", R"({"type":"material","shader":"Safe/Cutout"})");
    Resource("Materials/ShaderMt_MobileDiffuse", R"({"type":"material","shader":"Safe/Mobile"})");
    Resource("Materials/Mt_GroundMobile", R"({"type":"material","shader":"Safe/Ground"})");
    Resource("Materials/Mt_FontMobile", R"({"type":"material","shader":"Safe/Font"})");
  }
  // b_init is static and outlives the test. Left true, it would let the repair in a later test run
  // before that test has raised the flag itself.
  void TearDown() override {
    GameManager::b_init = false;
    EngineTest::TearDown();
  }
  // Maps a resource path to a file under the data folder, for example "Shader/EditOutLineShader"
  // to "Shader/EditOutLineShader.json". The folder is created first because the file cannot be
  // opened without it.
  static void Resource(const std::string& path, const std::string& text) {
    const std::string file = engine::Application::dataPath() + "/" + path + ".json";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    engine::Files::WriteAllBytes(file, text);
  }
  // Each mesh gets a material of its own making, so a change to one cannot show up on another.
  // Passing false for supported registers a shader the device is said to lack, which is what the
  // fallback helpers look for.
  static engine::MeshRenderer* Mesh(const std::string& name, const std::string& shader, engine::Transform* parent,
                                    bool supported = true) {
    auto* r = engine::GameObject::Create(name, parent)->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Register(shader, supported)));
    return r;
  }
  // Goes through material(), the renderer's own material. Where a test must show that no such copy
  // was made, it reads sharedMaterial() instead.
  static std::string ShaderOf(engine::Renderer* r) { return r->material()->shader->name(); }
};

TEST_F(SceneLookTest, TriplanarHardnessByRenderTargets) {
  // Pins two device classes: 4 render targets give a hardness of 1.1 and 8 give 3.0. Where between
  // them the value changes is left open.
  for (auto [targets, want] : {std::pair{4, 1.1f}, std::pair{8, 3.0f}}) {
    engine::SystemInfo::device().supportedRenderTargetCount = targets;
    auto* parent = engine::GameObject::Create("scenery");
    auto* a = Mesh("a", "Standard", parent->transform());
    // Nested under a rather than beside it, so the setting has to reach deeper than direct
    // children.
    auto* b = Mesh("b", "Standard", a->transform());
    auto* set = engine::GameObject::Create("set")->AddComponent<ScenceTriplanarSet>();
    // The empty reference comes first on purpose: it must be skipped without ending the walk, or
    // the real parent after it would not be reached.
    set->contrlShadersParents = {engine::Ref<engine::Transform>(), parent->transform()};
    Frames(1);
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_TriplanarHardness"), want) << targets;
    EXPECT_FLOAT_EQ(b->material()->GetFloat("_TriplanarHardness"), want) << targets;
    EXPECT_TRUE(engine::LogSink::Get().Contains("supportedRenderTargetCount: " + std::to_string(targets)));
  }
}

// The order of the rules matters because one name can fit several. The first case contains
// Transparent, Cutout and Mobile, and must get the transparent material.
TEST_F(SceneLookTest, RepairPicksMaterialsByTheFirstRuleThatMatches) {
  FIxDravik fix;
  struct Case {
    const char* shader;
    const char* material;
  };
  const Case cases[] = {
      {"Legacy Shaders/Transparent/Cutout/Mobile", "Materials/ShaderMt_LegacyTransparentDiffuse"},
      {"Legacy Shaders/Cutout/Soft", "Materials/ShaderMt_LegacyCutout"},
      {"Mobile/Bumped Diffuse", "Materials/ShaderMt_MobileDiffuse"},
      {"Legacy Shaders/Transparent/Diffuse", "Materials/ShaderMt_LegacyTransparentDiffuse"},
      {"Varo/Ground", "Materials/Mt_GroundMobile"},
      {"Standard", ""},
  };
  // A shader that fits no rule yields no path, which value_or turns into the empty string of the
  // "Standard" case.
  for (const Case& c : cases) EXPECT_EQ(fix.PickMaterial(c.shader).value_or(""), c.material) << c.shader;
}

TEST_F(SceneLookTest, RepairRunsOnceWhenTheBattleStandsAndFixesFonts) {
  // The repair finds scenery and battle UI by these object names, so both roots must carry the
  // constants.
  auto* scenery = engine::GameObject::Create(FIxDravik::kSceneRoot);
  auto* fence = Mesh("fence", "Legacy Shaders/Transparent/Cutout/Diffuse", scenery->transform());
  auto* ground = Mesh("ground", "Varo/Ground", scenery->transform());
  auto* tower = Mesh("tower", "Standard", scenery->transform());
  auto* ui = engine::GameObject::Create(FIxDravik::kBattleUi);
  auto* label = engine::GameObject::Create("label", ui->transform())->AddComponent<engine::RichText>();
  // The label's material is set directly on the text, not through a renderer, and so takes a
  // separate step of the repair.
  label->fontSharedMaterial = std::make_shared<engine::Material>(engine::Shader::Register("TMP/SDF"));
  auto* fix = engine::GameObject::Create("fix")->AddComponent<FIxDravik>();
  // Everything to be repaired is already in place, so only the unset b_init can be holding the
  // repair back.
  Frames(2);
  EXPECT_FALSE(fix->b_restOver) << "waits for the battle manager";
  GameManager::b_init = true;
  Frames(1);
  EXPECT_TRUE(fix->b_restOver);
  EXPECT_EQ(ShaderOf(fence), "Safe/TransparentDiffuse");
  EXPECT_EQ(ShaderOf(ground), "Safe/Ground");
  // No rule fits "Standard", so this mesh passes through the repair unchanged.
  EXPECT_EQ(ShaderOf(tower), "Standard");
  EXPECT_EQ(label->fontSharedMaterial->shader->name(), "Safe/Font");
}

TEST_F(SceneLookTest, WithoutTheSceneryTheRepairRunsOnceAndChangesNothing) {
  auto* ui = engine::GameObject::Create(FIxDravik::kBattleUi);
  auto* label = engine::GameObject::Create("label", ui->transform())->AddComponent<engine::RichText>();
  label->fontSharedMaterial = std::make_shared<engine::Material>(engine::Shader::Register("TMP/SDF"));
  auto* fix = engine::GameObject::Create("fix")->AddComponent<FIxDravik>();
  GameManager::b_init = true;
  Frames(1);
  // The attempt counts as done even though nothing was repaired, which is why scenery added below
  // stays as it is.
  EXPECT_TRUE(fix->b_restOver);
  EXPECT_EQ(label->fontSharedMaterial->shader->name(), "TMP/SDF") << "the font step is skipped too";
  // Scenery that turns up later is not repaired.
  auto* scenery = engine::GameObject::Create(FIxDravik::kSceneRoot);
  auto* fence = Mesh("fence", "Legacy Shaders/Transparent/Cutout/Diffuse", scenery->transform());
  // Gives the component further frames in which a repeated attempt would show.
  Frames(2);
  EXPECT_EQ(ShaderOf(fence), "Legacy Shaders/Transparent/Cutout/Diffuse");
}

// Two conditions must both hold before a shader is replaced: the device lacks it, and it is not an
// Unlit one. Here lacking meets both, unlit only the first, and fine fails the first.
TEST_F(SceneLookTest, OutlineFallbackReplacesOnlyUnsupportedShadersThatAreNotUnlit) {
  auto* model = engine::GameObject::Create("model");
  auto* lacking = Mesh("lacking", "Toon/Old", model->transform(), false);
  auto* unlit = Mesh("unlit", "Unlit/Old", model->transform(), false);
  auto* fine = Mesh("fine", "Standard", model->transform());
  auto* skinned = engine::GameObject::Create("skin", model->transform())->AddComponent<engine::SkinnedMeshRenderer>();
  // The pointer is kept so the original material can be examined after the swap. The NoShared
  // helper must change the renderer's own copy, as other renderers may use the same shared
  // material.
  auto shared = std::make_shared<engine::Material>(engine::Shader::Register("Toon/Skin", false));
  skinned->SetSharedMaterial(shared);

  UIManager::RereshMeshShader_PBSOutLine_NoShared(model);
  EXPECT_EQ(ShaderOf(lacking), "Toon/Outline");
  EXPECT_EQ(ShaderOf(unlit), "Unlit/Old");
  EXPECT_EQ(ShaderOf(fine), "Standard");
  EXPECT_EQ(ShaderOf(skinned), "Toon/Outline");
  EXPECT_EQ(shared->shader->name(), "Toon/Skin") << "the shared material is spared";
  // The loaded shader is kept under its bare name, without the "Shader/" folder.
  EXPECT_EQ(UIManager::dic_shader.at("StandardPBSOutline")->name(), "Toon/Outline");

  auto* other = engine::GameObject::Create("other");
  auto* sharedOnly = Mesh("a", "Toon/Other", other->transform(), false);
  UIManager::RereshMeshShader_FixOutLine_Shared(other);
  // The Shared variant does the opposite: it edits the shared material in place and must not leave
  // the renderer with a copy of its own.
  EXPECT_EQ(sharedOnly->sharedMaterial()->shader->name(), "Toon/FixOutline");
  EXPECT_FALSE(sharedOnly->hasOwnMaterial());
  auto* own = Mesh("b", "Toon/Another", other->transform(), false);
  UIManager::RereshMeshShader_FixOutLine_NoShared(other);
  EXPECT_EQ(ShaderOf(own), "Toon/FixOutline");
}

TEST_F(SceneLookTest, AFallbackShaderThatDoesNotLoadChangesNothingAndIsLoggedOnce) {
  // Has to happen before the first call, so that the helper meets a missing file.
  std::filesystem::remove(engine::Application::dataPath() + "/Shader/StandardPBSOutline.json");
  auto* model = engine::GameObject::Create("model");
  auto* a = Mesh("a", "Toon/Old", model->transform(), false);
  auto* b = Mesh("b", "Toon/Old2", model->transform(), false);
  UIManager::RereshMeshShader_PBSOutLine_NoShared(model);
  // Two meshes over two calls could ask for the shader four times, yet the log may hold one line
  // about it. The failure therefore has to be remembered across calls.
  UIManager::RereshMeshShader_PBSOutLine_NoShared(model);
  EXPECT_EQ(ShaderOf(a), "Toon/Old");
  EXPECT_EQ(ShaderOf(b), "Toon/Old2");
  EXPECT_EQ(engine::LogSink::Get().Count("Shader/StandardPBSOutline"), 1u);
}

// Sets up four independent objects and lets a single frame run all their components: a toon swap,
// a swap by material, a swap by shader, and the switching off of LOD cross-fading.
TEST_F(SceneLookTest, ChildShaderSwaps) {
  auto* toonRoot = engine::GameObject::Create("toon");
  auto* t1 = Mesh("a", "Standard", toonRoot->transform());
  auto* toon = toonRoot->AddComponent<RefreshChilds_ToonShader>();
  // The flag is written to the material as a float, so true is expected as 1 in _AlphaClipping.
  toon->b_alphaClipping = true;
  toon->_alphaCutoff = 0.4f;
  auto* shaderRoot = engine::GameObject::Create("swap");
  auto* s1 = Mesh("a", "Standard", shaderRoot->transform());
  auto* s2 = Mesh("b", "Standard", shaderRoot->transform());
  auto* swap = shaderRoot->AddComponent<RefreshChilds_Shader>();
  swap->resourcesPath = "Materials/ShaderMt_MobileDiffuse";
  auto* shaderOnly = engine::GameObject::Create("swap2");
  auto* s3 = Mesh("a", "Standard", shaderOnly->transform());
  auto* swap2 = shaderOnly->AddComponent<RefreshChilds_Shader>();
  // A material path of "0" counts as not given, so the component falls back to
  // resourcesPath_Shader.
  swap2->resourcesPath = "0";
  swap2->resourcesPath_Shader = "Shader/EditOutLineShader";
  auto* lodObject = engine::GameObject::Create("lod");
  auto* lod = lodObject->AddComponent<engine::LODGroup>();
  lod->fadeMode = engine::LODFadeMode::CrossFade;
  lodObject->AddComponent<CrossFadeLODdisable>();
  Frames(1);
  EXPECT_EQ(ShaderOf(t1), "Toon/Outline");
  EXPECT_FLOAT_EQ(t1->material()->GetFloat("_AlphaClipping"), 1);
  EXPECT_FLOAT_EQ(t1->material()->GetFloat("_AlphaCutoff"), 0.4f);
  // The swap must leave the renderer switched on.
  EXPECT_TRUE(t1->enabled());
  EXPECT_EQ(ShaderOf(s1), "Safe/Mobile");
  EXPECT_EQ(ShaderOf(s2), "Safe/Mobile");
  // A material path was given, so the shader field is not filled.
  EXPECT_EQ(swap->shader, nullptr);
  EXPECT_EQ(ShaderOf(s3), "Toon/FixOutline");
  EXPECT_EQ(lod->fadeMode, engine::LODFadeMode::None);
}

TEST_F(SceneLookTest, RotationTurnsOrSwingsInDegreesPerScaledSecond) {
  auto* turning = engine::GameObject::Create("turning");
  auto* turn = turning->AddComponent<RotateAnim>();
  turn->rotationObject = turning->transform();
  // The axis has length 2, yet one second at speed 90 must turn 90 degrees, not 180: the direction
  // sets the axis and does not scale the speed.
  turn->rotateDirection = {0, 2, 0};
  turn->rotationSpeed = 90;
  auto* swinging = engine::GameObject::Create("swinging");
  auto* swing = swinging->AddComponent<RotateAnim>();
  swing->rotationObject = swinging->transform();
  swing->pinpong = true;
  swing->rotationSpeed = 4;
  // A frame of zero length lets the components start without any time passing, so the second that
  // follows is counted in full.
  Frames(1, 0.0f);
  for (int i = 0; i < 4; ++i) Frames(1, 0.25f);  // one second
  EXPECT_NEAR(turning->transform()->localEulerAngles().y, 90, 0.05f);
  // 1 s x 4 = 4 degrees up the swing; at 4 s, 16 swings back down to 4.
  EXPECT_NEAR(swinging->transform()->localEulerAngles().z, 4, 0.05f);
  // Three more seconds bring the total to four. The swing turns round at 10 degrees, so 16 becomes
  // 20 - 16 = 4.
  for (int i = 0; i < 12; ++i) Frames(1, 0.25f);
  EXPECT_NEAR(swinging->transform()->localEulerAngles().z, 4, 0.05f);
  const engine::Vector3 held = turning->transform()->localEulerAngles();
  // Frames still run with 0.25 s each, but the scaled time is zero, so an angle that moved would
  // mean the component used unscaled time.
  engine::Time::SetTimeScale(0);
  Frames(2, 0.25f);
  EXPECT_NEAR((turning->transform()->localEulerAngles() - held).magnitude(), 0, 1e-4f) << "a paused game holds";
}

TEST_F(SceneLookTest, FlickerStaysWithinItsRadiusAndIntensityAndRepeatsPerSeed) {
  auto run = [this] {
    auto* go = engine::GameObject::Create("light");
    go->transform()->localPosition = {1, 2, 3};
    go->AddComponent<engine::Light>()->intensity = 2;
    auto* anim = go->AddComponent<LightAnimation>();
    std::vector<float> seen;
    // 300 frames of 1/30 s cover ten seconds of flicker. The offset is measured from the starting
    // position (1, 2, 3), and intensity must stay within 20% of 2, that is 1.6 to 2.4, with a
    // little slack for rounding.
    for (int i = 0; i < 300; ++i) {
      Frames(1, 1.0f / 30);
      const auto p = go->transform()->localPosition;
      EXPECT_LE((p - engine::Vector3(1, 2, 3)).magnitude(), anim->_radius + 1e-4f);
      const float k = go->GetComponent<engine::Light>()->intensity;
      EXPECT_GE(k, 2 * 0.8f - 1e-4f);
      EXPECT_LE(k, 2 * 1.2f + 1e-4f);
      seen.push_back(k);
    }
    // Destroyed at once, so the first light is not still flickering during the second run.
    engine::Object::DestroyImmediate(go);
    return seen;
  };
  engine::Random::InitState(3);
  const auto first = run();
  // Takes the next value from the engine's source after a full run. It equals the first value
  // after seeding only if the light drew none in between.
  const float after = engine::Random::value();
  engine::Random::InitState(3);
  EXPECT_EQ(after, engine::Random::value()) << "the light draws nothing from the engine's source";
  // This run begins one draw past the seeding, the first began right at it. Equal sequences show
  // that the light's flicker does not depend on that position.
  const auto second = run();
  EXPECT_EQ(first, second);
  // Guards against a light that stands still, which would pass both the range and the repeat
  // checks.
  EXPECT_NE(first.front(), first.back());
}

}  // namespace
