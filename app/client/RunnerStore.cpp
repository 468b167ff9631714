/*
 * Buys a store line and claims the first-pay pack, each as a step that Frame advances by phases
 * until it returns true. A purchase checks the price, takes a payment when real money is due,
 * calls the kind's cloud script, then copies the answer into the local counts and prints the
 * differences. Callbacks write into shared slots that Frame polls. Outcomes such as too few items
 * or a refusal are printed and end the step normally, while Fail is kept for missing objects,
 * unknown lines and absent answers.
 */
#include "app/client/RunnerStore.h"
#include "app/client/RunnerChecked.h"
#include "app/client/RunnerKit.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "backend/PlayFabManager.h"
#include "data/StoreRules.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_Talent.h"
#include "platform/payment/PaymentService.h"
#include "state/SaveManager.h"
#include "store/UI_Store.h"

namespace app::RunnerStore {

namespace {

using Json = PlayFabManager::Json;
using platform::payment::PaymentService;

// Counted in frames, not time. The wait for a purchase's answer takes four times this, 4800 calls.
constexpr int kAnswerFrames = 1200;

// One kind of purchase: word is what the user types, typeName selects the rows in the store data,
// and script names the cloud call. The first two can differ, as with vip and vipCard.
struct Kind {
  const char* word;
  const char* typeName;
  const char* script;
};
constexpr Kind kKinds[] = {
    {"diamond", "diamond", "BuyDiamondStoreItem"}, {"season", "season", "BuySeasonStoreItem"},
    {"random", "random", "BuyRandomStoreItem"},    {"tchip", "tchip", "BuyTalentChipStoreItem"},
    {"money", "money", "MoneyBuyDiamond"},         {"vip", "vipCard", "BuyVIPCard"},
    {"pack", "giftPack", "MoneyBuyPack"},
};

// The pointer leads into the constant table, so a step can keep it for its whole life. Null means
// an unknown word.
const Kind* FindKind(const std::string& word) {
  for (const Kind& k : kKinds)
    if (word == k.word) return &k;
  return nullptr;
}

// Reads a whole number from 0 to most, or gives -1. At most four digits are let through, so stoi
// cannot overflow: with most 999, "007" gives 7 and "1000" gives -1.
int Number(const std::string& w, int most) {
  if (w.empty() || w.size() > 4 || w.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int n = std::stoi(w);
  return n <= most ? n : -1;
}

using runner::Held;

// What a line costs and grants, from the client's own tables and store data.
struct Line {
  std::string productId;
  int needItem = 0, needCount = 0, line = 0;
  bool talent = false;
};

// Empty when the store data has no such row. Only the tchip kind sets talent, which makes Mirror
// add books.
std::optional<Line> ReadLine(const Kind& kind, int line) {
  const auto row = UI_Store::GetStoreData(kind.typeName, line);
  if (!row) return std::nullopt;
  return Line{row->playfabID, row->_needItem, row->_needCount, row->_line, std::string(kind.typeName) == "tchip"};
}

// Phase 0 reads the row and checks the price, phase 1 waits for a payment and is skipped for item
// prices, and phase 2 waits for the script's answer.
struct BuyStep : RunnerLobby::Step {
  const Kind* kind = nullptr;
  int line = 0, count = 1;
  int phase = 0, frames = 0;
  Line row;
  // Parallel to before: before[i] is the count of touched[i] from ahead of the grants.
  std::vector<int> touched;
  std::vector<int> before;
  int priceBefore = 0;
  // The answer once it came (null: refused).
  std::shared_ptr<std::optional<Json>> answer = std::make_shared<std::optional<Json>>();
  // Unset while the payment is open, an empty string when it did not complete, else the receipt.
  // It is shared so that the callback holds its own reference and can write even after the step is
  // gone.
  std::shared_ptr<std::optional<std::string>> receipt = std::make_shared<std::optional<std::string>>();

  std::string Head() const { return std::string(kind->word) + " " + std::to_string(line); }

  // Must run before the item's count changes. A repeated item keeps its first count, so its change
  // is printed once and in full.
  void Touch(int item) {
    for (int t : touched)
      if (t == item) return;
    touched.push_back(item);
    before.push_back(Held(item));
  }

  void Send(const std::string& checks) {
    const bool money = row.needItem == store_rules::kRealMoney && row.needCount > 0;
    Json args = {{"rc_storeItemLine", std::to_string(line)},
                 {"rc_checkItemArr", checks},
                 {"rc_buyCount", std::to_string(money ? 1 : count)}};
    // The callback captures this copy and not the step, so a late answer still has a valid place
    // to land.
    auto into = answer;
    PlayFabManager::me->CallAgain(kind->script, args, [into](const PlayFabManager::CloudResult& r) {
      *into = r.value_or(Json(nullptr));
    });
  }

  bool Frame() override {
    SaveManager* s = SaveManager::me;
    if (!s || !PlayFabManager::me) return Fail("no logged-in player");
    if (phase == 0) {
      const auto read = ReadLine(*kind, line);
      if (!read) return Fail("the " + std::string(kind->word) + " store has no line " + std::to_string(line));
      row = *read;
      const bool money = row.needItem == store_rules::kRealMoney && row.needCount > 0;
      // Real money and gift packs both need a linked e-mail, so an anonymous player without one is
      // stopped before any payment or call.
      if ((money || std::string(kind->typeName) == "giftPack") && PlayFabManager::me->anonymousMode &&
          !PlayFabManager::me->b_emailLinkOver) {
        std::printf("lobby buy: %s needs a linked e-mail\n", Head().c_str());
        return true;
      }
      // The whole order must be covered: at 100 each, a count of 3 needs 300 held, and 299 ends
      // here without a call to the server.
      if (!money && row.needCount > 0 && Held(row.needItem) < row.needCount * count) {
        std::printf("lobby buy: %s x%d, not enough of item %d\n", Head().c_str(), count, row.needItem);
        return true;
      }
      priceBefore = Held(row.needItem);
      if (money) {
        // A real-money purchase is for one unit whatever count was asked; setting it here keeps
        // the printed count and the books added in line with that.
        count = 1;
        PaymentService& pay = PaymentService::Get();
        pay.playerId = PlayFabManager::playfabID;
        auto into = receipt;
        pay.Purchase(row.productId, 1, [into](PaymentService::Outcome o, const std::string& r) {
          *into = o == PaymentService::Outcome::Completed ? r : std::string();
        });
        phase = 1;
        return false;
      }
      // An item price has no receipt, so the check list goes out as the text null.
      Send("null");
      phase = 2;
      return false;
    }
    if (phase == 1) {
      // An unset receipt means the payment is still open. Frames are not counted here, so the
      // answer wait keeps its full allowance.
      if (!*receipt) return false;
      if ((*receipt)->empty()) {
        std::printf("lobby buy: %s, payment cancelled\n", Head().c_str());
        return true;
      }
      Send(PlayFabManager::ListText({**receipt}));
      phase = 2;
      return false;
    }
    // Three states are told apart: an unset slot is still waiting, a JSON null is a refusal, and
    // anything else is the answer to mirror.
    if (!*answer) return ++frames < kAnswerFrames * 4 ? false : Fail("no answer");
    const Json& a = **answer;
    if (a.is_null()) {
      std::printf("lobby buy: %s x%d refused\n", Head().c_str(), count);
      return true;
    }
    // The counts must be updated before the changes are worked out below, as these compare Held
    // with the earlier counts.
    Mirror(a);
    // The grants first, then the price.
    const bool priced = row.needItem != store_rules::kRealMoney && row.needCount > 0;
    // The price item is added only if no grant touched it, with the count saved before sending, as
    // the price is already taken by now. If it was also granted, its one entry shows the net: 500
    // held, 30 granted and 100 paid prints -70.
    if (priced && std::find(touched.begin(), touched.end(), row.needItem) == touched.end()) {
      touched.push_back(row.needItem);
      before.push_back(priceBefore);
    }
    std::string changes;
    for (std::size_t i = 0; i < touched.size(); ++i) {
      const int delta = Held(touched[i]) - before[i];
      char buf[64];
      std::snprintf(buf, sizeof buf, ", %d %+d", touched[i], delta);
      changes += buf;
    }
    std::printf("lobby buy: %s x%d%s\n", Head().c_str(), count, changes.c_str());
    return true;
  }

  // The answer in the client's counts: granted items or diamonds, books, then the price.
  void Mirror(const Json& a) {
    SaveManager* s = SaveManager::me;
    // The answer may be JSON or a string holding JSON. The parse is told not to throw, and
    // unreadable text gives a value that passes none of the type checks below, so it brings no
    // gains.
    const Json parsed = a.is_string() ? Json::parse(a.get<std::string>(), nullptr, false) : a;
    std::vector<std::pair<int, int>> gains;
    // A bare whole number is an amount of diamonds.
    if (parsed.is_number_integer()) gains.emplace_back(store_rules::kDiamond, parsed.get<int>());
    // Entries are texts of item and count: "12|300" adds 300 of item 12. An entry without a bar,
    // or with anything but digits on either side, is skipped.
    if (parsed.is_object() && parsed.contains("item") && parsed["item"].is_array())
      for (const Json& e : parsed["item"]) {
        if (!e.is_string()) continue;
        const std::string t = e.get<std::string>();
        const auto bar = t.find('|');
        const int item = bar == std::string::npos ? -1 : Number(t.substr(0, bar), 9999);
        const std::string n = bar == std::string::npos ? std::string() : t.substr(bar + 1);
        // Nine digits at most keep the count within what stoi can return as an int.
        if (item >= 0 && !n.empty() && n.size() <= 9 && n.find_first_not_of("0123456789") == std::string::npos)
          gains.emplace_back(item, std::stoi(n));
      }
    // Every earlier count is recorded before the first grant is applied, so no recorded count can
    // include part of this answer.
    for (const auto& [item, n] : gains) Touch(item);
    for (const auto& [item, n] : gains) s->SetItemToLocalNoTip(item, n, true, false);
    if (row.talent && parsed.is_object() && parsed.contains("talentKey"))
      for (int u = 0; u < count; ++u) UI_Talent::AddTalentBook(row.line);
    // Real money is not a held item, and a line with no price takes nothing, so neither is
    // deducted.
    if (row.needItem != store_rules::kRealMoney && row.needCount > 0)
      s->SetItemToLocal(row.needItem, row.needCount * count, false, false);
  }
};

// The first-pay panel from the lobby's entry: before any payment its way to the
// diamonds; once paid, the claim; then the server's counts of the pack's items.
struct FirstPayStep : runner::CheckedStep {
  int phase = 0, frames = 0;
  std::string done;

  // Tests the whole chain of parents, so an active button under a hidden panel counts as not
  // shown.
  static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
  static bool Press(engine::GameObject* go) { return runner::Press(go); }

  bool Frame() override {
    UI_Store* store = UI_Store::me;
    if (!SaveManager::me || !store) return Fail("the lobby has no shop");
    if (phase == 0) {
      // The shop builds its cards in steps after it starts.
      if (!UI_Store::b_awakeCreatOver) return ++frames < kAnswerFrames ? false : Fail("the shop was not built");
      // A missing entry button is taken to mean that the pack was claimed earlier.
      if (!Shown(store->btn_goFirstPayPack.get())) {
        done = "claimed before, no entry";
        phase = 2;
        return false;
      }
      // The entry has to be pressed first, as it opens the panel with the buttons tried next. A
      // claim button that cannot be pressed is read as not paid yet.
      Press(store->btn_goFirstPayPack.get());
      if (!Press(store->btn_firstPackGet ? store->btn_firstPackGet->gameObject() : nullptr)) {
        const bool toShop = Press(store->btn_frmFirstPayGoToBuyDiamond.get()) && UI_Store::Opening;
        done = toShop ? "not paid yet, the entry leads to the diamonds" : "not paid yet";
        // The shop was opened only to prove where the button leads, so it is closed again before
        // the result is printed.
        if (toShop) store->CloseMeSet();
        phase = 2;
        return false;
      }
      for (int item : {1, 20, 47}) Note(item);
      // Remembered so that phase 1 can tell a hero who joins through this claim from one the
      // player already had.
      hero = SaveManager::me->dic_ChKey_Level.Find(store_rules::kFirstPayHero) != nullptr;
      frames = 0;
      phase = 1;
      return false;
    }
    if (phase == 1) {
      const bool over = store->obj_firstPackGetOver && store->obj_firstPackGetOver->activeInHierarchy();
      // Running out of frames is no failure here: the text says that no answer came, and the last
      // phase still runs.
      if (!over && ++frames < kAnswerFrames) return false;
      const bool joined = !hero && SaveManager::me->dic_ChKey_Level.Find(store_rules::kFirstPayHero);
      done = over ? std::string("claimed") + Changes() + (joined ? ", hero " + std::to_string(store_rules::kFirstPayHero) + " joins" : "")
                  : "the claim got no answer";
      phase = 2;
      return false;
    }
    // Phase 2 repeats this call on each further frame, and its result decides when the step ends.
    return PrintChecked(done);
  }
  bool hero = false;
};

}  // namespace

bool FirstPayArgs(const std::vector<std::string>& args, std::string& error) {
  return runner::NoArgs("first-pay", args, error);
}

std::unique_ptr<RunnerLobby::Step> MakeFirstPay(const std::vector<std::string>&) {
  return std::make_unique<FirstPayStep>();
}

bool BuyArgs(const std::vector<std::string>& args, std::string& error) {
  if ((args.size() == 2 || args.size() == 3) && FindKind(args[0]) && Number(args[1], 9999) >= 0 &&
      (args.size() == 2 || Number(args[2], 999) >= 1))
    return true;
  error = "buy takes a kind (diamond, season, random, tchip, money, vip or pack), a line and a count of 1 to 999";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeBuy(const std::vector<std::string>& args) {
  auto s = std::make_unique<BuyStep>();
  // BuyArgs must have accepted args. Otherwise kind could be null, which Frame dereferences, and
  // line or count could be -1.
  s->kind = FindKind(args[0]);
  s->line = Number(args[1], 9999);
  s->count = args.size() == 3 ? Number(args[2], 999) : 1;
  return s;
}

}  // namespace app::RunnerStore
