// The technology table's per-band values ("2|3", one value per 300 levels) as the
// machine-gun bonus reads them. The first two bytes give the level (0..3299), the
// rest the text. The bonus never throws; a level above 3000 or a text without
// "|" gives nothing; otherwise the bonus is the sum, over the levels reached, of
// the value of each level's band, a band past the text counting 0; the value of
// one level is the value of its band.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/flow/GameManager.h"
#include "data/ListText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/FuzzSupport.h"
#include "state/SaveManager.h"

void MakeSeeds(const std::filesystem::path& dir) {
  for (const char* seed : {"\x01\xc2" "2|3", "\x0b\xb8" "1|2|3|4|5|6|7|8|9|10", "\x0b\xb9" "2|3", "\x00\x00" "2|3",
                           "\x02\xbc" "1|2", "\x01\x00" "5", "\x01\x00" "|", "\x01\x00" "a|b", "\x01\x00" "1e40|-1e40",
                           "\x01\x00" "nan|1"})
    fuzz::WriteSeed(dir, seed);
}

namespace {
bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  const int high = in.Byte();
  const int level = ((high << 8) | in.Byte()) % 3300;
  const std::string text = in.Rest();

  SaveManager* s = SaveManager::EnsureHolder();
  TechnologyDataClass row{};
  row._attType = 4;
  row.attEvery100 = text;
  auto holder = std::make_shared<TechnologyDataClassObject>();
  holder->Table = std::make_shared<TechnologyDataClassObject::TableType>();
  holder->Table->Rows = std::make_shared<std::vector<TechnologyDataClass>>(1, row);
  s->dataTechnologyM = holder;
  s->dic_TechnologyLine_Level[0] = level;
  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  const float bonus = gm->dic_foreverAtt_Float.at(GameManager::sk_Gun);

  std::vector<float> values;
  if (text.find('|') != std::string::npos)
    for (const std::string& piece : ListText::Split(text, '|')) values.push_back(SaveManager::ParseFloat(piece));
  auto band = [&](int b) { return b < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(b)] : 0.0f; };
  float expected = 0;
  if (level <= GameManager::MaxLevel && !values.empty())
    for (int b = 0; b < level; b += GameManager::LevelsPerItem)
      expected += band(b / GameManager::LevelsPerItem) *
                  static_cast<float>(std::min(b + GameManager::LevelsPerItem, level) - b);
  fuzz::Check(Same(bonus, expected), "level " + std::to_string(level) + " of '" + text + "' gave " +
                                         std::to_string(bonus) + ", not " + std::to_string(expected));

  const float one = GameManager::TechnologyNowLevelAdd(level);
  const float wanted = level > GameManager::MaxLevel || values.empty()
                           ? 0.0f
                           : band(level <= GameManager::LevelsPerItem
                                      ? 0
                                      : (level + GameManager::LevelsPerItem - 1) / GameManager::LevelsPerItem - 1);
  fuzz::Check(Same(one, wanted), "level value of " + std::to_string(level) + " of '" + text + "'");
  engine::ProcessState::ResetAll();
  return 0;
}
