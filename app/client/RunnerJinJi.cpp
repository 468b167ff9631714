/*
 * Plays three actions on the JinJi event map as steps that a caller drives frame by frame: a
 * step's Frame returns false while it still has to wait and true once it has printed its line. The
 * map and death box steps both begin with MapWait, which opens the map and polls it until its data
 * is in; the purchase goes through the confirming pop-up instead. Held items are read before a
 * press and again after the answer, so what is printed is the difference. The argument checks
 * refuse any word, which is why the Make functions ignore theirs.
 */
#include "app/client/RunnerJinJi.h"
#include "app/client/RunnerKit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_JinJiMoWuPoint.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace app::RunnerJinJi {

namespace {

using Json = platform::backend::Json;

// Frames an action may wait for the event service or the server.
constexpr int kAnswerFrames = 1200;
constexpr int kTicket = 18, kDiamond = 20;

using runner::Held;

// Copies the counts into an ordered map, so a snapshot stays fixed while the player state changes
// and later loops meet the items in rising order. SaveManager::me must exist.
std::map<int, int> AllHeld() {
  std::map<int, int> out;
  for (const auto& [item, count] : SaveManager::me->dic_HaveItems) out[item] = count;
  return out;
}

// Gives 0 when the monster is no object, the key is missing or the value does not read as an
// Int32, so a monster without "_remainMinutes" is judged as having 0 minutes left.
int IntOf(const Json& monster, const char* key) {
  const Json* v = monster.is_object() ? platform::backend::read::Member(monster, key) : nullptr;
  return v ? platform::backend::read::Int32(*v).value_or(0) : 0;
}

// The points the map drew: the first child of each anchor.
std::vector<const UI_JinJiMoWuPoint*> DrawnPoints(const UI_JinJiMoWu& map) {
  std::vector<const UI_JinJiMoWuPoint*> out;
  if (!map.pointParent) return out;
  engine::Transform* anchors = map.pointParent->transform();
  for (int i = 0; i < anchors->childCount(); ++i) {
    engine::Transform* anchor = anchors->GetChild(i);
    if (anchor->childCount() == 0) continue;
    if (const auto* p = anchor->GetChild(0)->gameObject()->GetComponent<UI_JinJiMoWuPoint>()) out.push_back(p);
  }
  return out;
}

// Opens the map and waits until its fetch has ended; false (with the step
// failed) when there is no map or no state came.
struct MapWait {
  int phase = 0, frames = 0;
  // 1: drawn, 0: still waiting, -1: failed (why in `error`).
  int Frame(std::string& error) {
    UI_JinJiMoWu* map = UI_JinJiMoWu::me;
    if (!map) return error = "the lobby has no JinJi map", -1;
    if (phase == 0) {
      map->CallMe();
      phase = 1;
      return 0;
    }
    const bool waiting = UIManager::openWait || !map->b_getingDataOver || map->co_callme.running();
    // The counter moves only while waiting: 1199 waiting frames return 0 and the 1200th falls
    // through to the failure below.
    if (waiting && ++frames < kAnswerFrames) return 0;
    // A fetch that ended without setting lastGetDataTime counts as failed too, not just one that
    // ran out of frames.
    if (waiting || map->lastGetDataTime.empty()) return error = "the event state did not load", -1;
    return 1;
  }
};

struct MapStep : RunnerLobby::Step {
  MapWait wait;
  bool Frame() override {
    if (!SaveManager::me || !LobbyManager::me) return Fail("the lobby is not loaded");
    std::string error;
    const int r = wait.Frame(error);
    if (r < 0) return Fail(error);
    if (r == 0) return false;
    const Json& monsters = UI_JinJiMoWu::me->pointsData;
    int dead = 0, arrived = 0;
    for (const Json& m : monsters) {
      // Death is tested first, so a dead monster is never counted as arrived; one that is neither
      // appears only in the total, as in 5 monsters, 2 dead, 1 arrived.
      if (UI_JinJiMoWu::B_MonsterDead(m))
        ++dead;
      else if (UI_JinJiMoWu::B_MonsterInHome(IntOf(m, "_remainMinutes")))
        ++arrived;
    }
    std::printf("lobby jinji: %zu monsters, %d dead, %d arrived\n", monsters.size(), dead, arrived);
    return true;
  }
};

struct BuyStep : RunnerLobby::Step {
  int phase = 0, frames = 0, tickets = 0, diamonds = 0;
  bool Frame() override {
    if (!SaveManager::me || !LobbyManager::me) return Fail("the lobby is not loaded");
    UI_JinJiMoWu* map = UI_JinJiMoWu::me;
    if (!map) return Fail("the lobby has no JinJi map");
    if (phase == 0) {
      tickets = Held(kTicket);
      diamonds = Held(kDiamond);
      map->BtnCallAddCount();
      if (!UI_PopCom::me || !UI_PopCom::me->b_isOpen) return Fail("the ticket purchase did not open (too few diamonds?)");
      UI_PopCom::me->buttonOK.Click();
      phase = 1;
      return false;
    }
    if (UIManager::openWait && ++frames < kAnswerFrames) return false;
    if (UIManager::openWait) return Fail("the purchase got no answer");
    // An unchanged count prints as +0; tickets going from 3 to 13 print as 18 +10.
    std::printf("lobby jinji-buy: %d %+d, %d %+d\n", kTicket, Held(kTicket) - tickets, kDiamond,
                Held(kDiamond) - diamonds);
    return true;
  }
};

struct DeadBoxStep : RunnerLobby::Step {
  MapWait wait;
  int phase = 0, frames = 0;
  std::map<int, int> before;
  std::vector<int> claimedBefore;
  bool Frame() override {
    SaveManager* s = SaveManager::me;
    if (!s || !LobbyManager::me) return Fail("the lobby is not loaded");
    UI_JinJiMoWu* map = UI_JinJiMoWu::me;
    if (phase == 0) {
      std::string error;
      const int r = wait.Frame(error);
      if (r < 0) return Fail(error);
      if (r == 0) return false;
      engine::Button* button = map->btn_oneMonsterDeadBoxReward.get();
      if (!button || !button->gameObject()->activeSelf()) {
        std::printf("lobby deadbox: none\n");
        return true;
      }
      before = AllHeld();
      claimedBefore = s->list_jinjiPointDeadBoxGetOver;
      button->onClick.Invoke();
      phase = 1;
      return false;
    }
    // Either sign ends the wait: the button being gone or hidden, or the list of claimed points
    // differing from the copy taken before the press.
    const bool waiting = map->btn_oneMonsterDeadBoxReward && map->btn_oneMonsterDeadBoxReward->gameObject()->activeSelf() &&
                         s->list_jinjiPointDeadBoxGetOver == claimedBefore;
    if (waiting && ++frames < kAnswerFrames) return false;
    if (waiting) return Fail("the death box got no answer");
    std::string line;
    for (int p : s->list_jinjiPointDeadBoxGetOver)
      if (std::find(claimedBefore.begin(), claimedBefore.end(), p) == claimedBefore.end())
        line += (line.empty() ? "point " : ", point ") + std::to_string(p);
    if (line.empty()) line = "no point";
    // The items in the order the claimed boxes list them, then any other change.
    std::vector<int> order;
    // Points not claimed before the press are taken whether or not this press claimed them; an
    // item that did not change drops out at the delta test below.
    for (const UI_JinJiMoWuPoint* p : DrawnPoints(*map))
      if (std::find(claimedBefore.begin(), claimedBefore.end(), p->_myID) == claimedBefore.end() && p->deadbox.is_object())
        for (const auto& entry : p->deadbox.items())
          if (const int item = std::atoi(entry.key().c_str()); std::find(order.begin(), order.end(), item) == order.end())
            order.push_back(item);
    const std::map<int, int> after = AllHeld();
    for (const auto& [item, count] : after)
      if (std::find(order.begin(), order.end(), item) == order.end()) order.push_back(item);
    for (int item : order) {
      const auto a = after.find(item);
      const auto b = before.find(item);
      // An item missing from a snapshot counts as 0, so one first gained now shows its whole
      // count: absent, then 3, gives +3.
      const int delta = (a == after.end() ? 0 : a->second) - (b == before.end() ? 0 : b->second);
      if (delta != 0) line += ", " + std::to_string(item) + " " + (delta > 0 ? "+" : "") + std::to_string(delta);
    }
    std::printf("lobby deadbox: %s\n", line.c_str());
    return true;
  }
};

// The rows in RunnerLobby.cpp spell these names as literals, so a rename has to change both.
constexpr char kMap[] = "jinji", kBuy[] = "jinji-buy", kDeadBox[] = "deadbox";

}  // namespace

bool MapArgs(const std::vector<std::string>& args, std::string& error) { return runner::NoArgs(kMap, args, error); }
bool BuyArgs(const std::vector<std::string>& args, std::string& error) { return runner::NoArgs(kBuy, args, error); }
bool DeadBoxArgs(const std::vector<std::string>& args, std::string& error) { return runner::NoArgs(kDeadBox, args, error); }
std::unique_ptr<RunnerLobby::Step> MakeMap(const std::vector<std::string>&) { return std::make_unique<MapStep>(); }
std::unique_ptr<RunnerLobby::Step> MakeBuy(const std::vector<std::string>&) { return std::make_unique<BuyStep>(); }
std::unique_ptr<RunnerLobby::Step> MakeDeadBox(const std::vector<std::string>&) {
  return std::make_unique<DeadBoxStep>();
}

}  // namespace app::RunnerJinJi
