/*
 * Plays one Normal level headless, a step per frame, and reports it on stdout. The first Frame
 * call checks the level and placement texts, opens the attempt, takes the item counts and starts
 * the battle; later calls poll it and print new events until there is a result. From then on a
 * filled summary_ sends each frame to the wait for the server's second count, and finished_ ends
 * the work. Finish prints the summary and, after a win, both sides' gains. The first counts are
 * taken after the attempt is opened, so that the ticket's cost stays out of the gains.
 */
#include "app/client/RunnerBattle.h"

#include "app/client/RunnerNames.h"

#include <cstdio>
#include <set>

#include "backend/PlayFabManager.h"
#include "battle/enemies/BulletAI.h"
#include "battle/flow/SupplyHome.h"
#include "battle/flow/testing/HeadlessBattle.h"
#include "battle/flow/testing/TapPlacer.h"
#include "data/ListText.h"
#include "state/SaveManager.h"

namespace app {

namespace {
// Identifiers whose number is below the first mode base are Normal levels.
constexpr int kFirstModeBase = 10000;
// Frames the result's answer and the server's counts may take after the result.
constexpr int kAnswerFrames = 3600;
}  // namespace

// Keeps a reference, so the caller's options must outlive this object.
RunnerBattle::RunnerBattle(const RunnerOptions& options) : options_(options) {}

// Defined here because the header only forward-declares HeadlessBattle and TapPlacer, and
// unique_ptr needs their full types to delete them.
RunnerBattle::~RunnerBattle() = default;

std::string RunnerBattle::EnemyName(const std::string& line) { return RunnerNames::Enemy(ListText::IntOr0(line)); }

void RunnerBattle::PrintEnemyLine(const std::string& line, const char* what) {
  const SupplyHome* supply = SupplyHome::me;
  std::printf("supply %d/%d: %s %s\n", supply ? supply->_hp : 0, supply ? supply->_allhp : 0,
              EnemyName(line).c_str(), RunnerNames::Say(what).c_str());
}

void RunnerBattle::Frame() {
  if (!requested() || finished_) return;
  // The summary doubles as the phase marker: Summary never returns an empty text, so a filled one
  // means the result is in and the battle is no longer polled.
  if (!summary_.empty()) {
    WaitForResultAnswer();
    return;
  }
  if (!started_) {
    started_ = true;
    const auto parts = ListText::Split(options_.battleLevel, '|');
    // The second part must stay below the first mode base: "1|0" passes, "1|10000" is refused.
    if (parts.size() != 2 || ListText::IntOr0(parts[1]) >= kFirstModeBase) {
      std::fprintf(stderr, "varo: --battle takes a Normal level identifier such as \"1|0\"\n");
      failed_ = finished_ = true;
      return;
    }
    if (!options_.place.empty()) {
      placer_ = std::make_unique<battle_testing::TapPlacer>();
      std::string error;
      // A bad placement text ends the run here, before an attempt has been opened for it.
      if (!placer_->Parse(options_.place, error)) {
        std::fprintf(stderr, "varo: %s\n", error.c_str());
        failed_ = finished_ = true;
        return;
      }
      // The post-login load may not have given these heroes yet: the road plays them at level 1.
      placer_->AddMissingHeroes();
    }
    // A locked level is still played; the reason only adds a warning and skips the ticket.
    const std::string locked = LockedReason(options_.battleLevel);
    if (!locked.empty())
      std::printf("battle %s: locked (%s): the lobby would not enter it and the server grants nothing for it\n",
                  options_.battleLevel.c_str(), locked.c_str());
    // The attempt the lobby opens before a battle; the server grants a result only within one.
    // A locked level gets none: the server refuses its ticket, which would end the login.
    if (SaveManager* s = SaveManager::me; s && PlayFabManager::me) {
      if (locked.empty()) s->CheckTickets(LevelMode::Normal, ListText::IntOr0(parts[0]), ListText::IntOr0(parts[1]));
      serverBefore_ = RunnerIdle::AskServerItems();
      for (const auto& [id, n] : s->dic_HaveItems) clientBefore_[id] = n;
    }
    battle_ = std::make_unique<battle_testing::HeadlessBattle>(options_.frameSeconds);
    if (!battle_->Start(options_.battleLevel, LevelMode::Normal, static_cast<std::uint32_t>(options_.seed))) {
      std::fprintf(stderr, "varo: battle %s: %s\n", options_.battleLevel.c_str(), battle_->error().c_str());
      failed_ = finished_ = true;
      return;
    }
    std::printf("battle %s: seed %d\n", options_.battleLevel.c_str(), options_.seed);
    return;
  }
  battle_->Poll();
  // The cap applies only without --frames. A standstill sets finished_ at once, so there is no
  // wait for an answer, and Finish reports failure.
  if (++battleFrames_ > kFrameCap && !options_.framesGiven && battle_->result() == 0) {
    standstill_ = true;
    summary_ = Summary();
    finished_ = true;
    return;
  }
  if (placer_)
    for (const std::string& line : placer_->Step()) std::printf("%s\n", RunnerNames::Placement(line).c_str());
  const auto& events = battle_->events();
  // printed_ is kept between frames, so each event is printed once although the whole list is read
  // again.
  for (; printed_ < events.size(); ++printed_) PrintEvent(events[printed_]);
  if (battle_->result() == 0) return;
  summary_ = Summary();
  won_ = battle_->result() == 1;
  // The first wait frame runs in the frame of the result. Without a first server count it also
  // ends the run there.
  WaitForResultAnswer();
}

// Events are recognised by marker texts, and the number added to each position is the marker's
// length: " arrival line=" has 14 characters, so the substring starts at the line number.
void RunnerBattle::PrintEvent(const std::string& event) {
  if (event.find(" wave begun ") != std::string::npos || battle_testing::HeadlessBattle::IsHeroAction(event))
    std::printf("battle: %s\n", RunnerNames::Named(event).c_str());
  if (auto at = event.find(" arrival line="); at != std::string::npos)
    PrintEnemyLine(event.substr(at + 14), "arrived");
  if (auto at = event.find(" snatch line="); at != std::string::npos)
    PrintEnemyLine(event.substr(at + 13), "snatched a supply");
  // The boss marker must be tested first: " boss killed line=" also contains " killed line=", and
  // the else keeps a boss from being reported twice.
  if (auto at = event.find(" boss killed line="); at != std::string::npos)
    std::printf("%s: %s\n", RunnerNames::Say("boss killed").c_str(), EnemyName(event.substr(at + 18)).c_str());
  else if (auto at = event.find(" killed line="); at != std::string::npos)
    std::printf("battle: %s %s %s\n", event.substr(0, at).c_str(), EnemyName(event.substr(at + 13)).c_str(),
                RunnerNames::Say("killed").c_str());
  // The text between the two markers is the box: " box 3 line=12" prints "box 3 from" and the name
  // of enemy row 12.
  if (auto at = event.find(" box "); at != std::string::npos) {
    const auto space = event.find(" line=", at);
    if (space != std::string::npos)
      std::printf("box %s from %s\n", event.substr(at + 5, space - at - 5).c_str(),
                  EnemyName(event.substr(space + 6)).c_str());
  }
}

void RunnerBattle::WaitForResultAnswer() {
  ++waitFrames_;
  // Ends the wait after 3600 frames, or at once when no first count was asked because the save or
  // the backend was absent.
  if (waitFrames_ > kAnswerFrames || !serverBefore_) {
    finished_ = true;
    return;
  }
  if (!serverAfter_) {
    // Asked only once the result's save is over; an earlier count could miss what the win granted.
    if (!SaveManager::saveLevelDataDoing) serverAfter_ = RunnerIdle::AskServerItems();
    return;
  }
  // A failed answer ends the wait too; PrintGains tells the two apart.
  if (serverAfter_->answered) finished_ = true;
}

bool RunnerBattle::Finish() {
  if (failed_) return false;
  if (!battle_) {
    std::fprintf(stderr, "varo: the battle did not start (tables not loaded)\n");
    return false;
  }
  // The summary is still empty when the run was cut off before a result, so it is then built from
  // the battle as it stands.
  std::printf("%s", (summary_.empty() ? Summary() : summary_).c_str());
  if (standstill_) {
    std::fprintf(stderr, "varo: battle %s: no result within %d frames, the battle stands still\n",
                 options_.battleLevel.c_str(), kFrameCap);
    return false;
  }
  if (won_) PrintGains();
  // A battle cut short by --frames prints "result none"; that is the cap asked for, not a failure.
  return true;
}

// For "2|3" both "2|2" and "1|3" must be in dic_levelOpen, while "1|0" needs neither. The line
// below is tested first, so if both are absent only "2|2" is named.
std::string RunnerBattle::LockedReason(const std::string& levelID) {
  const SaveManager* s = SaveManager::me;
  const auto parts = ListText::Split(levelID, '|');
  // Without a save or with a malformed identifier the answer is empty, which callers read as open.
  if (!s || parts.size() != 2) return {};
  const int difficulty = ListText::IntOr0(parts[0]), line = ListText::IntOr0(parts[1]);
  auto cleared = [s](int d, int l) { return s->dic_levelOpen.contains(std::to_string(d) + "|" + std::to_string(l)); };
  if (line > 0 && !cleared(difficulty, line - 1))
    return std::to_string(difficulty) + "|" + std::to_string(line - 1) + " not cleared";
  if (difficulty > 1 && !cleared(difficulty - 1, line))
    return std::to_string(difficulty - 1) + "|" + std::to_string(line) + " not cleared";
  return {};
}

// Reads the live supply base and the static bullet counters, so its numbers are those of the
// moment of the call. Frame stores the text at the result, before the wait for the server.
std::string RunnerBattle::Summary() const {
  const SupplyHome* supply = SupplyHome::me;
  const char* level = options_.battleLevel.c_str();
  char line[512];
  std::string out;
  std::snprintf(line, sizeof(line), "battle %s: waves begun %d, arrivals %d, supply %d/%d, result %s, hash %016llx\n",
                level, battle_->wavesBegun(), battle_->arrivals(), supply ? supply->_hp : 0, supply ? supply->_allhp : 0,
                battle_->ResultText().c_str(), static_cast<unsigned long long>(battle_testing::HeadlessBattle::StateHash()));
  out += line;
  std::snprintf(line, sizeof(line), "battle %s: shots %lld, kills %d, heroes down %d, revived %d\n", level,
                static_cast<long long>(BulletAI::s_launched), battle_->kills(), battle_->downs(), battle_->revives());
  out += line;
  std::snprintf(line, sizeof(line), "battle %s: enemy shots %lld\n", level,
                static_cast<long long>(BulletAI::s_enemyLaunched));
  out += line;
  std::snprintf(line, sizeof(line), "battle %s: crits %lld\n", level, static_cast<long long>(BulletAI::s_crits));
  out += line;
  return out;
}

// The server's list of the win, then what it changed on each side: the two
// agree unless the client applied what the server did not grant, or missed a grant.
void RunnerBattle::PrintGains() const {
  const char* level = options_.battleLevel.c_str();
  const SaveManager* s = SaveManager::me;
  // A wait that ran out lands here as well, since its second count is null or unanswered.
  if (!s || !serverBefore_ || !serverAfter_ || !serverBefore_->answered || !serverAfter_->answered ||
      serverBefore_->failed || serverAfter_->failed) {
    std::printf("battle %s won: no answer\n", level);
    return;
  }
  std::string won;
  // The set merges repeated items: records 1 x100 and 1 x50 are both listed as won, but item 1
  // gets a single gain entry.
  std::set<int> ids;
  for (const auto& r : SaveManager::ReadItemRecords(s->serverBackLevelItemArr, "runner")) {
    won += (won.empty() ? "" : ", ") + std::to_string(r.item) + " x" + std::to_string(r.count);
    ids.insert(r.item);
  }
  std::printf("battle %s won: %s\n", level, won.empty() ? "nothing" : won.c_str());
  auto at = [](const std::map<int, int>& m, int id) {
    const auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
  };
  std::string client, server;
  for (int id : ids) {
    // Each gain is the count now less the count at the start, and an absent item counts as 0: 300
    // before and 800 now give "1 +500".
    const int* mine = s->dic_HaveItems.Find(id);
    client += (client.empty() ? "" : ", ") + std::to_string(id) + " +" +
              std::to_string((mine ? *mine : 0) - at(clientBefore_, id));
    server += (server.empty() ? "" : ", ") + std::to_string(id) + " +" +
              std::to_string(at(serverAfter_->counts, id) - at(serverBefore_->counts, id));
  }
  // Comparing the texts is enough, because both are built from the same ids in the same order and
  // format.
  std::printf("battle %s gains: client %s; server %s\n", level, client.empty() ? "none" : client.c_str(),
              server == client ? "the same" : server.c_str());
}

}  // namespace app
