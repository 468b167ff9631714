#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Engine.h"

namespace engine {

// The components of one module (animators, particle systems, sounds) whose
// OnEnable ran and whose OnDisable has not, in creation order: the module's
// per-frame pass visits these instead of every instance (most sit on inactive
// pooled or hidden objects). Members join in OnEnable and leave in OnDisable
// and on destruction; a pass still checks each one it reaches, so an entry
// disabled or destroyed by an earlier one's callback is skipped.
template <class T>
class EnabledList {
 public:
  void Add(T* c) { list_.Add(c, c->serial()); }
  void Remove(T* c) { list_.Remove(c->serial()); }

  // Components created during the pass wait for the next one.
  template <class F>
  void Pass(F&& visit) {
    list_.Pass(Engine::Get().nextSerial(), [&visit](Component* c) {
      visit(static_cast<T*>(c));
      return true;
    });
    list_.Compact();
  }

 private:
  ComponentList list_;
};

}  // namespace engine
