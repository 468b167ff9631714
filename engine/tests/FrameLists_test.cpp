#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ComponentList.h"

namespace engine::testing {
namespace {

std::vector<std::string> g_calls;

// Records its callbacks; onStart / onUpdate run inside them.
class Probe : public Component {
 public:
  std::string label;
  std::function<void()> onStart, onUpdate;
  void Start() override {
    g_calls.push_back(label + ".Start");
    if (onStart) onStart();
  }
  void Update() override {
    g_calls.push_back(label + ".Update");
    if (onUpdate) onUpdate();
  }
};

Probe* AddProbe(GameObject* go, const std::string& label) {
  auto* p = go->AddComponent<Probe>();
  p->label = label;
  return p;
}

class FrameListsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
    Engine::Get().clock().fixedDeltaTime = 100;  // no physics step: one start pass a frame
  }
  static void Frame() { Engine::Get().Step(0.01f); }
};

// Components on objects that stay inactive for many frames leave the lists;
// when their objects wake they start and update in creation order among the
// rest, exactly as if they had waited in place.
TEST_F(FrameListsTest, InactiveComponentsComeBackInCreationOrder) {
  auto* pooled = GameObject::Create("pooled", nullptr, false);
  AddProbe(pooled, "old");
  auto* live = GameObject::Create("live");
  AddProbe(live, "mid");
  for (int i = 0; i < 5; ++i) Frame();
  auto* hidden = GameObject::Create("hidden");
  AddProbe(hidden, "late");
  Frame();
  hidden->SetActive(false);
  Frame();
  g_calls.clear();

  pooled->SetActive(true);
  auto* fresh = GameObject::Create("fresh");
  AddProbe(fresh, "new");
  hidden->SetActive(true);
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"old.Start", "new.Start", "old.Update", "mid.Update", "late.Update",
                                               "new.Update"}));

  // Disabled and enabled again: back in its place, not at the end.
  g_calls.clear();
  pooled->GetComponent<Probe>()->SetEnabled(false);
  Frame();
  pooled->GetComponent<Probe>()->SetEnabled(true);
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"mid.Update", "late.Update", "new.Update", "old.Update",
                                               "mid.Update", "late.Update", "new.Update"}));
}

// A Start that wakes an older component: it starts at the next pass (the one
// before the physics step or the next frame); a newer one starts in this one.
TEST_F(FrameListsTest, ComponentsWokenDuringAPassFollowTheCursor) {
  auto* older = GameObject::Create("older", nullptr, false);
  AddProbe(older, "older");
  auto* trigger = GameObject::Create("trigger");
  Probe* t = AddProbe(trigger, "trigger");
  Frame();  // the inactive one leaves the start list
  g_calls.clear();
  auto* again = GameObject::Create("again");
  Probe* a = AddProbe(again, "again");
  auto* newer = GameObject::Create("newer", nullptr, false);
  AddProbe(newer, "newer");
  a->onStart = [&] {
    older->SetActive(true);
    newer->SetActive(true);
  };
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"again.Start", "newer.Start", "trigger.Update", "again.Update",
                                               "newer.Update"}));
  g_calls.clear();
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"older.Start", "older.Update", "trigger.Update", "again.Update",
                                               "newer.Update"}));

  // One that an Update destroys ahead of the cursor is not visited; one it
  // enables ahead of it is.
  g_calls.clear();
  newer->GetComponent<Probe>()->SetEnabled(false);
  t->onUpdate = [&] {
    Object::DestroyImmediate(again);
    newer->GetComponent<Probe>()->SetEnabled(true);
  };
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"older.Update", "trigger.Update", "newer.Update"}));
}

TEST(ComponentListTest, PassSeesJoinsAheadOfItsCursorAndDropsWhatNoLongerBelongs) {
  std::vector<Probe> probes(6);
  ComponentList list;
  for (std::uint64_t i : {1, 3, 5}) list.Add(&probes[i], i);
  list.Add(&probes[3], 3);  // already there
  EXPECT_EQ(list.size(), 3u);
  std::vector<std::uint64_t> seen;
  list.Pass(100, [&](Component* c) {
    const auto at = static_cast<std::uint64_t>(static_cast<Probe*>(c) - probes.data());
    seen.push_back(at);
    if (at == 3) {
      list.Add(&probes[2], 2);  // behind: next pass
      list.Add(&probes[4], 4);  // ahead: this pass
      list.Remove(5);
    }
    return at != 1;  // 1 no longer belongs
  });
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{1, 3, 4}));
  EXPECT_EQ(list.size(), 3u);
  seen.clear();
  list.Compact();
  list.Pass(4, [&](Component* c) {
    seen.push_back(static_cast<std::uint64_t>(static_cast<Probe*>(c) - probes.data()));
    return true;
  });
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{2, 3})) << "the limit leaves out 4 and later";
  list.Add(&probes[1], 1);
  EXPECT_EQ(list.size(), 4u);
}

// Each pass leaves out the classes without that callback of their own; one
// that has it keeps getting it through disabling, deactivation and a pass
// where a sibling class without it was dropped.
class FixedOnly : public Component {
 public:
  std::string label;
  void FixedUpdate() override { g_calls.push_back(label + ".Fixed"); }
};
class LateOnly : public Component {
 public:
  std::string label;
  void LateUpdate() override { g_calls.push_back(label + ".Late"); }
};
// Inherits its Update from Probe and adds a late one.
class ProbeWithLate : public Probe {
 public:
  void LateUpdate() override { g_calls.push_back(label + ".Late"); }
};

TEST_F(FrameListsTest, PassesVisitOnlyClassesWithTheirOwnCallback) {
  Engine::Get().clock().fixedDeltaTime = 0.01f;  // one physics step a frame
  auto* go = GameObject::Create("go");
  auto* fixed = go->AddComponent<FixedOnly>();
  fixed->label = "fixed";
  auto* late = go->AddComponent<LateOnly>();
  late->label = "late";
  auto* both = go->AddComponent<ProbeWithLate>();
  both->label = "both";
  Frame();
  Frame();
  g_calls.clear();
  Frame();
  const std::vector<std::string> frame{"fixed.Fixed", "both.Update", "late.Late", "both.Late"};
  EXPECT_EQ(g_calls, frame);

  fixed->SetEnabled(false);
  late->SetEnabled(false);
  Frame();
  fixed->SetEnabled(true);
  late->SetEnabled(true);
  go->SetActive(false);
  Frame();
  go->SetActive(true);
  g_calls.clear();
  Frame();
  EXPECT_EQ(g_calls, frame);
}

}  // namespace
}  // namespace engine::testing
