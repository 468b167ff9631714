#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

// Base of everything the engine creates and destroys (objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const = 0;
  std::uint64_t GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  bool alive() const { return token_->alive; }

  // Destroy at the end of the frame (or after delay seconds of scaled time).
  static void Destroy(Object* obj, float delay = 0.0f);
  static void DestroyImmediate(Object* obj);

 protected:
  void MarkDead() { token_->alive = false; }

 private:
  std::uint64_t instanceId_;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
