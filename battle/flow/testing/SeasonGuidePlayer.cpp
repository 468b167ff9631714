/*
 * Carries out the shop guide by calling the button and pointer handlers that a real click or drag
 * would reach. Frame reads the guide's current step and makes one matching move, and the equip
 * step is handed to EquipOne, which needs at least two calls. Success is judged by comparing the
 * number of bars before and after, so a move without effect returns None and is tried again on the
 * next call. Only the finger flag is kept between calls; box, guide, hero and bars are looked up
 * anew.
 */
#include "battle/flow/testing/SeasonGuidePlayer.h"

#include <vector>

#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBarDrag.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/SeasonBoxGuide.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"

namespace battle_testing {

namespace {

constexpr int kFinger = 0;

engine::PointerEventData Finger(engine::GameObject* under) {
  engine::PointerEventData e;
  e.pointerId = kFinger;
  e.pointerCurrentRaycast.gameObject = under;
  return e;
}

SeasonBoxGuide* Guide(SeasonBox* box) { return box ? box->gameObject()->GetComponent<SeasonBoxGuide>() : nullptr; }

}  // namespace

SeasonBox* SeasonGuidePlayer::Box() {
  return GameManager::gameManager ? GameManager::gameManager->seasonBox.get() : nullptr;
}

TankAI* SeasonGuidePlayer::Hero() {
  for (TankAI* tank : GameManager::list_CreatOverTanks)
    if (tank && tank->hpSlider) return tank;
  return nullptr;
}

bool SeasonGuidePlayer::Done() const {
  SeasonBoxGuide* guide = Guide(Box());
  // A cleared b_needGuide is not enough on its own: while _step is still negative the guide does
  // not count as done.
  return guide && !guide->b_needGuide && guide->_step >= 0;
}

SeasonGuidePlayer::Move SeasonGuidePlayer::Frame() {
  SeasonBox* box = Box();
  SeasonBoxGuide* guide = Guide(box);
  if (!guide || !guide->b_needGuide) return Move::None;
  const std::vector<SeasonBar*> bars = box->SlotBars();
  switch (guide->_step) {
    case 1:
      if (box->btn_buy && box->btn_buy->interactable()) {
        const std::size_t before = bars.size();
        box->btn_buy->onClick.Invoke();
        if (box->SlotBars().size() > before) return Move::Bought;
      }
      return Move::None;
    case 2:
      // Looks at each pair once and takes the first with equal camp and star. With (camp, star)
      // bars (1,1), (2,1), (1,1), bar 0 is dragged onto bar 2.
      for (std::size_t i = 0; i < bars.size(); ++i)
        for (std::size_t j = i + 1; j < bars.size(); ++j)
          if (bars[i]->_campID == bars[j]->_campID && bars[i]->_star == bars[j]->_star) {
            auto e = Finger(bars[i]->gameObject());
            auto* drag = bars[i]->gameObject()->GetComponent<SeasonBarDrag>();
            drag->OnBeginDrag(e);
            bars[j]->OnPointerEnter(e);
            drag->OnEndDrag(e);
            return box->SlotBars().size() < bars.size() ? Move::Merged : Move::None;
          }
      return Move::None;
    case 3:
      return EquipOne();
    default:
      return Move::None;
  }
}

// A finger put on the hero; a frame later, while it is down, the first bar is
// dragged and dropped there.
SeasonGuidePlayer::Move SeasonGuidePlayer::EquipOne() {
  SeasonBox* box = Box();
  TankAI* hero = Hero();
  GameManager* gm = GameManager::gameManager;
  const std::vector<SeasonBar*> bars = box->SlotBars();
  // gm needs no null check, since Frame got a box and Box returns one only when the game manager
  // exists.
  if (!hero || bars.empty() || !gm->mainCamera) return Move::None;
  if (!fingerDown_) {
    const engine::Vector3 at = gm->mainCamera->WorldToScreenPoint(hero->transform()->position());
    engine::InputFeed::FingerDown(kFinger, engine::Vector2{at.x, at.y});
    fingerDown_ = true;
    return Move::None;
  }
  if (engine::Input::touchCount() == 0) return Move::None;
  auto e = Finger(bars[0]->gameObject());
  auto* drag = bars[0]->gameObject()->GetComponent<SeasonBarDrag>();
  drag->OnBeginDrag(e);
  drag->OnEndDrag(e);
  // The finger lifts after the drop, so the drag ends while the touch is still down. Clearing the
  // flag lets a drop that equipped nothing start over with a new touch.
  engine::InputFeed::FingerUp(kFinger);
  fingerDown_ = false;
  return box->SlotBars().size() < bars.size() ? Move::Equipped : Move::None;
}

}  // namespace battle_testing
