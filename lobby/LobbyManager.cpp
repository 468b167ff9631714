/*
 * Runs the lobby scene from its first frame until a battle or the login scene is loaded. Start
 * turns the state left by the last battle into lobby state, while Update only drives the chat
 * poll. Entry into battle is a chain: CheckTicAndGoBattle checks the cost, UseTicketGoBattle
 * lowers the local counts, CheckDataSaveAndGoBattleIE picks the scene, and LoadToSceneIE hands
 * over to the loading screen. Level panels are opened and closed by invoking the clicks of their
 * own buttons, so those buttons' listeners do the real work. The player's data lives in
 * SaveManager::me, which many methods test for null before they use it.
 */
#include "lobby/LobbyManager.h"

#include <cstdlib>
#include <map>

#include "backend/LoginDataManager.h"
#include "backend/PlayFabManager.h"
#include "battle/flow/IdleModeManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "platform/savestore/SaveStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "growth/UI_TalentHome.h"
#include "heroes/UI_Lord.h"
#include "heroes/UI_TeamEdit.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_Level.h"
#include "levels/UI_LevelPop.h"
#include "levels/UI_SeasonOverShow.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/UI_ChatBarrage.h"
#include "lobby/UI_Loading.h"
#include "engine/core/Time.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/NameRules.h"
#include "social/UI_TipBillboard.h"
#include "social/UI_UserLvUp.h"
#include "state/SaveManager.h"
#include "state/TeamDataManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_GetWay.h"

namespace rd = platform::backend::read;

namespace {

// With the default serchMaxTime of 180 the counter starts at 162, so the first chat read comes
// after about 18 real seconds instead of a full interval.
constexpr float kChatPollStartShare = 0.9f;
constexpr float kLoadDelay = 0.1f;
constexpr float kUserLvUpDelay = 1.0f;
constexpr float kTipsDelay = 2.0f;
// A pause of this many whole minutes or more ends the session.
constexpr std::int64_t kLongPauseMinutes = 4;
// An own line moves the next poll this many seconds later.
constexpr float kOwnLinePollDelay = 15;

void Prompt(const std::string& term) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), 0);
}

void ShowItemSource(int item) {
  if (UI_GetWay::me) UI_GetWay::me->CallSetMe(item);
}

// An item without an entry counts as 0, so callers can compare the result with a price directly.
int HeldCount(const SaveManager& s, int item) {
  const int* n = s.dic_HaveItems.Find(item);
  return n ? *n : 0;
}

// The ChongTu attempts left, as the server record gives them; 0 when unreadable.
int ChongTuRemain(const SaveManager& s) {
  const auto* v = s.hasChongTuData.is_object() ? rd::Member(s.hasChongTuData, "remainCount") : nullptr;
  const auto n = v ? rd::Int16(*v) : std::nullopt;
  return n ? *n : 0;
}

// The season's unsettled result opens its panel once after a login's load; the
// next load brings it again until the server has settled it.
void OfferSeasonResult(SaveManager* s) {
  // All guards come before the erase below: while the panel does not exist yet, the record stays
  // in place for a later call.
  if (!s || s->b_seasonGetOverIsOver || !UI_SeasonOverShow::me || !s->hasSeasonData.is_object()) return;
  const auto over = s->hasSeasonData.find("seasonOver");
  if (over == s->hasSeasonData.end()) return;
  // The record is copied before the erase, because the iterator and what it points to are invalid
  // afterwards.
  const SaveManager::Json record = *over;
  s->hasSeasonData.erase(over);
  UI_SeasonOverShow::me->CallMe(record);
}

// Gives the x that LoadToSceneIE waits on: the anchored position for a UI rectangle, the local
// position for any other transform.
float PanelX(engine::GameObject* panel) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform())) return rect->anchoredPosition().x;
  return panel->transform()->localPosition.x;
}

}  // namespace

void LobbyManager::Awake() {
  me = this;
  serchChatBragTime = kChatPollStartShare * static_cast<float>(serchMaxTime);
}

void LobbyManager::OnDestroy() {
  // The pointer is cleared only by its current owner; if a new lobby has already run Awake, its
  // pointer must survive the end of the old one.
  if (me == this) me = nullptr;
}

void LobbyManager::Start() {
  if (UIManager* hub = UIManager::uiManager; hub && hub->falseCanvas) {
    hub->falseCanvas->gameObject()->SetActive(true);
    hub->falseCanvas->SetEnabled(false);
  }
  // Must run before inBattle is cleared below, since that flag tells a level earned in battle from
  // one found after login.
  SetUpUserLevel();
  SaveManager* s = SaveManager::me;
  if (s) s->inBattle = false;
  if (UI_Lord::action_GetSetUserName) UI_Lord::action_GetSetUserName(PlayFabManager::userName);
  CheckChatDetail();
  StartCoroutine(CallTipsLater());
  // gamePause is static and so outlives the scene it was set in; the lobby has to clear it itself.
  SaveManager::gamePause = false;
  if (s) s->serverBackLevelItemArr = nullptr;
  // The lobby does not keep the screen awake; battles do.
  engine::Screen::sleepTimeout = engine::SleepTimeout::SystemSetting;
  InLobbySet();
  if (tx_userID) tx_userID->SetText(PlayFabManager::playfabID);
  OfferSeasonResult(s);
}

void LobbyManager::Update() { ChatPoll(); }

// The level rises silently after login; the pop-up is for a level earned in the battle just played.
void LobbyManager::SetUpUserLevel() {
  SaveManager* s = SaveManager::me;
  // The order of the tests matters: AwakeSetUserLevel runs even when no battle was played, so the
  // level is still brought up to date and only the pop-up is skipped.
  if (!s || !s->AwakeSetUserLevel() || !s->inBattle) return;
  userLvUpAniDoing = true;
  StartCoroutine(ShowUserLvUpLater(s->_userLevel));
}

engine::Routine LobbyManager::ShowUserLvUpLater(int newLevel) {
  co_await engine::WaitForSeconds(kUserLvUpDelay);
  // The level-up is also announced as a chat line of type 0 carrying the star total; the last
  // argument, false, means that it is posted to the server too.
  if (SaveManager::me) SetNewChat(0, SaveManager::me->GetAllStar(), 0, false);
  UI_UserLvUp* pop = ui_UserLvUp ? ui_UserLvUp->GetComponent<UI_UserLvUp>() : UI_UserLvUp::me;
  if (!pop) {
    // SetUpUserLevel raised this flag before the delay. Without a pop-up nothing is shown, so it
    // is lowered here; otherwise it is still set when this routine ends.
    userLvUpAniDoing = false;
    co_return;
  }
  pop->CallMe(newLevel);
}

engine::Routine LobbyManager::CallTipsLater() {
  co_await engine::WaitForSeconds(kTipsDelay);
  // Both hooks are called only if something has been assigned to them; the system tip goes first.
  if (UI_TipBillboard::Ac_CallNewSysTemTip) UI_TipBillboard::Ac_CallNewSysTemTip();
  if (UI_TipBillboard::Ac_CallTipInUpBillboard) UI_TipBillboard::Ac_CallTipInUpBillboard();
}

void LobbyManager::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) {
    // Only the first pause is recorded, so a second pause event without a resume between them does
    // not shorten the measured time.
    if (!lastOnAppPauseTime) lastOnAppPauseTime = engine::DeviceClock::Now().ToText();
    return;
  }
  if (!lastOnAppPauseTime) return;
  const auto paused = engine::DateTime::Parse(*lastOnAppPauseTime);
  // Cleared before the result of the parse is tested, so an unreadable text cannot block the
  // recording of the next pause.
  lastOnAppPauseTime.reset();
  if (!paused) return;
  // The absolute value makes a clock that was set back count as well: paused at 12:00 and resumed
  // at 12:04 gives 4 and ends the session, and so does a resume at 11:50, which gives 10.
  const std::int64_t minutes = std::llabs(engine::WholeMinutesBetween(*paused, engine::DeviceClock::Now()));
  if (minutes >= kLongPauseMinutes && PlayFabManager::me) PlayFabManager::me->ErrorToRetrun(false);
}

// ---- battle entry ----

bool LobbyManager::NoNeedTicekMode(LevelMode levelMode) {
  return levelMode == LevelMode::BossFight || levelMode == LevelMode::Challenge || levelMode == LevelMode::XunHuan ||
         levelMode == LevelMode::Season;
}

// Only checks and never spends. With b_tipOff true the answer comes silently; otherwise a refusal
// shows a prompt and, for the modes paid with an item, where to get that item. Holding exactly the
// needed count is enough: a need of 5 passes with 5 and fails with 4.
bool LobbyManager::TicktEnough(LevelMode levelMode, const LevelDataClass& levelData, bool b_tipOff) {
  const SaveManager* s = SaveManager::me;
  // Without the player state no count can be read, so every mode is refused, here without a
  // prompt.
  if (!s) return false;
  switch (levelMode) {
    case LevelMode::Normal:
      if (HeldCount(*s, kNormalTicket) >= levelData._ticketNeed) return true;
      if (!b_tipOff) {
        ShowItemSource(kNormalTicket);
        Prompt("L_tip_notili");
      }
      return false;
    // This mode is limited by attempts in the server record, not by an item, so there is no item
    // source to show.
    case LevelMode::ChongTu:
      if (ChongTuRemain(*s) > 0) return true;
      if (!b_tipOff) Prompt("L_tip_nocount");
      return false;
    case LevelMode::PaTa:
      if (HeldCount(*s, kPataTicket) >= levelData._ticketNeed) return true;
      if (!b_tipOff) {
        Prompt("L_tip_noghzj");
        ShowItemSource(kPataTicket);
      }
      return false;
    case LevelMode::JinJi:
      // The price is the fixed kJinJiTicketNeed of 10; levelData is not consulted for this mode.
      if (HeldCount(*s, kJinJiTicket) >= kJinJiTicketNeed) return true;
      if (!b_tipOff) {
        Prompt("L_tip_nojinjizj");
        ShowItemSource(kJinJiTicket);
      }
      return false;
    default: return true;
  }
}

void LobbyManager::CheckTicAndGoBattle(int sceneID, LevelMode levelMode, const LevelDataClass& levelData,
                                       int _difficulty, int _dataLine) {
  if (NoNeedTicekMode(levelMode)) {
    StartCoroutine(LoadToSceneIE(sceneID));
    return;
  }
  // A duel without a chosen opponent could never load: refuse before the attempt is spent.
  if (levelMode == LevelMode::ChongTu && sceneID == 0 &&
      (!TeamDataManager::me || TeamDataManager::me->selectPlayfabID.empty())) {
    Prompt("L_tip_noenemy");
    return;
  }
  if (!TicktEnough(levelMode, levelData, false)) return;
  // The server spends the mode's ticket; the local count follows at once so that the
  // next entry is checked against what the server holds.
  int item = 0, count = 0;
  // ChongTu falls to the default and keeps item and count at 0; UseTicketGoBattle then skips the
  // item and lowers remainCount instead.
  switch (levelMode) {
    case LevelMode::Normal: item = kNormalTicket, count = levelData._ticketNeed; break;
    case LevelMode::PaTa: item = kPataTicket, count = levelData._ticketNeed; break;
    case LevelMode::JinJi: item = kJinJiTicket, count = kJinJiTicketNeed; break;
    default: break;
  }
  UseTicketGoBattle(sceneID, levelMode, item, count, _difficulty, _dataLine);
}

// Expects that the cost has already been checked: it lowers the local numbers without testing them
// again, then reports the mode, difficulty and level line through CheckTickets and starts the
// load.
void LobbyManager::UseTicketGoBattle(int sceneID, LevelMode levelMode, int _needItemLine, int _needCount,
                                     int _difficulty, int _dataLine) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  if (levelMode == LevelMode::ChongTu) {
    // The record is made an object first so that the key below can be set; after that a
    // remainCount of 3, for example, becomes 2.
    if (!s->hasChongTuData.is_object()) s->hasChongTuData = SaveManager::Json::object();
    s->hasChongTuData["remainCount"] = ChongTuRemain(*s) - 1;
  }
  if (_needItemLine > 0 && _needCount > 0) s->SetItemToLocal(_needItemLine, _needCount, false, false);
  s->CheckTickets(levelMode, _difficulty, _dataLine);
  StartCoroutine(CheckDataSaveAndGoBattleIE(sceneID, levelMode));
}

engine::Routine LobbyManager::CheckDataSaveAndGoBattleIE(int sceneID, LevelMode levelMode) {
  // Scene 0 stands for a duel in this mode. It is replaced by kChongTuDuelScene, and the load
  // waits until the opponent's data is there.
  if (levelMode == LevelMode::ChongTu && sceneID == 0) {
    sceneID = kChongTuDuelScene;
    if (TeamDataManager* teams = TeamDataManager::me) {
      // Raised before the call, so that a fetch which finishes at once can still lower it; raised
      // afterwards, it would leave the loop below waiting for good.
      TeamDataManager::b_serverGetDataDoing = true;
      teams->SetEnemyBaseData();
      while (TeamDataManager::b_serverGetDataDoing) co_await engine::NextFrame{};
    }
  }
  StartCoroutine(LoadToSceneIE(sceneID));
}

// Activates the loading panel and puts it last among its siblings, which draws it over the others.
// UIManager does this when present; otherwise the transform is moved directly. A missing panel is
// left to the caller to handle.
void LobbyManager::OpenLoadingOnTop() {
  engine::GameObject* panel = ui_loading.get();
  if (!panel) return;
  if (!panel->activeSelf()) panel->SetActive(true);
  if (UIManager::uiManager)
    UIManager::uiManager->SetOpenPannel_LastSibling(panel);
  else
    panel->transform()->SetAsLastSibling();
}

engine::Routine LobbyManager::LoadToSceneIE(int sceneID) {
  if (SaveManager* s = SaveManager::me) {
    // The player state has to survive the scene change, as the next scene goes on using it.
    engine::GameObject::DontDestroyOnLoad(s->gameObject());
    // The next lobby's Start reads this through SetUpUserLevel and then clears it.
    s->inBattle = true;
  }
  // The battle's heroes read the talent recommendations through the list.
  if (sceneID != UI_Loading::kLoginScene) UI_TalentHome::KeepAcrossScenes();
  if (UIManager::uiManager) UIManager::uiManager->ShowCanvasFreezeMask();
  OpenLoadingOnTop();
  engine::GameObject* panel = ui_loading.get();
  if (!panel) co_return;
  // Closed panels sit off screen; the opening moves it into place.
  while (ui_loading && PanelX(ui_loading.get()) != 0) co_await engine::NextFrame{};
  // The panel may have been destroyed during the wait, so the reference is tested again before
  // use.
  if (!ui_loading) co_return;
  if (auto* loading = ui_loading->GetComponent<UI_Loading>()) loading->LoadLevel(sceneID, kLoadDelay);
}

// Only redraws the PaTa ticket count from the local data; the count itself is not changed.
void LobbyManager::MathPataTicket() {
  if (tx_havePTTicket && SaveManager::me) tx_havePTTicket->SetText(std::to_string(HeldCount(*SaveManager::me, kPataTicket)));
}

// ---- level-panel doors ----

void LobbyManager::GuideTolevelModePannel(LevelMode levelMode) {
  const std::vector<engine::Ref<engine::Button>>* doors = nullptr;
  switch (levelMode) {
    case LevelMode::Normal: doors = &guideTo_NormalBattle; break;
    case LevelMode::Challenge: doors = &guideTo_ChallBattle; break;
    case LevelMode::ChongTu: doors = &guideTo_ChongTu; break;
    case LevelMode::PaTa: doors = &guideTo_PaTaBattle; break;
    case LevelMode::Season: doors = &guideTo_Season; break;
    case LevelMode::JinJi: doors = &guideTo_JinJi; break;
    default: return;
  }
  // The clicks run foreign listeners, which could alter the member list during the loop; the copy
  // keeps the iteration valid.
  const auto copy = *doors;
  for (const auto& b : copy)
    if (b) b->onClick.Invoke();
  if (levelMode != LevelMode::Normal || !SaveManager::me || !UI_Level::me) return;
  // After the doors have opened the map, the last difficulty is picked by a click as well: 2
  // presses the hard button, 3 the mare button, and any other value leaves the map as it opened.
  const int last = SaveManager::me->_lastDifficult;
  if (last == 2 && UI_Level::me->btn_diffHard) UI_Level::me->btn_diffHard->onClick.Invoke();
  if (last == 3 && UI_Level::me->btn_diffMare) UI_Level::me->btn_diffMare->onClick.Invoke();
}

engine::Routine LobbyManager::GuideToPreviousLevel(LevelMode levelMode) {
  // b_guideDoing is tested again after each stretch of waiting, because a guide can start
  // meanwhile and must not have a level panel opened over it.
  if (LobbyGuidePoint::b_guideDoing) co_return;
  while (SaveManager::me && SaveManager::me->getWave && SaveManager::saveLevelDataDoing) co_await engine::NextFrame{};
  if (LobbyGuidePoint::b_guideDoing) co_return;
  if (UIManager::uiManager) UIManager::uiManager->ShowCanvasBlackMask();
  while (!b_levelBtnAwakeOver) co_await engine::NextFrame{};
  co_await engine::WaitForSeconds(1.0f);
  // The mask comes off before the last guide test, so it is also lifted when a guide has taken
  // over and no panel is opened.
  if (UIManager::uiManager) UIManager::uiManager->HideCanvasBlackMask();
  if (!LobbyGuidePoint::b_guideDoing) GuideTolevelModePannel(levelMode);
}

namespace {
void Press(const engine::Ref<engine::Button>& b) {
  if (b) b->onClick.Invoke();
}
void PressPopReturn(const engine::Ref<engine::GameObject>& panel) {
  // The argument true includes inactive children, so the pop-up is found even while it is hidden.
  UI_LevelPop* pop = panel ? panel->GetComponentInChildren<UI_LevelPop>(true) : nullptr;
  if (pop) Press(pop->btn_return);
}
}  // namespace

// Closes the level pop-up first and then walks back through the return buttons of the mode last
// played, from the inner panel outwards. Each step skips a button that is not there.
void LobbyManager::CloselevelModePannel() {
  UI_Level* map = UI_Level::me;
  if (map && map->pannel_PopLevel && UIManager::uiManager) UIManager::uiManager->SetClosePannel(map->pannel_PopLevel.get());
  // Without the player state XunHuan is assumed; it has no case below, so no return button is
  // pressed.
  const LevelMode mode = SaveManager::me ? SaveManager::me->levelMode : LevelMode::XunHuan;
  // A named empty reference gives modeReturn something to bind to when there is no map; it lives
  // until the end of the function, as the binding needs.
  const engine::Ref<engine::Button> none;
  const engine::Ref<engine::Button>& modeReturn = map ? map->btn_goModeReturn : none;
  switch (mode) {
    case LevelMode::Normal:
      if (map) Press(map->btn_return);
      Press(modeReturn);
      break;
    case LevelMode::Challenge: Press(modeReturn); break;
    case LevelMode::ChongTu:
      PressPopReturn(lv_chongTuPannel);
      Press(modeReturn);
      break;
    case LevelMode::PaTa:
      PressPopReturn(lv_paTaPannel);
      Press(modeReturn);
      break;
    case LevelMode::Season:
      PressPopReturn(lv_seasonPannel);
      Press(modeReturn);
      break;
    case LevelMode::JinJi:
      PressPopReturn(lv_jinjiMoWuPannel);
      // JinJi has its own screen with its own return button, so the shared mode return is not
      // pressed here.
      if (UI_JinJiMoWu::me) Press(UI_JinJiMoWu::me->btn_return);
      break;
    default: break;
  }
}

void LobbyManager::LevelToTeamEdit() {
  UIManager* hub = UIManager::uiManager;
  if (hub) hub->ShowCanvasFreezeMask();
  CloselevelModePannel();
  // Marks that the team screen was reached from a level; TeamEditExitAndGoLevelIE goes back only
  // when this is set.
  b_frmLevelOpenTeamEdit = true;
  Press(btn_TeamEdit);
  if (hub) hub->HideCanvasFreezeMask();
}

void LobbyManager::TeamEditExitAndGoLevel() { StartCoroutine(TeamEditExitAndGoLevelIE()); }

engine::Routine LobbyManager::TeamEditExitAndGoLevelIE() {
  // The way back needs both a remembered level button and the mark set by LevelToTeamEdit; a team
  // screen opened directly from the lobby has no mark and simply closes.
  if (levelInOtherButtons.empty() || !b_frmLevelOpenTeamEdit) co_return;
  b_frmLevelOpenTeamEdit = false;
  // Pressing a level button can lead to SaveLevelButton, which clears the member list; the loop
  // runs over its own copy across the waits.
  const auto buttons = levelInOtherButtons;
  GuideTolevelModePannel(SaveManager::me ? SaveManager::me->levelMode : LevelMode::XunHuan);
  for (const auto& b : buttons) {
    if (UIManager::uiManager) UIManager::uiManager->ShowCanvasFreezeMask();
    // A fixed step passes before each click, so that the panel just opened has had time to run
    // before its button is pressed.
    co_await engine::WaitForFixedUpdate{};
    Press(b);
  }
  if (UIManager::uiManager) UIManager::uiManager->HideCanvasFreezeMask();
}

// Keeps one button at most: after A and then B only B is remembered, and pressing B again changes
// nothing.
void LobbyManager::SaveLevelButton(engine::Button* button) {
  if (!button) return;
  if (!levelInOtherButtons.empty() && levelInOtherButtons.front().get() == button) return;
  levelInOtherButtons.clear();
  levelInOtherButtons.emplace_back(button);
}

// ---- other operations ----

void LobbyManager::BtnCheckBackToBattle() {
  if (!b_frmBattle) return;
  // Cleared before the call, so a second tap cannot ask for the return twice.
  b_frmBattle = false;
  if (IdleModeManager::me) IdleModeManager::me->BtnReturnToBattle();
}

// A deliberate return to login: the stored team choice and the login result are dropped before
// ErrorToRetrun, which gets true here and false after a long pause.
void LobbyManager::PointerGoLogin() {
  if (platform::SaveStore::KeyExists("selectTeamID")) platform::SaveStore::DeleteKey("selectTeamID");
  if (LoginDataManager::me) LoginDataManager::me->loginResult.reset();
  if (PlayFabManager::me) PlayFabManager::me->ErrorToRetrun(true);
}

void LobbyManager::ErrorToLogin() {
  engine::Debug::Log("PlayfabManager丢失，重新登陆");
  // LoadToSceneIE may have marked this object to survive scene loads, so changing the scene alone
  // would carry the old player state into the login.
  if (SaveManager::me) engine::Object::Destroy(SaveManager::me->gameObject());
  OpenLoadingOnTop();
  // The loading screen is preferred; without the panel or its component the login scene is loaded
  // directly, so the player is not left in the lobby.
  UI_Loading* loading = ui_loading ? ui_loading->GetComponent<UI_Loading>() : nullptr;
  if (loading)
    loading->LoadLevel(UI_Loading::kLoginScene, kLoadDelay);
  else
    engine::SceneManager::LoadScene(UI_Loading::kLoginScene);
}

// A load already under way (a return to login before the lobby's first frame) keeps its
// screen: hiding it would stop the load for good.
void LobbyManager::InLobbySet() {
  if (!ui_loading || !ui_loading->activeSelf()) return;
  const UI_Loading* loading = ui_loading->GetComponent<UI_Loading>();
  if (loading && loading->callTime) return;
  ui_loading->SetActive(false);
}

void LobbyManager::BtnCallImageInfo_Battle(const std::string& cach) {
  if (UIManager::uiManager) UIManager::uiManager->CallInfoImageTip(cach, 99, "");
}

// ---- chat lines ----

namespace {
// Falls back to the global instance both when the reference is empty and when its object lacks the
// component.
UI_ChatBarrage* Barrage(const engine::Ref<engine::GameObject>& go) {
  UI_ChatBarrage* b = go ? go->GetComponent<UI_ChatBarrage>() : nullptr;
  return b ? b : UI_ChatBarrage::me;
}
}  // namespace

// Real seconds: the poll goes on while the game time is stopped.
void LobbyManager::ChatPoll() {
  serchChatBragTime += engine::Time::unscaledDeltaTime();
  if (serchChatBragTime <= static_cast<float>(serchMaxTime)) return;
  // Reset before the checks below, so a switched-off barrage or a missing manager is looked at
  // once per interval and not in every frame.
  serchChatBragTime = 0;
  if (!PlayFabManager::me) {
    ErrorToLogin();
    return;
  }
  // With the barrage switched off nothing would be drawn, so the server is not asked; the next
  // test comes a full interval later.
  if (UI_ChatBarrage* b = Barrage(ui_ChatBarrage); b && b->b_Off) return;
  PlayFabManager::me->LoadServer_GetChat();
}

void LobbyManager::SetNewChat(int typeID, int _line, int _qualityID, bool notSave) {
  // Chooses the colour only; the line itself carries _qualityID unchanged. Type 0 uses quality 2,
  // types 1 to 3 use the given quality, and the rest use 1: type 2 with quality 4 is coloured as
  // 4, type 5 with quality 4 as 1.
  const int quality = typeID == 0 ? 2 : typeID >= 1 && typeID <= 3 ? _qualityID : 1;
  const SaveManager::Json chat = {{"typeID", typeID},
                                  {"userName", PlayFabManager::userName},
                                  {"_line", _line},
                                  {"_qualityID", _qualityID},
                                  {"color", UIManager::QualityColorString(quality)}};
  if (UI_ChatBarrage* b = Barrage(ui_ChatBarrage)) b->CallChatBarg_Force(chat);
  // At 170 of 180 seconds the counter drops to 155, so the next read is about 25 seconds away
  // instead of 10. It may go below zero: right after a read it becomes -15, and the next one takes
  // 195 seconds.
  serchChatBragTime -= kOwnLinePollDelay;
  if (!notSave && PlayFabManager::me) PlayFabManager::me->SaveToServer_ChatAddNew(chat);
}

void LobbyManager::CheckChatDetail() {
  SaveManager* s = SaveManager::me;
  if (!s || s->saveChatDetail.empty()) return;
  const auto numbers = UIManager::StringToIntList(s->saveChatDetail);
  if (!numbers || numbers->size() < 2) return;
  // "0|35" gives type 0 with value 35 and is posted; "0|35|1" is drawn only. The mere presence of
  // a third number decides this, not its value.
  SetNewChat((*numbers)[0], (*numbers)[1], 0, numbers->size() > 2);
  // Emptied after use, so the next entry into the lobby does not repeat the line.
  s->saveChatDetail.clear();
}

// ---- naming panel ----

void LobbyManager::CallSetName(int _typeID) {
  if (!setUserNamePannel) return;
  setUserNamePannel->SetActive(true);
  if (auto* flip = setUserNamePannel->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(setUserNamePannel.get());
  // The field is shared by all kinds of names; text from an earlier opening must not be offered
  // again.
  if (inputUserName) inputUserName->SetText("");
  engine::Transform* root = setUserNamePannel->transform();
  if (engine::Transform* des = UIManager::GetChild(root, "des"))
    if (auto* tx = des->gameObject()->GetComponent<engine::TextBase>())
      tx->SetText(LG::St(_typeID <= 1 ? L_tip_quming : _typeID == 2 ? L_tip_teamname : L_tip_shibingname));
  engine::Transform* over = UIManager::GetChild(root, "btn_setOver");
  auto* button = over ? over->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  // One confirm button serves every kind of name. Without this, the listener of an earlier opening
  // would fire too and a line-up name could also be sent as the user name.
  button->onClick.RemoveAllListeners();
  // The listeners hold this reference and test it on the click, as the component may be gone by
  // then.
  engine::Ref<LobbyManager> self(this);
  // A soldier name has no confirm action yet.
  if (_typeID == 0 || _typeID == 1)
    button->onClick.AddListener([self, free = _typeID == 0] {
      if (self) self->BtnSetUserName(free);
    });
  else if (_typeID == 2)
    button->onClick.AddListener([self] {
      if (self) self->BtnSetTeamName();
    });
}

bool LobbyManager::B_InputNameNot(const std::string& inputName) {
  // Which characters are forbidden depends on the current language, as do the length limits in
  // B_LengthNot.
  if (!platform::backend::names::HasForbiddenCharacter(inputName, PlayFabManager::language)) return false;
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(L_tip_haveerst), 3);
  return true;
}

bool LobbyManager::B_LengthNot(const std::string& inputName) {
  if (platform::backend::names::LengthFits(inputName, PlayFabManager::language)) return false;
  // The limits are put into the prompt: a rule of 2 to 8 shows the short term followed by 2, then
  // the long term followed by 8.
  const auto rule = platform::backend::names::LengthRule(PlayFabManager::language);
  if (UIManager::uiManager)
    UIManager::uiManager->CallPrompt(LG::St(L_tip_shortneedst) + std::to_string(rule.min) + " " +
                                         LG::St(L_tip_longneedst) + std::to_string(rule.max),
                                     3);
  return true;
}

void LobbyManager::BtnSetUserName(bool b_newGame) {
  const std::string name = inputUserName ? inputUserName->text() : std::string();
  // The tests stop at the first failure, so a name with both problems brings up only the prompt
  // about its characters.
  if (B_InputNameNot(name) || B_LengthNot(name)) return;
  // A rename needs kRenamePrice, 1000, of item 1. The count is only compared here, not lowered;
  // the flag sent with the name tells the server whether it is the free one.
  if (!b_newGame && (!SaveManager::me || HeldCount(*SaveManager::me, 1) < kRenamePrice)) {
    Prompt("L_tip_no1");
    return;
  }
  if (PlayFabManager::me) PlayFabManager::me->SetUserName(name, b_newGame ? "true" : "false");
}

// Names the selected line-up page on the device only: the name goes into the team screen's table,
// onto the page button and into the save store, with no server call.
void LobbyManager::BtnSetTeamName() {
  const std::string name = inputUserName ? inputUserName->text() : std::string();
  if (B_InputNameNot(name) || B_LengthNot(name)) return;
  UI_TeamEdit* edit = UI_TeamEdit::me;
  const int page = SaveManager::me ? SaveManager::me->_selectTeamID : 0;
  if (edit) {
    edit->dic_teamID_Name[page] = name;
    // Pages count from 1 and buttons from 0, so page 3 uses index 2. Without the player state the
    // page is 0 and the index -1, which the range test turns into no button.
    const int index = page - 1;
    engine::Button* pageButton = index >= 0 && index < static_cast<int>(edit->teamIDPageBtns.size())
                                     ? edit->teamIDPageBtns[static_cast<std::size_t>(index)].get()
                                     : nullptr;
    auto* label = pageButton ? pageButton->gameObject()->GetComponentInChildren<engine::TextBase>(true) : nullptr;
    if (label) label->SetText(name);
    else engine::Debug::Log("line-up page " + std::to_string(page) + " has no page button; its name is kept");
    // The whole table is copied into an ordered map and saved under one key, so each save must
    // include the names of the other pages as well.
    std::map<int, std::string> names;
    for (const auto& [id, text] : edit->dic_teamID_Name) names[id] = text;
    platform::SaveStore::Save(kTeamNamesKey, names);
  }
  if (UIManager::uiManager && setUserNamePannel) UIManager::uiManager->SetClosePannel(setUserNamePannel.get());
}
