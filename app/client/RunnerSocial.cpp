/*
 * Runs the social actions as steps whose Frame is called once per frame until it returns true or
 * fails. The argument checks run first, then the Make functions build a step from the accepted
 * words. Each step drives the lobby's own panel through the singleton it looks up anew on each
 * call, and keeps its place between calls in phase and frames. Waiting is done by returning false,
 * so nothing here blocks the frame loop.
 */
#include "app/client/RunnerSocial.h"

#include <cstdio>
#include <utility>

#include "engine/ui/Selectable.h"
#include "social/UI_Mail.h"
#include "social/UI_Rank.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace app {

namespace {

// Frames an action may wait for the server.
constexpr int kAnswerFrames = 1200;

constexpr std::pair<const char*, int> kBoards[] = {{"bossfight", UI_Rank::kBossFight}, {"season", UI_Rank::kSeason},
                                                   {"chongtu", UI_Rank::kChongTu},     {"jinji-l", UI_Rank::kJinJiL},
                                                   {"jinji-m", UI_Rank::kJinJiM},      {"jinji-h", UI_Rank::kJinJiH}};

// Zero is the answer for an unknown name, and RankArgs rejects on it, so a board whose type is 0
// could not be listed in kBoards.
int BoardType(const std::string& name) {
  for (auto [board, type] : kBoards)
    if (name == board) return type;
  return 0;
}

// The leaderboard opened on a board, once its group has loaded and its rows stand.
struct RankStep : RunnerLobby::Step {
  std::string board;
  int type = 0, phase = 0, frames = 0;

  bool Frame() override {
    UI_Rank* rank = UI_Rank::me;
    if (!rank) return Fail("the lobby has no leaderboard");
    // When the wait runs out in this phase the board is asked for anyway; only the second phase
    // can fail on a missing list.
    if (phase == 0) {
      // The background load of the main group may still run.
      if (rank->co_load.running() && ++frames < kAnswerFrames) return false;
      rank->BtnCallMe(type);
      phase = 1;
      // The second wait gets its own full allowance, not what the first one left over.
      frames = 0;
      return false;
    }
    const std::optional<UI_Rank::Json>* list = rank->BoardOf(type);
    // -1 stands for a list that is absent or not an array. An empty array gives 0, which counts as
    // loaded and needs no rows.
    const int want = list && *list && (*list)->is_array() ? static_cast<int>((*list)->size()) : -1;
    const int rows = rank->grid ? rank->grid->transform()->childCount() : 0;
    // The list can arrive before the grid has its rows, so both are awaited. At the limit a loaded
    // list is still printed, even with fewer rows standing.
    if ((rank->co_load.running() || want < 0 || rows < want) && ++frames < kAnswerFrames) return false;
    if (want < 0) return Fail("the " + board + " board did not load");
    std::printf("lobby rank: %s, %d entr%s, mine %s\n", board.c_str(), want, want == 1 ? "y" : "ies",
                rank->tx_myRank ? rank->tx_myRank->text().c_str() : "?");
    return true;
  }
};

// The mail box opened, the mail selected, its attachments taken, the box closed.
struct MailStep : RunnerLobby::Step {
  std::string id;
  int phase = 0, frames = 0;

  bool Frame() override {
    UI_Mail* mail = UI_Mail::me;
    if (!mail || !SaveManager::me) return Fail("the lobby has no mail box");
    switch (phase) {
      case 0: {
        // Opening waits for a running save to end and for the table of mails to exist; past the
        // limit it goes ahead and the checks below decide.
        if ((mail->b_isSaving || !SaveManager::me->dic_newsKey_mailHas) && ++frames < kAnswerFrames) return false;
        mail->BtnOpenSet();
        if (!mail->iAmOpen) return Fail("the mail box did not open");
        auto it = mail->dic_newsKey_page.find(id);
        if (it == mail->dic_newsKey_page.end() || !it->second) return Fail("no mail " + id + " is listed");
        // The click selects the mail, so the two buttons are read only after it; before it they
        // would show the state of another selection.
        it->second->GetComponent<engine::Button>()->onClick.Invoke();
        if (mail->btn_isTakeOver && mail->btn_isTakeOver->activeSelf()) {
          std::printf("lobby mail: %s taken before\n", id.c_str());
          mail->BtnCloseSet();
          return true;
        }
        if (!mail->btn_take || !mail->btn_take->activeSelf()) {
          std::printf("lobby mail: %s read\n", id.c_str());
          mail->BtnCloseSet();
          return true;
        }
        // Emptied before the press, so that what phase 1 prints comes from this take alone.
        mail->lastTaken.clear();
        mail->btn_take->GetComponent<engine::Button>()->onClick.Invoke();
        phase = 1;
        frames = 0;
        return false;
      }
      default: {
        // The wait box stands for the open request: once it is down, lastTaken is read, and an
        // empty list is reported as nothing granted.
        if (UIManager::openWait && ++frames < kAnswerFrames) return false;
        if (UIManager::openWait) return Fail("no answer");
        std::string got;
        for (const auto& [item, count] : mail->lastTaken) got += ", " + std::to_string(item) + " +" + std::to_string(count);
        std::printf("lobby mail: %s%s\n", id.c_str(), got.empty() ? ", nothing granted" : got.c_str());
        mail->BtnCloseSet();
        return true;
      }
    }
  }
};

}  // namespace

namespace RunnerSocial {

bool RankArgs(const std::vector<std::string>& args, std::string& error) {
  // The size is tested first, so args[0] is never read from an empty list.
  if (args.size() == 1 && BoardType(args[0]) != 0) return true;
  error = "rank takes a board: bossfight, season, chongtu, jinji-l, jinji-m or jinji-h" +
          (args.empty() ? std::string() : " (not \"" + args[0] + "\")");
  return false;
}

bool MailArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && !args[0].empty() && args[0].size() <= 64) return true;
  error = "mail takes a mail id";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeRank(const std::vector<std::string>& args) {
  auto s = std::make_unique<RankStep>();
  // RankArgs must have accepted args: the first word is read here without a check.
  s->board = args[0];
  s->type = BoardType(args[0]);
  return s;
}

std::unique_ptr<RunnerLobby::Step> MakeMail(const std::vector<std::string>& args) {
  auto s = std::make_unique<MailStep>();
  s->id = args[0];
  return s;
}

}  // namespace RunnerSocial
}  // namespace app
