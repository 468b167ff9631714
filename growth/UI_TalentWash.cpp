#include "growth/UI_TalentWash.h"

#include <optional>

#include "engine/core/Ref.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

void UI_TalentWash::BtnDown() {
  if (!UI_PopCom::me) return;
  engine::Ref<UI_TalentWash> self(this);
  const std::string des = UIManager::ReplaceF1(LG::St("L_thome_huafeigold"), LG::St(selectTalentName));
  UI_PopCom::me->CallPopComAction(des, LG::St("L_queding"), std::nullopt, [self] {
    if (self && self->washAction) self->washAction();
  }, std::nullopt, false);
}
