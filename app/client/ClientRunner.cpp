/*
 * Runs the game client from the command line without a person: it parses the options, sets up the
 * transport and the local content servers, loads the login scene and steps the engine frame by
 * frame. RunClient owns all of this, and its frame lambda fixes the order within a frame: step the
 * engine, press the login buttons, print what has been reached, then let the road runners act. The
 * runners wait until the lobby, the tables and the player's state have all been reported through
 * RoadState. Scene builders and hooks are plain callbacks, so a few settings reach them through
 * file-level variables that must be set before the first scene loads. When the loop ends, each
 * runner's Finish decides whether the run counts as a success.
 */
#include "app/client/ClientRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "app/client/RunnerBattle.h"
#include "app/client/RunnerGuide.h"
#include "app/client/RunnerHero.h"
#include "app/client/RunnerEnter.h"
#include "app/client/RunnerIdle.h"
#include "app/client/RunnerNames.h"
#include "app/client/RunnerAds.h"
#include "app/client/RunnerLobby.h"
#include "app/client/RunnerLoginGates.h"
#include "app/client/CloudCallLog.h"
#include "backend/LoginCheck.h"
#include "backend/LoginScene.h"
#include "backend/MyGmaeServerPath.h"
#include "backend/PlayFabManager.h"
#include "backend/UI_StartPost.h"
#include "content/BundleManager.h"
#include "content/FileUpdateMgr.h"
#include "content/FileUpdateView.h"
#include "content/PackedContent.h"
#include "data/TableCatalogue.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/io/FolderLock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/LoopbackServer.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneBuilder.h"
#include "lobby/UI_Loading.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend_local/EmbeddedTransport.h"
#include "platform/backend_local/JinJiEventServer.h"
#include "levels/UI_JinJiMoWu.h"
#include "platform/backend/HttpTransport.h"
#include "platform/l10n/LocalizationManager.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace app {

namespace {

constexpr int kLoginScene = 0;
constexpr int kGold = 1;
constexpr int kDiamonds = 20;
constexpr int kNormalTickets = 47;
// Frames the start-up road may take to the lobby when a road runs until its end.
constexpr int kLobbyFrames = 36000;

// Takes whatever strtod reads to the end of the text, so "1e3" is 1000, while "", "5x", "inf" and
// "nan" are refused. out is written even when the result is false, so callers must look at the
// result first.
bool ParseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && !text.empty() && std::isfinite(out);
}

// Sets the message and gives false, so that a refused option can be handled in a single return
// statement.
bool Fail(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

// Callers cast to int afterwards; passing the range check first keeps that cast from overflowing.
bool WholeIn(double v, double lo, double hi) { return v == std::floor(v) && v >= lo && v <= hi; }

// A Normal level the lobby can enter: "difficulty|line", difficulty 1 to 3, line 0 to 9999.
bool NormalLevel(const std::string& text) {
  const auto bar = text.find('|');
  double difficulty = 0, line = 0;
  return bar != std::string::npos && text.find_first_not_of("0123456789|") == std::string::npos &&
         ParseNumber(text.substr(0, bar), difficulty) && ParseNumber(text.substr(bar + 1), line) &&
         WholeIn(difficulty, 1, 3) && WholeIn(line, 0, 9999);
}

constexpr const char* kNormalLevelForm = "a Normal level as difficulty|line: difficulty 1 to 3, line 0 to 9999 (\"1|0\")";

// What the runner has seen of the start-up road, for its printed lines.
struct RoadState {
  // The Reported flags make each line print once although the reports run every frame, and three
  // of them also decide when the runners may start. The two Pressed flags keep the login to a
  // single button press.
  bool loginReported = false;
  bool deviceReported = false;
  bool gateReported = false;
  bool lobbyReported = false;
  bool tablesReported = false;
  bool loadReported = false;
  bool lineUpReported = false;
  bool guestPressed = false;
  bool startPressed = false;
};

// File-level because the scene's builder is registered as a function without arguments. RunClient
// sets both before it loads the login scene; loginGates points at a local object of RunClient and
// is valid only while that call runs.
bool updateOff = false;
RunnerLoginGates* loginGates = nullptr;

// The login scene; its updater raises the listing flag at once when the
// update is switched off.
void BuildRunnerLoginScene() {
  // The gates adjust the settings last, just before the scene is built, so what they set wins over
  // the value from the command line.
  LoginSceneSettings settings;
  settings.b_closeUpDate = updateOff;
  if (loginGates) loginGates->Configure(settings);
  BuildLoginScene(settings);
}

// Looks the object up anew on each call instead of keeping a pointer, so callers get null when it
// doesn't exist rather than a stale address.
FileUpdateMgr* Updater() {
  engine::GameObject* go = engine::GameObject::Find("FileUpdateMgr");
  return go ? go->GetComponent<FileUpdateMgr>() : nullptr;
}

// The start-up update on wall time (its watchdog, speed meter and stall check
// count unscaled seconds, which the manual clock would outrun): confirms the
// size prompt as a player would and prints how it ended.
bool RunStartUpdate() {
  using Clock = std::chrono::steady_clock;
  engine::Engine& e = engine::Engine::Get();
  // begin stays fixed for the 120 second limit, while last moves with every step and gives the
  // length of the next frame.
  const auto begin = Clock::now();
  auto last = begin;
  bool prompted = false;
  // The loop watches the content manager's flag rather than the updater's outcome, so it also ends
  // when there is no updater in the scene.
  while (!BundleManager::b_getInUpdateDirectoryFilesOver) {
    if (Clock::now() - begin > std::chrono::seconds(120)) {
      std::fprintf(stderr, "varo: the start-up update did not end\n");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto now = Clock::now();
    // Steps by the time that really passed since the last step, about 2 ms plus the work done, so
    // the engine's clock keeps pace with the download.
    e.Step(std::chrono::duration<float>(now - last).count());
    last = now;
    FileUpdateMgr* u = Updater();
    // Everything below serves the size prompt, so it is skipped until the view exists and after
    // the prompt was answered once.
    if (!u || !u->view || prompted) continue;
    auto& ok = u->view->btn_okStartDownLoad;
    // The button alone isn't enough: the printed size is computed from _needUpdateCfg, so that
    // must be there as well before the press.
    if (ok && ok->gameObject()->activeSelf() && u->_needUpdateCfg) {
      prompted = true;
      std::printf("update: %zu files, %s MB\n", u->_needUpdateCfg->files.size(),
                  FileUpdateMgr::Fixed(FileUpdateMgr::Cal_updateSize_Mb(*u->_needUpdateCfg), 3).c_str());
      ok->onClick.Invoke();
    }
  }
  // Without an updater there is no outcome to print, and the start-up still counts as done.
  FileUpdateMgr* u = Updater();
  if (!u) return true;
  // A newer store version or an older server is only reported; the run goes on with the files it
  // has. Only the time limit above makes this function fail.
  switch (u->outcome) {
    case FileUpdateMgr::Outcome::Written:
      std::printf("update: done, files version %s\n", u->svrFileCfg.files_version.value_or("").c_str());
      break;
    case FileUpdateMgr::Outcome::NothingToFetch: std::printf("update: nothing to fetch\n"); break;
    case FileUpdateMgr::Outcome::StorePage: std::printf("update: the store has a newer version\n"); break;
    case FileUpdateMgr::Outcome::ServerOlder: std::printf("update: the server is older, nothing fetched\n"); break;
    default: break;
  }
  return true;
}

// Null counts as inactive, so callers need no check of their own. activeInHierarchy also takes the
// parents into account: a button that is switched on inside a hidden panel is not active.
bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
bool Active(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// Plays the login scene as a player would: accepts the terms, presses the
// start panel's button when it shows, else the guest button.
void DriveLogin(RoadState& road) {
  // Called every frame, so each step simply waits for its panel to appear. Before the login scene
  // stands, or after it is gone, there is nothing to press.
  LoginCheck* login = LoginCheck::me;
  if (!login) return;
  if (Active(login->mp_tiaokuan)) {
    if (auto* agree = UIManager::GetChild(login->mp_tiaokuan->transform(), "btn_agree"))
      if (auto* b = agree->gameObject()->GetComponent<engine::Button>()) b->onClick.Invoke();
  }
  // Stops once the login has gone through or a button was pressed, so that a login that takes
  // several frames isn't started a second time. The terms are handled above this line and are
  // accepted whenever they show.
  if (login->startToLobby || road.guestPressed || road.startPressed) return;
  // The start panel goes first, and the guest button is only the fallback. The login panel counts
  // as shown by its x scale being above 0, not by its active flag alone.
  if (Active(login->canEmptyLoginPannel) && login->btn_canEmptyLogin) {
    road.startPressed = true;
    login->btn_canEmptyLogin->onClick.Invoke();
  } else if (login->loginPannel && login->loginPannel->transform()->localScale.x > 0 &&
             Active(login->btn_bigAnonymous.get())) {
    // Set before the click is invoked, so the press is already on record while the handler runs.
    road.guestPressed = true;
    login->btn_bigAnonymous->onClick.Invoke();
  }
}

void ReportRoad(RoadState& road) {
  LoginCheck* login = LoginCheck::me;
  PlayFabManager* manager = PlayFabManager::me;
  // Each block checks for its singleton first, since these objects come and go with the scenes,
  // and sets its flag before printing.
  if (!road.loginReported && login && login->startToLobby) {
    road.loginReported = true;
    std::printf("login: guest %s%s\n", PlayFabManager::playfabID.c_str(), login->newlyCreated ? " (new)" : "");
  }
  if (!road.deviceReported && manager && manager->serverCodeFixVersion) {
    road.deviceReported = true;
    std::printf("device registered, patch %s\n", manager->serverCodeFixVersion->c_str());
  }
  // The open gate has no flag of its own here. It is read from the loading screen being on its way
  // to the lobby scene, so the line appears only if a frame ends while that screen is up.
  if (!road.gateReported && manager && UI_Loading::me && UI_Loading::me->loadingScene == UI_StartPost::kLobbyScene) {
    road.gateReported = true;
    std::printf("server open: %s\n", manager->dic_postType_content["postContent"].c_str());
  }
  // Besides the printed line, this flag is one of the three that let the battle, hero, idle, enter
  // and lobby runners begin.
  if (!road.lobbyReported && LobbyManager::me) {
    road.lobbyReported = true;
    std::printf("lobby scene loaded\n");
  }
}

void ReportTables(RoadState& road) {
  // Waits until the local data is read and both managers exist. RunClient reads tablesReported
  // twice later: to start the runners, and at the end to tell whether the tables ever finished
  // loading.
  if (road.tablesReported || !BundleManager::b_getlocalDataOver || !SaveManager::me || !BundleManager::me) return;
  road.tablesReported = true;
  const SaveManager& s = *SaveManager::me;
  // A table that failed to load is counted as 0 rows, so the line can still be printed and shows
  // which one is empty.
  auto rows = [](const auto& holder) { return holder && holder->Table ? holder->Count() : 0; };
  std::printf("tables: %d of %d loaded; %d heroes, %d enemies, %d XunHuan levels, %d items\n",
              BundleManager::me->tablesLoaded(), TableCatalogue::kStartupTableCount, rows(s.dataTankM),
              rows(s.dataEnemyM), rows(s.dataLevelXunHuanM), rows(s.dataItemM));
  // The row the download server's newer set changes.
  if (rows(s.dataTankM) > 0) std::printf("hero 1 tip: %s\n", (*s.dataTankM)[0].tip.c_str());
}

void ReportLoad(RoadState& road) {
  if (road.loadReported || !PlayFabManager::me || !PlayFabManager::me->loadingServerOver || !SaveManager::me) return;
  road.loadReported = true;
  const SaveManager& s = *SaveManager::me;
  // An item the player never had has no entry in the map, and at() would throw for it, so a
  // missing entry reads as 0.
  auto count = [&s](int item) { return s.dic_HaveItems.contains(item) ? s.dic_HaveItems.at(item) : 0; };
  std::printf("loaded: %zu heroes, %d gold, %d diamonds, %d Normal tickets, %zu levels\n", s.haveChList.size(),
              count(kGold), count(kDiamonds), count(kNormalTickets), s.dic_levelOpen.size());
}

// Line-up and task reports, printed as they happen.
void ReportLineUpAndTasks(RoadState& road) {
  if (!road.lineUpReported && TeamDataManager::b_serverGetTeamDataOver && TeamDataManager::me) {
    road.lineUpReported = true;
    std::printf("line-up loaded: %zu heroes\n", TeamDataManager::me->dic_chKey_mapCubeID_My.size());
  }
  // Runs every frame but installs the hook only while none is set, so a hook that someone else has
  // put there stays. The lambda captures nothing and may outlive this call. The task hook below
  // follows the same rule.
  if (!TeamDataManager::onTeamSaved)
    TeamDataManager::onTeamSaved = [](const std::string&, bool stored) {
      if (stored) std::printf("line-up saved\n");
    };
  if (!PlayFabManager::onTaskSaved)
    PlayFabManager::onTaskSaved = [](const std::vector<std::string>& entries) {
      std::printf("tasks: %zu lines progressed\n", entries.size());
    };
}

// "http://HOST:PORT" with a port from 1 to 65535.
bool ParseBackendUrl(const std::string& url, std::string& host, int& port) {
  const std::string scheme = "http://";
  if (url.rfind(scheme, 0) != 0) return false;
  std::string rest = url.substr(scheme.size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  const auto colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  const std::string digits = rest.substr(colon + 1);
  // At most five digits keep stoi in range, so it can't throw. "99999" gets through here and fails
  // on the 65535 limit at the end, when host and port have already been written; callers must not
  // use them after false.
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  port = std::stoi(digits);
  host = rest.substr(0, colon);
  return port >= 1 && port <= 65535;
}

// "id xcount name, ..." of item counts.
std::string NamedItems(const std::map<int, long long>& items) {
  // The map keeps the items in order of their id, so the same counts always print the same line.
  // An empty map prints "nothing".
  std::string out;
  for (const auto& [id, count] : items) out += (out.empty() ? "" : ", ") + RunnerNames::ItemCount(id, count);
  return out.empty() ? "nothing" : out;
}

// The main road's closing lines: what the battle and the attempts won, what the
// server holds at the end, and the simulated and wall time the road took.
void PrintRoadSummary(const RunnerOptions& options, const RunnerEnter& enter, const RunnerIdle& idle,
                      double wallSeconds) {
  // Collected into a sorted map first, with += so that an id that comes up more than once is added
  // up instead of overwritten.
  std::map<int, long long> battle;
  for (const auto& [id, count] : enter.won()) battle[id] += count;
  const char* result = enter.result() == 1 ? "victory" : enter.result() == 2 ? "defeat" : "no result";
  std::printf("summary: battle %s %s, won %s\n", options.enterLevel.c_str(), result, NamedItems(battle).c_str());
  std::printf("summary: idle %d attempts, %d won, won %s\n", idle.attempts(), idle.attemptsWon(),
              NamedItems(idle.wonItems()).c_str());
  // Null means that the server's final counts never came in; then there is nothing to compare, and
  // the summary says so instead of reporting a mismatch.
  if (const RunnerIdle::ServerItems* server = idle.serverAtEnd()) {
    std::map<int, long long> held(server->counts.begin(), server->counts.end());
    std::printf("summary: the server holds %s; %s\n", NamedItems(held).c_str(),
                idle.countsMatch() ? "the client's counts match" : "the client's counts differ");
  } else {
    std::printf("summary: the server did not tell its counts\n");
  }
  // Read at the end of the road, and taken from the fields counted since the start, because a
  // battle or an idle attempt starts the engine's clock afresh.
  const engine::Clock& clock = engine::Time::clock();
  std::printf("summary: %lld frames, %.2f s simulated, %.2f s wall time\n",
              static_cast<long long>(clock.framesSinceStart), clock.unscaledSinceStart, wallSeconds);
}

}  // namespace

// Kept in step with ParseOptions by hand: a new option or a changed range has to be entered in
// both. The lobby actions listed here are checked by RunnerLobby::Check.
std::string Usage() {
  return "usage: varo [--frames N] [--dt SECONDS] [--data FOLDER] [--log] [--backend http://HOST:PORT]\n"
         "            [--battle LEVEL] [--place LINE:CELL,...] [--seed N] [--hero LINE] [--no-update]\n"
         "            [--idle-attempts N] [--enter [LEVEL]] [--lang CODE] [--lobby \"ACTION ARGS\"]...\n"
         "  without --frames, --battle, --hero, --idle-attempts, --enter or --lobby: the main road (the lobby's\n"
         "  pop-up into level \"1|0\" with the line-up placed, back to the lobby, three idle attempts, a summary)\n"
         "  --frames N        frames to run (default 600; with --battle or --enter: until the result and\n"
         "                    back, at most 200000; with --hero: 3600; with --idle-attempts: until the\n"
         "                    attempts end); a battle cut short by --frames is no failure\n"
         "  --dt SECONDS      length of one frame, from 0.0001 to 0.3333 (default 1/60)\n"
         "  --data FOLDER     the player's data folder (default varo-data)\n"
         "  --log             echo the developer log\n"
         "  --backend URL     play against a running varo-backend instead of the embedded one\n"
         "  --battle LEVEL    play that Normal level, \"difficulty|line\" (difficulty 1 to 3), after the\n"
         "                    load until its result; no result within 200000 frames is a standstill\n"
         "  --place LIST      with --battle: heroes placed by taps before the first wave (\"16:P=1,26:G=1\")\n"
         "  --seed N          the random seed, -2147483648 to 2147483647 (default 1): each battle and\n"
         "                    idle attempt starts the engine's clock and random source afresh from it\n"
         "  --hero LINE       build that hero-table line (0 or more) on a cell and print its attributes\n"
         "  --no-update       skip the start-up update against the packed download server\n"
         "  --idle-attempts N without --battle or --hero: play the idle loop for N attempts (1 to 100000);\n"
         "                    without it the idle loop plays until the frames run out\n"
         "  --enter LEVEL     enter that Normal level, \"difficulty|line\", from the lobby's pop-up\n"
         "                    (default \"1|0\"), play it and return to the lobby\n"
         "  --lang CODE       the language of the printed names: zh, zh-TW, en, es-MX or pt-BR (default en)\n"
         "  --lobby ACTION    a lobby screen action once the main scene stands, repeatable:\n"
         "                    \"lord-head N\" (avatar N from the bag, then the settings page's close),\n"
         "                    \"power-save\" (battle view, the power-save screen and its return),\n"
         "                    \"levelup-battle HERO N\" (the battle's level-up panel, N presses, close),\n"
         "                    \"gun N\", \"ice\", \"pause\" (the battle's skill buttons and pause panel),\n"
         "                    \"talent-up LINE N\" (N level-ups of that book in the talent list, close),\n"
         "                    \"talent LINE\" (that book's level and star),\n"
         "                    \"talent-bag HERO\" (the hero's talent page: its book bag, the star preview),\n"
         "                    \"hero-up HERO N\", \"hero-reset HERO gold|diamonds\", \"hero HERO\"\n"
         "                    (N level-ups, a level reset, a hero's level, star and EXP),\n"
         "                    \"hero-bag\" (the hero bag opened: its heads by quality, then closed),\n"
         "                    \"hero-hub HERO\" (the roster, that hero's set-up screen and left pane, close),\n"
         "                    \"season-team [KEY...]\" (the Season team screen filled and closed, its\n"
         "                    upload; no keys: the Season team),\n"
         "                    \"handbook-awake\" (every reached handbook stage awakened, the close's\n"
         "                    upload), \"handbook\" (the awakened stages by type),\n"
         "                    \"synergy\" (the synergy description, the bar's toggle twice),\n"
         "                    \"rates\" (the store's exchange rate of HKD99),\n"
         "                    \"rank BOARD\" (that leaderboard: bossfight, season, chongtu, jinji-l,\n"
         "                    jinji-m or jinji-h; its entries and the player's place),\n"
         "                    \"mail ID\" (that mail selected and its attachments taken),\n"
         "                    \"summon TYPE\" (a hero draw: -1 free, 0 tavern, 1 and 2 pool 1, 3 and 4\n"
         "                    pool 2; every card confirmed), \"claim KIND|LINE\" (that task line's\n"
         "                    reward claimed and reported: main, branch, daily or week),\n"
         "                    \"gift CODE\" (that gift code redeemed in the gift-code box),\n"
         "                    \"signin\" (today's day of the seven-day sign-in claimed),\n"
         "                    \"merchant\" (the ad merchant's visit after a won idle-loop battle,\n"
         "                    its offer taken, what the server paid),\n"
         "                    \"weapon-box LINE\" (buys that weapon box, 999 or 998, for diamonds),\n"
         "                    \"lock KEY\" (toggles a weapon's or device's lock, then its upload),\n"
         "                    \"bind EMAIL PASSWORD\" (the account panel's bind, back to login),\n"
         "                    \"sign-out\" (the account panel's sign-out),\n"
         "                    \"dialogue\" (the showing story dialogue read to its end),\n"
         "                    \"guide N\" (guide step N, its forced buttons pressed),\n"
         "                    \"name TEXT\" (TEXT confirmed in the open naming panel, else in a rename),\n"
         "                    \"buy KIND LINE [COUNT]\" (a shop line of diamond, season, random, tchip,\n"
         "                    money, vip or pack; real money through the payment stand-in),\n"
         "                    \"chongtu-buy diamond|gold\" (one more ChongTu attempt bought on its page)\n"
         "                    \"season-shop\" (Season layer 0 from its pop-up, the first offered hero, the bar\n"
         "                    guide followed: bars bought, merged and put on the hero)\n"
         "                    \"autobattle Q N\" (N auto-battle cards of quality Q, 0 to 2, then the\n"
         "                    panel closed), \"income\" (the offline income collected),\n"
         "                    \"build L\" (a build started on device build line L, 0 or 1)\n"
         "                    \"map D\" (the level map at difficulty D: its chapter, open levels, light),\n"
         "                    \"chest L\" (the chapter chest of stage line L: claimed when it may be)\n"
         "                    \"wear HERO LINE SLOT\" (talent book LINE into that slot of HERO, once\n"
         "                    the server answered), \"talent-box TYPE\" (one box of freeQ1, freeQ3 or\n"
         "                    TXTalentBox from the shop's talent page, and what it drew)\n"
         "                    \"jinji\" (the JinJi event map fetched and drawn: monsters, dead, arrived),\n"
         "                    \"jinji-buy\" (ten JinJi tickets bought with diamonds),\n"
         "                    \"deadbox\" (the death boxes of killed monsters the player ranks on)\n";
}

// Fills out while it reads, so after false it holds a part of the options and must not be used. A
// help option returns at once: later arguments and the checks of combinations are not looked at.
// When an option is repeated the last value wins, except for --lobby, whose actions add up.
bool ParseOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out.help = true;
      return true;
    }
    if (a == "--backend") {
      if (i + 1 >= args.size() || !ParseBackendUrl(args[i + 1], out.backendHost, out.backendPort)) {
        error = "--backend needs http://HOST:PORT";
        return false;
      }
      out.backendUrl = args[++i];
      continue;
    }
    // Reads the argument after the option as a number and moves i past it only on success. On
    // failure it leaves a message in error, which the caller may replace with one that names the
    // range.
    auto value = [&](double& v) {
      if (i + 1 >= args.size() || !ParseNumber(args[i + 1], v)) {
        error = "missing or bad value for " + a;
        return false;
      }
      ++i;
      return true;
    };
    double v = 0;
    if (a == "--frames") {
      // If value() has already set a message, that one is kept; the range message is used only
      // when the number was readable but out of range. Fractions are allowed and cut off below:
      // 10.7 runs 10 frames.
      if (!value(v) || v < 0 || v > 2147483647.0)
        return error.empty() ? (error = "--frames must be from 0 to 2147483647", false) : false;
      out.frames = static_cast<int>(v);
      // Keeps an explicit --frames 600 apart from the default 600; without it RunClient may
      // replace the count by a runner's own cap or run until the road ends.
      out.framesGiven = true;
    } else if (a == "--seed") {
      // Unlike --frames, a fraction is refused here. The bounds are those of a 32-bit int, and a
      // double holds them exactly, so the cast below always fits.
      if (!value(v) || !WholeIn(v, -2147483648.0, 2147483647.0))
        return Fail(error, "--seed takes a whole number from -2147483648 to 2147483647");
      out.seed = static_cast<int>(v);
    } else if (a == "--place") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "missing value for --place";
        return false;
      }
      out.place = args[++i];
    } else if (a == "--hero") {
      if (!value(v) || !WholeIn(v, 0, 2147483647.0))
        return Fail(error, "--hero takes a hero-table line from 0 to 2147483647");
      out.heroLine = static_cast<int>(v);
    } else if (a == "--idle-attempts") {
      if (!value(v) || !WholeIn(v, 1, 100000))
        return Fail(error, "--idle-attempts takes a whole number from 1 to 100000");
      out.idleAttempts = static_cast<int>(v);
    } else if (a == "--battle") {
      if (i + 1 >= args.size() || !NormalLevel(args[i + 1]))
        return Fail(error, std::string("--battle takes ") + kNormalLevelForm);
      out.battleLevel = args[++i];
    } else if (a == "--enter") {
      // The level is optional: at the end of the line, or before another option as in "--enter
      // --seed 5", it becomes "1|0" and the next argument stays unread. Any other word is taken as
      // the level and has to pass the check below.
      out.enterLevel = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0 ? args[++i] : "1|0";
      if (!NormalLevel(out.enterLevel)) return Fail(error, std::string("--enter takes ") + kNormalLevelForm);
    } else if (a == "--dt") {
      // Longer frames would be cut to the engine's longest one; shorter ones round to nothing.
      if (!value(v) || v < 0.0001 || v > engine::Clock{}.maximumDeltaTime + 1e-9)
        return Fail(error, "--dt takes seconds from 0.0001 to 0.3333");
      out.frameSeconds = static_cast<float>(v);
    } else if (a == "--data") {
      if (i + 1 >= args.size()) {
        error = "missing value for --data";
        return false;
      }
      out.dataRoot = args[++i];
    } else if (a == "--lang") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "missing value for --lang";
        return false;
      }
      out.lang = args[++i];
    } else if (a == "--log") {
      out.echoLog = true;
    } else if (a == "--lobby") {
      // Check puts its own message into error for a bad action. An error that is still empty means
      // there was no argument at all, which relies on the caller passing an empty string in.
      if (i + 1 >= args.size() || !RunnerLobby::Check(args[i + 1], error)) {
        if (error.empty()) error = "missing value for --lobby";
        return false;
      }
      out.lobbyActions.push_back(args[++i]);
    } else if (a == "--no-update") {
      out.noUpdate = true;
    } else {
      error = "unknown argument " + a;
      return false;
    }
  }
  if (!out.enterLevel.empty() && (!out.battleLevel.empty() || out.heroLine >= 0 || out.idleAttempts > 0)) {
    error = "--enter plays the lobby road alone";
    return false;
  }
  if (out.idleAttempts > 0 && (!out.battleLevel.empty() || out.heroLine >= 0)) {
    error = "--idle-attempts plays the idle road, not with --battle or --hero";
    return false;
  }
  // The main road is what is left when no option picks a road or a length. "--seed 7 --lang zh"
  // still plays it, while a single --lobby or --frames 600 turns it off.
  if (!out.framesGiven && out.battleLevel.empty() && out.heroLine < 0 && out.idleAttempts == 0 &&
      out.enterLevel.empty() && out.lobbyActions.empty()) {
    out.mainRoad = true;
    // Set after the checks above on purpose: --enter together with idle attempts is refused from
    // the command line, yet the main road consists of just this pair.
    out.enterLevel = "1|0";
    out.idleAttempts = kMainRoadIdleAttempts;
  }
  return true;
}

// Returns 0 when the road was played, 1 when something failed, and 2 for a language the content
// doesn't have. Objects that the scenes rely on, such as the content server, the gates and the
// event server, are locals here and live until the run returns.
int RunClient(const RunnerOptions& options) {
  const auto wallStart = std::chrono::steady_clock::now();
  engine::LogSink::Get().SetEcho(options.echoLog);
  // An absolute folder: with a relative one the start-up update finds none of the
  // installed files and fetches the whole set again.
  std::error_code pathError;
  const std::filesystem::path dataRoot = std::filesystem::absolute(options.dataRoot, pathError).lexically_normal();
  // When no absolute path can be formed, the folder is used just as it was given.
  const std::string dataFolder = pathError ? options.dataRoot : dataRoot.string();
  // A second client on the folder would write the same saves under the first.
  if (std::string busy; !engine::FolderLock::Acquire(dataFolder, busy)) {
    std::fprintf(stderr, "varo: %s\n", busy.c_str());
    return 1;
  }
  // Comes after the lock, so a second client is turned away before it touches the folder's copy of
  // the content.
  if (!PackedContent::UseCopy(dataFolder)) {
    std::fprintf(stderr, "varo: the packed demo content is missing (build the varo-content target)\n");
    return 1;
  }
  // The language the content offers under that code, chosen once the game has made its own choice.
  std::string language;
  if (!options.lang.empty()) {
    // Resolved before any scene loads, so a wrong code ends the run early with the list of valid
    // ones. This needs the packed content, hence its place after UseCopy. An empty language
    // afterwards means that none was asked for.
    language = platform::LocalizationManager::GetLanguageOfCode(options.lang);
    if (language.empty()) {
      std::string codes;
      for (const std::string& c : platform::LocalizationManager::GetAllLanguageCodes())
        codes += (codes.empty() ? "" : ", ") + c;
      std::fprintf(stderr, "varo: --lang takes one of the content's languages: %s\n", codes.c_str());
      return 2;
    }
  }
  // Seeded before the first scene is built, so everything that draws from the engine's random
  // source starts from the given seed.
  engine::Random::InitState(options.seed);
  auto& client = platform::backend::BackendClient::Get();
  const bool remote = !options.backendUrl.empty();
  // Every cloud-script answer passes the call log on its way, for the idle road's report.
  auto log = std::make_unique<CloudCallLog>(
      remote ? std::make_unique<platform::backend::HttpTransport>(options.backendHost, options.backendPort) : nullptr);
  // The client takes over the log in the next line. This plain pointer stays usable only as long
  // as that transport remains set, and the idle runner and the event server below both go through
  // it.
  CloudCallLog* calls = log.get();
  client.SetTransport(std::move(log));
  if (remote) std::printf("backend: %s\n", options.backendUrl.c_str());
  // The JinJi event: varo-backend serves it beside its scripts; the embedded
  // backend through a loopback server of its own, started once it exists.
  std::unique_ptr<platform::local::JinJiEventServer> events;
  if (remote) {
    UI_JinJiMoWu::eventEndpoint = options.backendUrl;
    while (!UI_JinJiMoWu::eventEndpoint.empty() && UI_JinJiMoWu::eventEndpoint.back() == '/')
      UI_JinJiMoWu::eventEndpoint.pop_back();
  }
  // The embedded backend serves the demo's tables and new-player data.
  auto& backend = platform::local::DefaultEmbeddedSettings();
  // Filled in only when empty, so a folder that was set before RunClient is kept.
  if (backend.tablesFolder.empty()) backend.tablesFolder = VARO_ASSETS_DIR "/tables";
  // The packed download server on loopback: the test bucket of the download hosts.
  engine::LoopbackServer content(PackedContent::Root() + "/server");
  // Has to be in place before the login scene loads, since the start-up update begins there and
  // asks the hosts for its files.
  MyGmaeServerPath::hosts.testBucket = content.baseUrl();
  updateOff = options.noUpdate;
  RunnerLoginGates gates;
  if (!gates.Start(VARO_ASSETS_DIR "/backend/identity_fixtures.json")) return 1;
  // Set only after the gates have started, and before LoadScene, because the scene's builder
  // configures itself through this pointer.
  loginGates = &gates;

  engine::SceneManager::AddScene(kLoginScene, "Login", BuildRunnerLoginScene);
  // Scene 1 builds its lobby half itself, also once the battle field joins it.
  LobbySceneBuilder::RegisterScenes();
  // Both scene registrations must come first, as the login leads on to the lobby scene.
  engine::SceneManager::LoadScene(kLoginScene);
  RoadState road;
  // Plays on wall time before the frame loop exists. Only afterwards do frames take the fixed
  // length from --dt, so the frames of the loop below don't include the update's.
  if (!options.noUpdate && !RunStartUpdate()) return 1;

  engine::Engine& e = engine::Engine::Get();
  // All five runners are built whatever was asked for; each reads the options itself and answers
  // through requested() or attemptsAsked() whether it has a part in this run.
  RunnerBattle battle(options);
  RunnerHero hero(options);
  RunnerIdle idle(options, calls);
  RunnerEnter enter(options);
  RunnerLobby lobby(options);
  // Without --frames a battle and the idle attempts run until they end (a
  // standstill ends them too), once the lobby is there.
  const bool untilTheEnd = !options.framesGiven && (battle.requested() || idle.attemptsAsked());
  // The default count is too short for most roads, so without --frames the runners put in their
  // own caps. --enter replaces the count, while --hero and --lobby only raise it: with both
  // --enter and --lobby, the larger cap holds.
  int frames = options.frames;
  if (enter.requested() && !options.framesGiven) frames = RunnerBattle::kFrameCap;
  if (hero.requested() && !options.framesGiven) frames = std::max(frames, RunnerHero::kFrameCap);
  if (lobby.requested() && !options.framesGiven) frames = std::max(frames, RunnerLobby::kFrameCap);
  // Starts as true when no language was asked for, which switches off the step in the frame below.
  bool languageSet = language.empty();
  bool inLobby = false;
  std::int64_t lastSecond = 0;
  // One frame of the run, used by the main loop and again by the closing loop. The order matters:
  // the engine steps first, so the presses, reports and runners after it all see the state of this
  // frame.
  auto frame = [&] {
    // The manual clock runs far faster than a remote answer: a frame waits for it.
    if (remote) client.WaitForAnswer(std::chrono::seconds(10));
    // The identity check and the code patch take wall time: the frames keep to it meanwhile.
    if (gates.outsideInFlight())
      std::this_thread::sleep_for(std::chrono::duration<float>(std::min(options.frameSeconds, 0.1f)));
    e.Step(options.frameSeconds);
    // Waits until the game has finished its own choice of language, which would otherwise replace
    // this one. Done once, so a later change in the game stays.
    if (!languageSet && LG::b_setLanguageOver) {
      LG::SetLanguage(language);
      languageSet = true;
    }
    // The embedded backend doesn't exist from the start, so this asks in every frame until it
    // does. events is set even when Start fails, so a failed start is reported once and not tried
    // again, and the endpoint then stays as it was.
    if (!remote && !events)
      if (platform::local::LocalBackend* local = calls->EmbeddedBackend()) {
        events = std::make_unique<platform::local::JinJiEventServer>(*local);
        if (events->Start() > 0) UI_JinJiMoWu::eventEndpoint = events->baseUrl();
        else std::fprintf(stderr, "varo: the JinJi event cannot listen on loopback\n");
      }
    DriveLogin(road);
    gates.Frame();
    ReportRoad(road);
    gates.ReportPatch();
    ReportTables(road);
    ReportLoad(road);
    ReportLineUpAndTasks(road);
    // The battle, the hero and the idle loop start from the lobby, once the player state is loaded.
    inLobby = road.lobbyReported && road.tablesReported && road.loadReported;
    // inLobby is worked out from flags that the report calls above may have set in this very
    // frame, so moving those calls below the runners would hold each start back by a frame.
    if (inLobby) battle.Frame();
    if (inLobby) hero.Frame();
    // The main road plays its idle attempts once its battle is back in the lobby.
    if (inLobby && (!options.mainRoad || enter.done())) idle.Frame();
    // Runs after the idle runner, so on the main road the idle attempts begin one frame after the
    // battle has come back to the lobby.
    if (inLobby) enter.Frame();
    if (inLobby) lobby.Frame();
    if (inLobby) RunnerAds::MerchantFrame();
    // Story texts and forced buttons would hold a road that does not read them.
    if (inLobby && !lobby.requested()) RunnerGuide::TapThrough();
    // Counted since the start: a battle restarts the engine's clock.
    const engine::Clock& clock = engine::Time::clock();
    // The small addition makes up for rounding: sixty steps of 1/60 may add up to 0.9999999, which
    // floor would take for second 0 and so report a frame late.
    const auto second = static_cast<std::int64_t>(std::floor(clock.unscaledSinceStart + 1e-6));
    // The main road prints its road, not the clock.
    if (second > lastSecond && !options.mainRoad) {
      // Stores the second just reached rather than adding one, so a long frame that jumps over
      // several seconds prints a single line.
      lastSecond = second;
      std::printf("t=%llds frame=%lld scene=%s objects=%zu\n", static_cast<long long>(second),
                  static_cast<long long>(clock.framesSinceStart), engine::SceneManager::GetActiveScene().name.c_str(),
                  e.ObjectCount());
    }
  };
  // Ends when the frames run out or a requested road is finished. The main road is the exception:
  // its battle being done doesn't end the loop unless it failed, because the idle attempts come
  // after it and end the loop themselves.
  for (std::int64_t f = 0; (untilTheEnd || f < frames) && !battle.done() && !(hero.requested() && hero.done()) &&
                  !(idle.attemptsAsked() && idle.done()) &&
                  !(enter.requested() && enter.done() && (!options.mainRoad || enter.failed())) &&
                  !(lobby.requested() && lobby.done());
       ++f) {
    // Only needed when no frame count limits the loop: a login that never reaches the lobby would
    // keep it running forever, as the runners that could end it start in the lobby.
    if (untilTheEnd && !inLobby && f >= kLobbyFrames) {
      std::fprintf(stderr, "varo: the lobby did not load within %d frames\n", kLobbyFrames);
      return 1;
    }
    frame();
  }
  // The idle road's totals wait for its last answers.
  if (idle.requested()) idle.BeginClosing();
  // Keeps playing frames so that answers still on their way can arrive, and gives up after twice
  // the runner's own closing limit, so a silent server can't hold the program.
  for (int f = 0; f < RunnerIdle::kCloseFrames * 2 && idle.closing(); ++f) frame();
  // The runners are asked in a fixed order, and the first failure ends the run with 1 before the
  // later ones report. Battle and hero are asked only when requested; idle, enter and lobby are
  // asked in every run.
  if (battle.requested() && !battle.Finish()) return 1;
  if (hero.requested() && !hero.Finish()) return 1;
  if (!idle.Finish()) return 1;
  if (!enter.Finish()) return 1;
  // Comes after the idle and enter results are accepted, so a failed main road prints no summary.
  if (options.mainRoad)
    PrintRoadSummary(options, enter, idle,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
  if (!lobby.Finish()) return 1;
  engine::PlayerPrefs::Save();
  const engine::Clock& clock = engine::Time::clock();
  std::printf("done: %lld frames, %.2f s simulated\n", static_cast<long long>(clock.framesSinceStart),
              clock.unscaledSinceStart);
  // Catches a short --frames run in which nothing else failed. It counts only once the login was
  // reached: a run that is too short to log in isn't blamed for missing tables, and neither is
  // --frames 0.
  if (road.loginReported && options.frames > 0 && !road.tablesReported) {
    std::fprintf(stderr, "varo: the game tables did not finish loading\n");
    return 1;
  }
  return 0;
}

}  // namespace app
