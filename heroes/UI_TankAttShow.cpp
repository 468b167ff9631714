#include "heroes/UI_TankAttShow.h"

#include <cmath>
#include <cstdio>

#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBox.h"

#include "content/BundleManager.h"
#include "data/SkillTriggerDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/Graphic.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {
const bool kRegistered = engine::ProcessState::Register([] { UI_TankAttShow::saveSkillDes.clear(); });
}  // namespace

// The skill's values are not filled in yet: the text is the translated description as it stands.
void UI_TankAttShow::SetSkillIcon(engine::Image* skillIcon, const std::shared_ptr<SkillTriggerDataClassObject>& skillData,
                                  int _triggerID, const std::map<int, int>*, int, TankAI* tankAI) {
  if (!skillIcon || !skillData) return;
  skillIcon->gameObject()->SetActive(true);
  const SkillTriggerDataClass row = (*skillData)[_triggerID];
  if (!row.icon.empty() && row.icon != "0" && BundleManager::me) {
    if (auto sprite = BundleManager::me->LoadHeadSpriteAB("icon/icon_skill", engine::text::Lower(row.icon) + ".png"))
      skillIcon->sprite = *sprite;
  }
  std::string des = UIManager::GetDescriptionWithoutTitle(LG::St(row.description));
  if (!tankAI) des = UIManager::GetDescriptionToLobbyColor(des);
  saveSkillDes = des;
  if (auto* tip = skillIcon->gameObject()->GetComponent<UI_Description>()) tip->des = des;
}

void UI_TankAttShow::SetShowTankAtt_Battle(const TankAI* hero) {
  if (!hero) return;
  selectChKey = hero->chKey;
  auto put = [](const engine::Ref<engine::Text>& t, float v) {
    if (t) t->SetText(std::to_string(static_cast<long long>(std::lround(v))));
  };
  put(tx_hp, hero->_hp);
  put(tx_damage, hero->_damageWL + hero->_damageYS);
  put(tx_range, hero->_radiusSave);
  if (tx_rateTime) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", hero->_ratetime);
    tx_rateTime->SetText(buf);
  }
}

void UI_TankAttShow::ShowSeasonEquips(TankAI* tankAI, bool b_chChange) {
  if (!tankAI || !(SeasonBox::b_equipOrUn || b_chChange)) return;
  SeasonBox::b_equipOrUn = false;
  for (std::size_t i = 0; i < im_seasonBars.size(); ++i) {
    engine::Image* im = im_seasonBars[i].get();
    if (!im) continue;
    SeasonBar* bar = i < tankAI->barList.size() ? tankAI->barList[i].get() : nullptr;
    const engine::Image* look = bar ? bar->gameObject()->GetComponent<engine::Image>() : nullptr;
    im->gameObject()->SetActive(look != nullptr);
    if (look) im->sprite = look->sprite;
  }
}
