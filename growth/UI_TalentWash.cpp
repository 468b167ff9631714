#include "growth/UI_TalentWash.h"

#include <optional>

#include "engine/core/Ref.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentBookBag.h"
#include "growth/UI_TalentBookItem.h"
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

void UI_TalentWash::SelectOneTalentBook(UI_TalentBookItem* book, const std::string& des) {
  pickedBook = engine::Ref<UI_TalentBookItem>(book);
  pickedDes = des;
}

void UI_TalentWash::CallWashPannel() {
  b_Opening = true;
  UI_TalentBookBag* bag = nullptr;
  if (UI_Talent::me && UI_Talent::me->talentBookBagPannel)
    bag = UI_Talent::me->talentBookBagPannel->GetComponent<UI_TalentBookBag>();
  if (bag) {
    bag->OpenMeAndActiveAllBooks();
    bag->status = "inWash";
  }
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
}
