/*
 * Fetches the state of a monster event from a server, draws it as points on a map with a home HP
 * bar and an event log, and picks a battle scene for a tapped point. CallMeIE drives a refresh: it
 * starts or joins GetServerDataIE, polls b_getingDataOver, redraws only when fetchedStates_ has
 * risen, then replays a waiting tap. A failed fetch goes through FetchFailed and ReStartIE back
 * into ForceRefresh until the retries run out. The scene choice is kept in the save store per
 * point and is dropped when new data is drawn, so RefreshLevelPoints must run before
 * TriggerToPoint draws for the new state.
 */
#include "levels/UI_JinJiMoWu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "data/ListText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/Http.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "levels/UI_JinJi_SceneType.h"
#include "levels/UI_LevelBtnSelect.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/LiteralText.h"
#include "ui/UIManager.h"

namespace rd = platform::backend::read;

namespace {

// Counts retries, not attempts: _regetCount runs 0, 1, 2, 3, 4, 5 and the failure at 5 gives up,
// so a round makes six attempts.
constexpr int kRetriesBeforeGivingUp = 5;
constexpr float kRetryWait = 0.5f;
constexpr float kApplyWait = 0.2f;
constexpr int kSceneLayer = 13;
constexpr float kProbeRadius = 0.1f;
constexpr float kLineWidth = 58.0f, kLineOverhang = 50.0f, kLineTurn = 270.0f;
constexpr float kLogLineHeight = 78.0f;
constexpr const char* kBigMonsterShare = "20";

using Json = UI_JinJiMoWu::Json;
using IntIntMap = std::map<int, int>;
using TextIntMap = std::map<std::string, int>;

// A member that is absent or does not read as an Int32 gives the fallback. Callers pass -1 where 0
// is a valid value, as for _point and _typeID, so that a missing number is not taken for point 0.
int IntMember(const Json& object, const char* name, int fallback = 0) {
  const Json* v = rd::Member(object, name);
  const auto n = v ? rd::Int32(*v) : std::nullopt;
  return n ? *n : fallback;
}

std::string TextMember(const Json& object, const char* name) {
  const Json* v = rd::Member(object, name);
  const auto t = v ? rd::Text(*v) : std::nullopt;
  return t ? *t : std::string();
}

void Show(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetText(engine::TextBase* t, const std::string& text) {
  if (t) t->SetText(text);
}

void Prompt(const char* term, int kind) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), kind);
}

// The point a redraw made on an anchor.
UI_LevelBtnSelect* NewestButtonOn(engine::Transform* anchor) {
  // The last match among the children wins, and null comes back when the redraw put no point on
  // this anchor.
  UI_LevelBtnSelect* found = nullptr;
  for (engine::Transform* child : anchor->children())
    if (auto* b = child->gameObject()->GetComponent<UI_LevelBtnSelect>()) found = b;
  return found;
}

std::string Coloured(const std::string& colour, const std::string& text) {
  return "<color=" + colour + ">" + text + "</color>";
}

}  // namespace

// ---- opening and refresh ----

void UI_JinJiMoWu::CallMe() {
  if (btn_overRewardBox) Show(btn_overRewardBox->gameObject(), false);
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  ResetTicket();
  ForceRefresh();
}

// Stops only the waiting CallMeIE. A fetch under way runs on in fetchRoutine_, and the new
// CallMeIE joins it.
void UI_JinJiMoWu::ForceRefresh() {
  if (co_callme.running()) StopCoroutine(co_callme);
  co_callme = StartCoroutine(CallMeIE());
}

// True when no data has been taken yet, when there is no SaveManager to compare times, or when the
// last data is more than one minute old. CallMeIE skips this test while pointsData is empty, so an
// empty map asks the server at each refresh.
bool UI_JinJiMoWu::CanReGet() const {
  SaveManager* s = SaveManager::me;
  if (lastGetDataTime.empty() || !s) return true;
  return s->TwoDifferTimeMinutes(lastGetDataTime, s->GetLocalNowTime()) > 1;
}

engine::Routine UI_JinJiMoWu::CallMeIE() {
  // Stays false when the data is still fresh; the map then already shows that data and is not
  // redrawn.
  bool fetched = false;
  // Noted before the wait, since b_getingDataOver becomes true on success and on giving up alike.
  // Only a changed fetchedStates_ tells the two apart.
  const int roundsBefore = fetchedStates_;
  if (pointsData.empty() || CanReGet()) {
    UIManager::openWait = true;
    fetched = true;
    b_getingDataOver = false;
    // A fetch still on its way is joined, not doubled.
    if (!fetchRoutine_.running()) fetchRoutine_ = StartCoroutine(GetServerDataIE());
  }
  while (!b_getingDataOver) co_await engine::NextFrame();
  UIManager::openWait = false;
  // A round that gave up brings no new data: the map keeps what it drew.
  if (fetched && fetchedStates_ != roundsBefore) {
    // A waiting tap on a point goes to the point drawn anew on its anchor, not to the
    // one the redraw destroys; a monster no longer drawn there takes no tap.
    engine::Transform* waitingAnchor =
        saveDopoint && saveDopoint->GetComponent<UI_JinJiMoWuPoint>() ? saveDopoint->transform()->parent() : nullptr;
    // Must come before the search for the waiting tap's new button, because this call takes the
    // old points off their anchors and creates the new ones.
    RefreshLevelPoints();
    RereshRiZhi();
    if (waitingAnchor) saveDopoint = NewestButtonOn(waitingAnchor);
  }
  // Cleared before the tap is replayed: a ForceRefresh reached from that tap would otherwise find
  // this routine still running and stop it.
  co_callme = {};
  if (saveDopoint) {
    UI_LevelBtnSelect* waiting = saveDopoint.get();
    // Emptied before DoPointer runs, so that a tap saved during the call is kept for the next
    // refresh and this one is not replayed twice.
    saveDopoint = nullptr;
    waiting->DoPointer();
  }
}

std::optional<UI_JinJiMoWu::Json> UI_JinJiMoWu::GetJinjiData() {
  if (!fetch_ || !fetch_->isDone() || !fetch_->ok()) {
    engine::Debug::LogWarning("JinJi: 事件数据未取得 " + (fetch_ ? fetch_->error() : std::string("(无请求)")));
    return std::nullopt;
  }
  return ReadEventState(fetch_->data());
}

std::optional<UI_JinJiMoWu::Json> UI_JinJiMoWu::ReadEventState(const std::string& body) {
  // Parsing with exceptions off turns a malformed body into a discarded value, which fails the
  // is_object test below and ends in the same warning as a body without home.
  Json state = Json::parse(body, nullptr, false);
  const Json* home = state.is_object() ? rd::Member(state, "home") : nullptr;
  if (!home || !home->is_array() || home->empty() || !(*home)[0].is_object()) {
    engine::Debug::LogWarning("JinJi: 事件数据不是带 home 的 JSON 对象");
    return std::nullopt;
  }
  return state;
}

bool UI_JinJiMoWu::StartFetch() {
  if (eventEndpoint.empty()) {
    engine::Debug::LogWarning("JinJi: 未设置事件服务地址");
    return false;
  }
  auto request = std::make_shared<engine::HttpRequest>();
  request->url = eventEndpoint + kEventPath;
  request->timeoutSeconds = fetchTimeoutSeconds;
  fetch_ = engine::Http::Send(std::move(request));
  // Unscaled time keeps a paused or slowed game from stretching the timeout.
  fetchStarted_ = engine::Time::unscaledTime();
  return true;
}

// Members, not locals, carry the request and the state across the waits.
engine::Routine UI_JinJiMoWu::GetServerDataIE() {
  if (StartFetch()) {
    while (!fetch_->isDone()) {
      // Judged on the engine's clock as well, so a silent service fails in a headless run too.
      if (engine::Time::unscaledTime() - fetchStarted_ >= fetchTimeoutSeconds) {
        fetch_->Abort();
        break;
      }
      co_await engine::NextFrame();
    }
  }
  // Reached by a finished request, a timeout and a refused start alike; GetJinjiData sorts them
  // out, giving nullopt unless there is a good answer with a home entry.
  pendingState_ = GetJinjiData();
  // Dropped after each attempt, so that a later StartFetch that refuses leaves no request behind
  // whose old answer would be read as new.
  fetch_.reset();
  if (!pendingState_) {
    FetchFailed();
    co_return;
  }
  co_await engine::WaitForSeconds(kApplyWait);
  if (pendingState_) TakeEventState(*pendingState_);
  pendingState_.reset();
}

void UI_JinJiMoWu::TakeEventState(const Json& state) {
  _regetCount = 0;
  // The at calls throw on a missing entry; they rely on ReadEventState having checked that home is
  // an array whose first element is an object.
  const Json& home = state.at("home").at(0);
  _homeHp = IntMember(home, "_remainHp");
  _allHomeHp = IntMember(home, "_allHp");
  nextStartDate = TextMember(home, "nextStartDate");
  const Json* mowu = rd::Member(state, "mowu");
  const Json* rizhi = rd::Member(state, "rizhi");
  // A missing or mistyped list becomes an empty array, so the drawing code can loop over it
  // without checking again.
  pointsData = mowu && mowu->is_array() ? *mowu : Json::array();
  rizhiArr = rizhi && rizhi->is_array() ? *rizhi : Json::array();
  if (SaveManager* s = SaveManager::me) lastGetDataTime = s->GetLocalNowTime();
  // Goes together with the flag below: the flag releases CallMeIE, and the raised count tells it
  // that there is something to draw. Without the count a good round would look like one that gave
  // up.
  ++fetchedStates_;
  b_getingDataOver = true;
}

void UI_JinJiMoWu::FetchFailed() {
  engine::Debug::Log("失败");
  if (_regetCount < kRetriesBeforeGivingUp) {
    // The retry runs as a routine of its own, because FetchFailed is called from inside
    // GetServerDataIE. Calling ForceRefresh here would find fetchRoutine_ still running, join it,
    // and wait for a result that this attempt no longer brings.
    StartCoroutine(ReStartIE());
    return;
  }
  b_getingDataOver = true;
  UIManager::openWait = false;
  Prompt("L_tip_poserror", 0);
  // The next tap starts a fresh round of attempts; the waiting tap is not replayed
  // into it, or the rounds would follow one another for ever.
  _regetCount = 0;
  saveDopoint = nullptr;
}

engine::Routine UI_JinJiMoWu::ReStartIE() {
  co_await engine::WaitForSeconds(kRetryWait);
  engine::Debug::Log("自动重新获取" + std::to_string(_regetCount));
  ++_regetCount;
  ForceRefresh();
}

// ---- drawing ----

void UI_JinJiMoWu::RefreshLevelPoints() {
  engine::Transform* anchors = pointParent ? pointParent->transform() : nullptr;
  const int anchorCount = anchors ? anchors->childCount() : 0;
  for (int i = 0; i < anchorCount; ++i) {
    // The points are gathered first and detached afterwards, since SetParent changes the list of
    // children being walked.
    std::vector<engine::GameObject*> old;
    for (engine::Transform* child : anchors->GetChild(i)->children())
      if (child->gameObject()->GetComponent<UI_JinJiMoWuPoint>()) old.push_back(child->gameObject());
    // Off the anchor at once: the anchor holds only the new drawing from here on.
    for (engine::GameObject* go : old) {
      go->transform()->SetParent(nullptr, false);
      engine::Object::Destroy(go);
    }
    if (auto it = dic_point_creatLine.find(i); it != dic_point_creatLine.end()) {
      if (it->second) engine::Object::Destroy(it->second.get());
      dic_point_creatLine.erase(it);
    }
  }
  int living = 0, walked = 0;
  for (const Json& monster : pointsData) {
    // Counts each entry, skipped ones included, so no more entries are read than there are
    // anchors: with 10 anchors, an eleventh entry is neither drawn nor counted as living.
    if (walked++ >= anchorCount) break;
    const int number = monster.is_object() ? IntMember(monster, "_point", -1) : -1;
    if (number < 0 || number >= anchorCount) {
      engine::Debug::LogWarning("JinJi: 魔物的 _point 不在地图锚点内，未绘制: " +
                                  monster.dump(-1, ' ', false, Json::error_handler_t::replace));
      continue;
    }
    // A dead monster is drawn but not counted. One that has reached home is neither drawn nor
    // counted, and one still a long time away is counted but not drawn.
    if (B_MonsterDead(monster)) {
      CreatPoint(monster);
      continue;
    }
    const int minutes = IntMember(monster, "_remainMinutes");
    if (B_MonsterInHome(minutes)) continue;
    ++living;
    if (!B_NeedLongTime(minutes)) CreatPoint(monster);
  }
  // Clamped before the text, the slider and the test for 0 below, so a negative value from the
  // server also ends the event as a failure.
  if (_homeHp < 0) _homeHp = 0;
  SetText(tx_remainHomeHP.get(), std::to_string(_homeHp));
  if (slider_hp) slider_hp->SetValue(_allHomeHp > 0 ? static_cast<float>(_homeHp) / static_cast<float>(_allHomeHp) : 0.0f);
  // Failure is tested first: with home HP at 0 and no living monster, the event counts as lost.
  if (_homeHp == 0) {
    b_isFailure = true;
    EndSet();
  } else if (living == 0) {
    b_isWin = true;
    EndSet();
  }
  // Has to follow the tests above, because it reads b_isFailure and b_isWin to decide whether to
  // show the end title and the countdown.
  TopTipsSet(living);
  CheckShowMonsterHeadBox();
  // New data: each point's scene is drawn again at its next tap.
  if (platform::SaveStore::KeyExists(keyName)) platform::SaveStore::DeleteKey(keyName);
  if (platform::SaveStore::KeyExists(keyNameSc)) platform::SaveStore::DeleteKey(keyNameSc);
}

void UI_JinJiMoWu::CreatPoint(const Json& monster) {
  const int number = IntMember(monster, "_point", -1);
  engine::Transform* anchors = pointParent ? pointParent->transform() : nullptr;
  if (!anchors || number < 0 || number >= anchors->childCount()) return;
  engine::GameObject* go = LevelPointCach ? engine::Templates::Instantiate(LevelPointCach, anchors->GetChild(number)) : nullptr;
  UI_JinJiMoWuPoint* point = go ? go->GetComponent<UI_JinJiMoWuPoint>() : nullptr;
  if (!point) {
    engine::Debug::LogError("JinJi: 没有魔物点模板");
    return;
  }
  // The point sits exactly on its anchor, whatever offset the template carries.
  go->transform()->localPosition = engine::Vector3::zero();
  point->ResetMe(monster, number);
}

// A monster without a readable _remainHp counts as dead, since IntMember then gives 0.
bool UI_JinJiMoWu::B_MonsterDead(const Json& monster) { return IntMember(monster, "_remainHp") <= 0; }

// Keeps one line per point number and reuses it while it exists, so a repeated call only resizes
// and turns it. The stored handle is tested as well as the key, because the line hangs under
// pointObject and can be gone while its entry remains.
void UI_JinJiMoWu::CreatLine(int point, engine::GameObject* pointObject) {
  if (!pointObject) return;
  engine::GameObject* line = nullptr;
  if (auto it = dic_point_creatLine.find(point); it != dic_point_creatLine.end() && it->second) line = it->second.get();
  if (!line) {
    line = lineCach ? engine::Templates::Instantiate(lineCach, pointObject->transform()) : nullptr;
    if (!line) return;
    dic_point_creatLine[point] = line;
  }
  // Both positions are local and compared directly, which presumes one shared coordinate space.
  // With home at (300, 400) and the point at (0, 0), the distance of 500 gives a length of 550,
  // and atan2 gives about 53.1 degrees, so the line is turned to about 323.1.
  const engine::Vector3 home = homePoint ? homePoint->transform()->localPosition : engine::Vector3::zero();
  const engine::Vector3 at = pointObject->transform()->localPosition;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(line->transform()))
    rect->SetSizeDelta({kLineWidth, engine::Vector3::Distance(home, at) + kLineOverhang});
  const float degrees = std::atan2(home.y - at.y, home.x - at.x) * 180.0f / 3.14159265358979f + kLineTurn;
  line->transform()->SetLocalEulerAngles({0, 0, degrees});
  line->transform()->localPosition = engine::Vector3::zero();
  line->transform()->SetAsFirstSibling();
}

void UI_JinJiMoWu::TopTipsSet(int living) {
  SetText(tx_enemyRemain.get(), std::to_string(living));
  if (tx_topTip) Show(tx_topTip->gameObject(), false);
  SetText(tx_topTile.get(), "");
  // Widened to 64 bits before the multiplication: 30,000,000 HP times 100 is 3,000,000,000, too
  // large for a 32-bit int. The division cuts off, so 199 of 200 shows as 99%.
  const std::int64_t percent =
      _allHomeHp > 0 ? std::max<std::int64_t>(0, static_cast<std::int64_t>(_homeHp) * 100 / _allHomeHp) : 0;
  SetText(tx_topGetPer.get(), LG::St("L_jinji_cangetper") + Coloured("#FFE143", std::to_string(percent) + "%"));
  if (!b_isFailure && !b_isWin) return;
  const std::string title = LG::St(b_isFailure ? "L_jinji_shibai" : "L_jinji_chenggong");
  // Stays empty when there is no next start date or no SaveManager; the tip is then shown without
  // a time.
  std::string wait;
  SaveManager* s = SaveManager::me;
  if (nextStartDate.empty())
    engine::Debug::Log("nextStartDate == null 没填写下一轮开启时间");
  else if (s)
    wait = s->GetDifferTimeStringNotMinutes(s->GetNowJetTime(), nextStartDate);
  if (tx_topTip) {
    Show(tx_topTip->gameObject(), true);
    tx_topTip->SetText(LG::St("L_jinji_julixiaci") + "  " + Coloured("#ffffff", wait));
  }
  if (tx_topTile) {
    if (engine::Transform* parent = tx_topTile->transform()->parent()) Show(parent->gameObject(), true);
    tx_topTile->SetText(title);
  }
}

// ---- the event log ----

void UI_JinJiMoWu::RereshRiZhi() {
  // An empty log leaves the lines drawn earlier in place.
  if (rizhiArr.empty()) return;
  dic_id_des.clear();
  dic_date_id.clear();
  for (std::size_t i = 0; i < rizhiArr.size(); ++i) {
    const Json& entry = rizhiArr[i];
    if (!entry.is_object()) continue;
    const int type = IntMember(entry, "_typeID", -1);
    if (type < 0) continue;
    // The name is wrapped before Coloured adds its tags; the other way round, the colour tags
    // would go through Wrap too.
    const std::string name = Coloured("#69FFB1", LiteralText::Wrap(TextMember(entry, "username")));
    const std::string date = SaveManager::JSTimeFixToDashTime(TextMember(entry, "date"));
    // The date text is the key, so of several entries with the same converted date only the first
    // in the log is kept.
    if (dic_date_id.contains(date)) continue;
    const int index = static_cast<int>(i);
    dic_date_id[date] = index;
    dic_id_des[index] = MakeRizhiDes(type, name, IntMember(entry, "_pointID"), IntMember(entry, "_hit"), date);
  }
  SetShowRizhi();
}

// Builds date, "UTC", the bracketed subject, the main text and the tail. Types 3 and 4 name the
// town instead of the player, type 2 uses a fixed share instead of hit, and type 0 ends in the
// loss, as "-30" for a hit of 30. An unknown type leaves main and tail empty, so only the date and
// the name show.
std::string UI_JinJiMoWu::MakeRizhiDes(int type, const std::string& name, int point, int hit,
                                       const std::string& date) const {
  const std::string town = Coloured("#FF7D62", LG::St("L_thishi"));
  std::string main, tail, who = name;
  switch (type) {
    case 0:
      main = LG::St("L_jinji_zujif1mw");
      tail = LG::St("L_mowushengmz") + "-" + std::to_string(hit);
      break;
    case 1:
      main = LG::St("L_jinji_canyujisf1");
      tail = LG::St("L_mowusiwang");
      break;
    case 2: main = UIManager::ReplaceF2(LG::St("L_jinji_jishadaxmw"), kBigMonsterShare); break;
    case 3:
      main = UIManager::ReplaceF2(LG::St("L_jinji_mowuruqinf12"), std::to_string(hit));
      who = town;
      break;
    case 4:
      main = UIManager::ReplaceF2(LG::St("L_jinji_dgmowuruqinf12"), std::to_string(hit));
      who = town;
      break;
    default: break;
  }
  main = UIManager::ReplaceF1(main, std::to_string(point));
  return date + "UTC" + " " + "[" + who + "]" + main + " " + tail;
}

void UI_JinJiMoWu::SetShowRizhi() {
  SaveManager* s = SaveManager::me;
  std::vector<std::pair<std::int64_t, int>> order;
  for (const auto& [date, index] : dic_date_id) order.emplace_back(s ? s->GetDifferTimeSecond(date) : 0, index);
  // Equal distances keep the order the log recorded them in.
  std::sort(order.begin(), order.end());
  list_des.clear();
  for (const auto& [distance, index] : order) list_des.push_back(dic_id_des[index]);
  // Bounded by both lists, so entries beyond the available text fields are not written.
  const std::size_t shown = std::min(list_des.size(), tx_rizhis.size());
  for (std::size_t k = 0; k < shown; ++k) SetText(tx_rizhis[k].get(), list_des[k]);
  if (!rizhiGrid) return;
  rizhiGrid->transform()->localPosition = engine::Vector3::zero();
  if (auto* rect = dynamic_cast<engine::RectTransform*>(rizhiGrid->transform()))
    rect->SetSizeDelta({rect->sizeDelta().x, kLogLineHeight * static_cast<float>(list_des.size())});
}

// ---- scene choice ----

void UI_JinJiMoWu::TriggerToPoint(int number) {
  // Moves the probe over the selected point in x and y and keeps its own z, so its depth against
  // the scene colliders does not change.
  if (obj_isTrigger && selectJinJiPoint) {
    const engine::Vector3 at = selectJinJiPoint->transform()->position();
    engine::Vector3 probe = obj_isTrigger->transform()->position();
    probe.x = at.x;
    probe.y = at.y;
    obj_isTrigger->transform()->SetPosition(probe);
  }
  engine::Collider* area = GetRangeTarget(kProbeRadius);
  engine::Transform* holder = area ? area->transform()->parent() : nullptr;
  UI_JinJi_SceneType* marker = holder ? holder->gameObject()->GetComponent<UI_JinJi_SceneType>() : nullptr;
  // With no marked area under the probe, the night or the day forest marker stands in; without a
  // SaveManager it is the day one.
  if (!marker) {
    SaveManager* s = SaveManager::me;
    marker = s && s->B_NowIsNight() ? sctype_shenlinNght.get() : sctype_shenlin.get();
  }
  if (!marker) {
    engine::Debug::LogWarning("JinJi: 没有场景类型标记");
    return;
  }
  const int type = marker->_myType;
  auto types = platform::SaveStore::Load<IntIntMap>(keyName);
  auto scenes = platform::SaveStore::Load<TextIntMap>(keyNameSc);
  const std::string key = std::to_string(number) + "=" + std::to_string(type);
  // A point keeps its drawn line while its type stays the same. Point 4 with type 2 is stored
  // under "4=2"; if the type becomes 3, a new line is drawn under "4=3" and types[4] becomes 3, so
  // a return to type 2 draws again.
  if (auto it = types.find(number); it != types.end() && it->second == type) {
    _sceneType = type;
    auto scene = scenes.find(key);
    _sceneLine = scene != scenes.end() ? scene->second : 0;
    return;
  }
  _sceneType = type;
  const int count = static_cast<int>(marker->_dataLines.size());
  _sceneLine = count > 0 ? marker->_dataLines[engine::Random::Range(0, count)] : 0;
  scenes[key] = _sceneLine;
  types[number] = type;
  platform::SaveStore::Save(keyNameSc, scenes);
  platform::SaveStore::Save(keyName, types);
}

engine::Collider* UI_JinJiMoWu::GetRangeTarget(float radius) {
  const engine::Vector3 center = obj_isTrigger ? obj_isTrigger->transform()->position() : engine::Vector3::zero();
  engine::Collider* found = nullptr;
  // The query takes a bit mask, 1 << 13, whereas TargetIsEnemy compares the plain layer index 13.
  // If several colliders pass, the last one reported wins.
  for (engine::Collider* c : engine::Physics::OverlapSphere(center, radius, 1 << kSceneLayer,
                                                           engine::QueryTriggerInteraction::Ignore))
    if (c && TargetIsEnemy(*c)) found = c;
  return found;
}

bool UI_JinJiMoWu::TargetIsEnemy(const engine::Collider& c) {
  return c.gameObject()->layer == kSceneLayer && !c.isTrigger;
}

std::string UI_JinJiMoWu::GetMapDes() const {
  const SaveManager* s = SaveManager::me;
  const auto& table = s ? s->dataJinJiAtt_Map : nullptr;
  // _sceneType is used as the row index, so an unset or out-of-range type gives an empty text
  // instead of reading outside the table.
  if (!table || !table->Table || _sceneType < 0 || _sceneType >= table->Count()) return {};
  const auto row = (*table)[_sceneType];
  const std::string text = LG::St(row.string1);
  if (text.find("[f1]") == std::string::npos) return text;
  // The fraction becomes a whole percentage by cutting off: 0.25 shows as 25% and 0.125 as 12%.
  const int percent = static_cast<int>(ListText::FloatOr0(row.string0) * 100.0f);
  return UIManager::ReplaceF1(text, std::to_string(percent) + "%");
}

// Passes size on to the points now on the anchors; points drawn by a later refresh do not receive
// it from this call.
void UI_JinJiMoWu::BtnSet(int size) {
  engine::Transform* anchors = pointParent ? pointParent->transform() : nullptr;
  if (!anchors) return;
  for (engine::Transform* anchor : anchors->children())
    for (engine::Transform* child : anchor->children())
      if (auto* point = child->gameObject()->GetComponent<UI_JinJiMoWuPoint>()) point->BtnSet(size);
}
