/*
 * Uses auto-battle cards, collects offline income and starts a build, each as a step that Frame
 * advances until it returns true or fails. The steps look up their scene object on every call,
 * work it as its buttons would, and poll its fields for the answer. Each one notes counts or an
 * answer number before it acts, because the report is the difference from them.
 */
#include "app/client/RunnerTimed.h"
#include "app/client/RunnerKit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "levels/UI_AutoBattle.h"
#include "levels/UI_AutoIncome.h"
#include "levels/UI_Build.h"
#include "levels/UI_BuildLine.h"
#include "levels/UI_BuildSet.h"
#include "state/SaveManager.h"
#include "ui/UI_PopCom.h"

namespace app::RunnerTimed {

namespace {

constexpr int kAnswerFrames = 1200;

using runner::Held;

// Zero when there is no save manager or no entry; atoi also gives 0 for text that does not begin
// with a number.
int Saved(const char* key) {
  const std::string* v = SaveManager::me ? SaveManager::me->dic_saveTime_data.Find(key) : nullptr;
  return v ? std::atoi(v->c_str()) : 0;
}

// Takes exactly one digit up to most, else gives -1: "7" with most 9 is 7, while "07", "10" and
// the empty word are refused.
int Digit(const std::string& w, int most) {
  return w.size() == 1 && w[0] >= '0' && w[0] - '0' <= most ? w[0] - '0' : -1;
}

// N cards of one quality used on the open panel, then the panel closed and its report answered.
struct AutoBattleStep : RunnerLobby::Step {
  int quality = 0, count = 0, phase = 0, frames = 0, used = 0;
  int itemBefore = 0, remainBefore = 0;

  bool Frame() override {
    UI_AutoBattle* ab = UI_AutoBattle::me;
    if (!ab || !SaveManager::me) return Fail("the battle scene has no auto-battle panel");
    // The phases are separate tests and not a switch, so a panel that is ready passes through 0
    // and 1 into 2 within one call.
    if (phase == 0) {
      // The panel reads the stored state once the battle is set up.
      if (!ab->b_resetOver) return ++frames < kAnswerFrames ? false : Fail("the auto-battle panel did not set up");
      phase = 1;
    }
    if (phase == 1) {
      // Read once, before the first card is used, so that the final line covers all cards
      // together.
      itemBefore = Held(UI_AutoBattle::_QualityMathItemLine(quality));
      remainBefore = Saved(UI_AutoBattle::keyRemainTime);
      ab->BtnOpenSet();
      ab->BtnPageSet(quality);
      phase = 2;
    }
    if (phase == 2) {
      // Cards go one at a time: the next is not pressed while the server is still at work on the
      // last.
      if (ab->b_serverUpDoing) return ++frames < kAnswerFrames * 4 ? false : Fail("no answer");
      // The loop has no start value because used is a member: after a return it resumes at the
      // same card. A press that starts no server work moves on to the next card in the same frame.
      for (; used < count; ++used) {
        if (Held(UI_AutoBattle::_QualityMathItemLine(quality)) <= 0) {
          std::printf("lobby autobattle: quality %d, no card left after %d\n", quality, used);
          ab->BtnCloseSet();
          // Running out of cards is no failure. The last phase still waits for the ones already
          // used to be answered.
          phase = 3;
          return false;
        }
        // Must be read before the press, which can change what is running. It holds when a card of
        // another quality still has time left.
        const bool replacing = ab->_selectQuality != ab->_doingQuality && ab->_remainSecond > 0;
        ab->BtnUse();
        // Another card runs: the player confirms the replacement.
        if (replacing && UI_PopCom::me) UI_PopCom::me->ClickOK();
        if (ab->b_serverUpDoing) {
          ++used;
          return false;
        }
      }
      ab->BtnCloseSet();
      phase = 3;
      frames = 0;
      return false;
    }
    // The closed panel has settled when no update runs and no used card is left uncounted. Only
    // cards still open at the limit make the step fail.
    if ((ab->b_serverUpDoing || ab->_selectUseCount > 0) && ++frames < kAnswerFrames * 4) return false;
    if (ab->_selectUseCount > 0) return Fail("the used cards were not answered");
    const int item = UI_AutoBattle::_QualityMathItemLine(quality);
    // Both changes print with their sign: time going from 600 to 4200 gives +3600 s, and cards
    // from 5 to 3 give -2.
    std::printf("lobby autobattle: quality %d, %+d s, %d %+d\n", ab->_doingQuality,
                Saved(UI_AutoBattle::keyRemainTime) - remainBefore, item, Held(item) - itemBefore);
    return true;
  }
};

// The offline income's panel opened once its first answer came, everything collected.
struct IncomeStep : RunnerLobby::Step {
  int phase = 0, frames = 0, answersBefore = 0;

  // Found by name on each call, so no pointer is kept across frames. Null when the object or its
  // component is absent.
  UI_AutoIncome* Income() {
    auto* go = engine::GameObject::Find("UI_AutoIncome");
    return go ? go->GetComponent<UI_AutoIncome>() : nullptr;
  }

  bool Frame() override {
    UI_AutoIncome* ai = Income();
    if (!ai || !SaveManager::me) return Fail("the scene has no offline income");
    if (phase == 0) {
      // A negative value means that the first answer has not come; 0 minutes is already an answer.
      if (ai->lastMinutes < 0) return ++frames < kAnswerFrames ? false : Fail("no income answer");
      ai->OpenSet();
      // Must be noted before collecting, because a changed number is the only sign that the
      // collect was answered.
      answersBefore = ai->collectAnswers;
      ai->GetAllItems();
      phase = 1;
      frames = 0;
      return false;
    }
    if (ai->collectAnswers == answersBefore) return ++frames < kAnswerFrames ? false : Fail("no collect answer");
    // The answered grants: the field's own gold may land in the same frames.
    std::vector<std::pair<int, long long>> sums;
    // Grants of the same item are added up in the order first seen: 1 with 50, 3 with 5 and 1 with
    // 20 print as 1 +70, 3 +5.
    for (const auto& [item, n] : ai->lastCollected) {
      auto it = std::find_if(sums.begin(), sums.end(), [item = item](const auto& e) { return e.first == item; });
      if (it == sums.end()) sums.emplace_back(item, n);
      else it->second += n;
    }
    std::string changes;
    for (const auto& [item, n] : sums) {
      char buf[48];
      std::snprintf(buf, sizeof buf, ", %d %+lld", item, n);
      changes += buf;
    }
    std::printf("lobby income: %d min%s\n", ai->lastMinutes, ai->lastCollected.empty() ? ", nothing" : changes.c_str());
    return true;
  }
};

// A build started on a line from a held box, once the lines have loaded.
struct BuildStep : RunnerLobby::Step {
  int line = 0, phase = 0, frames = 0, boxBefore = 0;

  bool Frame() override {
    UI_Build* build = UI_Build::me;
    // Null both without a build screen and for a line it does not have, so one test below covers
    // the two.
    UI_BuildLine* l = build ? build->Line(line) : nullptr;
    if (!l || !SaveManager::me) return Fail("the scene has no build line " + std::to_string(line));
    if (phase == 0) {
      if (!build->b_dataSetOver) return ++frames < kAnswerFrames ? false : Fail("the build lines did not load");
      boxBefore = Held(l->BoxItem());
      // A line already in use is reported with its status and left alone. The box is checked only
      // for an idle one.
      if (l->myStatus != "idle") {
        std::printf("lobby build: line %d %s\n", line, l->myStatus.c_str());
        return true;
      }
      if (boxBefore <= 0) {
        std::printf("lobby build: line %d idle, no box %d\n", line, l->BoxItem());
        return true;
      }
      if (UI_BuildSet::Action_StartMake) UI_BuildSet::Action_StartMake(line);
      phase = 1;
      frames = 0;
      return false;
    }
    // waitBuild is the status while the start is unanswered. Any other ends the wait at once, and
    // one that stays until the limit is printed as refused.
    if (l->myStatus == "waitBuild" && ++frames < kAnswerFrames) return false;
    std::printf("lobby build: line %d %s, %d %+d\n", line, l->myStatus == "waitBuild" ? "refused" : l->myStatus.c_str(),
                l->BoxItem(), Held(l->BoxItem()) - boxBefore);
    return true;
  }
};

}  // namespace

bool AutoBattleArgs(const std::vector<std::string>& args, std::string& error) {
  // Digit gives -1 for a bad word, so a quality of 0 passes while a count must be at least 1.
  if (args.size() == 2 && Digit(args[0], 2) >= 0 && Digit(args[1], 9) >= 1) return true;
  error = "autobattle takes a card quality (0, 1 or 2) and a count of 1 to 9";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeAutoBattle(const std::vector<std::string>& args) {
  auto s = std::make_unique<AutoBattleStep>();
  // The words must have passed AutoBattleArgs, or -1 would be stored as quality or count.
  s->quality = Digit(args[0], 2);
  s->count = Digit(args[1], 9);
  return s;
}

bool IncomeArgs(const std::vector<std::string>& args, std::string& error) { return runner::NoArgs("income", args, error); }

std::unique_ptr<RunnerLobby::Step> MakeIncome(const std::vector<std::string>&) { return std::make_unique<IncomeStep>(); }

bool BuildArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && Digit(args[0], 1) >= 0) return true;
  error = "build takes a build line, 0 or 1";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeBuild(const std::vector<std::string>& args) {
  auto s = std::make_unique<BuildStep>();
  // BuildArgs must have accepted the word; the line is then 0 or 1.
  s->line = Digit(args[0], 1);
  return s;
}

}  // namespace app::RunnerTimed
