#include "battle/hud/SeasonBar.h"

#include <algorithm>
#include <string>

#include "battle/flow/GameManager.h"
#include "battle/hud/SeasonBox.h"
#include "data/RowEnums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {
constexpr int kMarkFromStar = 5;
}  // namespace

void SeasonBar::OnPointerEnter(engine::PointerEventData& e) {
  (void)e;
  if (SeasonBox::b_dragDoing && !b_equip) SeasonBox::SetDragToTargetBar(this);
}

void SeasonBar::OnPointerExit(engine::PointerEventData& e) {
  (void)e;
  if (SeasonBox::b_dragDoing && !b_equip && SeasonBox::targetBar.get() == this) SeasonBox::targetBar = nullptr;
}

void SeasonBar::RefeshShow() {
  engine::Image* look = gameObject()->GetComponent<engine::Image>();
  if (!look) look = gameObject()->AddComponent<engine::Image>();
  look->sprite = UIManager::GetCampBarSprite(static_cast<Camp>(std::clamp(_campID, 0, 3)), _star);
  SetDes();
  if (engine::Transform* mark = UIManager::GetChild(transform(), "markMax"))
    mark->gameObject()->SetActive(_star >= kMarkFromStar);
}

void SeasonBar::SetDes() {
  UI_Description* tip = gameObject()->GetComponent<UI_Description>();
  if (!tip) return;
  if (b_equip) {
    engine::Object::Destroy(tip);
    return;
  }
  const auto row = SeasonBox::EquipRow(_campID, _star);
  if (!row) {
    tip->des.clear();
    return;
  }
  std::string des = UIManager::ReplaceF1(LG::St(row->description), std::to_string(static_cast<int>(row->_float2 * 100)) + "%");
  if (_campID == 1) des = UIManager::ReplaceF2(des, std::to_string(row->_type2ID));
  tip->des = des;
}
