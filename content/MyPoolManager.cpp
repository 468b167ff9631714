/*
 * Hands out scene objects by template and takes them back for reuse. InstantiatePool marks each
 * object with its template's tag, and GoRetrunPool uses that mark to find the queue the object
 * goes back to. A delayed return is held in rego and the timer fields until Update carries it out.
 */
#include "content/MyPoolManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game::Common {

namespace {
std::map<const void*, int>& Ids() {
  static std::map<const void*, int> ids;
  return ids;
}
const bool kRegistered = engine::ProcessState::Register([] { Ids().clear(); });
}  // namespace

int MyPoolManager::InstanceId(const engine::Asset<engine::Template>& prefab) {
  // Ids count up from 1: the first template gets 1, the second 2. For a known template emplace
  // changes nothing and the old id is returned.
  auto [it, added] = Ids().emplace(prefab.identity(), static_cast<int>(Ids().size()) + 1);
  return it->second;
}

void MyPoolManager::CreatPool() {
  // Calling this again drops the queues and marks held so far.
  dicQueue.emplace();
  dic_ObjCallTag.emplace();
}

engine::GameObject* MyPoolManager::InstantiatePool(const engine::Asset<engine::Template>& prefab, float x, float y,
                                                   float z) {
  if (!dicQueue || !dic_ObjCallTag) throw engine::NullReferenceException();
  const int tag = InstanceId(prefab);
  auto queue = dicQueue->find(tag);
  if (queue != dicQueue->end() && queue->second.empty() && rego) {
    // Nothing returned since the last hand-out: take that one back.
    rego->SetActive(false);
    MarkRemove(rego.get());
    queue->second.push_back(rego);
  }
  rego = GetFromPool(tag);
  if (!rego) {
    rego = engine::Templates::Instantiate(prefab, engine::Vector3(x, y, z), engine::Quaternion::identity());
    if (!rego) return nullptr;
    rego->SetActive(true);
    // The empty queue made here is what lets the next request for this template reach the
    // take-back step above.
    if (!dicQueue->count(tag)) (*dicQueue)[tag];
  }
  rego->transform()->localPosition = engine::Vector3(x, y, z);
  MarkAdd(rego.get(), tag);
  return rego.get();
}

engine::GameObject* MyPoolManager::GetFromPool(int tag) {
  auto it = dicQueue->find(tag);
  if (it == dicQueue->end() || it->second.empty()) return nullptr;
  engine::Ref<engine::GameObject> obj = it->second.front();
  it->second.pop_front();
  // An entry whose object is gone is dropped and reported as null, so InstantiatePool makes a new
  // object.
  if (!obj) return nullptr;
  obj->SetActive(true);
  return obj.get();
}

void MyPoolManager::ReturnPool(engine::GameObject* obj, float delay) {
  rego = obj;
  destroyTime = delay;
  // A new delayed return replaces the pending one and restarts the timer. A negative delay is
  // stored but returns nothing.
  if (delay > 0) {
    waiTime = true;
    timer = 0;
  } else if (delay == 0) {
    GoRetrunPool(obj);
  }
}

void MyPoolManager::Update() {
  if (!waiTime) return;
  timer += engine::Time::fixedDeltaTime();
  if (destroyTime <= timer) {
    GoRetrunPool(rego.get());
    timer = 0;
    waiTime = false;
  }
}

void MyPoolManager::GoRetrunPool(engine::GameObject* obj) {
  if (!obj || !dic_ObjCallTag) return;
  auto mark = dic_ObjCallTag->find(obj);
  // An object this pool did not hand out has no tag to be queued under.
  if (mark == dic_ObjCallTag->end()) {
    engine::Debug::LogError(obj->name() + " 没有被标记");
    return;
  }
  const int tag = mark->second;
  obj->SetActive(false);
  // Removing the mark means a second return of the same object is only logged, so it cannot be
  // queued twice.
  MarkRemove(obj);
  (*dicQueue)[tag].push_back(engine::Ref<engine::GameObject>(obj));
}

void MyPoolManager::MarkAdd(engine::GameObject* obj, int tag) { (*dic_ObjCallTag)[obj] = tag; }

void MyPoolManager::MarkRemove(engine::GameObject* obj) {
  if (!dic_ObjCallTag || !dic_ObjCallTag->erase(obj)) engine::Debug::LogError((obj ? obj->name() : "null") + " 没有被标记");
}

}  // namespace Game::Common
