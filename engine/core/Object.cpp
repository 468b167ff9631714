/*
 * Numbers objects, ties a life token to each and routes destruction to the engine, at once, queued
 * or delayed.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++), token_(std::make_shared<LifeToken>()) {}

Object::~Object() { token_->alive = false; }

void Object::Destroy(Object* obj, float delay) {
  if (!obj || !obj->alive()) return;
  if (delay <= 0) {
    Engine::Get().QueueDestroy(obj);
    return;
  }
  // The object may be gone when the delay ends; the shared token outlives it and tells.
  auto token = obj->lifeToken();
  Engine::Get().scheduler().Invoke(nullptr, "Destroy", [obj, token] {
    if (token->alive) Engine::Get().QueueDestroy(obj);
  }, delay, -1);
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj || !obj->alive()) return;
  Engine::Get().DestroyNow(obj);
}

}  // namespace engine
