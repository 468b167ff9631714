/*
 * Fills a role card from one row of the tank table: texts, pictures, attack mode and skill.
 * CallPopRoleDes opens the panel before it reads the table and leaves the skill to SetSkillIcon,
 * which goes through the static text buffer of UI_TankAttShow.
 */
#include "ui/UI_PopRoleDes.h"

#include "data/TankDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "heroes/UI_TankAttShow.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {
const bool kRegisteredMe = engine::ProcessState::Register([] { UI_PopRoleDes::me = nullptr; });
}  // namespace

void UI_PopRoleDes::Awake() { me = this; }

void UI_PopRoleDes::OnDestroy() {
  // A card already replaced by a later Awake leaves the newer pointer alone.
  if (me == this) me = nullptr;
}

void UI_PopRoleDes::CallPopRoleDes(int _tankLine) {
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  if (!SaveManager::me || !SaveManager::me->dataTankM) return;
  const TankDataClass row = (*SaveManager::me->dataTankM)[_tankLine];
  tx_des.Set(LG::St(row.description));
  tx_roleName.Set(LG::St(row.name));
  SetSkillIcon(row);
  if (im_head) im_head->sprite = UIManager::GetRoleSmallSprite(row.headCath);
  if (im_quality) im_quality->sprite = UIManager::GetRoleQualityBGSprite(static_cast<int>(row.quality));
  mark_tx_atkMode.Set(UIManager::ReturnAtkModeText(row.weaponLine) + UIManager::ReturnTargetText(row.weaponLine));
  if (mark_im_dingwei) {
    mark_im_dingwei->sprite = UIManager::ReturnRoleDingWeiSprite(row.DingWei);
    // The label is optional: a mark without a text child still gets its picture.
    if (auto* name = mark_im_dingwei->gameObject()->GetComponentInChildren<engine::TextBase>(true)) {
      name->SetText(UIManager::ReturnRoleDingWeiText(row.DingWei));
      name->color = UIManager::ReturnRoleDingWeiTextColor(row.DingWei);
    }
  }
}

// The skill service of the hero attribute panel needs no live panel, so the pop-up
// works in a scene without the hero edit hub too.
void UI_PopRoleDes::SetSkillIcon(const TankDataClass& tankData) {
  if (!IconSkill1 || !SaveManager::me) return;
  // The buffer is static and shared, so it is emptied before the call and read right after it;
  // otherwise text left by another role could show up here.
  UI_TankAttShow::saveSkillDes.clear();
  UI_TankAttShow::SetSkillIcon(IconSkill1.get(), SaveManager::me->dataSkillTriggerM, tankData.trigger1_ID, nullptr, 1,
                               nullptr);
  tx_skillDes.Set(UI_TankAttShow::saveSkillDes);
  // The icon's own tip is turned off, as the skill text already stands in tx_skillDes.
  if (auto* tip = IconSkill1->gameObject()->GetComponent<UI_Description>()) tip->SetEnabled(false);
}
