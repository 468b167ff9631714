/*
 * Flies rewards through GoldActionManager in a hand-built scene and reads the outcome from the
 * piece caches, the audio log and the pieces' transforms. The fixture supplies player data,
 * sounds, landing points and effects; the tests then call the static Action_ functions and, where
 * timing matters, step the engine to just before and just after an expected moment. Item flights
 * draw on three cached sets (gold, diamond and others), and a busy flag on the first two decides
 * where the next flight goes. Tests that loop therefore clear these flags between rounds.
 */
#include "RewardFixture.h"

#include <filesystem>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/io/Files.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "ui/AudioControl.h"
#include "ui/GoldAction.h"
#include "ui/GoldActionManager.h"

namespace {

// The five landing points lie 100 units apart on the x axis, from 100 to 500, so a piece's x alone
// tells where it landed.
class FlightTest : public ui_testing::RewardTest {
 protected:
  // The order counts: audio must be set before the first Sound() call, which parents the new
  // object to its transform. The manager's points and effects are assigned before the first frame
  // runs.
  void SetUp() override {
    RewardTest::SetUp();
    BuildPlayer();
    auto* audioGo = engine::GameObject::Create("Audio");
    audio = audioGo->AddComponent<AudioControl>();
    audio->coin_start = Sound("coin_start");
    audio->coin_end = Sound("coin_end");
    audio->coin_endLittle = Sound("coin_endLittle");
    audio->coin_once = Sound("coin_once");
    // Eight entries make gui7 the last one; the single-item test counts plays of that clip.
    for (int i = 0; i < 8; ++i) audio->guiAudios.emplace_back(Sound("gui" + std::to_string(i)));

    auto* go = engine::GameObject::Create("GoldAction");
    m = go->AddComponent<GoldActionManager>();
    m->middlePoint = Point("middle", {5, 7, 0});
    m->end_goldPoint = Point("end_gold", {100, 0, 0});
    m->end_diamondPoint = Point("end_diamond", {200, 0, 0});
    m->end_beerPoint = Point("end_beer", {300, 0, 0});
    m->end_enemyRandomBoxPoint = Point("end_enemyBox", {400, 0, 0});
    m->end_boxPoint = Point("end_box", {500, 0, 0});
    // Each set gets twenty points at x = 0, 10, ... 190, named by their index. The names carry
    // meaning: the portrait test renames a point to delay its piece.
    for (auto* set : {&m->pos_gold, &m->pos_diamond, &m->pos_other})
      for (int k = 0; k < 20; ++k) set->emplace_back(Point(std::to_string(k), {10.0f * k, 50, 0}));
    m->effect_gold = Effect("effect_gold");
    m->effect_diamond = Effect("effect_diamond");
    Frames(1);
  }
  // The object is created inactive, so playOnAwake is already off and the clip named when it
  // wakes. Otherwise waking it could add a play to the log that no action asked for.
  engine::GameObject* Sound(const std::string& clip) {
    auto* s = engine::GameObject::Create(clip, audio->transform(), false);
    auto* src = s->AddComponent<engine::AudioSource>();
    src->playOnAwake = false;
    src->clip.name = clip;
    s->SetActive(true);
    return s;
  }
  static engine::Transform* Point(const std::string& name, engine::Vector3 at) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->transform();
  }
  // The root starts hidden and the particles sit on a child, which is why the landing test looks
  // at both the root's active state and GetChild(0). With playOnAwake off, showing the root does
  // not by itself start the particles.
  static engine::Transform* Effect(const std::string& name) {
    auto* go = engine::GameObject::Create(name, nullptr, false);
    auto* ps = engine::GameObject::Create("ps", go->transform())->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    return go->transform();
  }
  static int Plays(const std::string& clip) { return engine::AudioLog::Get().PlayCount(clip); }
  // Counts the pieces on show, not the cache size, since landed pieces stay cached but inactive.
  // The conditional binds more loosely than &&, so an empty handle adds 0 and is not dereferenced.
  static int Active(const engine::OrderedMap<int, engine::Ref<engine::GameObject>>& cache) {
    int n = 0;
    for (const auto& [k, piece] : cache) n += piece && piece->activeSelf() ? 1 : 0;
    return n;
  }
  // A step of 5 ms is fine enough for checks placed 20 ms before or after a moment, which is four
  // steps.
  static void Seconds(float s) { engine::Engine::Get().StepSeconds(s, 0.005f); }

  AudioControl* audio = nullptr;
  GoldActionManager* m = nullptr;
};

// The gain of 35 is capped at 20 pieces, while 3 and 1 fly one piece per unit, and each of these
// three sizes has its own landing sound. A gain of 0 flies nothing and stays silent.
TEST_F(FlightTest, AtMostTwentyPiecesAndALandingSoundByTheGain) {
  struct Case {
    int count;
    const char* sound;
    int pieces;
    float scale;
  } cases[] = {{35, "coin_end", 20, 1}, {35, "coin_end", 20, 2}, {3, "coin_endLittle", 3, 1},
               {1, "coin_once", 1, 1}, {0, nullptr, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " at " << c.scale);
    // Marks the gold set as free, so each case flies with the set whose cache and effect are read
    // below.
    m->b_posCoinDoing = false;
    engine::Time::SetTimeScale(c.scale);  // the landing waits that many game seconds more: the same real time
    engine::AudioLog::Get().Clear();
    GoldActionManager::Action_ShowOnlyOneItem(1, c.count, {0, 0});
    EXPECT_EQ(Active(m->dic_saveGold), c.pieces);
    EXPECT_EQ(Plays("coin_start"), c.count > 0 ? 1 : 0);
    // Stops at 0.70 s, 20 ms short of the landing at 0.72 s; the next 0.04 s lead to 0.74 s, 20 ms
    // past it. The effect must therefore start inside that window.
    Seconds(0.72f - 0.02f);
    EXPECT_FALSE(m->effect_gold->gameObject()->activeSelf());
    Seconds(0.04f);
    if (c.sound) {
      EXPECT_EQ(Plays(c.sound), 1);
      EXPECT_TRUE(m->effect_gold->gameObject()->activeSelf());
      EXPECT_TRUE(m->effect_gold->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    } else {
      // The log was cleared at the start of the round, so an empty one proves that a zero gain
      // plays neither a start nor a landing sound.
      EXPECT_EQ(engine::AudioLog::Get().events().size(), 0u);
    }
    Seconds(4);
    EXPECT_FALSE(m->effect_gold->gameObject()->activeSelf());
    EXPECT_EQ(Active(m->dic_saveGold), 0);
  }
}

// Four flights follow each other while sets are still busy: the first takes gold, the second
// diamond, the third and fourth the other set. The fifth comes once gold is free again and has to
// reuse its pieces.
TEST_F(FlightTest, BusySetsPassFlightsOnAndCachedPiecesAreReused) {
  GoldActionManager::Action_ShowOnlyOneItem(1, 20, {0, 0});
  // 20 ms before the gold set becomes free at 1.72 s, so the next call still has to move on to the
  // diamond set.
  Seconds(1.7f);
  GoldActionManager::Action_ShowOnlyOneItem(1, 20, {0, 0});  // the gold set is still busy
  ASSERT_EQ(Active(m->dic_saveDiamond), 20);
  // The picture follows the item and not the set: item 1 keeps its own icon on pieces from the
  // diamond cache.
  EXPECT_EQ(m->dic_saveDiamond.at(0)->GetComponentInChildren<engine::Image>(true)->spriteName(), "icon_item1");
  GoldActionManager::Action_ShowOnlyOneItem(1, 4, {0, 0});
  EXPECT_EQ(Active(m->dic_saveOthers), 4);
  GoldActionManager::Action_ShowOnlyOneItem(1, 4, {0, 0});  // the other set's pieces start over
  EXPECT_EQ(m->dic_saveOthers.size(), 4u);
  EXPECT_FLOAT_EQ(m->dic_saveOthers.at(0)->transform()->position().x, 5);  // back at the start
  Seconds(0.1f);
  GoldActionManager::Action_ShowOnlyOneItem(1, 20, {0, 0});  // 1.72 s after the first: gold set free
  EXPECT_EQ(Active(m->dic_saveGold), 20);
  EXPECT_EQ(m->dic_saveGold.size(), 20u);  // a set's second flight creates nothing
  // 20 gold, 20 diamond and 4 other pieces make 44 children; a flight that created pieces instead
  // of reusing them would raise the sum.
  EXPECT_EQ(m->transform()->childCount(), 44);
}

TEST_F(FlightTest, EachItemLandsAtItsPoint) {
  struct Case {
    int item;
    float x;
  } cases[] = {{1, 100}, {20, 200}, {50, 300}, {56, 400}, {14, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Both flags are cleared so that a busy set cannot push the flight into another cache than the
    // one read below.
    m->b_posCoinDoing = m->b_posDiamondDoing = false;
    GoldActionManager::Action_ShowOnlyOneItem(c.item, 1, {0, 0});
    // Item 1 uses the gold cache, the other four ids the diamond cache. Those four share piece 0,
    // so each round has to carry it to a new x: 200, 300, 400, then 500.
    auto& cache = c.item == 1 ? m->dic_saveGold : m->dic_saveDiamond;
    engine::Ref<engine::GameObject> piece = cache.at(0);
    Seconds(3);
    EXPECT_FLOAT_EQ(piece->transform()->position().x, c.x);
    // A landed piece is only hidden, which is why its final position can still be read.
    EXPECT_FALSE(piece->activeSelf());
  }
}

TEST_F(FlightTest, PortraitPiecesScatterLargerAndLandAtTheirScale) {
  for (bool portrait : {true, false}) {
    SCOPED_TRACE(portrait);
    UIManager::b_saveFlipIsPortrait = portrait;
    m->b_posCoinDoing = false;
    m->pos_gold[0]->gameObject()->SetName("40");  // a late stagger: the scatter scale is reached first
    // Foretells the piece's scale by repeating the flight's random draws: after seeding with 7,
    // two ranges are drawn and the third gives the scale factor. Seeding with 7 again before the
    // call makes the flight draw the same numbers. A draw added to the flight before the scale, or
    // a change in their order, breaks this forecast.
    engine::Random::InitState(7);
    engine::Random::Range(0.15f, 1.5f);
    engine::Random::Range(0.4f, 0.8f);
    const float startScale = engine::Random::Range(0.0f, 1.0f);
    engine::Random::InitState(7);
    GoldActionManager::Action_ShowOnlyOneItem(1, 1, {0, 0});
    engine::Ref<engine::GameObject> piece = m->dic_saveGold.at(0);
    Seconds(0.85f);
    // A drawn factor of 0.5 would give 1.35 in portrait and 0.5 in landscape.
    EXPECT_NEAR(piece->transform()->localScale.x, startScale * (portrait ? 2.7f : 1.0f), 1e-4);
    Seconds(4);
    // The landing scale does not depend on the draw: it is 0.6 in landscape, and 2.7 * 0.6 = 1.62
    // in portrait.
    EXPECT_NEAR(piece->transform()->localScale.x, portrait ? 1.62f : 0.6f, 1e-4);
  }
}

// Covers three ways in, one after another: single items, queued gains and queued boxes. The later
// child and sound counts build on the earlier steps, so the order of the blocks cannot change
// freely.
TEST_F(FlightTest, SingleItemsAndQueuedGains) {
  GoldActionManager::Action_ShowDIYItem(14, 9, {0, 0});
  GoldActionManager::Action_ShowDIYItem(20, 9, {30, 40});
  ASSERT_EQ(m->transform()->childCount(), 2);
  auto* first = m->transform()->GetChild(0);
  EXPECT_FLOAT_EQ(first->position().x, 5);  // (0, 0) starts at the middle point
  EXPECT_FLOAT_EQ(first->position().y, 7);
  EXPECT_EQ(first->gameObject()->GetComponentInChildren<engine::Image>(true)->spriteName(), "icon_item14");
  EXPECT_FLOAT_EQ(m->transform()->GetChild(1)->position().y, 40);
  EXPECT_EQ(Plays("gui7"), 2);
  Seconds(1.1f);
  // Single items are removed after their flight, unlike the pieces of the cached sets.
  EXPECT_EQ(m->transform()->childCount(), 0);

  // The 300 of item 1 are capped at 20 pieces in the gold set, and the 5 of item 20 go to the
  // diamond set. The queue is emptied within the call, before the pieces land, and each entry
  // plays one start sound.
  save->dic_delayItemShow[1] = 300;
  save->dic_delayItemShow[20] = 5;
  GoldActionManager::Action_ShowCurrency();
  EXPECT_TRUE(save->dic_delayItemShow.empty());
  EXPECT_EQ(Active(m->dic_saveGold), 20);
  EXPECT_EQ(Active(m->dic_saveDiamond), 5);
  EXPECT_EQ(Plays("coin_start"), 2);
  Seconds(4);

  // Queued boxes: one silent box from the manager's own place; the queue empties after it.
  save->dic_delayBoxShow[13] = 1;
  // Two entries yield a single box, and it shows the picture of the second, item 14.
  save->dic_delayBoxShow[14] = 2;
  GoldActionManager::Action_ShowCurrency();
  ASSERT_EQ(m->transform()->childCount(), 26);  // the 25 cached pieces, and one box
  engine::Transform* box = m->transform()->GetChild(25);
  EXPECT_FLOAT_EQ(box->localPosition.x, 0);
  EXPECT_EQ(box->gameObject()->GetComponentInChildren<engine::Image>(true)->spriteName(), "icon_item14");
  // Still the two plays from the single items above, so the box added none.
  EXPECT_EQ(Plays("gui7"), 2);
  Seconds(1.1f);
  EXPECT_FALSE(save->dic_delayBoxShow.empty());  // two entries: one second more
  Seconds(1);
  EXPECT_TRUE(save->dic_delayBoxShow.empty());
}

// The card ends when its flight ends, even when the box point moved away meanwhile.
TEST_F(FlightTest, ACardEndsWithItsFlight) {
  GoldActionManager::Action_ShowOnlyOneCard(3);
  ASSERT_EQ(m->transform()->childCount(), 1);
  m->end_boxPoint->SetPosition({9000, 0, 0});
  // The card is still there 1.9 s after the call and gone at 2.1 s, so its end is pinned to a
  // window of 0.2 s.
  Seconds(1.9f);
  EXPECT_EQ(m->transform()->childCount(), 1);
  Seconds(0.2f);
  EXPECT_EQ(m->transform()->childCount(), 0);
}

TEST_F(FlightTest, AManagerWithoutSceneSettingsLaysOutItsOwn) {
  // The fixture's manager goes first, so that the static actions reach the bare one.
  engine::Object::DestroyImmediate(m->gameObject());
  auto* bare = engine::GameObject::Create<engine::RectTransform>("Bare")->AddComponent<GoldActionManager>();
  Frames(1);
  ASSERT_EQ(bare->pos_other.size(), 20u);
  EXPECT_EQ(bare->pos_diamond[19]->gameObject()->name(), "19");
  // Only errors logged by the flight itself should count in the final check.
  Log().Clear();
  // 30 is capped at the same 20 pieces as in a scene with its own settings.
  GoldActionManager::Action_ShowOnlyOneItem(20, 30, {0, 0});
  EXPECT_EQ(Active(bare->dic_saveDiamond), 20);
  Seconds(0.8f);
  EXPECT_TRUE(bare->effect_diamond->gameObject()->activeSelf());
  Seconds(4);
  EXPECT_FLOAT_EQ(bare->dic_saveDiamond.at(3)->transform()->position().x, bare->end_diamondPoint->position().x);
  EXPECT_TRUE(Log().Texts(engine::LogLevel::Error).empty());
}

TEST_F(FlightTest, StaticActionsWithoutAManagerDoNothing) {
  engine::Object::DestroyImmediate(m->gameObject());
  // The action tests false once its manager is gone, yet it is called right after. Calling it
  // empty must do nothing, unlike an empty std::function, which throws.
  EXPECT_FALSE(GoldActionManager::Action_ShowOnlyOneItem);
  GoldActionManager::Action_ShowOnlyOneItem(1, 5, {0, 0});
  GoldActionManager::Action_ShowCurrency();
  GoldActionManager::Action_ShowOnlyOneCard(2);
  GoldActionManager::Action_ShowDIYItem(3, 1, {0, 0});
  EXPECT_EQ(Plays("coin_start"), 0);
}

}  // namespace

namespace {

// The material every copy of the template starts with.
std::shared_ptr<engine::Material> sharedLook;

// The constant exists for its initializer, which registers the template before main() runs the
// tests. Each call of the factory assigns sharedLook anew, so it belongs to the piece made last.
// The root and its child get different shaders, so that one piece shows both the replaced and the
// untouched case.
const bool kMeshPiece = engine::Templates::Register("test.meshPiece", [](const engine::Template& t, engine::Transform* p) {
  auto* go = engine::GameObject::Create(t.name, p);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  sharedLook = std::make_shared<engine::Material>(engine::Shader::Register("Toon/Unsupported", false));
  r->SetSharedMaterial(sharedLook);
  auto* unlit = engine::GameObject::Create("unlit", go->transform())->AddComponent<engine::MeshRenderer>();
  unlit->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Register("Unlit/Gone", false)));
  return go;
});

// A piece whose shader the device cannot run gets the outline shader on its own material.
TEST_F(FlightTest, PiecesTakeTheOutlineShaderTheDeviceLacks) {
  // The outline shader comes from the built-in resources.
  std::filesystem::create_directories(engine::Application::dataPath() + "/Shader");
  engine::Files::WriteAllBytes(engine::Application::dataPath() + "/Shader/StandardPBSOutline.json", R"({"type":"shader"})");
  // The template is swapped before the first flight, because a piece already in the cache would be
  // reused with its old look.
  m->goldObj = engine::Templates::Make("goldObj", "test.meshPiece");
  GoldActionManager::Action_ShowOnlyOneItem(1, 1, {0, 0});
  engine::GameObject* piece = m->dic_saveGold.at(0).get();
  auto* r = piece->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(r->material()->shader->name(), "StandardPBSOutline");
  EXPECT_EQ(sharedLook->shader->name(), "Toon/Unsupported");  // the shared one is left alone
  EXPECT_EQ(piece->transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>()->material()->shader->name(),
            "Unlit/Gone");  // an unlit shader is never replaced
}

}  // namespace
