#include "battle/hud/SeasBarSell.h"

#include <string>

#include "battle/hud/SeasonBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Graphic.h"

namespace {
const bool kRegistered = engine::ProcessState::Register([] {
  SeasBarSell::tx_sell = nullptr;
  SeasBarSell::b_isValue = false;
});
}  // namespace

void SeasBarSell::Start() { tx_sell = gameObject()->GetComponentInChildren<engine::Text>(true); }

void SeasBarSell::OnPointerEnter(engine::PointerEventData& e) {
  (void)e;
  if (SeasonBox::b_dragDoing) SeasonBox::b_readySell = true;
}

void SeasBarSell::OnPointerExit(engine::PointerEventData& e) {
  (void)e;
  if (SeasonBox::b_dragDoing) SeasonBox::b_readySell = false;
}

void SeasBarSell::ShowSell() {
  if (b_isValue) return;
  b_isValue = true;
  if (tx_sell) tx_sell->SetText("+" + std::to_string(SeasonBox::SellOre()));
}

void SeasBarSell::ClearSell() {
  if (!b_isValue) return;
  b_isValue = false;
  if (tx_sell) tx_sell->SetText("");
}
