/*
 * Shows a small status panel over a battle while the listed canvases and cameras are off. CallMe
 * opens it, mutes the sound and switches them off; Update refreshes the readings; Back reverses it
 * all. canvasOFFList and cameraOFFList hold the indexes of what this screen itself switched off,
 * so Back leaves alone what was off before. canvasOFF and cameraOFF must therefore not be
 * reordered or shortened while the screen is open.
 */
#include "lobby/UI_PowerSaveMode.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "lobby/UI_IsOn.h"
#include "state/SaveManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

constexpr int kGold = 1;
constexpr int kAutoBattleCard = 5;
constexpr int kBeer = 50;
const engine::Color kVictoryColour = engine::Color32(140, 215, 130, 255);
const engine::Color kFailureColour = engine::Color32(250, 132, 145, 255);

// An item without an entry counts as 0, and so does everything while there is no SaveManager.
int Held(int item) {
  const SaveManager* s = SaveManager::me;
  const int* n = s ? s->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}

}  // namespace

void UI_PowerSaveMode::Start() {
  // Only the battle field has a battle to watch.
  if (IdleModeManager::me) return;
  if (pannel_powerSaveMode) pannel_powerSaveMode->SetActive(false);
  gameObject()->SetActive(false);
}

void UI_PowerSaveMode::CallMe() {
  if (pannel_powerSaveMode) {
    pannel_powerSaveMode->SetActive(true);
    if (auto* flip = pannel_powerSaveMode->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  }
  b_iAmOpen = true;
  if (SaveManager::me) SaveManager::me->b_isPowerSaveMode = true;
  // Fills the panel now, as Update brings its first refresh only after the interval has passed.
  SetShow();
  MuteForNow();
  SwitchOff();
}

// The sound switch shows muted while the screen is open; the stored switch keeps
// the player's own choice, so a stop meanwhile does not leave the game muted.
void UI_PowerSaveMode::MuteForNow() {
  // A switch that is already on means the player muted the game: b_saveAudioON stays false and
  // Back will not unmute it.
  if (!audioIsOn || !audioIsOn->toggle || audioIsOn->toggle->isOn()) return;
  b_saveAudioON = true;
  audioIsOn->SetForNow(true);
}

void UI_PowerSaveMode::SwitchOff() {
  for (std::size_t i = 0; i < canvasOFF.size(); ++i) {
    engine::Canvas* c = canvasOFF[i].get();
    // Skipping what is off also keeps a second CallMe from listing an index twice.
    if (!c || !c->enabled()) continue;
    c->SetEnabled(false);
    canvasOFFList.push_back(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < cameraOFF.size(); ++i) {
    engine::Camera* c = cameraOFF[i].get();
    if (!c || !c->enabled()) continue;
    c->SetEnabled(false);
    cameraOFFList.push_back(static_cast<int>(i));
  }
}

void UI_PowerSaveMode::Update() {
  if (!b_iAmOpen) return;
  // This is scaled time, so the readings stand still while the time scale is 0.
  _timer += engine::Time::deltaTime();
  if (_timer <= kRefreshSeconds) return;
  _timer = 0;
  SetShow();
}

void UI_PowerSaveMode::Back() {
  if (b_saveAudioON && audioIsOn) audioIsOn->SetForNow(false);
  // Cleared so that another Back cannot unmute a game the player has muted since.
  b_saveAudioON = false;
  // A canvas or camera destroyed meanwhile reads as null and is skipped.
  for (int i : canvasOFFList)
    if (engine::Canvas* c = canvasOFF[static_cast<std::size_t>(i)].get()) c->SetEnabled(true);
  for (int i : cameraOFFList)
    if (engine::Camera* c = cameraOFF[static_cast<std::size_t>(i)].get()) c->SetEnabled(true);
  canvasOFFList.clear();
  cameraOFFList.clear();
  b_iAmOpen = false;
  if (SaveManager::me) SaveManager::me->b_isPowerSaveMode = false;
  if (pannel_powerSaveMode) pannel_powerSaveMode->SetActive(false);
}

void UI_PowerSaveMode::SetShow() {
  if (tx_nowTime && SaveManager::me) tx_nowTime->SetText(SaveManager::me->GetLocalNowTime_HourMinutes());
  if (tx_havePiJiu) tx_havePiJiu->SetText(std::to_string(Held(kBeer)));
  if (tx_haveGold) tx_haveGold->SetText(std::to_string(Held(kGold)));
  float battery = engine::SystemInfo::device().batteryLevel;
  // A level of -1 means the device reports none; it is shown as full. Otherwise 0.5 gives "50%"
  // and a slider at 0.5.
  if (battery == -1.0f) battery = 1.0f;
  if (tx_remainPower) tx_remainPower->SetText(std::to_string(static_cast<int>(battery * 100)) + "%");
  if (slider_power) slider_power->SetValue(battery);
  ShowBattleStatus();
}

void UI_PowerSaveMode::ShowBattleStatus() {
  // Each refresh starts from the running state, so an earlier result does not linger once the next
  // battle is on.
  if (obj_doingAction) obj_doingAction->SetActive(true);
  if (tx_battleStatus) tx_battleStatus->SetText("");
  // With auto battle on and a card in hand the result is passed over and the panel keeps showing
  // the running state.
  if (SaveManager::b_AutoBattle && Held(kAutoBattleCard) >= 1) return;
  const bool won = GameManager::_victoryID == 1;
  // 1 is a win and 2 a defeat; with any other value the battle still counts as running.
  if (!won && GameManager::_victoryID != 2) return;
  if (obj_doingAction) obj_doingAction->SetActive(false);
  if (!tx_battleStatus) return;
  tx_battleStatus->SetText(LG::St(won ? "L_fangschengg" : "L_jinji_shibai"));
  tx_battleStatus->color = won ? kVictoryColour : kFailureColour;
}
