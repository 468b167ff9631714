#pragma once

namespace engine {
class GameObject;
class Transform;
}

// The lobby's account panel under `canvas`, closed: the login controller's
// bind form, the link panel with its Google, Facebook and e-mail marks,
// sign-out and repair.
engine::GameObject* BuildAccountPanel(engine::Transform* canvas);
