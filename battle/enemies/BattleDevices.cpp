/*
 * Turns the "cannon" and "ship" objects of a scene description into game objects with their
 * components wired up. Build picks the devices that are present and hands each to its own builder
 * function. Register adds the template builder that the ship's two effect templates refer to by
 * name, so it belongs before any use of those templates.
 */
#include "battle/enemies/BattleDevices.h"

#include <string>

#include "battle/enemies/BattleCanon.h"
#include "battle/enemies/Ship_EnemyBoom.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace BattleDevices {

namespace {

using Json = nlohmann::json;
using BattleSceneBuilder::IsPoint;
using BattleSceneBuilder::Member;

void BuildCannon(const Json& c) {
  auto* go = engine::GameObject::Create("BattleCanon");
  go->transform()->SetPosition(BattleSceneBuilder::ReadPoint(Member(c, "position")));
  auto* volume = go->AddComponent<engine::BoxCollider>();
  // As a trigger the volume reports units entering and leaving, which is how the BattleCanon on
  // the same object fills its enemy list.
  volume->isTrigger = true;
  volume->size = BattleSceneBuilder::ReadPoint(Member(c, "volume"), engine::Vector3(12, 4, 12));
  // The model the player taps to turn it.
  auto* model = engine::GameObject::Create("model", go->transform());
  // TapToTurn casts its ray against the cannon layer, so the model gets that layer and a small
  // collider of its own.
  model->layer = BattleSceneBuilder::kLayerCannon;
  model->AddComponent<engine::BoxCollider>()->size = engine::Vector3(2, 2, 2);
  auto* canon = go->AddComponent<BattleCanon>();
  canon->animator = model->AddComponent<engine::Animator>();
  auto* ui = engine::GameObject::Create<engine::RectTransform>("canonUi", go->transform());
  auto* ready = engine::GameObject::Create<engine::RectTransform>("ready", ui->transform());
  // The image needs a parent, because BattleCanon::Start looks there for the tween.
  canon->im_coolTime =
      engine::GameObject::Create<engine::RectTransform>("im_coolTime", ready->transform())->AddComponent<engine::Image>();
  canon->btn_fire =
      engine::GameObject::Create<engine::RectTransform>("btn_fire", ui->transform())->AddComponent<engine::Button>();
  canon->effect = engine::GameObject::Create("effect", go->transform(), false);
}

void BuildShip(const Json& s) {
  auto* go = engine::GameObject::Create("Ship_EnemyBoom");
  go->transform()->SetPosition(BattleSceneBuilder::ReadPoint(Member(s, "position")));
  auto* ship = go->AddComponent<Ship_EnemyBoom>();
  const Json& points = Member(s, "points");
  if (points.is_array()) {
    for (const Json& p : points) {
      if (!IsPoint(p)) {
        engine::Debug::LogWarning("scene description: a ship point is not a position");
        // A bad entry is skipped and the rest are kept, so the ship can end up with fewer points
        // than the array has.
        continue;
      }
      auto* point = engine::GameObject::Create("point", go->transform());
      point->transform()->localPosition = BattleSceneBuilder::ReadPoint(p);
      ship->points.push_back(point->transform());
    }
  }
  // Both marks share one builder and differ by name, which BuildMark gives to the new object.
  ship->ef_tipCach = engine::Templates::Make("ef_shipTip", kShipMarkBuilder);
  ship->ef_boomCach = engine::Templates::Make("ef_shipBoom", kShipMarkBuilder);
}

engine::GameObject* BuildMark(const engine::Template& tmpl, engine::Transform* parent) {
  return engine::GameObject::Create(tmpl.name, parent, false);
}

}  // namespace

void Register() {
  // The check lets Register be called repeatedly; later calls change nothing.
  if (!engine::Templates::Has(kShipMarkBuilder)) engine::Templates::Register(kShipMarkBuilder, BuildMark);
}

void Build(const Json& description) {
  const Json& cannon = Member(description, "cannon");
  // A device whose entry is not an object is left out without a warning.
  if (cannon.is_object()) BuildCannon(cannon);
  const Json& ship = Member(description, "ship");
  if (ship.is_object()) BuildShip(ship);
}

}  // namespace BattleDevices
