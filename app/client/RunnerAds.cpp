/*
 * Plays the lobby actions for gift codes, sign-in, the merchant and the milestone lists through
 * the game's own screens, and prints what each one brought. An action is a step whose Frame is
 * polled: false asks for another frame, and a phase number remembers whether the request has gone
 * out. The Args functions check the words before the Make functions use them. MerchantFrame runs
 * beside the steps: it takes the merchant's offers and leaves the outcome in a shared record,
 * which the merchant step reads.
 */
#include "app/client/RunnerAds.h"
#include "app/client/RunnerIdle.h"
#include "app/client/RunnerChecked.h"
#include "app/client/RunnerKit.h"

#include <cstdio>
#include <map>

#include "engine/core/GameObject.h"
#include "social/UI_DailyPackage.h"
#include "social/UI_ListReward.h"
#include "social/UI_ListRewardChild.h"
#include "state/SaveManager.h"
#include "store/UI_ADBusinessman.h"
#include "store/UI_GMGiftPackage.h"
#include "ui/UIManager.h"

namespace app {
namespace {

// Limit for one wait, counted in frames: 20 seconds at the default 60 frames per second.
constexpr int kAnswerFrames = 1200;

// Turns grant entries into text: "20|30" becomes "20 +30", "r5" becomes "hero 5", and an entry
// without a bar, such as "20", becomes "20 +?".
std::string Gains(const std::vector<std::string>& entries) {
  std::string out;
  for (const std::string& e : entries) {
    if (!out.empty()) out += ", ";
    if (!e.empty() && e[0] == 'r') {
      out += "hero " + e.substr(1);
      continue;
    }
    const auto bar = e.find('|');
    out += e.substr(0, bar) + " +" + (bar == std::string::npos ? std::string("?") : e.substr(bar + 1));
  }
  return out;
}

// Null when either the object or its component is missing. The steps look the screen up again on
// every frame instead of keeping a pointer to it.
template <class T>
T* Screen(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  return go ? go->GetComponent<T>() : nullptr;
}

struct GiftStep : RunnerLobby::Step {
  std::string code;
  int phase = 0, frames = 0;
  bool Frame() override {
    auto* gift = Screen<UI_GMGiftPackage>("UI_GMGiftPackage");
    if (!gift) return Fail("the lobby has no gift-code box");
    if (phase == 0) {
      gift->GMGetGiftPackage(code);
      phase = 1;
      return false;
    }
    // The grant is read only once the wait has closed; an empty one at that point is reported as a
    // refusal.
    if (UIManager::openWait && ++frames < kAnswerFrames) return false;
    if (UIManager::openWait) return Fail("no answer");
    if (gift->lastGrant.empty()) std::printf("lobby gift: %s refused\n", code.c_str());
    else std::printf("lobby gift: %s, %s\n", code.c_str(), Gains(gift->lastGrant).c_str());
    return true;
  }
};

struct SignInStep : RunnerLobby::Step {
  int phase = 0, frames = 0, day = 0;
  bool Frame() override {
    auto* daily = Screen<UI_DailyPackage>("UI_DailyPackage");
    SaveManager* s = SaveManager::me;
    if (!daily || !s) return Fail("the lobby has no sign-in screen");
    if (phase == 0) {
      // Read before the claim goes out, so the printed number is the day being claimed even if the
      // count moves with the answer. A count of "4" gives day 5; a missing track or count gives
      // day 1.
      const auto* track = s->dic_dailyLine_Status.Find(0);
      const std::string* count = track ? track->Find("count") : nullptr;
      day = (count ? std::atoi(count->c_str()) : 0) + 1;
      daily->ToServer_Get(0);
      phase = 1;
      return false;
    }
    if (!daily->b_claimAnswered && ++frames < kAnswerFrames) return false;
    if (!daily->b_claimAnswered) return Fail("no answer");
    if (daily->lastGrant.empty()) std::printf("lobby signin: claimed today\n");
    else std::printf("lobby signin: day %d, %s\n", day, Gains(daily->lastGrant).c_str());
    return true;
  }
};

// Written by MerchantFrame and its grant handler, read by MerchantStep. acting and granted belong
// to the current visit, while grants keeps rising over the whole run and line is that of the
// latest grant.
struct MerchantWatch {
  bool acting = false;
  bool granted = false;
  int grants = 0;
  int line = -1;
};
MerchantWatch watch;

// The items whose server counts changed between two answers of "GetUserItems", with the change.
std::map<int, long long> Changed(const RunnerIdle::ServerItems& before, const RunnerIdle::ServerItems& after) {
  // An item present on one side only counts as 0 on the other: before {20: 20, 12: 2} and after
  // {20: 50} give 20 +30 and 12 -2.
  std::map<int, long long> diff;
  for (const auto& [item, n] : after.counts) diff[item] += n;
  for (const auto& [item, n] : before.counts) diff[item] -= n;
  std::erase_if(diff, [](const auto& d) { return d.second == 0; });
  return diff;
}

// "20 +30, 12 -2", or "nothing".
std::string Changes(const std::map<int, long long>& diff) {
  std::string out;
  for (const auto& [item, d] : diff) {
    if (!out.empty()) out += ", ";
    // Only the plus has to be added, as to_string already writes the minus.
    out += std::to_string(item) + (d > 0 ? " +" : " ") + std::to_string(d);
  }
  return out.empty() ? "nothing" : out;
}

// --lobby "merchant": the idle loop plays on until a won battle brings the
// merchant's visit; its offer is taken (a video line for its view), the
// server's counts before and after show what it paid, and the client's counts
// of those items are set against the server's. A player who has not cleared
// the merchant's level is told which.
struct MerchantStep : RunnerLobby::Step {
  // The merchant is due after 150 s of battle and visits after the next win.
  static constexpr int kVisitFrames = 30000;
  int phase = 0, frames = 0, grants = 0;
  std::shared_ptr<RunnerIdle::ServerItems> before, after;
  bool Frame() override {
    UI_ADBusinessman* m = UI_ADBusinessman::me;
    const SaveManager* s = SaveManager::me;
    if (phase == 0 && s && !s->dic_levelOpen.ContainsKey(UI_ADBusinessman::kUnlockLevel)) {
      std::printf("lobby merchant: locked, %s not cleared\n", UI_ADBusinessman::kUnlockLevel);
      return true;
    }
    if (phase == 0) {
      // This step presses no button itself. MerchantFrame must be running as well, or the open
      // offer is never taken.
      if (!m || !m->b_isOpen) return ++frames > kVisitFrames ? Fail("the merchant did not visit") : false;
      // Asked before the offer is taken: the battle stands still while the merchant is open.
      before = RunnerIdle::AskServerItems();
      // The running total is remembered because a grant shows as a change in it; the granted flag
      // is reset with each visit.
      grants = watch.grants;
      phase = 1;
      frames = 0;
      return false;
    }
    if (phase == 1) {
      if (watch.grants == grants) {
        // Closed without a new grant counts as a refusal only when no wait is open and the first
        // item question has been answered; until then the step keeps waiting.
        if (m && !m->b_isOpen && !UIManager::openWait && before->answered) return Fail("the offer was refused");
        return ++frames > kAnswerFrames ? Fail("no answer") : false;
      }
      // Asked only after the grant was reported, so the difference from the first answer spans the
      // offer.
      after = RunnerIdle::AskServerItems();
      phase = 2;
      frames = 0;
      return false;
    }
    // Both records are filled in later, so their answered flags are polled, with a fresh frame
    // budget for this phase.
    if (!after->answered || !before->answered) return ++frames > kAnswerFrames ? Fail("no item answer") : false;
    if (after->failed || before->failed) return Fail("the item counts could not be read");
    const auto paid = Changed(*before, *after);
    std::string differ;
    for (const auto& [item, d] : paid) {
      const auto it = after->counts.find(item);
      const long long server = it == after->counts.end() ? 0 : it->second;
      // Only items whose server count changed are compared. One missing from the later answer
      // counts as 0, and a mismatch reads like "20 client 48 server 50".
      if (runner::Held(item) != server)
        differ += (differ.empty() ? "" : ", ") + std::to_string(item) + " client " + std::to_string(runner::Held(item)) +
                  " server " + std::to_string(server);
    }
    std::printf("lobby merchant: line %d, server paid %s; %s\n", watch.line, Changes(paid).c_str(),
                differ.empty() ? "the client's counts match the server's"
                               : ("the client's counts differ: " + differ).c_str());
    return true;
  }
};

}  // namespace

namespace RunnerAds {

bool GiftArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && !args[0].empty() && args[0].size() <= 64) return true;
  error = "gift takes a gift code";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeGift(const std::vector<std::string>& args) {
  auto s = std::make_unique<GiftStep>();
  s->code = args[0];
  return s;
}

namespace {

// A milestone list opened from its lobby entry (season weeks or boss fights), its
// claimable rows claimed with the first row's button, then the server's counts.
struct MilestonesStep : runner::CheckedStep {
  // 6 is the season list and 7 the boss-fight list; MakeMilestones sets it, and it selects both
  // the entry button and the printed word.
  int type = 6;
  int phase = 0, frames = 0, claimable = 0;
  bool lit = false;
  std::string done;

  const char* Word() const { return type == 6 ? "season" : "bossfight"; }
  bool Frame() override {
    UI_ListReward* list = Screen<UI_ListReward>("UI_ListReward");
    if (!SaveManager::me || !list) return Fail("the lobby has no milestone lists");
    if (phase == 0) {
      engine::Button* entry = (type == 6 ? list->btn_seasonWeekCount : list->btn_bossFightCount).get();
      if (!entry || !entry->gameObject()->activeInHierarchy()) return Fail("the lobby has no " + std::string(Word()) + " entry");
      engine::Transform* dot = entry->transform()->Find("redPoint");
      // Taken before the entry is clicked, so the report can set the red point's earlier state
      // against the one after the claim.
      lit = dot && dot->gameObject()->activeSelf();
      entry->onClick.Invoke();
      UI_ListRewardChild* first = nullptr;
      std::vector<std::string> items;
      for (auto* row : list->gameObject()->GetComponentsInChildren<UI_ListRewardChild>(true))
        if (row->_statusID == 1) {
          ++claimable;
          if (!first) first = row;
        }
      if (!first) {
        // With nothing to claim no request is sent, and the step goes straight to the final check.
        done = std::string(Word()) + ": none claimable, red point " + (lit ? "lit" : "off");
        phase = 2;
        return false;
      }
      // Noted ahead of the click, so that the counts from before the claim are the ones on record.
      for (int item : {1, 2, 14, 20, 36, 46, 47}) Note(item);
      if (!first->btn_complet) return Fail("the milestone row has no claim button");
      first->btn_complet->onClick.Invoke();
      phase = 1;
      return false;
    }
    if (phase == 1) {
      if (UIManager::openWait && ++frames < kAnswerFrames) return false;
      engine::Button* entry = (type == 6 ? list->btn_seasonWeekCount : list->btn_bossFightCount).get();
      engine::Transform* dot = entry ? entry->transform()->Find("redPoint") : nullptr;
      // This Changes() takes no argument and comes from CheckedStep; it is not the map version
      // above.
      done = std::string(Word()) + ": " + std::to_string(claimable) + " claimed" + Changes() + ", red point " +
             (lit ? "lit" : "off") + " then " + (dot && dot->gameObject()->activeSelf() ? "lit" : "off");
      // Closed here so the list does not stay open over the lobby for whatever follows.
      if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(list->gameObject());
      phase = 2;
      return false;
    }
    return PrintChecked(done);
  }
};

}  // namespace

bool SignInArgs(const std::vector<std::string>& args, std::string& error) { return runner::NoArgs("signin", args, error); }

std::unique_ptr<RunnerLobby::Step> MakeSignIn(const std::vector<std::string>&) { return std::make_unique<SignInStep>(); }

bool MerchantArgs(const std::vector<std::string>& args, std::string& error) {
  return runner::NoArgs("merchant", args, error);
}

std::unique_ptr<RunnerLobby::Step> MakeMerchant(const std::vector<std::string>&) {
  return std::make_unique<MerchantStep>();
}

bool MilestonesArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && (args[0] == "season" || args[0] == "bossfight")) return true;
  error = "milestones takes season or bossfight";
  return false;
}

// Any word but "season" selects the boss fights, so the arguments must have passed MilestonesArgs
// first.
std::unique_ptr<RunnerLobby::Step> MakeMilestones(const std::vector<std::string>& args) {
  auto s = std::make_unique<MilestonesStep>();
  s->type = args[0] == "season" ? 6 : 7;
  return s;
}

// Meant to be called on every frame; acting makes it respond to the merchant's opening and
// closing, not to each frame in between.
void MerchantFrame() {
  UI_ADBusinessman* m = UI_ADBusinessman::me;
  if (!m) return;
  // Installed once and only into an empty slot. The handler captures nothing and writes to the
  // file's shared record, so it can outlive this call.
  if (!UI_ADBusinessman::Ac_Granted)
    UI_ADBusinessman::Ac_Granted = [](const UI_ADBusinessman::Offer& o) {
      watch.granted = true;
      watch.grants += 1;
      watch.line = o.line;
      std::string gains;
      // An item sale prints both sides, such as "20 +30, 12 -2"; a gold offer of 500 prints "1
      // +500".
      if (o.payCount > 0) gains = std::to_string(o.payItem) + " +" + std::to_string(o.payCount) + ", " +
                                  std::to_string(o.bossItem) + " -" + std::to_string(o.bossCount);
      else if (o.gold > 0) gains = "1 +" + std::to_string(o.gold);
      else gains = "offer";
      std::printf("merchant: line %d, %s\n", o.line, gains.c_str());
    };
  if (m->b_isOpen && !watch.acting) {
    // Set before the click, so one visit gets one press however many frames the offer stays open.
    watch.acting = true;
    watch.granted = false;
    // The sale button is preferred while it is showing; otherwise the video button is pressed.
    auto* button = m->btn_saleBossItem && m->btn_saleBossItem->gameObject()->activeSelf() ? m->btn_saleBossItem.get()
                                                                                        : m->btn_lookAD.get();
    if (button) button->onClick.Invoke();
  } else if (!m->b_isOpen && watch.acting && !UIManager::openWait) {
    // The visit ends only when the panel is shut and no wait is open, which leaves a late grant
    // time to arrive before "closed" is printed.
    watch.acting = false;
    if (!watch.granted) std::printf("merchant: closed\n");
  }
}

}  // namespace RunnerAds
}  // namespace app
