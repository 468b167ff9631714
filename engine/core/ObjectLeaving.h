#pragma once

namespace engine {

class GameObject;

// Systems that hold an object from one frame to the next (the pointer that drags
// it) are told when it leaves: deactivated, or destroyed. The call comes after
// the object reads inactive or destroy-queued, before its components' OnDisable,
// once for each object of the tree that leaves.
namespace detail {
using LeaveListener = void (*)(GameObject*);
void AddLeaveListener(LeaveListener listener);
void NotifyLeaving(GameObject* go);
}  // namespace detail

}  // namespace engine
