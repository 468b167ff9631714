/*
 * Runs the scripted moments of the first battles, chosen by level id. Start reads the id and
 * begins what does not depend on the dialogue; Update then fires each step when the dialogue's
 * wave reaches its number, and coroutines carry the steps that wait. Update idles until
 * b_creatBattleUI_over is set from outside. Because it sees the same wave on many frames, the setp
 * flags are raised before a step starts so that it runs once. Cells come from the npc lists, which
 * may be short or hold unset entries.
 */
#include "lobby/NewGameManager.h"

#include <string>

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/heroes/TankStatus.h"
#include "content/BundleManager.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "heroes/UI_TankAttShow.h"
#include "lobby/TipAddNewRole.h"
#include "lobby/UI_Dialogue.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kCardBundle = "battle_once";
constexpr const char* kCardTemplate = "MP_Tip_AddTeam";
constexpr float kCardBundleRelease = 0.5f;
}  // namespace

// No step waits for -1, so without a dialogue the wave-driven steps stay pending.
int NewGameManager::DialogueWave() { return UI_Dialogue::me ? UI_Dialogue::me->dialogueWave() : -1; }

void NewGameManager::Start() {
  levelID = SaveManager::me ? SaveManager::me->_getLevelID : std::string();
  static const char* kFirst[] = {"1|0", "1|1", "1|2", "1|3", "1|4", "1|5", "1|6", "1|7", "1|9"};
  // Ids must match exactly. A newly scripted level has to be added to this list as well as to
  // Update, or Update destroys the component before its steps run.
  for (const char* id : kFirst) inFirstBattles_ = inFirstBattles_ || levelID == id;
  if (levelID == "1|0" && targetMapcube) StartCoroutine(RevealIE());
  if (levelID == "1|2") HideTableCellsButOne();
}

void NewGameManager::HideTableCellsButOne() {
  if (!MapCubeParent::me || !MapCubeParent::me->tableMapCubeParent) return;
  // With no cell to keep, every cell that has a MapCube is hidden. Hiding is done by zero scale,
  // so the objects stay active.
  MapCube* keep = npc_tableMaps.empty() ? nullptr : npc_tableMaps[0].get();
  for (engine::Transform* cell : MapCubeParent::me->tableMapCubeParent->children()) {
    auto* cube = cell->gameObject()->GetComponent<MapCube>();
    if (cube && cube != keep) cell->localScale = engine::Vector3(0, 0, 0);
  }
}

engine::Routine NewGameManager::RevealIE() {
  while (!GameManager::gameManager) co_await engine::NextFrame();
  // This pointer is used only before the next wait. After it the static is read afresh, since the
  // battle may have gone in the meantime.
  GameManager* gm = GameManager::gameManager;
  engine::CanvasGroup* group = nullptr;
  if (engine::Transform* ui = gm->transform()->parent()) {
    battleUI = ui->gameObject();
    group = ui->gameObject()->GetComponent<engine::CanvasGroup>();
    // The group is what lets the whole battle UI be hidden through one alpha, so it is added if
    // the parent has none.
    if (!group) group = ui->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
  }
  // The raw pointer must not be trusted across the nine-second wait; the Ref is tested before the
  // alpha is restored.
  engine::Ref<engine::CanvasGroup> screen(group);
  co_await engine::WaitForSeconds(kRevealDelay);
  // Without hero 16 among the battle heads nothing can be placed: say so once and reveal.
  while (GameManager::gameManager && targetMapcube) {
    if (!GetChHead(kFirstHero) && !GameManager::dic_creatHead.count(kFirstHero)) {
      engine::Debug::Log("first battle: no battle head of hero 16 to place; revealing the screen");
      break;
    }
    // Placement is tried again each frame until it succeeds. The loop also ends if the manager or
    // the target cell disappears.
    if (GameManager::gameManager->CreatBackTank(kFirstHero, targetMapcube.get())) break;
    co_await engine::NextFrame();
  }
  ShowNewGameAudio(0);
  // Reached however the loop ended, because the screen would otherwise stay invisible at alpha 0.
  if (screen) screen->alpha = 1;
  if (GameManager* g = GameManager::gameManager; g && g->upgradeTankPanel)
    if (auto* att = g->upgradeTankPanel->GetComponentInChildren<UI_TankAttShow>(true); att && att->btnChetui)
      att->btnChetui->SetActive(false);
}

void NewGameManager::Update() {
  if (!b_creatBattleUI_over) return;
  // Levels outside the list need nothing more from this component, so it removes itself on the
  // first Update after the battle UI is ready.
  if (!inFirstBattles_) {
    engine::Object::Destroy(this);
    return;
  }
  const int wave = DialogueWave();
  if (levelID == "1|3") {
    if (wave == 1 && !setp0_over) {
      setp0_over = true;
      StartCoroutine(TableHeroes13IE());
    }
  } else if (levelID == "1|4") {
    if (wave == 1 && !setp0_over) {
      setp0_over = true;
      if (UIManager::uiManager) UIManager::uiManager->CallInfoImageTip("UI/InfoImage1-4", kInfoTipID, "");
    }
    if (wave == 2 && !setp1_over) {
      setp1_over = true;
      StartCoroutine(TableHeroes14IE());
    }
  } else if (levelID == "1|5") {
    if (wave == 0 && !setp0_over) {
      setp0_over = true;
      // A null target is allowed: ShowGuideHandAction then falls back to a table cell.
      ShowGuideHandAction(kGroundHintHero, npc_groundMaps.empty() || !npc_groundMaps[0] ? nullptr
                                                                                      : npc_groundMaps[0]->transform());
    }
  } else if (levelID == "1|6" || levelID == "1|7") {
    // These levels do not look at the wave; the hint comes two seconds after the first Update that
    // gets this far.
    if (!lateHintStarted_) {
      lateHintStarted_ = true;
      engine::Ref<engine::Transform> to(npc_groundMaps.empty() || !npc_groundMaps[0] ? nullptr
                                                                                     : npc_groundMaps[0]->transform());
      StartCoroutine(ShowGuideHandActionIE(kGroundHintHero, kLateHintDelay, to));
    }
  } else if (levelID == "1|9") {
    if (!setp0_over) {
      setp0_over = true;
      if (UIManager::uiManager) UIManager::uiManager->CallInfoImageTip("UI/InfoImage_FY", kInfoTipID, "");
    }
  }
}

// Started at wave 1: hero 0 is put on the first table cell at once, the drag hint for hero 16
// towards the second cell waits for wave 2, and the card for hero 0 waits for wave 3. The waits
// test for equality, so the counter must be seen at exactly 2 and then 3.
engine::Routine NewGameManager::TableHeroes13IE() {
  if (GameManager* gm = GameManager::gameManager; gm && !npc_tableMaps.empty() && npc_tableMaps[0])
    gm->CreatOneTank(kCardHero, npc_tableMaps[0].get(), 1, 1, 0);
  while (DialogueWave() != 2) co_await engine::NextFrame();
  if (TankStatus* head = GetChHead(kFirstHero)) {
    head->transform()->localScale = engine::Vector3(1, 1, 1);
    ShowGuideHandAction(kFirstHero, npc_tableMaps.size() > 1 && npc_tableMaps[1] ? npc_tableMaps[1]->transform() : nullptr);
  }
  while (DialogueWave() != 3) co_await engine::NextFrame();
  NewRoleAddTeam(kCardHero);
}

engine::Routine NewGameManager::TableHeroes14IE() {
  // At most three cells are filled: five listed cells give three heroes, two give two. An unset
  // cell places nothing but still takes its half-second gap.
  const std::size_t n = npc_tableMaps.size() < 3 ? npc_tableMaps.size() : 3;
  for (std::size_t i = 0; i < n; ++i) {
    if (GameManager* gm = GameManager::gameManager; gm && npc_tableMaps[i])
      gm->CreatOneTank(kTableHero14, npc_tableMaps[i].get(), 1, 1, 0);
    co_await engine::WaitForSeconds(kTableHeroGap);
  }
}

// The target is a Ref because it may be destroyed during the delay.
engine::Routine NewGameManager::ShowGuideHandActionIE(int heroRow, float delay, engine::Ref<engine::Transform> target) {
  co_await engine::WaitForSeconds(delay);
  ShowGuideHandAction(heroRow, target.get());
}

TankStatus* NewGameManager::GetChHead(int tankLine) {
  GameManager* gm = GameManager::gameManager;
  if (!gm || !gm->headBoxGrid) return nullptr;
  // Only direct children of the grid are searched, and the first match wins.
  for (engine::Transform* child : gm->headBoxGrid->children())
    if (auto* head = child->gameObject()->GetComponent<TankStatus>(); head && head->_tankLine == tankLine) return head;
  return nullptr;
}

void NewGameManager::ShowGuideHandAction(int heroRow, engine::Transform* target) {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  engine::Transform* head = nullptr;
  // The head grid is asked first and dic_creatHead second, where an entry may exist but be unset.
  if (TankStatus* h = GetChHead(heroRow)) head = h->transform();
  else if (auto it = GameManager::dic_creatHead.find(heroRow); it != GameManager::dic_creatHead.end() && it->second)
    head = it->second->transform();
  // Fallback order for the target: the one given, the first npc table cell, then the first child
  // of the table parent.
  if (!target && !npc_tableMaps.empty() && npc_tableMaps[0]) target = npc_tableMaps[0]->transform();
  if (!target && MapCubeParent::me && MapCubeParent::me->tableMapCubeParent &&
      MapCubeParent::me->tableMapCubeParent->childCount() > 0)
    target = MapCubeParent::me->tableMapCubeParent->GetChild(0);
  if (!head || !target) {
    engine::Debug::Log("guide hand: no head of hero " + std::to_string(heroRow) + " or no target");
    return;
  }
  engine::Vector3 end = target->position();
  // The cell lies in the world while the hand is given screen points, so the end is converted; the
  // head's position is passed on as it is.
  if (gm->mainCamera) end = gm->mainCamera->WorldToScreenPoint(end);
  gm->ShowGuideHandAction(head->position(), end);
}

void NewGameManager::NewRoleAddTeam(int tankLine) {
  // The dialogue is shrunk out of view for the card; TipAddNewRole::Close sets its scale back to
  // 1.
  if (UI_Dialogue::me) UI_Dialogue::me->transform()->localScale = engine::Vector3(0, 0, 0);
  engine::Asset<engine::Template> tmpl;
  if (BundleManager::me)
    tmpl = BundleManager::me->LoadPrefabAB(kCardBundle, engine::text::Lower(kCardTemplate), kCardBundleRelease);
  engine::Transform* parent = UIManager::uiManager && UIManager::uiManager->falseCanvas
                                  ? UIManager::uiManager->falseCanvas->transform()
                                  : nullptr;
  engine::GameObject* card = tmpl ? engine::Templates::Instantiate(tmpl, parent) : nullptr;
  auto* tip = card ? card->GetComponent<TipAddNewRole>() : nullptr;
  if (!tip) {
    engine::Debug::Log("first battle: no new-hero card template");
    return;
  }
  tip->ShowMe(tankLine);
}

void NewGameManager::ShowNewGameAudio(int childIndex) {
  engine::Transform* audio = UIManager::GetChild(transform(), "AudioOther");
  if (!audio || childIndex < 0 || childIndex >= static_cast<int>(audio->childCount())) return;
  if (auto* source = audio->GetChild(childIndex)->gameObject()->GetComponent<engine::AudioSource>()) {
    // Stopping first makes a clip that is already playing start over from its beginning.
    source->Stop();
    source->Play();
  }
}

void NewGameManager::BtnCancelPause() { SaveManager::gamePause = false; }
