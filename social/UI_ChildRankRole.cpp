/*
 * Draws one hero from a server record into a card: portrait, level, quality frame, transfer mark
 * and talent cells. SetOneRole first resolves the hero's line in the tank table and hides the
 * whole card if that fails, since portrait and quality come from that row. The remaining parts are
 * read independently, so a missing one is hidden or given a default without stopping the others.
 * Line numbers from the record are range-checked before they index a table, and shownLine and
 * shownTalents keep what was drawn.
 */
#include "social/UI_ChildRankRole.h"

#include "data/ListText.h"
#include "data/TalentDataClass.h"
#include "data/SkillTriggerDataClass.h"
#include "data/TankDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "growth/UI_TalentHome.h"
#include "heroes/UI_Tansfer.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace rd = platform::backend::read;

UI_ChildRankRole::TalentEntry UI_ChildRankRole::ReadTalent(const std::string& entry) {
  const std::vector<std::string> parts = ListText::Split(entry, '|');
  TalentEntry out;
  out.line = ListText::IntOr0(ListText::Split(parts[0], '=')[0]);
  if (parts.size() >= 3 && parts[2].find("un") == std::string::npos) {
    out.level = ListText::IntOr0(parts[1]);
    out.chips = ListText::IntOr0(parts[2]);
  }
  return out;
}

std::string UI_ChildRankRole::TansferLevelName(int level) {
  // Out-of-range levels are folded into the nearest name: 0 and below show "I", 4 and above show
  // "III".
  if (level <= 1) return "I";
  if (level == 2) return "II";
  return "III";
}

void UI_ChildRankRole::SetOneRole(const Json& hero, const Json*, const Json*) {
  SaveManager* s = SaveManager::me;
  const Json* lineValue = rd::Member(hero, "tankLine");
  const auto line = lineValue ? rd::Int16(*lineValue) : std::nullopt;
  // The order of the tests matters: the table and the parsed line must be known to exist before
  // Count() and *line are used.
  if (!s || !s->dataTankM || !line || *line < 0 || *line >= s->dataTankM->Count()) {
    engine::Debug::LogWarning("UI_ChildRankRole: a hero without a known tankLine");
    gameObject()->SetActive(false);
    return;
  }
  shownLine = *line;
  const TankDataClass row = (*s->dataTankM)[*line];
  if (im_roleIcon) {
    im_roleIcon->sprite = UIManager::GetRoleSmallSprite(row.headCath);
    UIManager::HeroHeadScriptsCanClickDes(im_roleIcon.get(), *line);
  }
  const Json* level = rd::Member(hero, "level");
  const auto levelText = level ? rd::Text(*level) : std::nullopt;
  // The level stays text all the way, and a hero without one is shown as "Lv.1".
  if (tx_roleLv) tx_roleLv->SetText("Lv." + levelText.value_or("1"));
  if (headBG) headBG->sprite = UIManager::GetRoleQualityBGSprite(static_cast<int>(row.quality));

  const Json* tansfer = rd::Member(hero, "tansferID");
  const auto tansferID = tansfer ? rd::Text(*tansfer) : std::nullopt;
  if (im_tansfer) {
    // The first two characters are a prefix and the level follows, so at least three are needed.
    // An id such as "ab3" gives level 3 and the label "III".
    const bool shown = tansferID && tansferID->size() >= 3;
    im_tansfer->gameObject()->SetActive(shown);
    if (shown) {
      const int tLevel = ListText::IntOr0(tansferID->substr(2));
      const int trigger = UI_Tansfer::_GetTankTransferDataLine(*tansferID, *line);
      // If no valid trigger row is found, the sprite is left as it was, but the level label below
      // is still set.
      if (s->dataSkillTriggerTansfer && trigger >= 0 && trigger < s->dataSkillTriggerTansfer->Count())
        im_tansfer->sprite = UIManager::GetTansferSprite((*s->dataSkillTriggerTansfer)[trigger].icon);
      for (engine::Transform* t : im_tansfer->transform()->children())
        if (auto* tx = t->gameObject()->GetComponent<engine::TextBase>()) tx->SetText(TansferLevelName(tLevel));
    }
  }

  // Emptied first so that drawing another hero does not add to the previous list. Hidden cells add
  // no entry, so an index here need not match a cell index.
  shownTalents.clear();
  const Json* talents = rd::Member(hero, "talent");
  // Anything but an array counts as zero talents, which hides the cells in the loop below.
  const std::size_t n = talents && talents->is_array() ? talents->size() : 0;
  for (std::size_t t = 0; t < talentHeads.size() && t < kTalentCells; ++t) {
    engine::Transform* cell = talentHeads[t].get();
    if (!cell) continue;
    const auto text = t < n ? rd::Text((*talents)[t]) : std::nullopt;
    if (!text) {
      cell->gameObject()->SetActive(false);
      continue;
    }
    const TalentEntry entry = ReadTalent(*text);
    if (!s->dataTalent || entry.line < 0 || entry.line >= s->dataTalent->Count()) {
      cell->gameObject()->SetActive(false);
      continue;
    }
    shownTalents.push_back(entry);
    const TalentDataClass talent = (*s->dataTalent)[entry.line];
    const int quality = static_cast<int>(talent.quality);
    // The record carries chips, not stars; the star count is worked out from chips and quality.
    const int star = SaveManager::_ChipToTalentStar(entry.chips, quality);
    cell->gameObject()->SetActive(true);
    // Gives null when the named child or its Image is missing, so each picture is set only where
    // the cell has a place for it.
    auto image = [cell](const char* name) -> engine::Image* {
      engine::Transform* c = UIManager::GetChild(cell, name);
      return c ? c->gameObject()->GetComponent<engine::Image>() : nullptr;
    };
    if (auto* im = image("head")) im->sprite = engine::Sprite{talent.icon.name};
    if (auto* im = image("quliaty")) im->sprite = UIManager::GetTalentQualityBG(quality);
    if (auto* im = image("bg_level")) im->sprite = UIManager::GetTalentQualitySmallMak(quality);
    if (engine::Transform* p = UIManager::GetChild(cell, "tx_point"))
      if (auto* tx = p->gameObject()->GetComponent<engine::TextBase>()) tx->SetText(std::to_string(entry.level));
    // The star row is drawn only if it has at least four children.
    if (engine::Transform* starRow = UIManager::GetChild(cell, "star"); starRow && starRow->childCount() > 3) {
      starRow->gameObject()->SetActive(true);
      std::vector<engine::Ref<engine::Image>> stars;
      for (engine::Transform* c : starRow->children()) stars.emplace_back(c->gameObject()->GetComponent<engine::Image>());
      UI_TalentHome::StarShow(stars, star, quality);
    }
    // An existing description component is reused, so redrawing the cell does not stack a second
    // one.
    auto* des = cell->gameObject()->GetComponent<UI_Description>();
    if (!des) des = cell->gameObject()->AddComponent<UI_Description>();
    des->SetTalentDes(entry.line, entry.level, quality, star, "", nullptr);
  }
}
