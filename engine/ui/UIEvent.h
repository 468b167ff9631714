#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

// A widget event with listeners that can be added, removed one by one (by the id
// AddListener returned) or all at once, and invoked. Listeners set up with the scene
// (AddPersistentListener) survive RemoveAllListeners, as scene wiring does.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void SetOwner(const Object* owner) { owner_ = owner; }

  int AddListener(Listener fn) { return Add(std::move(fn), false); }
  int AddPersistentListener(Listener fn) { return Add(std::move(fn), true); }
  // True when a listener with that id was removed.
  bool RemoveListener(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void RemoveAllListeners() {
    std::erase_if(entries_, [](const Entry& e) { return !e.persistent; });
  }
  int listenerCount() const { return static_cast<int>(entries_.size()); }

  // Each listener runs once, in the order added; one that throws is logged and the rest still run.
  // Listeners added or removed during the call take effect from the next call.
  void Invoke(Args... args) const {
    auto snapshot = entries_;
    for (const Entry& e : snapshot)
      detail::Guarded(owner_, "event listener", [&] { (*e.fn)(args...); });
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> fn;
    bool persistent;
  };
  int Add(Listener fn, bool persistent) {
    if (!fn) return 0;
    entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(fn)), persistent});
    return lastId_;
  }

  std::vector<Entry> entries_;
  int lastId_ = 0;
  const Object* owner_ = nullptr;
};

}  // namespace engine
