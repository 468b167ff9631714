/*
 * Shows one hero in the level-up panel and carries out its level-ups. ResetMe binds the element to
 * a head button's TankStatus and reads level and quality from the save. ResetShowFrmLeft has the
 * editor's attribute panel fill itself for this hero and copies the resulting texts. GoLevelUp
 * works through the hero editor that all elements share, so the right hero must be selected there
 * before anything is checked or spent.
 */
#include "battle/hud/UI_BattleHeadBoxLevelUpChild.h"

#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/heroes/TankStatus.h"
#include "battle/hud/UI_BattleHeadBoxLevelUp.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_levelUpButton.h"

namespace {
engine::GameObject* Widget(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent);
}
// The text is expected on the row's first child, which is where BuildWidgets puts it. A missing or
// empty row gives null, and CopyText then does nothing.
engine::Text* RowText(engine::GameObject* row) {
  if (!row || row->transform()->childCount() == 0) return nullptr;
  return row->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
}
void CopyText(engine::GameObject* row, const engine::Ref<engine::Text>& from) {
  if (engine::Text* t = RowText(row); t && from) t->SetText(from->text());
}
}  // namespace

void UI_BattleHeadBoxLevelUpChild::BuildWidgets() {
  engine::Transform* t = transform();
  im_head = Widget("im_head", t)->AddComponent<engine::Image>();
  im_quality_B = Widget("im_quality_B", t)->AddComponent<engine::Image>();
  im_quality_C = Widget("im_quality_C", t)->AddComponent<engine::Image>();
  starParent = Widget("starParent", t)->transform();
  for (int i = 0; i < 3; ++i) Widget("star" + std::to_string(i), starParent.get())->AddComponent<engine::Image>();
  tx_level = Widget("tx_level", t)->AddComponent<engine::Text>();
  tx_needGold = Widget("tx_needGold", t)->AddComponent<engine::Text>();
  for (auto [row, name] : {std::pair{&att_damageWL, "att_damageWL"}, std::pair{&att_damageYS, "att_damageYS"},
                           std::pair{&att_hp, "att_hp"}, std::pair{&att_range, "att_range"},
                           std::pair{&att_rateTime, "att_rateTime"}}) {
    *row = Widget(name, t);
    Widget("tx", (*row)->transform())->AddComponent<engine::Text>();
  }
  auto* button = Widget("btn_levelUp", t);
  button->AddComponent<engine::Image>();
  btn_levelUp = button->AddComponent<engine::Button>();
  button->AddComponent<UI_levelUpButton>();
}

void UI_BattleHeadBoxLevelUpChild::Start() {
  if (!btn_levelUp) return;
  if (auto* hold = btn_levelUp->gameObject()->GetComponent<UI_levelUpButton>()) {
    engine::Ref<UI_BattleHeadBoxLevelUpChild> self(this);
    // The flag is set together with the action, so the hold button is given both before the player
    // can use it.
    hold->b_isBoundAction = true;
    hold->boundAction = [self] {
      if (self) self->GoLevelUp();
    };
  }
}

void UI_BattleHeadBoxLevelUpChild::ResetMe(TankStatus* tankStatus) {
  // Stored before the early return, so passing null unbinds the old hero, although the line, level
  // and texts of that hero remain.
  head_ = tankStatus;
  SaveManager* s = SaveManager::me;
  if (!tankStatus || !s) return;
  _tankLine = tankStatus->_tankLine;
  _level = s->Get_ChKey_Level(_tankLine);
  _quality = s->GetTankQuality(_tankLine);
  if (im_head && tankStatus->im_head) im_head->sprite = tankStatus->im_head->sprite;
  if (im_quality_B) im_quality_B->sprite = UIManager::GetRoleQualityBGSprite(_quality);
  if (im_quality_C) im_quality_C->sprite = UIManager::GetRoleQuality_C_Sprite(_quality);
  if (starParent && UIManager::uiManager)
    UIManager::uiManager->ShowRoleStar(s->Get_ChKey_StarChips(_tankLine), s->Get_ChKey_Quality(_tankLine),
                                       starParent.get());
  // Both refreshes read _tankLine, so they have to follow the assignments above.
  ResetShowFrmLeft();
  ShowLevelUpNeed();
}

void UI_BattleHeadBoxLevelUpChild::ResetShowFrmLeft() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  // Read again from the save because a level-up changes it after ResetMe. The level text is
  // updated even when the attributes below cannot be.
  _level = s->Get_ChKey_Level(_tankLine);
  if (tx_level) tx_level->SetText(std::to_string(_level));
  // The lobby attributes of the hero's level now: the unit on the map is
  // re-assembled only when the panel closes.
  UI_TeamEdit* edit = UI_TeamEdit::me;
  UI_TankAttShow* panel = edit && edit->attPannel ? edit->attPannel->GetComponent<UI_TankAttShow>() : nullptr;
  if (!panel || !head_ || !head_->tankAI) return;
  TankAI* unit = head_->tankAI.get();
  // The attribute panel is shared and holds the texts of the hero it showed last, so it must be
  // filled for this line before anything is copied. A mismatch is logged, but copying still goes
  // on.
  panel->SetShowTankAtt_Lobby(_tankLine);
  if (panel->selectChKey != _tankLine) engine::Debug::LogError("属性面板选中的角色不是该角色：" + std::to_string(_tankLine));
  // Two rows of five: the damage kind the hero deals, HP off the table, attack rate on it.
  const bool physical = unit->_damageWL > unit->_damageYS;
  // One row of each pair is active. A unit on the table with _damageWL 30 and _damageYS 0 shows
  // att_damageWL and att_rateTime; equal damages choose att_damageYS. The range row is not
  // switched here.
  const bool onTable = unit->myPlace == Place::Table;
  for (auto [row, shown] : {std::pair{&att_damageWL, physical}, std::pair{&att_damageYS, !physical},
                            std::pair{&att_hp, !onTable}, std::pair{&att_rateTime, onTable}})
    if (*row) (*row)->SetActive(shown);
  // Hidden rows are filled as well, so they hold current texts if a later refresh activates them.
  CopyText(att_damageWL.get(), panel->att_damageWL);
  CopyText(att_damageYS.get(), panel->att_damageYS);
  CopyText(att_hp.get(), panel->att_hp);
  CopyText(att_range.get(), panel->att_range);
  CopyText(att_rateTime.get(), panel->att_rateTime);
}

void UI_BattleHeadBoxLevelUpChild::ShowLevelUpNeed() {
  SaveManager* s = SaveManager::me;
  if (!s || !tx_needGold) return;
  const int need = UI_TeamEdit::NextLevelNeedEXP(_tankLine);
  // No entry for the item counts as owning 0. With a need of 100, owning 99 turns the text red and
  // owning 100 leaves it white.
  const int* owned = s->dic_HaveItems.Find(_needItem);
  tx_needGold->SetText(std::to_string(need));
  tx_needGold->color = (owned ? *owned : 0) < need ? engine::Color(UIManager::color_red) : engine::Color::white();
}

void UI_BattleHeadBoxLevelUpChild::GoLevelUp() {
  UI_TeamEdit* edit = UI_TeamEdit::me;
  if (!edit) return;
  // Another hero in the editor is replaced by this one without showing the editor. If this hero is
  // already selected, only its cost is worked out again, since the previous level-up of a held
  // button has changed it.
  if (edit->selectChKey != _tankLine) edit->SetLeftDetail_NoUIShow(_tankLine);
  else edit->ResetNeedExp(_tankLine);
  // Checked only after the selection above, because it takes no hero and relies on the editor's
  // state. Stopping here also keeps the effect from playing for a level-up that does not happen.
  if (edit->B_LevelUpNotEnouth()) return;
  if (UI_BattleHeadBoxLevelUp::action_ShowEffect) UI_BattleHeadBoxLevelUp::action_ShowEffect(transform());
  edit->LevelUp(true);
  // Runs after the level-up so that the costs are compared with what is left. Nothing here sorts
  // the grid again, so the element stays in place while its button is held.
  if (UI_BattleHeadBoxLevelUp::action_AllBtnStatusShow) UI_BattleHeadBoxLevelUp::action_AllBtnStatusShow();
  ResetShowFrmLeft();
}
