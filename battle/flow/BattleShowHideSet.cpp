/*
 * When the component starts, it picks object lists by the play mode held in SaveManager, and in
 * Normal mode by level id, then shows, hides or shrinks what they hold; without a SaveManager, or
 * in another mode, the scene stays as it is.
 */
#include "battle/flow/BattleShowHideSet.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "state/SaveManager.h"

namespace {
void SetAll(const BattleShowHideSet::Objects& objects, bool active) {
  for (const auto& o : objects)
    if (o) o->SetActive(active);
}
// Scales objects to zero but leaves them active, unlike SetAll with false; empty references are
// skipped.
void Shrink(const BattleShowHideSet::Objects& objects) {
  for (const auto& o : objects)
    if (o) o->transform()->localScale = engine::Vector3::zero();
}
}  // namespace

void BattleShowHideSet::Start() {
  const SaveManager* s = SaveManager::me;
  if (!s) return;
  switch (s->levelMode) {
    case LevelMode::XunHuan:
      SetAll(shows_qumo, true);
      Shrink(hides_qumo);
      return;
    case LevelMode::ChongTu:
      SetAll(shows_chongtu, true);
      SetAll(hides_chongtu, false);
      Shrink(scaleZero_chongtu);
      return;
    case LevelMode::Normal: {
      const std::pair<const char*, std::pair<const Objects*, const Objects*>> levels[] = {
          {"1|0", {&shows_1_1, &hides_1_1}}, {"1|1", {&shows_1_2, &hides_1_2}}, {"1|2", {&shows_1_3, &hides_1_3}},
          {"1|3", {&shows_1_4, &hides_1_4}}, {"1|4", {&shows_1_5, &hides_1_5}}};
      for (const auto& [id, lists] : levels)
        if (s->_getLevelID == id) {
          // Showing comes first, so an object in both lists ends up hidden.
          SetAll(*lists.first, true);
          SetAll(*lists.second, false);
        }
      return;
    }
    default:
      return;
  }
}
