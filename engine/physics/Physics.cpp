#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names;
  return names;
}

void ResetLayerNames() {
  auto& n = LayerNames();
  n.fill("");
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
}

const bool kRegistered = ProcessState::Register([] {
  PhysicsWorld::Get().Reset();
  Physics::queriesHitTriggers = true;
  ResetLayerNames();
});

const int kHook = Engine::Get().AddHook(FramePhase::AfterFixedStep, [] { PhysicsWorld::Get().Step(); }, true);

bool Usable(const Collider* c) {
  return c && c->isActiveAndEnabled();
}

bool HitsTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

bool InMask(const Collider* c, int mask) {
  const GameObject* go = c->gameObject();
  if (!go) return false;
  int layer = go->layer;
  return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

// ---- geometry

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  if (len2 < 1e-12f) return a;
  float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

float SegmentSegmentDist2(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= 1e-12f && e <= 1e-12f) return r.sqrMagnitude();
  if (a <= 1e-12f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= 1e-12f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
      s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

float PointBoxDist2(const WorldShape& box, const Vector3& p) {
  Vector3 l = box.rotation.Inverse() * (p - box.center);
  Vector3 h = box.halfExtents;
  Vector3 c(std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z));
  return (l - c).sqrMagnitude();
}

// Distance from a segment to a box: convex along the segment, so a ternary search finds it.
float SegmentBoxDist2(const WorldShape& box, const Vector3& a, const Vector3& b) {
  float lo = 0, hi = 1;
  for (int i = 0; i < 40; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (PointBoxDist2(box, Vector3::LerpUnclamped(a, b, m1)) < PointBoxDist2(box, Vector3::LerpUnclamped(a, b, m2)))
      hi = m2;
    else
      lo = m1;
  }
  return PointBoxDist2(box, Vector3::LerpUnclamped(a, b, (lo + hi) / 2));
}

bool BoxBox(const WorldShape& A, const WorldShape& B) {
  Vector3 ax[3] = {A.rotation * Vector3::right(), A.rotation * Vector3::up(), A.rotation * Vector3::forward()};
  Vector3 bx[3] = {B.rotation * Vector3::right(), B.rotation * Vector3::up(), B.rotation * Vector3::forward()};
  Vector3 t = B.center - A.center;
  auto separated = [&](const Vector3& axis) {
    if (axis.sqrMagnitude() < 1e-10f) return false;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += A.halfExtents[i] * std::fabs(Vector3::Dot(ax[i], axis));
      rb += B.halfExtents[i] * std::fabs(Vector3::Dot(bx[i], axis));
    }
    return std::fabs(Vector3::Dot(t, axis)) > ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(ax[i]) || separated(bx[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(Vector3::Cross(ax[i], bx[j]))) return false;
  return true;
}

bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  Vector3 m = o - c;
  float b = Vector3::Dot(m, d), cc = m.sqrMagnitude() - r * r;
  if (cc <= 0) return false;  // starts inside: no hit, as convex colliders behave
  if (b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

}  // namespace

bool Physics::queriesHitTriggers = true;

// ---------------------------------------------------------------- layers

int LayerMask::NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  auto& n = LayerNames();
  if (n[0].empty()) ResetLayerNames();
  for (int i = 0; i < 32; ++i)
    if (n[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return "";
  if (LayerNames()[0].empty()) ResetLayerNames();
  return LayerNames()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  int mask = 0;
  for (const auto& n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer < 0 || layer >= 32) return;
  if (LayerNames()[0].empty()) ResetLayerNames();
  LayerNames()[layer] = name;
}

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

// ---------------------------------------------------------------- shapes

bool Physics::Overlap(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape;
  if (a.kind > b.kind) return Overlap(b, a);
  if (a.kind == K::Sphere && b.kind == K::Sphere) {
    float r = a.radius + b.radius;
    return (a.center - b.center).sqrMagnitude() <= r * r;
  }
  if (a.kind == K::Sphere && b.kind == K::Box) return PointBoxDist2(b, a.center) <= a.radius * a.radius;
  if (a.kind == K::Sphere && b.kind == K::Capsule) {
    float r = a.radius + b.radius;
    return (ClosestOnSegment(b.a, b.b, a.center) - a.center).sqrMagnitude() <= r * r;
  }
  if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
  if (a.kind == K::Box && b.kind == K::Capsule) return SegmentBoxDist2(a, b.a, b.b) <= b.radius * b.radius;
  float r = a.radius + b.radius;  // capsule, capsule
  return SegmentSegmentDist2(a.a, a.b, b.a, b.b) <= r * r;
}

bool Physics::RaycastShape(const WorldShape& s, const Ray& ray, float& distance, Vector3& normal) {
  const Vector3& o = ray.origin;
  const Vector3& d = ray.direction;
  if (s.kind == WorldShape::Sphere) {
    float t;
    if (!RaySphere(o, d, s.center, s.radius, t)) return false;
    distance = t;
    normal = (ray.GetPoint(t) - s.center).normalized();
    return true;
  }
  if (s.kind == WorldShape::Box) {
    Quaternion inv = s.rotation.Inverse();
    Vector3 lo = inv * (o - s.center), ld = inv * d;
    Vector3 h = s.halfExtents;
    if (std::fabs(lo.x) <= h.x && std::fabs(lo.y) <= h.y && std::fabs(lo.z) <= h.z) return false;
    float tmin = 0, tmax = 3.4e38f;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(ld[i]) < 1e-12f) {
        if (lo[i] < -h[i] || lo[i] > h[i]) return false;
        continue;
      }
      float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
      float sg = -1;
      if (t1 > t2) {
        std::swap(t1, t2);
        sg = 1;
      }
      if (t1 > tmin) {
        tmin = t1;
        axis = i;
        sign = sg;
      }
      tmax = std::min(tmax, t2);
      if (tmin > tmax) return false;
    }
    if (axis < 0) return false;
    Vector3 n;
    n[axis] = sign;
    distance = tmin;
    normal = s.rotation * n;
    return true;
  }
  // Capsule: the nearer of the cylinder side and the two end spheres.
  float best = 3.4e38f;
  Vector3 bestN;
  bool hit = false;
  if ((ClosestOnSegment(s.a, s.b, o) - o).sqrMagnitude() <= s.radius * s.radius) return false;
  for (const Vector3& c : {s.a, s.b}) {
    float t;
    if (RaySphere(o, d, c, s.radius, t) && t < best) {
      best = t;
      bestN = (ray.GetPoint(t) - c).normalized();
      hit = true;
    }
  }
  Vector3 axis = s.b - s.a;
  float len = axis.magnitude();
  if (len > 1e-6f) {
    Vector3 u = axis / len;
    Vector3 m = o - s.a;
    Vector3 dp = d - u * Vector3::Dot(d, u), mp = m - u * Vector3::Dot(m, u);
    float A = dp.sqrMagnitude(), B = 2 * Vector3::Dot(dp, mp), C = mp.sqrMagnitude() - s.radius * s.radius;
    float disc = B * B - 4 * A * C;
    if (A > 1e-12f && disc >= 0) {
      float t = (-B - std::sqrt(disc)) / (2 * A);
      float along = Vector3::Dot(m + d * t, u);
      if (t >= 0 && along >= 0 && along <= len && t < best) {
        best = t;
        Vector3 p = ray.GetPoint(t);
        bestN = (p - (s.a + u * along)).normalized();
        hit = true;
      }
    }
  }
  if (hit) {
    distance = best;
    normal = bestN;
  }
  return hit;
}

// ---------------------------------------------------------------- queries

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  auto all = RaycastAll(ray, maxDistance, layerMask, q);
  if (all.empty()) return false;
  hit = all.front();
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  bool triggers = HitsTriggers(q);
  for (Collider* c : PhysicsWorld::Get().live()) {
    // Cheap filters first: most colliders fall to the mask before the hierarchy walk.
    if (!c || !InMask(c, layerMask) || (c->isTrigger && !triggers) || !Usable(c)) continue;
    const WorldShape& s = c->Shape();
    float t;
    if (!s.bounds.IntersectRay(ray, t) || t > maxDistance) continue;
    Vector3 n;
    if (!RaycastShape(s, ray, t, n) || t > maxDistance) continue;
    out.push_back({c, ray.GetPoint(t), n, t});
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  WorldShape probe;
  probe.kind = WorldShape::Sphere;
  probe.center = center;
  probe.radius = radius;
  probe.bounds = Bounds(center, Vector3(2, 2, 2) * radius);
  bool triggers = HitsTriggers(q);
  for (Collider* c : PhysicsWorld::Get().live()) {
    // Cheap filters first: most colliders fall to the mask before the hierarchy walk.
    if (!c || !InMask(c, layerMask) || (c->isTrigger && !triggers) || !Usable(c)) continue;
    const WorldShape& s = c->Shape();
    if (s.bounds.Intersects(probe.bounds) && Overlap(probe, s)) out.push_back(c);
  }
  return out;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction q) {
  return !OverlapSphere(center, radius, layerMask, q).empty();
}

void Physics::IgnoreLayerCollision(int l1, int l2, bool ignore) {
  if (l1 < 0 || l1 >= 32 || l2 < 0 || l2 >= 32) return;
  PhysicsWorld::Get().ignoreLayers[l1][l2] = PhysicsWorld::Get().ignoreLayers[l2][l1] = ignore;
}

bool Physics::GetIgnoreLayerCollision(int l1, int l2) {
  if (l1 < 0 || l1 >= 32 || l2 < 0 || l2 >= 32) return false;
  return PhysicsWorld::Get().ignoreLayers[l1][l2];
}

void Physics::UpdateTriggers() { PhysicsWorld::Get().Step(); }
int Physics::triggerPairCount() { return PhysicsWorld::Get().pairCount(); }

// ---------------------------------------------------------------- world

namespace {
enum class Call { Enter, Stay, Exit };

// The receiver a component is, cast once per component.
TriggerReceiver* ReceiverOf(Component* c) {
  Component::TriggerCast& cast = c->triggerCast();
  if (!cast.known) {
    cast.receiver = dynamic_cast<TriggerReceiver*>(c);
    cast.known = true;
  }
  return cast.receiver;
}

// Sends one callback to the receivers on self's object (and its rigidbody's object).
void Deliver(Call call, Collider* self, Collider* other) {
  if (!self || !other || !self->alive() || !other->alive()) return;
  GameObject* go = self->gameObject();
  GameObject* targets[2] = {go, nullptr};
  if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != go) targets[1] = rb->gameObject();
  // Tokens first: a callback may destroy components that come after it. Most objects
  // carry a receiver or two, so they are gathered on the stack. The first receiver
  // needs no token: nothing runs between gathering it and calling it.
  struct Entry {
    TriggerReceiver* receiver;
    Component* component;
    std::shared_ptr<LifeToken> token;
  };
  constexpr std::size_t kInline = 4;
  Entry inlineEntries[kInline];
  std::size_t count = 0;
  std::vector<Entry> more;
  for (GameObject* g : targets) {
    if (!g || !g->alive() || !g->activeInHierarchy() || g->destroyQueued()) continue;
    g->ForEachComponent([&](Component* c) {
      if (!c || !c->awoken()) return;
      TriggerReceiver* r = ReceiverOf(c);
      if (!r || (call == Call::Stay && r->lacksStay())) return;
      if (count == 0)
        inlineEntries[0] = {r, c, nullptr};
      else if (count < kInline)
        inlineEntries[count] = {r, c, c->lifeToken()};
      else
        more.push_back({r, c, c->lifeToken()});
      ++count;
    });
  }
  if (count == 0) return;
  std::shared_ptr<LifeToken> otherToken;
  if (count > 1) otherToken = other->lifeToken();
  const char* what = call == Call::Enter ? "OnTriggerEnter" : call == Call::Stay ? "OnTriggerStay" : "OnTriggerExit";
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = i < kInline ? inlineEntries[i] : more[i - kInline];
    TriggerReceiver* r = e.receiver;
    if (i > 0 && (!e.token->alive || !otherToken->alive)) continue;
    detail::Guarded(e.component, what, [&] {
      if (call == Call::Enter)
        r->OnTriggerEnter(other);
      else if (call == Call::Stay)
        r->OnTriggerStay(other);
      else
        r->OnTriggerExit(other);
    });
  }
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld world;
  return world;
}

void PhysicsWorld::Add(Collider*) {}

void PhysicsWorld::Remove(Collider* c) {
  if (std::find(live_.begin(), live_.end(), c) != live_.end()) SetLive(c, false);
}

void PhysicsWorld::SetLive(Collider* c, bool isLive) {
  auto it = std::lower_bound(live_.begin(), live_.end(), c,
                             [](const Collider* x, const Collider* y) { return x->order() < y->order(); });
  bool present = it != live_.end() && *it == c;
  if (isLive && !present) live_.insert(it, c);
  if (!isLive && present) {
    live_.erase(it);
    EndPairsOf(c);
  }
}

void PhysicsWorld::EndPairsOf(Collider* c) {
  std::vector<Pair> ended;
  std::erase_if(pairs_, [&](Keyed& k) {
    if (k.first.first != c->order() && k.first.second != c->order()) return false;
    ended.push_back(std::move(k.second));
    return true;
  });
  if (!ended.empty()) ++endedPairs_;
  for (auto& p : ended) {
    if (!p.a || !p.b) continue;
    Deliver(Call::Exit, p.a.get(), p.b.get());
    if (!p.a || !p.b) continue;
    Deliver(Call::Exit, p.b.get(), p.a.get());
  }
}

bool PhysicsWorld::Paired(const Key& key) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Keyed& k, const Key& x) { return k.first < x; });
  return it != pairs_.end() && it->first == key;
}

void PhysicsWorld::Reset() {
  pairs_.clear();
  for (auto& row : ignoreLayers)
    for (bool& v : row) v = false;
}

void PhysicsWorld::Step() {
  // A callback may step the world again: only the outer step is timed.
  static bool stepping = false;
  if (stepping) {
    StepOnce();
    return;
  }
  struct Outer {
    Outer() { stepping = true; }
    ~Outer() { stepping = false; }
  } outer;
  const auto t0 = std::chrono::steady_clock::now();
  StepOnce();
  stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ++stepsTaken_;
}

void PhysicsWorld::StepOnce() {
  const std::size_t n = live_.size();
  // Nothing below runs a callback before the events, so the live list stays as it is.
  const std::vector<Collider*>& cols = live_;
  shapes_.resize(n);
  float sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    shapes_[i] = cols[i]->Shape();
    Vector3 e = shapes_[i].bounds.extents;
    sum += 2 * std::max({e.x, e.y, e.z});
  }
  // Cells twice the average collider keep most colliders within two cells per axis.
  float cell = n ? std::max(2 * sum / static_cast<float>(n), 1e-3f) : 1.0f;
  if (!std::isfinite(cell)) cell = std::numeric_limits<float>::max();

  static thread_local std::vector<char> trigger;
  trigger.resize(n);
  std::size_t triggers = 0;
  for (std::uint32_t i = 0; i < n; ++i) triggers += (trigger[i] = cols[i]->isTrigger ? 1 : 0);
  candidates_.clear();
  auto consider = [&](std::uint32_t i, std::uint32_t j) {
    if (!trigger[i] && !trigger[j]) return;
    if (i > j) std::swap(i, j);
    candidates_.push_back((static_cast<std::uint64_t>(i) << 32) | j);
  };
  // Only pairs with a trigger matter. A field with few triggers (a battle's
  // range volumes) checks each trigger's box against every collider, cheaper
  // than building the grid; the narrow phase and the pair order do not depend
  // on how candidates were found.
  if (triggers * n <= kDirectPairChecks) {
    for (std::uint32_t i = 0; i < n; ++i) {
      if (!trigger[i]) continue;
      for (std::uint32_t j = 0; j < n; ++j)
        if (j != i && !(trigger[j] && j < i) && shapes_[i].bounds.Intersects(shapes_[j].bounds)) consider(i, j);
    }
    NarrowPhaseAndEvents();
    return;
  }

  // Broad phase: a uniform grid of cells sized to the average collider; colliders
  // spanning many cells (large volumes) are checked against everything instead.
  struct CellEntry {
    std::uint64_t cell;
    std::uint32_t index;
  };
  struct Range {
    std::int64_t lo[3], hi[3];
  };
  static thread_local std::vector<CellEntry> entries;
  static thread_local std::vector<std::uint32_t> big;
  static thread_local std::vector<Range> ranges;
  entries.clear();
  big.clear();
  ranges.resize(n);
  // An axis along which the whole field fits in two cells (a flat battlefield) is not split.
  bool splitAxis[3] = {true, true, true};
  if (n) {
    Bounds all = shapes_[0].bounds;
    for (std::size_t i = 1; i < n; ++i) all.Encapsulate(shapes_[i].bounds);
    for (int a = 0; a < 3; ++a) splitAxis[a] = all.size()[a] > 2 * cell;
  }
  // Cell coordinates are clamped: a collider far out (or not a number) lands in
  // an edge cell rather than overflowing the conversion.
  // The floor by truncation: within the clamp it is exact, and far cheaper than the library's.
  auto cellOf = [cell](float v) {
    constexpr double kMaxCell = 1 << 30;
    const double q = static_cast<double>(v) / cell;
    if (!(q >= -kMaxCell)) return static_cast<std::int64_t>(-kMaxCell);
    if (q >= kMaxCell) return static_cast<std::int64_t>(kMaxCell);
    auto whole = static_cast<std::int64_t>(q);
    if (static_cast<double>(whole) > q) --whole;
    return whole;
  };
  auto pack = [](std::int64_t x, std::int64_t y, std::int64_t z) {
    return (static_cast<std::uint64_t>(x & 0x1FFFFF) << 42) | (static_cast<std::uint64_t>(y & 0x1FFFFF) << 21) |
           static_cast<std::uint64_t>(z & 0x1FFFFF);
  };
  for (std::uint32_t i = 0; i < n; ++i) {
    Vector3 lo = shapes_[i].bounds.min(), hi = shapes_[i].bounds.max();
    Range& r = ranges[i];
    std::int64_t cells = 1;
    for (int a = 0; a < 3; ++a) {
      r.lo[a] = splitAxis[a] ? cellOf(lo[a]) : 0;
      r.hi[a] = splitAxis[a] ? cellOf(hi[a]) : 0;
      // Any span past 27 makes a large collider: capped, the product cannot overflow.
      cells *= std::min<std::int64_t>(r.hi[a] - r.lo[a] + 1, 28);
    }
    if (cells > 27) {
      big.push_back(i);
      continue;
    }
    for (auto x = r.lo[0]; x <= r.hi[0]; ++x)
      for (auto y = r.lo[1]; y <= r.hi[1]; ++y)
        for (auto z = r.lo[2]; z <= r.hi[2]; ++z) entries.push_back({pack(x, y, z), i});
  }
  std::sort(entries.begin(), entries.end(), [](const CellEntry& a, const CellEntry& b) {
    return a.cell != b.cell ? a.cell < b.cell : a.index < b.index;
  });
  // Each cell's pairs are met from their
  // trigger's side (from the first one's when both are).
  for (std::size_t s = 0; s < entries.size();) {
    std::size_t e = s;
    while (e < entries.size() && entries[e].cell == entries[s].cell) ++e;
    for (std::size_t p = s; p < e; ++p) {
      if (!trigger[entries[p].index]) continue;
      for (std::size_t q = s; q < e; ++q) {
        if (q == p || (q < p && trigger[entries[q].index])) continue;
        std::uint32_t i = entries[p].index, j = entries[q].index;
        // Two colliders share several cells; only the first shared one reports them.
        const Range &ri = ranges[i], &rj = ranges[j];
        std::int64_t fx = std::max(ri.lo[0], rj.lo[0]), fy = std::max(ri.lo[1], rj.lo[1]),
                     fz = std::max(ri.lo[2], rj.lo[2]);
        if (pack(fx, fy, fz) != entries[s].cell) continue;
        consider(i, j);
      }
    }
    s = e;
  }
  static thread_local std::vector<char> isBig;
  isBig.assign(n, 0);
  for (std::uint32_t b : big) isBig[b] = 1;
  for (std::uint32_t b : big)
    for (std::uint32_t j = 0; j < n; ++j)
      if (j != b && (!isBig[j] || j > b) && shapes_[b].bounds.Intersects(shapes_[j].bounds)) consider(b, j);
  NarrowPhaseAndEvents();
}

void PhysicsWorld::NarrowPhaseAndEvents() {
  const std::vector<Collider*>& cols = live_;
  // Narrow phase into the new pair set, then into key order.
  // Taken out while in use: a callback may step the world again.
  std::vector<Found> now = std::move(now_);
  now.clear();
  for (std::uint64_t cand : candidates_) {
    auto i = static_cast<std::uint32_t>(cand >> 32), j = static_cast<std::uint32_t>(cand & 0xFFFFFFFF);
    Collider* a = cols[i];
    Collider* b = cols[j];
    GameObject* ga = a->gameObject();
    GameObject* gb = b->gameObject();
    if (ga == gb) continue;
    int la = ga->layer, lb = gb->layer;
    if (la >= 0 && la < 32 && lb >= 0 && lb < 32 && ignoreLayers[la][lb]) continue;
    if (!shapes_[i].bounds.Intersects(shapes_[j].bounds) || !Physics::Overlap(shapes_[i], shapes_[j])) continue;
    Rigidbody* ra = a->attachedRigidbody();
    if (ra && ra == b->attachedRigidbody()) continue;
    now.push_back({Key{a->order(), b->order()}, {a, b}});
  }
  std::sort(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

  // Enter, stay and exit, in pair order; the pair set is updated first so callbacks that
  // disable colliders end the right pairs.
  struct Event {
    Call call;
    Ref<Collider> a, b;
  };
  // The event list and the next pair set reuse the last step's room; taken out
  // while in use, as a callback may step the world again.
  static std::vector<Event> spareEvents;
  static std::vector<Keyed> spareSet;
  std::vector<Event> events = std::move(spareEvents);
  events.clear();
  events.reserve(now.size() + pairs_.size());
  {
    // Merge the old and new sorted sets. A pair that stays or ends hands its links
    // on from the old set, which is dropped here; only entering pairs make new ones.
    std::vector<Keyed> next = std::move(spareSet);
    next.clear();
    next.reserve(now.size());
    auto it = pairs_.begin();
    std::size_t k = 0;
    while (it != pairs_.end() || k < now.size()) {
      if (k == now.size() || (it != pairs_.end() && it->first < now[k].first)) {
        events.push_back({Call::Exit, std::move(it->second.a), std::move(it->second.b)});
        ++it;
      } else if (it == pairs_.end() || now[k].first < it->first) {
        Pair p{now[k].second.first, now[k].second.second};
        events.push_back({Call::Enter, p.a, p.b});
        next.emplace_back(now[k].first, std::move(p));
        ++k;
      } else {
        events.push_back({Call::Stay, it->second.a, it->second.b});
        next.emplace_back(it->first, std::move(it->second));
        ++it;
        ++k;
      }
    }
    pairs_.swap(next);
    next.clear();
    spareSet = std::move(next);
  }
  now.clear();
  now_ = std::move(now);
  // A pair ended by a callback (a collider disabled meanwhile) gets no further enter or stay.
  std::uint64_t version = endedPairs_;
  auto stillPaired = [&](Collider* a, Collider* b) {
    return version == endedPairs_ || Paired(Key{a->order(), b->order()});
  };
  for (auto& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) continue;
    if (e.call != Call::Exit && !stillPaired(a, b)) continue;
    Deliver(e.call, a, b);
    a = e.a.get();
    b = e.b.get();
    if (!a || !b || (e.call != Call::Exit && !stillPaired(a, b))) continue;
    Deliver(e.call, b, a);
  }
  events.clear();
  spareEvents = std::move(events);
}

}  // namespace engine
