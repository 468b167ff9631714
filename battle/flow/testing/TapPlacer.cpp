/*
 * Turns a text of hero lines and cell names into taps on the engine's input, then watches the
 * battle state for their effect. Parse fills the order list, AddMissingHeroes can add those heroes
 * to the save, and Step works on one order at a time. Phase 0 waits for the battle and taps the
 * cell, phase 1 waits for the picker and taps the hero's head, and phase 2 waits for the hero to
 * stand on the cell. A placed or refused order adds one message and passes on to the next with
 * phase and wait count back at zero.
 */
#include "battle/flow/testing/TapPlacer.h"

#include <algorithm>

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "data/ListText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace battle_testing {

namespace {
// Frames a tap may take to show its effect.
constexpr int kTapFrames = 4;
}  // namespace

engine::Vector2 CellScreenPoint(const MapCube* cell) {
  const GameManager* gm = GameManager::gameManager;
  if (!cell || !gm || !gm->mainCamera) return {};
  const engine::Vector3 p = gm->mainCamera->WorldToScreenPoint(cell->transform()->position());
  return {p.x, p.y};
}

engine::Vector2 UiScreenPoint(const engine::GameObject* go) {
  auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
  if (!rect) return {};
  engine::Vector3 c[4];
  rect->GetWorldCorners(c);
  // Corners 0 and 2 are taken as diagonal opposites, so their mean is the centre: (10, 20) and
  // (30, 60) give (20, 40).
  const engine::Vector3 centre = (c[0] + c[2]) * 0.5f;
  const engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>();
  return engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->rootCanvas()->eventCamera() : nullptr,
                                                          centre);
}

MapCube* FindCell(const std::string& name) {
  if (!MapCubeParent::me) return nullptr;
  engine::Transform* t = UIManager::GetChild(MapCubeParent::me->transform(), name);
  return t ? t->gameObject()->GetComponent<MapCube>() : nullptr;
}

bool TapPlacer::Parse(const std::string& text, std::string& error) {
  orders_.clear();
  for (const std::string& part : ListText::Split(text, ',')) {
    const auto colon = part.find(':');
    const auto line = colon == std::string::npos ? std::nullopt : ListText::ParseInt(part.substr(0, colon));
    if (!line || *line < 0 || colon + 1 >= part.size()) {
      error = "--place takes LINE:CELL entries such as 16:P=1, not \"" + part + "\"";
      return false;
    }
    orders_.emplace_back(*line, part.substr(colon + 1));
  }
  return !orders_.empty();
}

void TapPlacer::AddMissingHeroes() const {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  for (const auto& [line, cell] : orders_) {
    // The owned list and the level table are filled independently, and TryAdd leaves an existing
    // entry alone, so a hero already at level 7 stays at 7.
    if (std::find(s->haveChList.begin(), s->haveChList.end(), line) == s->haveChList.end()) s->haveChList.push_back(line);
    s->dic_ChKey_Level.TryAdd(line, 1);
  }
}

std::vector<std::string> TapPlacer::Step() {
  std::vector<std::string> out;
  if (done()) return out;
  GameManager* gm = GameManager::gameManager;
  // Plain names: clang 14 lets no lambda capture a structured binding.
  const int line = orders_[next_].first;
  const std::string& cellName = orders_[next_].second;
  auto refuse = [&](const std::string& why) {
    out.push_back("could not place " + std::to_string(line) + " on " + cellName + ": " + why);
    ++next_;
    phase_ = wait_ = 0;
  };
  if (!gm) return out;
  auto it = GameManager::dic_creatHead.find(line);
  TankStatus* head = it == GameManager::dic_creatHead.end() ? nullptr : it->second;
  if (phase_ == 0) {
    // Wait until the head's hero is parked and the battle takes input.
    // The head routine ends with the "+" check, which lets a tap open the picker.
    if (!head || !head->saveMapcube || !head->tankAI || !head->tankAI->b_iAmHideTank || !GameManager::b_init ||
        !gm->b_roleHeadCanInBattle)
      return out;
    // Input that is still queued goes first, so this tap does not mix with an earlier one.
    if (engine::InputFeed::pending()) return out;
    MapCube* cell = FindCell(cellName);
    // The comma runs refuse first, which adds its message to out, and then returns out.
    if (!cell) return refuse("no such cell"), out;
    engine::InputFeed::Tap(CellScreenPoint(cell));
    phase_ = 1;
    wait_ = 0;
    return out;
  }
  if (phase_ == 1) {
    if (!gm->b_headBoxActive) {
      // The first four calls with the picker closed only count; the fifth makes wait_ 5, which is
      // over kTapFrames, and the order is refused.
      if (++wait_ > kTapFrames) refuse("the hero picker did not open for that cell");
      return out;
    }
    // A head scaled down to zero counts as not listed, even though its object still exists.
    if (!head->btnObj_upMeToTeam || head->transform()->localScale.x <= 0)
      return refuse("the picker does not list that hero for that cell"), out;
    engine::InputFeed::Tap(UiScreenPoint(head->btnObj_upMeToTeam.get()));
    phase_ = 2;
    wait_ = 0;
    return out;
  }
  const TankAI* hero = head ? head->tankAI.get() : nullptr;
  // The hero must be out of hiding and on the cell of exactly this name; standing on another cell
  // counts as waiting and ends in a refusal.
  if (hero && !hero->b_iAmHideTank && hero->myMapCube && hero->myMapCube->gameObject()->name() == cellName) {
    out.push_back("placed " + std::to_string(line) + " on " + cellName);
    ++next_;
    phase_ = wait_ = 0;
  } else if (++wait_ > kTapFrames) {
    refuse("the tap on its head placed nothing");
  }
  return out;
}

}  // namespace battle_testing
