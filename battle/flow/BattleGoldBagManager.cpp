/*
 * Drops gold bags along the first route in the XunHuan mode, lets them be picked and sends the
 * picked gold to the server. Update either counts towards the next bag or, once b_startingGet is
 * up, waits for a pause in the picking and has AutoGetAll gather the rest. GetOne moves a bag's
 * gold from creatList to goldList, and the last bag starts the upload, whose answer lowers the
 * flags and credits the grant. Other code reaches the manager through static callbacks set in
 * Start and cleared in OnDestroy; b_upCoinDoing is static too, so it holds across managers.
 */
#include "battle/flow/BattleGoldBagManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "backend/PlayFabManager.h"
#include "battle/flow/BattleGoldOne.h"
#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GetWaypoint.h"
#include "battle/flow/GetWaypointManager.h"
#include "battle/hud/TextBloodManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "levels/UI_AutoIncome.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kUploadScript = "UpLoadCoins_BattleGoldBag";
constexpr const char* kPickEffect = "EF_get_battleGoldGet";
constexpr float kPickEffectLife = 5;
constexpr int kPickSound = 23;
constexpr float kPickTextLife = 2;
constexpr float kCollectGapSeconds = 0.5f;
// Waypoint index ranges of ordinary and mall bags.
constexpr int kBagFirstPoint = 3, kBagLastPoint = 21;
constexpr int kMallFirstPoint = 4, kMallLastPoint = 24;

SaveManager* Player() { return SaveManager::me; }

bool Opened(const char* level) { return Player() && Player()->dic_levelOpen.contains(level); }

int MallBagCount(int minutes) {
  // The comparisons are strict: 41 minutes give 10 bags, 40 give 8, 30 give 6 and 5 give 3.
  if (minutes > 40) return 10;
  if (minutes > 30) return 8;
  if (minutes > 5) return 6;
  return 3;
}

}  // namespace

// ---- engine callbacks ----

void BattleGoldBagManager::Start() {
  // The static callbacks can be copied and called after this manager is destroyed; the checked
  // reference turns such a call into nothing.
  engine::Ref<BattleGoldBagManager> self(this);
  Ac_UseOne = [self](engine::GameObject* bag) {
    if (self) self->GetOne(bag);
  };
  Ac_TouchGet = [self](engine::Transform* bag, bool offAudio) {
    if (self) self->TouchGet(bag, offAudio);
  };
  Ac_AutoGetAll = [self] {
    if (self) self->AutoGetAll(true);
  };
  Ac_CreatMallGold = [self](int minutes) {
    if (self) self->CreatMallGoldBag(minutes);
  };
  _per = GetPer();
}

void BattleGoldBagManager::OnDestroy() {
  Ac_UseOne = nullptr;
  Ac_TouchGet = nullptr;
  Ac_AutoGetAll = nullptr;
  Ac_CreatMallGold = nullptr;
}

void BattleGoldBagManager::Update() {
  const SaveManager* s = Player();
  if (SaveManager::gamePause || !s || s->levelMode != LevelMode::XunHuan || s->B_inNewGameGuideTime()) return;
  // Real seconds: the battle speed, even 0, does not change how often bags come.
  const float dt = engine::Time::unscaledDeltaTime();
  // While the battle moves on to the next level no new bags come, but a collection already started
  // is carried through.
  if (EnemyOpen::me && EnemyOpen::me->b_battleDoingToNextNewLevel) {
    if (b_startingGet) CollectAfterPick(dt);
    return;
  }
  // The bag clock stands still while picked gold is being collected or uploaded, and goes on from
  // the same value afterwards.
  if (!b_startingGet) {
    time += dt;
    if (time >= _creatTime) {
      time = 0;
      CreatGoldBag();
      // Read after the bag was made, so a newly opened level changes the share from the next bag
      // on.
      _per = GetPer();
      _heapMinutes += 1;
    }
    return;
  }
  CollectAfterPick(dt);
}

void BattleGoldBagManager::CollectAfterPick(float unscaledDelta) {
  // The idle clock does not advance on an empty field or while AutoGetAllIE is already gathering.
  if (!creatList || creatList->empty() || co_autogetAll.running()) return;
  timeUp += unscaledDelta;
  // GetOne sets timeUp back to 0, so this means five real seconds without a pick, not five since
  // the first one.
  if (timeUp < _upLoadTime) return;
  timeUp = 0;
  // The bags the player left are gathered without the pick sound.
  AutoGetAll(true);
}

// ---- bag gold ----

float BattleGoldBagManager::GetPer() {
  // The further level is tested first, because a player who has opened it may have the earlier one
  // too.
  if (Opened("3|40000")) return 0.3f;
  if (Opened("2|40000")) return 0.4f;
  return 0.5f;
}

// With 61 gold a minute and a share of 0.5 the product is 30.5, which becomes 30; 63 gives 31.5,
// which becomes 32. Without a player the count is 0.
int BattleGoldBagManager::_GoldCount() const {
  const int perMinute = Player() ? Player()->_NowOneMinutesGold() : 0;
  // Nearest integer, halves to even (the default rounding mode).
  return static_cast<int>(std::nearbyint(_per * static_cast<float>(perMinute)));
}

// ---- dropping bags ----

engine::Transform* BattleGoldBagManager::DrawWaypoint(int lo, int hi) {
  GetWaypointManager* routes = GetWaypointManager::me;
  if (!routes || routes->routeList.empty() || !routes->routeList.front()) return nullptr;
  const std::vector<engine::Transform*>& points = routes->routeList.front()->waypoint;
  if (points.empty()) return nullptr;
  // A route shorter than the range draws within its own points.
  const int last = static_cast<int>(points.size()) - 1;
  // hi is cut first because lo is then held to it. With 10 points the range 3 to 21 becomes 3 to
  // 9; with 2 points both ends become 1. The + 1 below is there because the upper bound of Range
  // is not drawn.
  hi = std::min(hi, last);
  lo = std::min(lo, hi);
  return points[static_cast<std::size_t>(engine::Random::Range(lo, hi + 1))];
}

void BattleGoldBagManager::CreatGoldBag() {
  if (!creatList) creatList.emplace();
  // Bags destroyed elsewhere leave empty references, which would count towards the limit and be
  // dereferenced by the draw below.
  std::erase_if(*creatList, [](const engine::Ref<BattleGoldOne>& b) { return !b; });
  if (static_cast<int>(creatList->size()) < _remainMax) {
    InstanceGold(_GoldCount(), DrawWaypoint(kBagFirstPoint, kBagLastPoint));
    return;
  }
  // With ten bags out, the new gold goes into a random one of them, so the minute is not lost and
  // the field does not fill up.
  const int pick = engine::Random::Range(0, static_cast<int>(creatList->size()));
  (*creatList)[static_cast<std::size_t>(pick)]->_haveGold += _GoldCount();
}

// Does not look at _remainMax: CreatGoldBag checks it beforehand, while mall bags may take the
// field beyond it.
void BattleGoldBagManager::InstanceGold(int gold, engine::Transform* point) {
  const bool takeA = engine::Random::Range(0, 2) == 1;
  const engine::Asset<engine::Template>& tmpl = takeA ? obj_goldBagA : obj_goldBagB;
  if (!point || !tmpl) {
    engine::Debug::LogError("gold bag: no bag template or no route point");
    return;
  }
  engine::GameObject* bag = engine::Templates::Instantiate(tmpl, point->position(), engine::Quaternion::identity());
  if (!bag) return;
  auto* one = bag->AddComponent<BattleGoldOne>();
  one->_haveGold = gold;
  if (!creatList) creatList.emplace();
  creatList->push_back(one);
}

void BattleGoldBagManager::CreatMallGoldBag(int _minutes) {
  if (_minutes < 2) return;
  const int n = MallBagCount(_minutes);
  // Whole minutes per bag, the rest is dropped: 35 minutes make 8 bags of 4, so 32 are paid out.
  // When there are fewer minutes than bags this is 0 and no bag falls.
  const int a = _minutes / n;
  if (a <= 0) return;
  engine::Debug::Log("每个金币包包含了{" + std::to_string(a) + "}分钟");
  for (int i = 0; i < n; ++i) InstanceGold(a * _GoldCount(), DrawWaypoint(kMallFirstPoint, kMallLastPoint));
}

// ---- picking ----

void BattleGoldBagManager::AutoGetAll(bool b_offAudio) {
  // One gathering at a time: a second run would take bags from the same list.
  if (co_autogetAll.running() || !creatList) return;
  co_autogetAll = StartCoroutine(AutoGetAllIE(b_offAudio));
}

engine::Routine BattleGoldBagManager::AutoGetAllIE(bool b_offAudio) {
  while (true) {
    if (!creatList || creatList->empty()) {
      co_autogetAll = {};
      co_return;
    }
    engine::Ref<BattleGoldOne> first = creatList->front();
    // TouchGet books the bag through GetOne, which takes it off the list, so the next round finds
    // another bag at the front.
    if (first) TouchGet(first->transform(), b_offAudio);
    // Also removes a front reference that was already empty; otherwise the loop would meet it
    // again on every round and never end.
    std::erase_if(*creatList, [](const engine::Ref<BattleGoldOne>& b) { return !b; });
    co_await engine::WaitForSeconds(kCollectGapSeconds);
  }
}

void BattleGoldBagManager::TouchGet(engine::Transform* goldBag, bool b_offAudio) {
  if (!goldBag) return;
  engine::GameObject* bag = goldBag->gameObject();
  if (GameManager::gameManager) GameManager::gameManager->CreatEffect(kPickEffect, kPickEffectLife, goldBag->position(), false);
  if (!b_offAudio && AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kPickSound);
  // Must come before Destroy, since GetOne reads the gold and the position from the bag.
  GetOne(bag);
  engine::Object::Destroy(bag);
}

// Books the gold but leaves the object alive; TouchGet destroys it afterwards, and a caller of
// Ac_UseOne gets the booking alone.
void BattleGoldBagManager::GetOne(engine::GameObject* bag) {
  if (!bag) return;
  auto* one = bag->GetComponent<BattleGoldOne>();
  // A bag already booked (taken off the list) counts once.
  const auto booked = [one](const engine::Ref<BattleGoldOne>& b) { return b.get() == one; };
  if (!one || !creatList || std::none_of(creatList->begin(), creatList->end(), booked)) return;
  b_startingGet = true;
  timeUp = 0;
  TextBloodManager::TextAni("+" + std::to_string(one->_haveGold), bag->transform()->position(), UIManager::color_yellow,
                            kPickTextLife);
  // Booked before the upload below, which sums goldList and would otherwise miss the last bag.
  Save(one->_haveGold);
  std::erase_if(*creatList, [one](const engine::Ref<BattleGoldOne>& b) { return !b || b.get() == one; });
  if (!creatList->empty()) return;
  GO_Server_UPLoad();
  if (UI_AutoIncome::b_needAutoGetincome && UI_AutoIncome::Ac_GetAllItemDelayGet) UI_AutoIncome::Ac_GetAllItemDelayGet();
}

void BattleGoldBagManager::Save(int gold) {
  if (!goldList) goldList.emplace();
  goldList->push_back(gold);
}

// ---- upload ----

void BattleGoldBagManager::GO_Server_UPLoad() {
  timeUp = 0;
  // A pick during an upload waits in goldList for the next one.
  if (b_upCoinDoing) return;
  b_upCoinDoing = true;
  int gold = 0;
  if (goldList) gold = std::accumulate(goldList->begin(), goldList->end(), 0);
  // Emptied as soon as the sum is taken, so picks made before the answer are not sent twice. Picks
  // of 30, 30 and 18 go out as 78.
  if (goldList) goldList->clear();
  engine::Debug::Log(std::to_string(_heapMinutes) + "分钟累计的地面货币! 数量是:" + std::to_string(gold));
  Server_UPLoadToServerCoins(gold, _heapMinutes);
}

void BattleGoldBagManager::Server_UPLoadToServerCoins(int gold, int minutes) {
  if (!PlayFabManager::me) {
    // Without the service the amount stays booked for the next upload.
    engine::Debug::LogError("服务器保存[同步捡到的货币]失败！没有服务");
    // The sum returns to the list as a single entry, and _heapMinutes is kept, so the next upload
    // covers the longer time as well.
    Save(gold);
    b_upCoinDoing = false;
    b_startingGet = false;
    return;
  }
  engine::Ref<BattleGoldBagManager> self(this);
  // The gold travels with the call: its answer is credited even when this
  // manager is gone (a level switch or a scene change), and the resends keep
  // the request id so a grant applied whose answer was lost is granted once.
  PlayFabManager::me->CallAgain(
      kUploadScript, {{"rc_coin", std::to_string(gold)}, {"rc_heapMinutes", std::to_string(minutes)}},
      [self](const CloudResult& answer) {
        if (self) {
          self->OverSet(answer);
          return;
        }
        // The flag is static: left up, it would stop the next manager from uploading.
        b_upCoinDoing = false;
        AddGranted(answer);
      },
      [] { engine::Debug::LogWarning("服务器保存[同步捡到的货币]失败！再试"); });
}

void BattleGoldBagManager::OverSet(const CloudResult& answer) {
  ResetAfterUpload();
  AddGranted(answer);
}

// The minutes go back to 0 here, after an answer, and not when the upload is sent.
void BattleGoldBagManager::ResetAfterUpload() {
  _heapMinutes = 0;
  b_upCoinDoing = false;
  b_startingGet = false;
}

void BattleGoldBagManager::AddGranted(const CloudResult& answer) {
  if (!answer || answer->is_null()) return;
  // An answer that is not a whole number grants nothing.
  const int g = platform::backend::read::Int32(*answer).value_or(0);
  if (g <= 0) {
    engine::Debug::Log("服务器保存[同步捡到的货币]返回为0");
    return;
  }
  if (!Player()) return;
  // The server's number is credited, not the sum that was sent, so the player may get a different
  // amount.
  Player()->SetItemToLocal(1, g, true, false);
  engine::Debug::Log("服务器保存[同步捡到的货币]成功,实际获得" + std::to_string(g));
}
