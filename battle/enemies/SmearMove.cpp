/*
 * Steers an object through its waypoints one fixed step at a time; after the last it stops, waits
 * _deadLife seconds and destroys itself.
 */
#include "battle/enemies/SmearMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SmearMove::FixedUpdate() {
  const float step = engine::Time::fixedDeltaTime();
  if (_index > static_cast<int>(waypoints.size()) - 1) {
    _time += step;
    if (_time >= _deadLife) {
      _time = 0;
      engine::Object::Destroy(gameObject());
    }
    return;
  }
  nowTarget = waypoints[static_cast<std::size_t>(_index)];
  engine::Transform* t = nowTarget.get();
  if (!t || !t->gameObject()->activeInHierarchy()) {
    if (b_iAmSkill) {
      engine::Object::Destroy(gameObject());
      return;
    }
    // Outside skill mode a switched-off point is still approached, while a destroyed one holds the
    // mover in place.
    if (!t) return;
  }
  const engine::Vector3 here = transform()->position();
  const engine::Vector3 to = t->position() - here;
  const float len = to.magnitude();
  if (len > 0) transform()->SetPosition(here + to * (step * _speed / len));
  // The limit is a squared distance: 0.25 means arrival within 0.5 units.
  if ((t->position() - transform()->position()).sqrMagnitude() < _disMin) {
    ++_index;
    if (_index > static_cast<int>(waypoints.size()) - 1) _speed = 0;
  }
}
