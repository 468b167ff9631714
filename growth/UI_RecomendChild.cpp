/*
 * Builds and fills one recommended-book row. BuildRow assembles the object tree in code and is
 * registered as a template builder under kRowBuilder, while SetMe later fills the row from the
 * talent table and the player's save.
 */
#include "growth/UI_RecomendChild.h"

#include <string>

#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {
engine::GameObject* Child(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent);
}

engine::GameObject* BuildRow(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name, parent);
  auto* row = go->AddComponent<UI_RecomendChild>();
  row->im_talentIcon = Child("im_talentIcon", go->transform())->AddComponent<engine::Image>();
  row->im_talentQuality = Child("im_talentQuality", go->transform())->AddComponent<engine::Image>();
  row->obj_lock = Child("obj_lock", go->transform());
  row->btn_callTalentDes = Child("btn_callTalentDes", go->transform())->AddComponent<UI_Description>();
  row->tx_des = Child("tx_des", go->transform())->AddComponent<engine::Text>();
  return go;
}

// Registration runs while static objects are initialised; the constant exists only to make that
// call happen.
const bool kRegistered = engine::Templates::Register(UI_RecomendChild::kRowBuilder, BuildRow);
}  // namespace

// A line outside the table, or missing save data, leaves the row as it was.
void UI_RecomendChild::SetMe(int _talentLine) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || _talentLine < 0 || _talentLine >= s->dataTalent->Count()) return;
  const auto& row = (*s->dataTalent)[_talentLine];
  const int quality = static_cast<int>(row.quality);
  if (im_talentIcon) im_talentIcon->sprite = engine::Sprite{row.icon.name};
  // Owned means the line has an entry in the level dictionary, whatever its level.
  if (obj_lock) obj_lock->SetActive(!s->dic_TalentLine_Level.Find(_talentLine));
  if (btn_callTalentDes) {
    // Has to run before des is read below, since this call prepares that text.
    btn_callTalentDes->SetTalentDes(_talentLine, 1, quality, 1, "", nullptr);
    if (tx_des) tx_des->SetText(btn_callTalentDes->des);
    // It only builds the text.
    btn_callTalentDes->SetEnabled(false);
  }
  if (im_talentQuality) im_talentQuality->sprite = UIManager::GetTalentQualityBG(quality);
}

