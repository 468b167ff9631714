/*
 * Fills the profile page with the player's name and best progress and colours the figures. The
 * name comes in through the static action_GetSetUserName, which Awake binds; the progress is read
 * from SaveManager by a delayed call that Start sets up. The order matters for the leaderboard
 * colours: GetLevelDetail looks for the text of tx_userName in the lists held by UI_Rank, so name
 * and lists must both be there by then. Where a list is absent, the text keeps the colour it had.
 */
#include "heroes/UI_Lord.h"

#include <algorithm>
#include <charconv>

#include "backend/PlayFabManager.h"
#include "data/LevelDataClass.h"
#include "engine/core/Log.h"
#include "social/UI_Rank.h"
#include "state/SaveManager.h"

namespace {

// Keys of cleared levels with a larger number belong to the other modes.
constexpr int kNormalLevelMost = 9999;
// A leaderboard shorter than this colours nobody.
constexpr std::size_t kRankedBoard = 30;

// Takes the text only if all of it is one int: "12" gives 12, while "12a" stops early, an empty
// text has no digits and a number too large for int sets ec, so these three give nothing.
std::optional<int> WholeNumber(std::string_view t) {
  int v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

// The shown layer of a "next layer" counter.
int ShownLayer(int next) { return next > 1 ? next - 1 : next; }

}  // namespace

void UI_Lord::Awake() {
  color_0 = engine::Color32(99, 99, 98, 255);
  color_1 = engine::Color32(106, 90, 18, 255);
  color_2 = engine::Color32(173, 150, 54, 255);
  color_3 = engine::Color32(255, 208, 0, 255);
  engine::Ref<UI_Lord> self(this);
  // The newest page takes over the entry, and OnDestroy compares against this so that an older
  // page going away does not unbind it.
  boundPage_ = this;
  action_GetSetUserName = [self](const std::string& name) {
    if (self) self->GetSetUserName(name);
  };
}

void UI_Lord::OnDestroy() {
  // The bound entry goes with the page; a later page binds its own.
  if (boundPage_ != this) return;
  boundPage_ = nullptr;
  action_GetSetUserName = nullptr;
}

void UI_Lord::Start() {
  shoujiNames = {"role", "weapon", "device", "talent"};
  engine::Ref<UI_Lord> self(this);
  Invoke("ResetHandBookDetail", [self] { if (self) self->ResetHandBookDetail(); }, kHandBookDelay);
  Invoke("GetLevelDetail", [self] { if (self) self->GetLevelDetail(); }, kLevelDetailDelay);
}

void UI_Lord::GetSetUserName(const std::string& inputName) {
  const std::string& id = PlayFabManager::playfabID;
  if (tx_id) tx_id->SetText(id);
  // An id shorter than four characters is taken whole.
  const std::string name = inputName == id ? "Loard" + id.substr(0, std::min<std::size_t>(4, id.size())) : inputName;
  // The name is stored before it is shown. A player whose name is still the id "A1B2C3" becomes
  // "LoardA1B2" here.
  PlayFabManager::userName = name;
  if (tx_userName) tx_userName->SetText(name);
  if (tx_userNamePop) tx_userNamePop->SetText(name);
}

void UI_Lord::ShowLevelName(engine::TextBase* tx, int n, int rows) {
  const SaveManager* s = SaveManager::me;
  if (!tx || !s || !s->dataLevelM || !s->dataLevelM->Table) return;
  if (n >= 0 && n < rows) tx->SetText((*s->dataLevelM)[n].name);
  else engine::Debug::LogWarning("UI_Lord: no Normal level row " + std::to_string(n));
  // Row numbers start at 0, so the last row, rows - 1, is the full mark: with 101 rows, level 76
  // gives 0.76 and color_2.
  SetColor(tx, n, rows - 1);
}

void UI_Lord::GetLevelDetail() {
  const SaveManager* s = SaveManager::me;
  if (!s) return;
  // With nothing cleared these stay 0, and the name of row 0 is shown.
  int best1 = 0, best2 = 0, bestOther = 0;
  for (const auto& [key, stars] : s->dic_levelOpen) {
    // A key reads "difficulty|level": "2|15" raises best2 to at least 15. Difficulties other than
    // 1 and 2 share bestOther.
    const auto bar = key.find('|');
    const auto d = bar == std::string::npos ? std::nullopt : WholeNumber(std::string_view(key).substr(0, bar));
    const auto n = bar == std::string::npos ? std::nullopt : WholeNumber(std::string_view(key).substr(bar + 1));
    if (!d || !n) {
      engine::Debug::LogWarning("UI_Lord: the cleared level key \"" + key + "\" is not two numbers");
      continue;
    }
    if (*n > kNormalLevelMost) continue;
    int& best = *d == 1 ? best1 : (*d == 2 ? best2 : bestOther);
    best = std::max(best, *n);
  }
  const int rows = s->dataLevelM && s->dataLevelM->Table ? s->dataLevelM->Count() : 0;
  ShowLevelName(tx_hard1.get(), best1, rows);
  ShowLevelName(tx_hard2.get(), best2, rows);
  ShowLevelName(tx_hard3.get(), bestOther, rows);
  // The counter names the layer still to be played, so 8 shows as 7; 1 and 0 show as they are.
  const int pata = ShownLayer(s->_pataNextLayer);
  if (tx_pataMax) tx_pataMax->SetText(std::to_string(pata));
  SetColor(tx_pataMax.get(), pata, kPaTaTop);
  // This text gets its colour here but not its content.
  SetRankColor(tx_qumoMax.get(), kBossFightRank);
  const int season = ShownLayer(s->_seasonNextLayer);
  if (tx_seasonMax) tx_seasonMax->SetText(std::to_string(season));
  SetRankColor(tx_seasonMax.get(), kSeasonRank);
}

void UI_Lord::SetColor(engine::TextBase* tx, int now, int max) {
  if (!tx) return;
  // The division is done in float, since whole numbers would drop every ratio below 1 to 0.
  const float ratio = static_cast<float>(now) / static_cast<float>(max);
  if (ratio >= 1) tx->color = color_3;
  else if (ratio > 0.75f) tx->color = color_2;
  else if (ratio > 0.3f) tx->color = color_1;
  else tx->color = color_0;
}

// Colours the text by the player's place on the leaderboard. The match is by shown name, not by
// player id, and the first entry with that name ends the search.
void UI_Lord::SetRankColor(engine::TextBase* tx, int type) {
  const UI_Rank* rank = UI_Rank::me;
  if (!tx || !rank || (type != kBossFightRank && type != kSeasonRank)) return;
  const auto& list = type == kBossFightRank ? rank->bossFightRankData : rank->seasonRankData;
  if (!list) return;
  if (!list->is_array()) {
    engine::Debug::LogWarning("UI_Lord: leaderboard " + std::to_string(type) + " is not a list");
    tx->color = color_0;
    return;
  }
  if (list->size() < kRankedBoard) {
    tx->color = color_0;
    return;
  }
  const std::string me = tx_userName ? tx_userName->text() : std::string();
  std::optional<std::size_t> place;
  for (std::size_t i = 0; i < list->size() && !place; ++i) {
    const auto& entry = (*list)[i];
    const auto name = entry.is_object() ? entry.find("userName") : entry.end();
    if (!entry.is_object() || name == entry.end() || !name->is_string()) {
      engine::Debug::LogWarning("UI_Lord: leaderboard " + std::to_string(type) + " entry " + std::to_string(i) +
                                " has no user name");
      // One malformed entry is passed over and still counts as a place, so the players after it
      // keep their positions.
      continue;
    }
    if (name->get<std::string>() == me) place = i;
  }
  // A player not on the board is not coloured as its top.
  if (!place) tx->color = color_0;
  else if (*place <= 10) tx->color = color_3;
  else if (*place <= 50) tx->color = color_2;
  else if (*place <= 100) tx->color = color_1;
  else tx->color = color_0;
}
