// The JinJi screen's readers of server answers, the first byte picking the
// reader: the end reward either changes nothing or marks the reward claimed,
// shows three ranks and lowers no item; the death box lowers no item and keeps
// every claimed point, each listed once; the ticket purchase either changes
// nothing or takes its price in diamonds for ten tickets.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Graphic.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "levels/UI_JinJiMoWu.h"
#include "state/SaveManager.h"

namespace {

using Json = UI_JinJiMoWu::Json;
// The seeds count readers from 0 to 2, and the final else below takes whatever is not 0 or 1, so a
// further reader needs a branch of its own.
constexpr int kReaders = 3;
constexpr int kPrice = 50;

// Copies the holdings into a plain map, so a snapshot stays as it was while a reader changes the
// live counts, and two can be compared with ==. It goes through SaveManager::me, so EnsureHolder
// comes first.
std::map<int, int> Counts() {
  std::map<int, int> out;
  for (const auto& [id, count] : SaveManager::me->dic_HaveItems) out[id] = count;
  return out;
}

// Looks only at ids held before, so new items pass as gains. An id gone from the holdings reads as
// 0 through after[...]: 200 of item 20 before and none now gives 0 >= 200, which fails.
bool NoneLowered(const std::map<int, int>& before) {
  auto after = Counts();
  return std::all_of(before.begin(), before.end(), [&](const auto& e) { return after[e.first] >= e.second; });
}

// A rank is "1000+" or digits with no leading zero: "41" passes, while "0", "-1" and an empty text
// fail.
bool RankText(const std::string& t) {
  return t == "1000+" || (!t.empty() && t[0] != '0' && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteAnswerSeeds(dir, 0, kReaders,
                         Json::parse(R"({"rank1_position":-1,"rank2_position":0,"rank3_position":"41",
                                         "itemArr":[{"item":20,"count":300},{"item":"57","count":"2"}]})"));
  // Leaves out two ranks and the item's count, beside the largest 32-bit rank and a negative id.
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, Json::parse(R"({"rank1_position":2147483647,"itemArr":[{"item":-1}]})"));
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, Json("0"));
  fuzz::WriteAnswerSeeds(dir, 1, kReaders,
                         Json::parse(R"({"pointJs":{"7":1,"25":1},"itemArr":[{"item":57,"count":1},{"item":1,"count":4000}]})"));
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, Json::parse(R"({"pointJs":{"x":1,"-3":0},"itemArr":7})"));
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, Json("0"));
  fuzz::WriteAnswerSeeds(dir, 2, kReaders, Json(true));
  fuzz::WriteAnswerSeeds(dir, 2, kReaders, Json("false"));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto in = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!in) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  s->dic_HaveItems[1] = 9000;
  s->dic_HaveItems[18] = 4;
  s->dic_HaveItems[20] = 200;
  s->_buyJinJiTicketCount = 1;
  // Point 25 is claimed beforehand, and the first death box seed names 25 again, which tries the
  // rule that a point is listed once.
  s->list_jinjiPointDeadBoxGetOver = {25};
  const auto before = Counts();
  auto* screen = engine::GameObject::Create("UI_JinJiMoWu")->AddComponent<UI_JinJiMoWu>();
  std::vector<engine::TextBase*> ranks;
  for (auto* t : {&screen->tx_showEndRank1, &screen->tx_showEndRank2, &screen->tx_showEndRank3}) {
    ranks.push_back(engine::GameObject::Create("rank")->AddComponent<engine::Text>());
    *t = ranks.back();
  }
  if (in->reader == 0) {
    screen->Server_GetEndItemOverSet(in->answer);
    // -1 is the claimed status; with another value the holdings must equal the snapshot exactly.
    if (s->_jinjiEndRewardStatus != -1) {
      fuzz::Check(Counts() == before, "an end reward left unclaimed changed the items");
    } else {
      fuzz::Check(NoneLowered(before), "an end reward lowered an item");
      for (auto* t : ranks) fuzz::Check(RankText(t->text()), "a rank shown as \"" + t->text() + "\"");
    }
  } else if (in->reader == 1) {
    screen->OpenBox_OverSet(in->answer);
    fuzz::Check(NoneLowered(before), "a death box lowered an item");
    const auto& claimed = s->list_jinjiPointDeadBoxGetOver;
    // 25 has to stay in front too, so new points may only go behind the old one.
    fuzz::Check(!claimed.empty() && claimed[0] == 25, "a claimed point was dropped");
    for (int p : claimed) fuzz::Check(std::count(claimed.begin(), claimed.end(), p) == 1, "a point claimed twice");
  } else {
    screen->BuyOverSet(in->answer, kPrice);
    const auto after = Counts();
    if (s->_buyJinJiTicketCount == 1) {
      fuzz::Check(after == before, "a refused purchase changed the items");
    } else {
      fuzz::Check(s->_buyJinJiTicketCount == 2, "a purchase counted more than once");
      // With the price of 50, item 20 goes from 200 to 150, item 18 from 4 to 14, and item 1 keeps
      // its 9000.
      fuzz::Check(after.at(20) == 200 - kPrice && after.at(18) == 14 && after.at(1) == 9000,
                  "a purchase did not pay its price for ten tickets");
    }
  }
  engine::ProcessState::ResetAll();
  return 0;
}
