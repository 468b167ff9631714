/*
 * Performs a hero draw and claims a task reward by pressing what the lobby's own screens offer,
 * then prints what changed. Each action is a step that Frame advances through numbered phases,
 * returning false to be called again on a later frame. Results are read from fields the screens
 * fill in, so a step clears those fields or notes the old values before it asks. The argument
 * checks must accept the words before a Make function is given them.
 */
#include "app/client/RunnerSummon.h"
#include "app/client/RunnerKit.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "backend/PlayFabManager.h"
#include "data/ListText.h"
#include "social/UI_Task.h"
#include "social/UI_TaskChild.h"
#include "state/SaveManager.h"
#include "store/NormalModeGaChaChoice.h"
#include "store/NormalModeGaChaRole.h"
#include "store/NormalModeGaChaShowCard.h"
#include "ui/UIManager.h"

namespace app {

namespace {

// Frames an action may wait for the server.
constexpr int kAnswerFrames = 1200;
constexpr const char* kKinds[] = {"main", "branch", "daily", "week"};

// The saved free-draw entry as text, for the before and after in the report. The key is tested
// first, so a missing entry gives none and the lookup never meets an absent key.
std::string FreeText() {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dic_saveTime_data.ContainsKey(NormalModeGaChaRole::kFreeKey)) return "none";
  return s->dic_saveTime_data[NormalModeGaChaRole::kFreeKey];
}

// Without a save manager no hero counts as owned.
bool Owned(int chKey) {
  SaveManager* s = SaveManager::me;
  return s && std::find(s->haveChList.begin(), s->haveChList.end(), chKey) != s->haveChList.end();
}

// A draw asked for as the summon button or the screen's buy button asks, its cards confirmed.
struct SummonStep : RunnerLobby::Step {
  // Phases run 0, 1, 2 for a plain draw and 0, 1, 3, 2 for a lucky offer; phase 2 is the default
  // branch of the switch.
  int type = 0, phase = 0, frames = 0;
  std::string freeBefore;
  std::vector<std::pair<int, bool>> drawn;  // the heroes granted: key, owned before the draw
  std::vector<std::pair<int, bool>> offer;  // a lucky offer's three heroes, one of them granted

  bool Frame() override {
    NormalModeGaChaRole* role = NormalModeGaChaRole::me;
    if (!role || !role->normalModeGaChaShowCard) return Fail("the lobby has no summon");
    NormalModeGaChaShowCard* reveal = role->normalModeGaChaShowCard.get();
    switch (phase) {
      case 0: {
        // A draw waits for a task save under way. Past the limit it is asked for anyway.
        if (SaveManager::savedTask && ++frames < kAnswerFrames) return false;
        freeBefore = FreeText();
        // A filled list is the sign in phase 1 that the draw was answered, so heroes left from an
        // earlier draw would be taken for this one's.
        role->list_TreeChKeys.clear();
        // The free draw needs no summon screen. Paid types open it first, and the last phase
        // closes it if it is still open.
        if (type == -1) {
          if (!role->B_CanFree()) return Fail("no free draw is left");
          role->Cloud_GachaRole(-1, "false");
        } else {
          NormalModeGaChaChoice* choice = role->normalModeGaChaChoice.get();
          if (!choice) return Fail("the lobby has no summon screen");
          choice->BtnOpenSet();
          if (!choice->B_NeedHave(type)) return Fail("not enough to pay for type " + std::to_string(type));
          role->Cloud_GachaRole(type, "false");
        }
        phase = 1;
        frames = 0;
        return false;
      }
      case 1: {
        if (role->list_TreeChKeys.empty() && ++frames < kAnswerFrames) return false;
        if (role->list_TreeChKeys.empty()) return Fail("the draw brought no hero");
        // A filled second list marks the lucky offer, where the heroes listed are choices and not
        // yet grants.
        if (!role->roleKeyList_2.empty()) {
          // A lucky offer grants nothing yet: the first box is picked, and the server grants that one.
          for (int k : role->list_TreeChKeys) offer.emplace_back(k, Owned(k));
          // Phase 3 waits for this to leave -1, so it must be reset before the click and not
          // after.
          role->selectChKey = -1;
          if (!reveal->btn_select_[0]) return Fail("the lucky offer has no pick");
          reveal->btn_select_[0]->onClick.Invoke();
          phase = 3;
          frames = 0;
          return false;
        }
        // Ownership is noted before the cards are confirmed below; read later, a new hero could
        // already be in the list and print as a star up.
        for (int k : role->list_TreeChKeys) drawn.emplace_back(k, Owned(k));
        // A single hero is placed directly, while several go through the reveal, which is skipped
        // to its end.
        if (role->list_TreeChKeys.size() == 1) {
          role->CreatRoleAndPlaceToBattle(1, nullptr);
        } else {
          reveal->BtnMarkSkip();
          if (reveal->btn_select_[0]) reveal->btn_select_[0]->onClick.Invoke();
        }
        phase = 2;
        frames = 0;
        return false;
      }
      case 3: {
        // The wait box must be down and a hero set. At the limit only the missing hero is a
        // failure.
        if ((UIManager::openWait || role->selectChKey < 0) && ++frames < kAnswerFrames) return false;
        if (role->selectChKey < 0) return Fail("the lucky pick brought no hero");
        // Taking the pair from the offer carries over the owned flag noted before the grant.
        const auto picked = std::find_if(offer.begin(), offer.end(),
                                         [role](const auto& o) { return o.first == role->selectChKey; });
        if (picked == offer.end()) return Fail("the lucky pick granted a hero it did not offer");
        drawn.push_back(*picked);
        phase = 2;
        frames = 0;
        return false;
      }
      default: {
        // A ten draw ends in its summary; close the boxes it opens.
        if (drawn.size() > 1) {
          // Repeated on each frame of the wait, because the box can open again for a further new
          // hero and would cover the summary.
          if (reveal->newRoleBox) reveal->newRoleBox->SetActive(false);
          // The summary's back button marks the end of the reveal. If it has not shown by the
          // limit, the heroes are reported all the same, as they were granted already.
          const bool done = reveal->btn_moreOverBack && reveal->btn_moreOverBack->gameObject()->activeSelf();
          if (!done && ++frames < kAnswerFrames) return false;
        } else if (++frames < 2) {
          // A single hero has no summary to wait for: the first call makes frames 1 and returns,
          // the second makes it 2 and goes on to the report.
          return false;
        }
        std::string heroes;
        for (const auto& [k, owned] : drawn)
          heroes += (heroes.empty() ? "" : ", ") + std::to_string(k) + (owned ? " (star up)" : " (new)");
        std::string line = "lobby summon: type " + std::to_string(type) + (offer.empty() ? "" : ", lucky pick") + ", hero" +
                           (drawn.size() > 1 ? "es " : " ") + heroes;
        // Only the free draw changes the saved entry by intent, so paid types leave this part out.
        if (type == -1) line += ", free draws " + freeBefore + " -> " + FreeText();
        std::printf("%s\n", line.c_str());
        if (role->normalModeGaChaChoice && role->normalModeGaChaChoice->b_iAmOpen) role->normalModeGaChaChoice->BtnCloseSet(true);
        return true;
      }
    }
  }
};

// A task line claimed on the task screen, which then closes and reports it.
struct ClaimStep : RunnerLobby::Step {
  std::string kind;
  int line = 0, phase = 0, frames = 0;
  std::vector<std::pair<int, int>> before;  // reward item, held count before

  // Main and branch have one card each, returned whatever line it shows, so the caller must still
  // compare its line. Daily and week are searched by line, and null means that no row has it.
  UI_TaskChild* Row(UI_Task* task) const {
    if (kind == "main") return task->ui_taskMain.get();
    if (kind == "branch") return task->ui_taskBranch.get();
    for (UI_TaskChild* r : UI_Task::Rows(kind == "daily" ? task->gridDaily.get() : task->gridWeek.get()))
      if (r->_myDataLine == line) return r;
    return nullptr;
  }
  static int Held(int item) { return runner::Held(item); }

  bool Frame() override {
    UI_Task* task = UI_Task::me;
    SaveManager* s = SaveManager::me;
    if (!task || !s || !PlayFabManager::me) return Fail("the lobby has no task screen");
    const std::string name = kind + "|" + std::to_string(line);
    switch (phase) {
      case 0: {
        UI_TaskChild* row = Row(task);
        // The row and its data table may both come later than the screen, so a null is waited on
        // and becomes a failure only at the limit.
        if ((SaveManager::savedTask || !row || !row->dataTask) && ++frames < kAnswerFrames) return false;
        if (!row || !row->dataTask) return Fail("no " + name + " row stands");
        // The map has three answers for a line: present and true is done and claimable, present
        // and false is claimed, and absent is not done yet.
        auto* states = row->MyDicTask();
        // Tested before the comparison with the shown line: a claimed main line has left the card
        // and would otherwise end as a failure.
        if (states && states->ContainsKey(line) && !states->at(line)) {
          std::printf("lobby claim: %s claimed before\n", name.c_str());
          return true;
        }
        // The main card shows one line at a time: the first not claimed.
        if (row->_myDataLine != line) return Fail(name + " is not the line shown");
        if (!states || !states->ContainsKey(line)) {
          std::printf("lobby claim: %s not done\n", name.c_str());
          return true;
        }
        // Held counts are taken before the claim button is pressed, as the changes are worked out
        // from them. Cells that ReadCell cannot read are left out.
        for (const std::string& cell : UI_TaskChild::FilledCells((*row->dataTask)[line]))
          if (auto c = UI_TaskChild::ReadCell(cell)) before.emplace_back(c->first, Held(c->first));
        row->BtnComplet();
        // The claim is reported when the screen closes, so this must follow the press; phase 1
        // waits for that report.
        task->BtnCloseSet();
        phase = 1;
        frames = 0;
        return false;
      }
      default: {
        // Each of these marks a part of the report still under way, and the counts are read only
        // when all three are clear.
        const bool busy = s->overTaskDoing || !PlayFabManager::me->readySave_TaskList.empty() || SaveManager::b_upCoinDoing;
        // Two frames always pass before an idle state is believed, so that work started by the
        // closing has time to raise its flags.
        if ((busy || frames < 2) && ++frames < kAnswerFrames) return false;
        if (busy) return Fail("the claim was not reported");
        std::string got;
        for (const auto& [item, had] : before) {
          const int delta = Held(item) - had;
          // A plus is added for zero and gains, while a loss brings its own sign: 100 held before
          // and 150 now prints +50.
          got += ", " + std::to_string(item) + " " + (delta >= 0 ? "+" : "") + std::to_string(delta);
        }
        std::printf("lobby claim: %s%s\n", name.c_str(), got.empty() ? ", nothing granted" : got.c_str());
        return true;
      }
    }
  }
};

}  // namespace

namespace RunnerSummon {

bool SummonArgs(const std::vector<std::string>& args, std::string& error) {
  // Text that is no number gives an empty value and falls through to the error, as does a missing
  // or extra word.
  const auto t = args.size() == 1 ? ListText::ParseInt(args[0]) : std::nullopt;
  if (t && *t >= -1 && *t <= 4) return true;
  error = "summon takes a type from -1 to 4" + (args.empty() ? std::string() : " (not \"" + args[0] + "\")");
  return false;
}

bool ClaimArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1) {
    const auto parts = ListText::Split(args[0], '|');
    const auto line = parts.size() == 2 ? ListText::ParseInt(parts[1]) : std::nullopt;
    // The kind is compared only when exactly two parts were found and the second is a number of 0
    // or more, so "daily|3" passes while "daily" and "daily|3|1" do not.
    if (line && *line >= 0 && std::find(std::begin(kKinds), std::end(kKinds), parts[0]) != std::end(kKinds)) return true;
  }
  error = "claim takes KIND|LINE, the kind main, branch, daily or week" +
          (args.empty() ? std::string() : " (not \"" + args[0] + "\")");
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeSummon(const std::vector<std::string>& args) {
  auto s = std::make_unique<SummonStep>();
  // The optional is dereferenced without a test, so args must have passed SummonArgs.
  s->type = *ListText::ParseInt(args[0]);
  return s;
}

std::unique_ptr<RunnerLobby::Step> MakeClaim(const std::vector<std::string>& args) {
  auto s = std::make_unique<ClaimStep>();
  // The same split as in ClaimArgs, which must have accepted the text: neither the number of parts
  // nor the parse is tested again.
  const auto parts = ListText::Split(args[0], '|');
  s->kind = parts[0];
  s->line = *ListText::ParseInt(parts[1]);
  return s;
}

}  // namespace RunnerSummon
}  // namespace app
