/*
 * Builds and drives the card that presents a new hero. ShowMe pauses the game, fills the card and
 * arms its close button after a delay; Close hides it, lifts the pause and brings the dialogue
 * back to full size. g_showing holds raw pointers to the cards on show, so both Close and
 * OnDestroy take the card out of it.
 */
#include "lobby/TipAddNewRole.h"

#include "engine/assets/Template.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "lobby/UI_Dialogue.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
std::vector<TipAddNewRole*> g_showing;
const bool kShowingReset = engine::ProcessState::Register([] { g_showing.clear(); });
// Registration happens during static initialisation, and the built object takes the template's
// name.
const bool kRegistered = engine::Templates::Register(
    TipAddNewRole::kBuilder, [](const engine::Template& t, engine::Transform* parent) {
      engine::GameObject* go = TipAddNewRole::Build(parent);
      go->SetName(t.name);
      return go;
    });
}  // namespace

engine::GameObject* TipAddNewRole::Build(engine::Transform* parent) {
  (void)kRegistered;
  (void)kShowingReset;
  auto* go = engine::GameObject::Create("TipAddNewRole", parent);
  auto* tip = go->AddComponent<TipAddNewRole>();
  engine::Transform* t = go->transform();
  tip->tx_name = engine::GameObject::Create("tx_name", t)->AddComponent<engine::Text>();
  tip->tx_des = engine::GameObject::Create("tx_des", t)->AddComponent<engine::Text>();
  tip->obj_role0 = engine::GameObject::Create("obj_role0", t);
  tip->obj_role26 = engine::GameObject::Create("obj_role26", t);
  auto* close = engine::GameObject::Create("btn_close", t);
  close->AddComponent<engine::Image>();
  tip->btn_close = close->AddComponent<engine::Button>();
  return go;
}

std::vector<TipAddNewRole*> TipAddNewRole::Showing() { return g_showing; }

void TipAddNewRole::OnDestroy() { std::erase(g_showing, this); }

void TipAddNewRole::ShowMe(int tankLine) {
  SaveManager::gamePause = true;
  // The flag keeps a card that is shown again from being listed twice.
  if (!showing_) g_showing.push_back(this);
  showing_ = true;
  std::string name;
  // tankLine indexes the hero table; a row outside it leaves the name blank and the card still
  // opens.
  if (SaveManager::me && SaveManager::me->dataTankM && tankLine >= 0 && tankLine < SaveManager::me->dataTankM->Count())
    name = LG::St((*SaveManager::me->dataTankM)[tankLine].name);
  if (tx_name) tx_name->SetText(name);
  if (tx_des) tx_des->SetText("");
  if (obj_role0) obj_role0->SetActive(tankLine == 0);
  // Any row but 0 shows obj_role26, so 16 does as well as 26.
  if (obj_role26) obj_role26->SetActive(tankLine != 0);
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  transform()->localScale = engine::Vector3(1, 1, 1);
  if (!btn_close) return;
  // Without this, a listener from an earlier showing would let the card be closed before the delay
  // is over.
  btn_close->onClick.RemoveAllListeners();
  engine::Ref<TipAddNewRole> self(this);
  // The card may be destroyed before the delay ends or before the press, so each step tests self
  // again.
  Invoke("ArmClose", [self] {
    if (self && self->btn_close)
      self->btn_close->onClick.AddListener([self] {
        if (self) self->Close();
      });
  }, kCloseDelay);
}

void TipAddNewRole::Close() {
  showing_ = false;
  std::erase(g_showing, this);
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
  SaveManager::gamePause = false;
  if (UI_Dialogue::me) UI_Dialogue::me->transform()->localScale = engine::Vector3(1, 1, 1);
}
