#include "levels/UI_JinJiMoWu.h"

#include "data/ListText.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

std::string UI_JinJiMoWu::GetMapDes() const {
  const SaveManager* s = SaveManager::me;
  const auto& table = s ? s->dataJinJiAtt_Map : nullptr;
  if (!table || !table->Table || _sceneType < 0 || _sceneType >= table->Count()) return {};
  const auto row = (*table)[_sceneType];
  const std::string text = LG::St(row.string1);
  if (text.find("[f1]") == std::string::npos) return text;
  const int percent = static_cast<int>(ListText::FloatOr0(row.string0) * 100.0f);
  return UIManager::ReplaceF1(text, std::to_string(percent) + "%");
}

// Least forms until the event fetch is drawn on the map.
void UI_JinJiMoWu::ForceRefresh() {}
bool UI_JinJiMoWu::CanReGet() const { return false; }
void UI_JinJiMoWu::TriggerToPoint(int) {}
