/*
 * Pins down the order and timing of engine callbacks, object destruction, scene loading and
 * transform parenting. Recorder components append the name of each callback to one shared list;
 * the tests step the engine by a chosen time and compare the whole list, so an extra, missing or
 * reordered call fails. The list is cleared between stages so that only the step under test
 * remains in it. Ref handles are used where an object may already be gone, since a raw pointer
 * could not tell.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine::testing {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  std::string tagName = "r";
  void Awake() override { g_calls.push_back(tagName + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tagName + ".OnEnable"); }
  void Start() override { g_calls.push_back(tagName + ".Start"); }
  void Update() override { g_calls.push_back(tagName + ".Update"); }
  void FixedUpdate() override { g_calls.push_back(tagName + ".FixedUpdate"); }
  void LateUpdate() override { g_calls.push_back(tagName + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tagName + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tagName + ".OnDestroy"); }
  void OnApplicationPause(bool paused) override { g_calls.push_back(tagName + (paused ? ".Pause" : ".Resume")); }
};

// The batch holds Awake back until EndAwakeBatch; without it Awake could be logged under the
// default name r. On an inactive object Awake still waits for activation after the batch has
// ended.
Recorder* AddRecorder(GameObject* go, const std::string& name) {
  Engine::Get().BeginAwakeBatch();  // set the name before Awake runs
  auto* r = go->AddComponent<Recorder>();
  r->tagName = name;
  Engine::Get().EndAwakeBatch();
  return r;
}

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The list is global and outlives each test, so it is emptied after the base reset, which
    // drops anything recorded earlier.
    g_calls.clear();
  }
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
  auto* go = GameObject::Create("a");
  AddRecorder(go, "a");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_calls.clear();

  // 0.02 s of time: exactly one physics step, which comes before Update.
  Engine::Get().Step(0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  g_calls.clear();

  Object::Destroy(go);
  EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
  Engine::Get().Step(0.01f);
  // A destroyed object still gets its Update and LateUpdate in the frame that ends with its
  // removal. 0.01 s is too short for a physics step, so no FixedUpdate shows.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentsRunInCreationOrderAndParentsWakeFirst) {
  auto* parent = GameObject::Create("p");
  GameObject* child;
  {
    AwakeBatch batch;
    child = GameObject::Create("c", parent->transform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
  }
  // Each object gets Awake and OnEnable as a pair before the next one wakes, while Start, Update
  // and LateUpdate below run as separate passes over both components.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  g_calls.clear();
  Engine::Get().Step(0.001f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate",
                                               "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivationWakesLateObjects) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent->transform());
  AddRecorder(child, "c");
  Frames(1);
  g_calls.clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // activeSelf is the object's own flag and stays true; activeInHierarchy also takes the parents
  // into account.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
  g_calls.clear();
  Frames(2);
  EXPECT_TRUE(g_calls.empty()) << "an inactive object gets no callbacks";

  // A component added while inactive wakes only on activation.
  AddRecorder(child, "late");
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  // c gets only OnEnable, as its Awake ran when it was added; late gets its first Awake here.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable", "late.Awake", "late.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsCallbacksAndStartWaitsForEnable) {
  auto* go = GameObject::Create("a");
  auto* r = AddRecorder(go, "a");
  r->SetEnabled(false);
  g_calls.clear();
  Frames(2);
  EXPECT_TRUE(g_calls.empty());
  r->SetEnabled(true);
  Engine::Get().Step(0.001f);
  // Start had not run before the component was disabled, so it is still owed and comes in the
  // first frame after enabling, ahead of Update.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsNullOnceDestroyedAtEndOfFrame) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent->transform());
  Ref<GameObject> parentRef(parent);
  Ref<GameObject> childRef(child);
  Ref<Recorder> compRef(AddRecorder(child, "c"));

  Object::Destroy(parent);
  EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
  Frames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef) << "destroying a parent destroys its children";
  EXPECT_FALSE(compRef);
  EXPECT_EQ(parentRef.get(), nullptr);
  // Both objects and their components have left the engine's count, not just the object that
  // Destroy was called on.
  EXPECT_EQ(Engine::Get().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateAndDelayedDestroy) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  Ref<GameObject> ra(a), rb(b);
  Object::DestroyImmediate(a);
  EXPECT_FALSE(ra);
  Object::Destroy(b, 0.5f);
  // 0.45 s stays short of the 0.5 s delay, and 0.1 s more makes 0.55 s, which is past it; neither
  // check sits on the exact boundary.
  Engine::Get().StepSeconds(0.45f);
  EXPECT_TRUE(rb);
  Engine::Get().StepSeconds(0.1f);
  EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesObjectAndRemovesItself) {
  auto* go = GameObject::Create("a");
  auto* r = AddRecorder(go, "a");
  Object::Destroy(r);
  Frames(1);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  Object::Destroy(go->transform());
  EXPECT_TRUE(Log().Contains("not permitted"));
}

// Destroys a chosen target at once from inside one of its own callbacks.
enum class Victim { OwnObject, Self, Sibling, Parent, Child };
enum class During { Awake, OnDisable, OnDestroy };

// The settings are static because Awake can run inside AddComponent, before the caller has a
// pointer to set fields through. They outlast a case, so each case sets when and what again.
class ImmediateDestroyer : public Component {
 public:
  static inline During when = During::Awake;
  static inline Victim what = Victim::OwnObject;
  static inline Object* sibling = nullptr;
  void Awake() override { if (when == During::Awake) Fire(); }
  void OnDisable() override { if (when == During::OnDisable) Fire(); }
  void OnDestroy() override { if (when == During::OnDestroy) Fire(); }

 private:
  void Fire() {
    if (fired_) return;
    // Set before the destroy, which can bring the same callback back in while this one is still
    // running; a second call then returns at once.
    fired_ = true;
    Object* target = gameObject();
    if (what == Victim::Self) target = this;
    if (what == Victim::Sibling) target = sibling;
    if (what == Victim::Parent) target = transform()->parent()->gameObject();
    if (what == Victim::Child) target = transform()->GetChild(0)->gameObject();
    // The target may be this component or an owner of it, so no member is read after this call.
    Object::DestroyImmediate(target);
  }
  bool fired_ = false;
};

TEST_F(LifecycleTest, DestroyImmediateFromInsideItsOwnCallbacks) {
  struct Case {
    During when;
    Victim what;
    bool deactivate;  // how OnDisable/OnDestroy is reached: deactivation or destruction
  };
  // For example, {OnDisable, Sibling, true} deactivates root, and the destroyer's OnDisable then
  // removes the Recorder added after it while the deactivation is still under way.
  const Case cases[] = {
      {During::Awake, Victim::OwnObject, false},  {During::Awake, Victim::Self, false},
      {During::Awake, Victim::Parent, false},     {During::OnDisable, Victim::OwnObject, true},
      {During::OnDisable, Victim::Self, true},    {During::OnDisable, Victim::Sibling, true},
      {During::OnDisable, Victim::Parent, true},  {During::OnDisable, Victim::OwnObject, false},
      {During::OnDisable, Victim::Self, false},   {During::OnDisable, Victim::Sibling, false},
      {During::OnDisable, Victim::Parent, false}, {During::OnDisable, Victim::Child, false},
      {During::OnDestroy, Victim::OwnObject, false}, {During::OnDestroy, Victim::Self, false},
      {During::OnDestroy, Victim::Sibling, false},   {During::OnDestroy, Victim::Parent, false},
      {During::OnDestroy, Victim::Child, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "when " << static_cast<int>(c.when) << " what "
                                      << static_cast<int>(c.what) << " deactivate " << c.deactivate);
    // SetUp runs once per test, not once per case, so the loop resets the state itself.
    ProcessState::ResetAll();
    ImmediateDestroyer::when = c.when;
    ImmediateDestroyer::what = c.what;
    auto* root = GameObject::Create("root");
    auto* go = GameObject::Create("go", root->transform());
    GameObject::Create("kid", go->transform())->AddComponent<Recorder>();
    Ref<GameObject> goRef(go);
    Ref<GameObject> rootRef(root);
    if (c.when == During::Awake) {
      // Awake fires within AddComponent here and may destroy the new component or its object, so
      // the returned pointer is not kept.
      go->AddComponent<ImmediateDestroyer>();
    } else {
      // A Recorder on each side of the destroyer means the object has components added both before
      // and after it when the destroy happens.
      auto* first = go->AddComponent<Recorder>();
      go->AddComponent<ImmediateDestroyer>();
      auto* after = go->AddComponent<Recorder>();
      ImmediateDestroyer::sibling = after;
      (void)first;
      if (c.deactivate)
        root->SetActive(false);
      else
        Object::DestroyImmediate(root);
    }
    Frames(2);
    // Cases that leave root alive are cleaned up here. Where root is already gone, rootRef reads
    // null, so this call also runs with null.
    Object::DestroyImmediate(rootRef.get());
    EXPECT_FALSE(goRef);
    EXPECT_EQ(Engine::Get().ObjectCount(), 0u);
    EXPECT_FALSE(Log().Contains("Exception"));
  }
  ImmediateDestroyer::sibling = nullptr;
}

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, PauseAndResumeReachOnlyLiveComponents) {
  AddRecorder(GameObject::Create("A"), "a");
  auto* off = GameObject::Create("B");
  AddRecorder(off, "b");
  AddRecorder(GameObject::Create("C"), "c");
  Frames(1);
  off->SetActive(false);
  g_calls.clear();
  Engine::Get().SendApplicationPause(true);
  Engine::Get().SendApplicationPause(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Pause", "c.Pause", "a.Resume", "c.Resume"}));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  GameObject::Create("bad")->AddComponent<Thrower>();
  // Added after the thrower, so its callbacks show that the frame goes on past the exception.
  AddRecorder(GameObject::Create("good"), "g");
  g_calls.clear();
  Engine::Get().Step(0.001f);
  EXPECT_TRUE(Log().Contains("Exception in Update of 'bad': boom"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"g.Start", "g.Update", "g.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsObjectsMarkedToSurvive) {
  SceneManager::AddScene(0, "Login", [] { GameObject::Create("loginRoot"); });
  SceneManager::AddScene(1, "Lobby", [] { GameObject::Create("lobbyRoot"); });
  SceneManager::LoadScene(0);
  auto* keeper = GameObject::Create("keeper");
  GameObject::Create("keeperChild", keeper->transform());
  // Marking the parent is enough: keeperChild is not marked itself, yet it is still found after
  // the load.
  GameObject::DontDestroyOnLoad(keeper);
  Ref<GameObject> loginRoot(GameObject::Find("loginRoot"));
  ASSERT_TRUE(loginRoot);

  SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_FALSE(loginRoot);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_NE(GameObject::Find("keeperChild"), nullptr);
  EXPECT_NE(GameObject::Find("lobbyRoot"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Lobby");
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressAndHoldsActivation) {
  SceneManager::AddScene(2, "Battle", [] { GameObject::Create("battleRoot"); });
  SceneManager::SetAsyncLoadFrames(3);
  auto op = SceneManager::LoadSceneAsync(2);
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    progress.push_back(op->progress);
  }
  // With 3 load frames the first gives 0.9 / 3 = 0.3 and the third gives 0.9; the last tenth comes
  // only with activation.
  EXPECT_NEAR(progress[0], 0.3f, 1e-3);
  EXPECT_NEAR(progress[2], 0.9f, 1e-6);
  EXPECT_NEAR(progress[5], 0.9f, 1e-6) << "held at 0.9 until activation is allowed";
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(GameObject::Find("battleRoot"), nullptr);

  bool completed = false;
  op->completed = [&](AsyncOperation&) { completed = true; };
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_TRUE(completed);
  EXPECT_NE(GameObject::Find("battleRoot"), nullptr);
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedNotLoaded) {
  EXPECT_EQ(SceneManager::LoadSceneAsync(42), nullptr);
  EXPECT_TRUE(Log().Contains("build index 42"));
}

TEST_F(LifecycleTest, TransformHierarchyFindAndSiblings) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  auto* b = GameObject::Create("b", root->transform());
  GameObject::Create("x", a->transform());
  EXPECT_EQ(root->transform()->Find("a/x")->name(), "x");
  EXPECT_EQ(root->transform()->Find("a/y"), nullptr);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), b->transform());

  root->transform()->localPosition = {10, 0, 0};
  root->transform()->localScale = {2, 2, 2};
  a->transform()->localPosition = {1, 0, 0};
  // 10 + 2 * 1 = 12: the parent's scale applies to the child's local position before the parent's
  // own position is added.
  EXPECT_EQ(a->transform()->position(), Vector3(12, 0, 0));
  a->transform()->SetParent(nullptr, true);
  EXPECT_EQ(a->transform()->position(), Vector3(12, 0, 0)) << "world placement kept";
  // To keep its world placement, a takes over the scale it had through root: 1 * 2 = 2.
  EXPECT_EQ(a->transform()->localScale, Vector3(2, 2, 2));

  // A cycle is refused.
  root->transform()->SetParent(b->transform());
  EXPECT_TRUE(Log().Contains("own descendant"));
  // b is a child of root, so putting root under b would close a loop; root stays without a parent.
  EXPECT_EQ(root->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace engine::testing
