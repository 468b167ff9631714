/*
 * Holds the table of lobby actions and plays the requested ones in turn, a frame at a time. Check
 * looks an action up in kRows and tests its arguments; Frame later builds the row's step, calls it
 * until it reports being finished, and drops it before the next one starts; Finish turns
 * unfinished or failed actions into a false result. The steps drive the lobby's own widgets and
 * managers and keep what must last across frames in their fields. Where a server has to answer,
 * they wait for it under a frame limit.
 */
#include "app/client/RunnerLobby.h"
#include "app/client/RunnerKit.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>

#include "app/client/RunnerChongTu.h"
#include "app/client/RunnerLevelGrids.h"
#include "app/client/RunnerJinJi.h"
#include "app/client/RunnerDevices.h"
#include "app/client/RunnerGuide.h"
#include "app/client/RunnerHub.h"
#include "app/client/RunnerWeapons.h"
#include "app/client/RunnerLevels.h"
#include "app/client/RunnerSeasonShop.h"
#include "app/client/RunnerSkills.h"
#include "app/client/RunnerAds.h"
#include "app/client/RunnerSaves.h"
#include "app/client/RunnerSocial.h"
#include "app/client/RunnerSummon.h"
#include "app/client/RunnerGrowth.h"
#include "app/client/RunnerStore.h"
#include "app/client/RunnerTimed.h"
#include "backend/LoginCheck.h"
#include "backend/PlayFabManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankStatus.h"
#include "battle/hud/UI_BattleHeadBoxLevelUp.h"
#include "battle/hud/UI_BattleHeadBoxLevelUpChild.h"
#include "battle/hud/UI_GroupJobMettleOpen.h"
#include "battle/hud/UI_JobMetDes.h"
#include "battle/hud/UI_JobMetDesIcon.h"
#include "content/BundleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentBookBag.h"
#include "growth/UI_TalentBookItem.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentHomeHead.h"
#include "growth/UI_TalentPoint.h"
#include "growth/UI_TalentStarLook.h"
#include "growth/UI_TalentWash.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_LordHead.h"
#include "heroes/UI_LordHeadBag.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "growth/UI_Talent.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_HandBook.h"
#include "heroes/UI_HandBookHead.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_LockManager.h"
#include "heroes/UI_RoleSet.h"
#include "heroes/UI_TankAttShow.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TeamEdit.h"
#include "heroes/UI_TeamSetting.h"
#include "heroes/UI_TeamSettingHead.h"
#include "heroes/UI_WeaBox.h"
#include "levels/LevelData.h"
#include "state/TeamDataManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_PowerSaveMode.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"
#include "ui/UI_levelUpButton.h"

namespace app {

namespace {

using Json = PlayFabManager::Json;

// Frames an action may wait for the server.
constexpr int kAnswerFrames = 1200;

// Splits at whitespace of any length, so empty or blank text gives no words. There is no quoting:
// an argument cannot hold a space, and "gift   ABC" gives gift and ABC.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

using runner::Lobby;
using runner::Press;

// One action of --lobby. The check runs before make and is what lets make index args and call stoi
// without tests of its own, so a looser check needs a stricter make.
struct Row {
  const char* action;
  // The help line's argument form ("" for none) and what the row plays; both
  // are printed by --help, so every row states them.
  const char* args;
  const char* help;
  // Checks the arguments; false names what is wrong in error.
  bool (*check)(const std::vector<std::string>& args, std::string& error);
  // Builds a fresh step for each play, so an action asked for twice starts from phase 0 both
  // times.
  std::function<std::unique_ptr<RunnerLobby::Step>(const std::vector<std::string>& args)> make;
};

}  // namespace

namespace {

// The lord head bag: avatar N into use, the settings page closed (the upload),
// then the head the server keeps.
struct LordHeadStep : RunnerLobby::Step {
  int id = 0;
  int phase = 0, frames = 0;
  // The avatar ID that was pending for upload when the settings page was about to close; empty
  // means there was nothing to send.
  std::string sent;
  bool inUse = false;
  // The server's head once "GetUserItems" answered ("" for no answer).
  std::shared_ptr<std::optional<std::string>> server = std::make_shared<std::optional<std::string>>();

  bool Frame() override {
    PlayFabManager* pf = PlayFabManager::me;
    if (!pf || !SaveManager::me) return Fail("no logged-in player");
    switch (phase) {
      case 0: {
        // Presses run left to right within one frame, and the second widget is looked up only
        // after the first press has had its effect; a failed press skips the rest.
        if (!Press(Lobby("PageCanvas/btn_lord")) || !Press(Lobby("UI_Lord/btn_lordHeadBag")))
          return Fail("the lord panel has no avatar bag button");
        // The cell is found by position: child number id of the grid. A missing bag, a short grid
        // or a child without the component all leave it null and fail the step.
        UI_LordHead* cell = nullptr;
        if (UI_LordHeadBag* bag = UI_LordHeadBag::me; bag && bag->grid)
          if (id < bag->grid->transform()->childCount())
            cell = bag->grid->transform()->GetChild(id)->gameObject()->GetComponent<UI_LordHead>();
        if (!cell) return Fail("the bag has no cell " + std::to_string(id));
        if (cell->btn_change) Press(cell->btn_change->gameObject());
        // A change the bag refused leaves the player's avatar at another ID, which is then
        // reported as "locked".
        inUse = SaveManager::me->_lordHeadID == id;
        // Read after the change press and before the settings page closes, since that close starts
        // the upload and its answer empties the ID.
        sent = pf->lordHeadID;
        if (!Press(Lobby("PageCanvas/btn_setting")) || !Press(Lobby("UI_Setting/btn_close")))
          return Fail("the settings page has no close button");
        phase = 1;
        return false;
      }
      case 1:
        // The upload's answer clears the pending id; a refusal keeps it.
        if (!pf->lordHeadID.empty() && ++frames < kAnswerFrames / 4) return false;
        AskServer();
        phase = 2;
        frames = 0;
        return false;
      default: {
        if (!*server && ++frames < kAnswerFrames) return false;
        // No answer within the limit and an error answer both end as empty text here and print as
        // "?".
        const std::string shown = server->value_or("");
        std::printf("lobby lord-head: %d %s, %s, server %s\n", id, inUse ? "in use" : "locked",
                    sent.empty() ? "nothing sent" : ("sent \"" + sent + "\"").c_str(),
                    shown.empty() ? "?" : shown.c_str());
        return true;
      }
    }
  }

  // The callbacks hold their own copy of the shared pointer and not the step, so an answer that
  // comes after the step has ended still writes into living storage. An error stores empty text,
  // which also ends the wait.
  void AskServer() {
    auto into = server;
    PlayFabManager::ExecuteCloudScript(
        "GetUserItems", Json{{"itemType", "all"}},
        [into](const PlayFabManager::CloudResult& answer) {
          try {
            // An exception while reading, such as from a list with no entry 3, becomes
            // "unreadable"; an account without a text lordHead gives "0" instead.
            const Json list = PlayFabManager::jsonToArrayList(answer);
            const Json& account = list.at(3);
            *into = account.is_object() && account.contains("lordHead") && account["lordHead"].is_string()
                        ? account["lordHead"].get<std::string>()
                        : "0";
          } catch (const std::exception&) {
            *into = "unreadable";
          }
        },
        [into](const PlayFabManager::BackendError&) { *into = ""; });
  }
};

// The battle view, the power-save screen opened, then its return.
struct PowerSaveStep : RunnerLobby::Step {
  int phase = 0;

  bool Frame() override {
    LobbyManager* lobby = LobbyManager::me;
    if (!lobby || !IdleModeManager::me) return Fail("the main scene has no battle field");
    engine::GameObject* button = Lobby("PageCanvas/btn_powerSave");
    UI_PowerSaveMode* save = button ? button->GetComponent<UI_PowerSaveMode>() : nullptr;
    if (!save) return Fail("the lobby has no power-save button");
    if (phase == 0) {
      // The return to the battle view is given a frame to take effect; the power-save press
      // follows on the next call.
      lobby->BtnCheckBackToBattle();
      phase = 1;
      return false;
    }
    if (!Press(button)) return Fail("the power-save button is hidden");
    // Sizes and mute state are copied while the screen is on, because the return press below may
    // change them.
    const std::size_t canvases = save->canvasOFFList.size(), cameras = save->cameraOFFList.size();
    const bool muted = SaveManager::audioStop;
    std::vector<engine::Canvas*> off;
    // The list holds indexes into canvasOFF. They are turned into pointers now so that the same
    // canvases can be tested after the return.
    for (int i : save->canvasOFFList) off.push_back(save->canvasOFF[static_cast<std::size_t>(i)].get());
    // Press refuses a null object, so a missing panel ends in the same failure as a hidden return
    // button.
    if (!Press(save->pannel_powerSaveMode ? Lobby("pannel_powerSaveMode/btn_back") : nullptr))
      return Fail("the power-save screen has no return button");
    // Restored means that the mode flag is off and each canvas noted above is enabled again; the
    // cameras are counted for the printed line but not tested.
    bool restored = !SaveManager::me || !SaveManager::me->b_isPowerSaveMode;
    for (engine::Canvas* c : off) restored = restored && c && c->enabled();
    std::printf("lobby power-save: %zu canvas%s and %zu camera%s off, sound %s; back: %s, sound %s\n", canvases,
                canvases == 1 ? "" : "es", cameras, cameras == 1 ? "" : "s", muted ? "muted" : "on",
                restored ? "restored" : "not restored", SaveManager::audioStop ? "muted" : "on");
    return true;
  }
};

// The battle view, the synergy description opened from its button, then the
// bar's toggle pressed twice.
struct SynergyStep : RunnerLobby::Step {
  int phase = 0;

  bool Frame() override {
    if (!LobbyManager::me || !IdleModeManager::me) return Fail("the main scene has no battle field");
    // The increment makes this branch run on the first call only; the next call finds phase at 1
    // and does the rest in one go.
    if (phase++ == 0) {
      LobbyManager::me->BtnCheckBackToBattle();
      return false;
    }
    if (!Press(Lobby("btn_jobMetDes"))) return Fail("the battle interface has no synergy button");
    engine::GameObject* panel = Lobby("UI_JobMetDes");
    if (!panel) return Fail("the synergy button opened no description panel");
    // An entry counts as active when its awakeInt is above 0; the comparison adds 1 or 0. A panel
    // without the component or the icon parent prints 0 entries.
    int entries = 0, active = 0;
    if (auto* des = panel->GetComponent<UI_JobMetDes>(); des && des->icons)
      for (engine::Transform* t : des->icons->children())
        if (auto* e = t->gameObject()->GetComponent<UI_JobMetDesIcon>()) {
          ++entries;
          active += e->awakeInt > 0;
        }
    engine::GameObject* toggle = Lobby("btn_openJobMettle");
    auto* open = toggle ? toggle->GetComponent<UI_GroupJobMettleOpen>() : nullptr;
    if (!open || !Press(toggle)) return Fail("the synergy bar has no toggle");
    // Read between the two presses, so the line shows the bar's state after each; a bar that was
    // closed prints as open then closed.
    const bool first = open->Opening;
    Press(toggle);
    std::printf("lobby synergy: %d entries, %d active, bar %s then %s\n", entries, active, first ? "open" : "closed",
                open->Opening ? "open" : "closed");
    return true;
  }
};

// The account panel's bind form: the e-mail bound to this guest, the return
// to the login scene and the e-mail login that follows it.
struct BindStep : RunnerLobby::Step {
  std::string email, password;
  int phase = 0, frames = 0;

  // LobbyManager is not required at the top, unlike in many other steps: a successful bind leaves
  // the lobby, and its absence is the sign that moves phase 1 on to phase 2.
  bool Frame() override {
    if (phase == 0) {
      if (!Press(Lobby("PageCanvas/btn_setting")) || !Press(Lobby("UI_Setting/btn_account")) ||
          !Press(Lobby("UI_Account/btn_bind")))
        return Fail("the settings page has no account panel");
      auto* login = Lobby("UI_Account")->GetComponent<LoginCheck>();
      if (!login || !login->email_regId || !login->email_regPassword) return Fail("the account panel has no bind form");
      login->email_regId->SetText(email);
      login->email_regPassword->SetText(password);
      if (!Press(Lobby("UI_Account/registerPannel/btn_blindEmail"))) return Fail("the bind form has no bind button");
      phase = 1;
      return false;
    }
    // The counter is not reset between phases, so leaving the lobby and signing in again share one
    // limit of 2400 frames.
    if (++frames > kAnswerFrames * 2) return Fail("no login after the bind");
    // An open pop-up is ignored while openWait is set; after that it ends the step, with the
    // pop-up's own text as the reason.
    if (phase == 1) {
      // A refused bind answers with a pop-up and stays in the lobby.
      if (LobbyManager::me && !UIManager::openWait && UI_PopCom::me && UI_PopCom::me->b_isOpen)
        return Fail("the bind was refused: " + UI_PopCom::me->tx_des.text());
      if (LobbyManager::me) return false;
      phase = 2;
      return false;
    }
    // The login must be for this e-mail: a LoginCheck that passed another address, or none yet,
    // keeps the step waiting until the limit.
    LoginCheck* login = LoginCheck::me;
    if (!login || login->passedEmail != email) return false;
    std::printf("lobby bind: %s bound, back to login, signed in by e-mail\n", email.c_str());
    return true;
  }
};

// The store's price of the real-money point 99 in US dollars, from the rates
// the player state read at login.
struct RatesStep : RunnerLobby::Step {
  int frames = 0;

  bool Frame() override {
    if (!SaveManager::me) return Fail("no logged-in player");
    const Json& rates = SaveManager::me->has_exchangeRate;
    // Looked up afresh on every call and not kept, since the rates may be replaced between frames
    // and a kept pointer would then dangle.
    const Json* usd = nullptr;
    if (rates.is_object() && rates.contains("HKD99") && rates["HKD99"].is_object() && rates["HKD99"].contains("USD"))
      usd = &rates["HKD99"]["USD"];
    // Only a missing rate is waited for. One that is present but not text fails at once.
    if (!usd && ++frames < kAnswerFrames) return false;
    if (!usd || !usd->is_string()) return Fail("the store has no rate of HKD99");
    std::printf("lobby rates: HKD99 USD %s\n", usd->get<std::string>().c_str());
    return true;
  }
};

// The account panel's sign-out: its pop-up confirmed, the login panel shown.
struct SignOutStep : RunnerLobby::Step {
  int phase = 0, frames = 0;

  bool Frame() override {
    if (phase == 0) {
      if (!Press(Lobby("PageCanvas/btn_setting")) || !Press(Lobby("UI_Setting/btn_account")) ||
          !Press(Lobby("UI_Account/btn_signOut")))
        return Fail("the settings page has no sign-out button");
      if (!UI_PopCom::me || !UI_PopCom::me->b_isOpen) return Fail("no sign-out pop-up");
      UI_PopCom::me->ClickOK();
      phase = 1;
      return false;
    }
    if (++frames > kAnswerFrames) return Fail("the login panel was not shown");
    LoginCheck* login = LoginCheck::me;
    // All of these must hold together: the lobby is gone, the login object and its panel exist,
    // the panel's x scale is 1, and the stored sign-out mark is 1. The scale is tested because an
    // existing panel is not yet a shown one.
    if (LobbyManager::me || !login || !login->loginPannel || login->loginPannel->transform()->localScale.x != 1 ||
        engine::PlayerPrefs::GetInt("frmSignOut") != 1)
      return false;
    std::printf("lobby sign-out: signed out, login panel shown\n");
    return true;
  }
};

// A whole number of at most four digits; -1 for anything else.
int HeroKey(const std::string& w) {
  // Leading zeros pass, so "0012" gives 12; four digits keep stoi within int.
  if (w.empty() || w.size() > 4 || w.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(w);
}

using runner::Held;

// The battle's level-up panel: opened from the battle view, N presses on a
// hero's level-up button, closed (the upload), then the upload's end.
struct LevelUpBattleStep : RunnerLobby::Step {
  int hero = 0, presses = 0;
  // The phases are: 0 return to the battle, 1 wait for the hero and open the panel, 2 press and
  // close, 3 wait for the upload. Counts and rows are fields because they are taken in phase 2 and
  // printed in phase 3.
  int phase = 0, frames = 0;
  int levelBefore = 0, expBefore = 0;
  std::string sent;
  std::vector<std::pair<std::string, std::string>> before, after;  // the element's shown rows
  engine::Ref<UI_BattleHeadBoxLevelUp> panel;

  static int Exp() { return Held(UI_BattleHeadBoxLevelUpChild::_needItem); }
  // The attribute rows the element shows, by name, with their texts.
  static std::vector<std::pair<std::string, std::string>> Rows(const UI_BattleHeadBoxLevelUpChild& e) {
    // Both damage rows carry the same name, so whichever is shown prints as damage. Rows that are
    // missing, inactive or without a child are left out; one whose first child has no text is kept
    // with empty text.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, row] : {std::pair{"damage", e.att_damageWL.get()}, std::pair{"damage", e.att_damageYS.get()},
                                    std::pair{"hp", e.att_hp.get()}, std::pair{"rate", e.att_rateTime.get()},
                                    std::pair{"range", e.att_range.get()}}) {
      if (!row || !row->activeSelf() || row->transform()->childCount() == 0) continue;
      const auto* text = row->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
      out.emplace_back(name, text ? text->text() : "");
    }
    return out;
  }
  // Pairs the rows by position up to the shorter list, which relies on the presses not changing
  // which rows are shown. One pair reads ", damage 10 -> 12".
  std::string Moves() const {
    std::string out;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
      out += ", " + before[i].first + " " + before[i].second + " -> " + after[i].second;
    return out;
  }
  // Looks through the field's cells for a tank button of this hero; an empty cell is skipped, and
  // no game manager yet means the hero is not there.
  bool OnField() const {
    GameManager* gm = GameManager::gameManager;
    if (!gm) return false;
    for (const auto& cell : gm->mapCubeList)
      if (cell && cell->tankButton && cell->tankButton->_tankLine == hero) return true;
    return false;
  }

  bool Frame() override {
    PlayFabManager* pf = PlayFabManager::me;
    LobbyManager* lobby = LobbyManager::me;
    if (!pf || !SaveManager::me || !lobby) return Fail("no logged-in player");
    switch (phase) {
      case 0:
        lobby->BtnCheckBackToBattle();
        phase = 1;
        return false;
      case 1: {
        // The idle battle places its line-up when its attempt starts.
        if (!OnField() && ++frames < kAnswerFrames) return false;
        frames = 0;
        if (!Press(engine::GameObject::Find("btn_roleLevelUp"))) return Fail("the battle has no level-up button");
        panel = UI_BattleHeadBoxLevelUp::me;
        if (!panel || !panel->gameObject()->activeInHierarchy()) return Fail("the level-up panel did not open");
        // Its elements take their buttons' actions when they start, a frame later.
        phase = 2;
        return false;
      }
      case 2: {
        // The reference was taken a frame earlier, so the panel may have been destroyed since.
        if (!panel) return Fail("the level-up panel is gone");
        UI_BattleHeadBoxLevelUpChild* child = nullptr;
        for (auto& c : panel->childs)
          if (c && c->gameObject()->activeSelf() && c->_tankLine == hero) child = c.get();
        if (!child) return Fail("hero " + std::to_string(hero) + " is not on the battle field");
        levelBefore = SaveManager::me->Get_ChKey_Level(hero);
        expBefore = Exp();
        // Level, EXP and shown rows are taken before the first press, the rows a second time right
        // after the last one, so the printed pairs span exactly the presses.
        before = Rows(*child);
        auto* hold = child->btn_levelUp ? child->btn_levelUp->gameObject()->GetComponent<UI_levelUpButton>() : nullptr;
        if (!hold || !hold->boundAction) return Fail("the hero's level-up button has no action");
        // Calls the bound action directly, all in one frame, with no test here of whether a
        // further level is possible. The printed levels tell how many of the presses took effect.
        for (int i = 0; i < presses; ++i) hold->boundAction();
        after = Rows(*child);
        std::vector<std::string> entries;
        // The pending levels are copied before the panel closes, because the close starts the
        // upload. Hero 12 at level 30 becomes 12=30. Without the edit flag nothing is due and sent
        // stays empty.
        for (const auto& [chKey, level] : pf->readyDic_chKey_level)
          entries.push_back(std::to_string(chKey) + "=" + std::to_string(level));
        sent = pf->ch_LevelIsEditChge ? PlayFabManager::ListText(entries) : "";
        if (!Press(Lobby("mp_rolesLevelUp/btn_close"))) return Fail("the level-up panel has no close button");
        phase = 3;
        return false;
      }
      default: {
        // Running out of frames is not a failure in this step; it shows in the server field.
        const bool running = PlayFabManager::Flushing(PlayFabManager::ChangeQueue::ChLevel);
        if (running && ++frames < kAnswerFrames) return false;
        // "-" stands for nothing sent, "?" for an upload still running at the limit, "0" for one
        // that ended with the edit flag still set, and "1" for one that ended with it cleared.
        const char* server = sent.empty() ? "-" : running ? "?" : pf->ch_LevelIsEditChge ? "0" : "1";
        // The 2 is fixed text, while the count beside it is that of _needItem, so a change of that
        // key has to be made here as well.
        std::printf("lobby levelup-battle: hero %d level %d -> %d, 2 %+d%s, %s, server %s\n", hero, levelBefore,
                    SaveManager::me->Get_ChKey_Level(hero), Exp() - expBefore, Moves().c_str(),
                    sent.empty() ? "nothing sent" : ("sent " + sent).c_str(), server);
        return true;
      }
    }
  }
};

// A book the player does not hold counts as level 0. SaveManager::me must exist.
int TalentLevel(int line) {
  const int* n = SaveManager::me->dic_TalentLine_Level.Find(line);
  return n ? *n : 0;
}

// The talent list: opened, book LINE selected, N presses on its level-up
// button, closed (the upload), then the upload's answer.
struct TalentUpStep : RunnerLobby::Step {
  int line = 0, presses = 0;
  int phase = 0, frames = 0;
  int levelBefore = 0, goldBefore = 0, expBefore = 0;

  bool Frame() override {
    UI_TalentHome* home = UI_TalentHome::me;
    if (!PlayFabManager::me || !SaveManager::me || !home) return Fail("the lobby has no talent list");
    if (phase == 0) {
      if (!Press(Lobby("PageCanvas/btn_talentHome"))) return Fail("the lobby has no talent list button");
      // Searched after the list was opened; a missing entry and an empty one both mean that there
      // is no such talent.
      auto it = home->dic_talentLine_headCom.find(line);
      if (it == home->dic_talentLine_headCom.end() || !it->second) return Fail("no talent " + std::to_string(line));
      // Taken before the head is pressed, so the printed changes cover the level-ups in full.
      // Items 1 and 7 are the two whose cost is printed.
      levelBefore = TalentLevel(line);
      goldBefore = Held(1);
      expBefore = Held(7);
      // A press that goes through is not enough: the selection must also have moved to this book,
      // or the level-ups would go to another one.
      if (!Press(it->second->gameObject()) || home->_selectLine != line)
        return Fail("talent " + std::to_string(line) + " is not owned");
      // Stops as soon as the button is hidden or not interactable, without failing; a request for
      // 19 may therefore end after 3.
      for (int i = 0; i < presses; ++i)
        if (!Press(home->btnTs_levelUp.get())) break;
      if (!Press(Lobby("UI_TalentHome/btn_close"))) return Fail("the talent list has no close button");
      phase = 1;
      return false;
    }
    // The limit only bounds the wait; when it runs out, the client's levels are printed all the
    // same.
    if (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::TalentLevel) && ++frames < kAnswerFrames) return false;
    // to_string writes the minus itself, so 900 gold falling to 400 prints as 1 -500; item 7 is
    // named only if it changed.
    std::string spent = ", 1 " + std::to_string(Held(1) - goldBefore);
    if (Held(7) != expBefore) spent += ", 7 " + std::to_string(Held(7) - expBefore);
    std::printf("lobby talent-up: talent %d level %d -> %d%s\n", line, levelBefore, TalentLevel(line), spent.c_str());
    return true;
  }
};

// The hero hub: hero LINE's head tapped in the hero bag, N taps on the left pane's
// level-up button, the pane and the bag closed, the queue uploaded as the hub's
// close back to battle does, then the upload's end.
struct HeroUpStep : RunnerLobby::Step {
  int hero = 0, times = 0;
  int phase = 0, frames = 0;
  int levelBefore = 0, expBefore = 0;

  bool Frame() override {
    PlayFabManager* pf = PlayFabManager::me;
    UI_TeamEdit* edit = UI_TeamEdit::me;
    if (!pf || !SaveManager::me || !edit) return Fail("no logged-in player with a hero editor");
    if (phase == 0) {
      // Ownership is settled before any press, so an unowned hero leaves the lobby as it was.
      if (!SaveManager::me->dic_ChKey_Level.Find(hero)) return Fail("hero " + std::to_string(hero) + " is not owned");
      levelBefore = SaveManager::me->Get_ChKey_Level(hero);
      expBefore = Held(UI_TeamEdit::_needItem);
      if (!Press(Lobby("PageCanvas/btn_inChBag"))) return Fail("the lobby has no hero bag button");
      // The head is looked up after the bag's door was pressed, and a null entry is treated like a
      // missing one.
      const auto* head = UI_ChBag::chHeadDic.Find(hero);
      if (!head || !*head || !Press((*head)->gameObject()))
        return Fail("the hero bag has no head for hero " + std::to_string(hero));
      UI_Left* left = UI_Left::me;
      auto* hold = left && left->btn_levelUp ? left->btn_levelUp->gameObject()->GetComponent<UI_levelUpButton>() : nullptr;
      if (!hold) return Fail("the hero's left pane has no level-up button");
      // The taps go through OnPointerClick, each with fresh event data, and end early once the
      // button is hidden, which HeroHubStep reads as the highest level.
      for (int i = 0; i < times && hold->gameObject()->activeInHierarchy(); ++i) {
        engine::PointerEventData tap;
        hold->OnPointerClick(tap);
      }
      engine::Transform* close = left->transform()->Find("btn_close");
      if (!close || !Press(close->gameObject())) return Fail("the left pane has no close button");
      if (auto* bag = edit->ChBagPannel ? edit->ChBagPannel->GetComponent<UI_ChBag>() : nullptr; bag && bag->btn_close)
        Press(bag->btn_close->gameObject());
      // The upload is asked for here, and only when the edit flag says that levels have changed.
      if (pf->ch_LevelIsEditChge) pf->SaveToServer_ChLevel();
      phase = 1;
      return false;
    }
    if (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::ChLevel) && ++frames < kAnswerFrames) return false;
    std::printf("lobby hero-up: hero %d level %d -> %d, 2 %+d\n", hero, levelBefore,
                SaveManager::me->Get_ChKey_Level(hero), Held(UI_TeamEdit::_needItem) - expBefore);
    return true;
  }
};

// The hero hub: the hero bag opened, hero LINE's head tapped (the set-up screen),
// its left pane and attribute panel read, then the pane's close.
struct HeroHubStep : RunnerLobby::Step {
  int hero = 0;

  static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); }
  static bool On(engine::GameObject* go) { return go && go->activeSelf(); }
  // A panel counts as on screen when its anchored x is 0. The cast assumes that the object has a
  // RectTransform, so only interface objects may be passed.
  static bool Shown(engine::GameObject* go) {
    return go && static_cast<engine::RectTransform*>(go->transform())->anchoredPosition().x == 0;
  }

  // Everything happens in one call, so the screens are opened, read and closed with no wait in
  // between; the texts must already be set when the head's press returns.
  bool Frame() override {
    UI_TeamEdit* edit = UI_TeamEdit::me;
    UI_RoleSet* set = UI_RoleSet::me;
    UI_Left* left = UI_Left::me;
    if (!SaveManager::me || !edit || !set || !left || !LobbyManager::me) return Fail("the lobby has no hero hub");
    if (!SaveManager::me->dic_ChKey_Level.Find(hero)) return Fail("hero " + std::to_string(hero) + " is not owned");
    if (!Press(Lobby("PageCanvas/btn_inChBag"))) return Fail("the lobby has no hero bag button");
    const auto* head = UI_ChBag::chHeadDic.Find(hero);
    if (!head || !*head || !Press((*head)->gameObject())) return Fail("the hero bag has no head for hero " + std::to_string(hero));
    // The open flag alone could belong to another hero; the selected key proves that the right one
    // is shown.
    if (!set->iAmOpen || edit->selectChKey != hero) return Fail("the set-up screen did not open");
    auto* att = edit->attPannel ? edit->attPannel->GetComponent<UI_TankAttShow>() : nullptr;
    int icons = 0;
    if (left->starParent)
      for (engine::Transform* t : left->starParent->children()) icons += t->gameObject()->activeSelf();
    std::string position;
    if (left->mark_im_dingwei && left->mark_im_dingwei->transform()->childCount() > 0)
      if (auto* tx = left->mark_im_dingwei->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>())
        position = tx->text();
    // The default stands when the level-up button is missing or hidden, which is read as no level
    // being left.
    std::string box = "level max";
    if (left->btn_levelUp && On(left->btn_levelUp->gameObject())) box = "level-up " + TextOf(edit->tx_needExp) + " EXP";
    std::string soul = "no sublimation";
    if (On(edit->btn_soulLevelUp.get())) {
      // The badge adds " ready" only when it exists and is active; a missing progress text leaves
      // the part after "sublimation" empty.
      engine::Transform* progress = UIManager::GetChild(edit->btn_soulLevelUp->transform(), "tx_soulProgress");
      engine::Transform* badge = UIManager::GetChild(edit->btn_soulLevelUp->transform(), "redPoint");
      auto* tx = progress ? progress->gameObject()->GetComponent<engine::Text>() : nullptr;
      soul = "sublimation " + (tx ? tx->text() : std::string()) + (badge && On(badge->gameObject()) ? " ready" : "");
    }
    // The talent page is asked first, then the transfer page; with neither open the base page is
    // the answer.
    const char* tab = UI_Talent::IsOpen() ? "talent" : UI_Tansfer::me && UI_Tansfer::me->iAmOpen ? "transfer" : "base";
    // The texts are copied before the close press, which may reset them.
    const std::string name = att ? TextOf(att->att_roleNameText) : "";
    const std::string level = att ? TextOf(att->att_level) : "";
    const std::string hp = att ? TextOf(att->att_hp) : "";
    const std::string mode = TextOf(left->mark_tx_atkMode);
    engine::Transform* close = left->transform()->Find("btn_close");
    if (!close || !Press(close->gameObject())) return Fail("the left pane has no close button");
    // Printed after the left pane has closed, because the last field tells whether the hero bag
    // came back, and before the bag itself is closed below, which would spoil that reading.
    std::printf("lobby hero-hub: %s, level %s, %d star icon%s, %s, %s, hp %s, %s, %s, %s tab; closed: %s\n",
                name.c_str(), level.c_str(), icons, icons == 1 ? "" : "s", position.c_str(), mode.c_str(), hp.c_str(),
                box.c_str(), soul.c_str(), tab, Shown(edit->ChBagPannel.get()) ? "hero bag back" : "hero bag missing");
    if (auto* bag = edit->ChBagPannel ? edit->ChBagPannel->GetComponent<UI_ChBag>() : nullptr; bag && bag->btn_close)
      Press(bag->btn_close->gameObject());
    return true;
  }
};

// A book's level and star as the client holds them.
struct TalentStep : RunnerLobby::Step {
  int line = 0;
  bool Frame() override {
    if (!SaveManager::me) return Fail("no logged-in player");
    // An unowned book prints level 0, star 0, and its star is not asked for.
    const bool owned = SaveManager::me->dic_TalentLine_Level.Find(line) != nullptr;
    std::printf("lobby talent: talent %d level %d, star %d\n", line, TalentLevel(line),
                owned ? SaveManager::me->_TalentStar(line) : 0);
    return true;
  }
};

// Hero HERO's talent page: its first empty slot pressed (the slot editor with
// the book bag; a hero without slots gets the editor straight away), the bag's
// cells once they are all shown, then the talent list's star preview of the
// first book shown.
struct TalentBagStep : RunnerLobby::Step {
  int hero = 0;
  int phase = 0, frames = 0;
  std::string slot = "no free slot";

  bool Frame() override {
    UI_Talent* talent = UI_Talent::me;
    UI_TeamEdit* edit = UI_TeamEdit::me;
    if (!SaveManager::me || !talent || !edit || !UI_TalentBookBag::me || !UI_TalentWash::me || !UI_TalentHome::me)
      return Fail("the lobby has no hero talent page");
    if (phase == 0) {
      if (!SaveManager::me->dic_ChKey_Level.Find(hero)) return Fail("hero " + std::to_string(hero) + " is not owned");
      // The hero is selected in the editor first, then the talent page is opened and filled for
      // the same hero.
      edit->SetLeftDetail_NoUIShow(hero);
      talent->BtnOpenSet();
      talent->ResetTalentPannle(hero);
      // Takes the first point that is empty (-1), unlocked and accepts the press. A point that
      // refuses the press is passed over, and the loop stops at the first success, so only one
      // slot is chosen.
      for (const auto& point : talent->allPoints)
        if (point && point->_talentLine == -1 && !point->b_lock && Press(point->gameObject())) {
          slot = "slot " + std::to_string(point->_thisSlotID);
          break;
        }
      // Asked of the editor itself and not of the loop above, so a slot press that opened nothing
      // is made up for too.
      if (!UI_TalentWash::Opening()) UI_TalentWash::me->CallWashPannel();
      phase = 1;
      return false;
    }
    if (phase == 1) {
      // The cells are shown by a routine; reading while it runs could miss the later ones. At the
      // limit the cells shown so far are used.
      if (UI_TalentBookBag::me->co_bookInMy && ++frames < kAnswerFrames) return false;
      phase = 2;
      return false;
    }
    std::string books;
    int first = -1;
    engine::Transform* grid = talent->choiceGrid ? talent->choiceGrid->transform() : nullptr;
    for (int i = 0; grid && i < grid->childCount(); ++i) {
      engine::Transform* c = grid->GetChild(i);
      auto* book = c->gameObject()->GetComponent<UI_TalentBookItem>();
      // A cell may exist without being visible: inactive ones and those scaled to 0 are passed
      // over, and the first visible one is kept for the preview.
      if (!book || !c->gameObject()->activeSelf() || c->localScale.x <= 0) continue;
      if (first < 0) first = book->_talentLine;
      books += " " + std::to_string(book->_talentLine) + " Lv" + std::to_string(TalentLevel(book->_talentLine)) +
               " star" + std::to_string(SaveManager::me->_TalentStar(book->_talentLine));
    }
    // The editor and the talent page are closed, in this order, before the lobby's talent list is
    // opened for the preview.
    talent->CloseWashPannel();
    talent->BtnCloseSet();
    std::string preview = "no book to preview";
    UI_TalentHome* home = UI_TalentHome::me;
    if (first >= 0 && Press(Lobby("PageCanvas/btn_talentHome"))) {
      auto it = home->dic_talentLine_headCom.find(first);
      if (it != home->dic_talentLine_headCom.end() && it->second) Press(it->second->gameObject());
      // The head was pressed first so that the list has this book selected when the preview is
      // called.
      home->BtnCallTalentStarLook();
      auto* look = home->mp_talentStarLook ? home->mp_talentStarLook->GetComponent<UI_TalentStarLook>() : nullptr;
      if (look)
        preview = "preview " + std::to_string(first) + " star " + std::to_string(look->_nowStar) + ", level " +
                  std::to_string(look->_nowLevel) + (look->btn_left && look->btn_left->interactable() ? "" : ", star down grey");
      if (look) look->BtnClose();
      Press(Lobby("UI_TalentHome/btn_close"));
    }
    std::printf("lobby talent-bag: hero %d %s:%s; %s\n", hero, slot.c_str(), books.empty() ? " no books" : books.c_str(),
                preview.c_str());
    return true;
  }
};

// The Season line-up: with keys, the team screen emptied, filled with them by
// tapping empty slots as the hero picker does, closed (the upload), then its
// answer; without keys, the team as stored.
struct SeasonTeamStep : RunnerLobby::Step {
  std::vector<int> keys;
  int phase = 0, frames = 0;
  bool answered = false, stored = false;
  // The hook that was installed before this step's own; it is still called and later put back.
  std::function<void(const std::string&, bool)> previous;

  static std::string Joined(const std::vector<int>& team) {
    std::string out;
    for (int k : team) out += (out.empty() ? "" : ", ") + std::to_string(k);
    return out.empty() ? "none" : out;
  }
  // Returns the slots in grid order, inactive ones included; the caller tests for those when it
  // fills.
  static std::vector<UI_TeamSettingHead*> Slots(UI_TeamSetting* screen) {
    std::vector<UI_TeamSettingHead*> out;
    engine::Transform* grid = screen->grid ? screen->grid->transform() : nullptr;
    for (int i = 0; grid && i < grid->childCount(); ++i)
      if (auto* head = grid->GetChild(i)->gameObject()->GetComponent<UI_TeamSettingHead>()) out.push_back(head);
    return out;
  }

  bool Frame() override {
    TeamDataManager* team = TeamDataManager::me;
    if (!SaveManager::me || !team || !LevelData::me) return Fail("no logged-in player with a line-up");
    // Without keys nothing is opened or sent; the stored list is printed, or "none" when it is
    // absent or empty.
    if (keys.empty()) {
      const auto* list = team->dic_TeamDataOtherMode.Find("season");
      std::printf("lobby season-team: %s\n", Joined(list ? *list : std::vector<int>{}).c_str());
      return true;
    }
    if (phase == 0) {
      // All keys are checked before the screen opens, so one unowned hero leaves the line-up
      // untouched.
      for (int k : keys)
        if (!SaveManager::me->dic_ChKey_Level.Find(k)) return Fail("hero " + std::to_string(k) + " is not owned");
      LevelData::BtnCreatTeamSettingPannel("season", [] {});
      UI_TeamSetting* screen = UI_TeamSetting::me;
      if (!screen) return Fail("no team screen");
      auto slots = Slots(screen);
      // Emptying comes first: the loop below looks for slots with a negative _chKey, and a full
      // team would offer none.
      for (auto* slot : slots)
        if (slot->_chKey >= 0) slot->DownMe();
      // Each key takes the first free, active slot, so the keys' order becomes the order on the
      // team screen. CallHeadBox has to come before AddChToMe, because the hero goes to the slot
      // in selectHead.
      for (int k : keys) {
        UI_TeamSettingHead* empty = nullptr;
        for (auto* slot : slots)
          if (!empty && slot->_chKey < 0 && slot->gameObject()->activeSelf()) empty = slot;
        if (!empty) return Fail("the team screen has no empty slot for hero " + std::to_string(k));
        empty->CallHeadBox();
        if (UI_TeamSetting::selectHead) UI_TeamSetting::selectHead->AddChToMe(k);
      }
      previous = TeamDataManager::onTeamSaved;
      // The handler captures this step, so it must be taken down before the step is destroyed. It
      // is installed after the last early failure of this phase and before the close, whose upload
      // it has to hear.
      TeamDataManager::onTeamSaved = [this](const std::string& type, bool ok) {
        if (previous) previous(type, ok);
        // Saves of other types reach the earlier handler but do not end the wait.
        if (type == "season") answered = true, stored = ok;
      };
      screen->BtnCloseSet();
      phase = 1;
      return false;
    }
    if (!answered && ++frames < kAnswerFrames) return false;
    // Put back on an answer and on a time-out alike, ahead of the returns that end the step.
    TeamDataManager::onTeamSaved = previous;
    if (!answered) return Fail("no answer to SaveSpecialModeTeam");
    const auto* list = team->dic_TeamDataOtherMode.Find("season");
    std::printf("lobby season-team: %s %s\n", Joined(list ? *list : std::vector<int>{}).c_str(),
                stored ? "saved" : "refused");
    return true;
  }
};

// The handbook: with awaken, every reached stage awakened by its cell's button,
// then the close (the upload) and its answer; then the awakened counts.
struct HandBookStep : RunnerLobby::Step {
  bool awaken = false;
  int phase = 0, frames = 0;

  static void PrintCounts(const char* action) {
    UI_HandBook* book = UI_HandBook::me;
    book->ResetAttDataAndSlider_1();
    std::printf("lobby %s: role %d, talent %d awakened\n", action, book->GetAwkCount("role"),
                book->GetAwkCount("talent"));
  }

  bool Frame() override {
    UI_HandBook* book = UI_HandBook::me;
    PlayFabManager* pf = PlayFabManager::me;
    if (!SaveManager::me || !book || !pf) return Fail("no logged-in player with a handbook");
    if (!awaken) {
      PrintCounts("handbook");
      return true;
    }
    if (phase == 0) {
      book->BtnOpenSet();
      // Each press awakens a cell's highest reached stage and offers the next
      // one; a press that awakens nothing ends the row (it would press for ever).
      for (bool pressed = true; pressed;) {
        // The flag is set again by any successful press, so the passes over all heads go on until
        // one full pass finds nothing left to awaken.
        pressed = false;
        for (const auto& head : book->headList) {
          if (!head || (head->status != "role" && head->status != "talent")) continue;
          // Counts the stages 0 to 3 whose status is 1, meaning reached but not awakened. No stage
          // data counts as 0.
          const auto reached = [&] {
            int n = 0;
            const auto* stages = book->Get_QID_Status(head->status, head->_line);
            for (int k = 0; stages && k < 4; ++k)
              if (const int* st = stages->Find(k); st && *st == 1) ++n;
            return n;
          };
          if (reached() == 0) continue;
          // Prepares the awaken button for this cell; the count is taken after it, directly ahead
          // of the press.
          book->ResetLeftQulaityBtn(head.get());
          const int before = reached();
          engine::Transform* up = UIManager::GetChild(head->awakeBox->transform(), "btn_levelUp");
          const std::string line = head->status + " line " + std::to_string(head->_line);
          if (!up || !Press(up->gameObject())) return Fail("the awaken button of " + line);
          // The count has to fall with the press: reached stages 0 and 1 give 2 before it and 1
          // after it.
          if (reached() >= before) return Fail("the awaken button of " + line + " awakened no reached stage");
          pressed = true;
        }
      }
      book->BtnCloseSet();
      phase = 1;
      return false;
    }
    // An idle queue alone does not end the wait: while the ready map holds entries, something is
    // still unanswered.
    const bool waiting = PlayFabManager::Flushing(PlayFabManager::ChangeQueue::HandBook) ||
                         !pf->readyDic_handBookType_LineOrqID.empty();
    if (waiting && ++frames < kAnswerFrames) return false;
    if (waiting) return Fail("no answer to HandBookQualityAwake");
    PrintCounts("handbook-awake");
    return true;
  }
};

// The level reset of hero LINE for gold or diamonds, then its answer.
struct HeroResetStep : RunnerLobby::Step {
  int hero = 0;
  bool diamonds = false;
  int phase = 0, frames = 0;
  int levelBefore = 0, expBefore = 0, priceBefore = 0;

  // The item whose change is printed beside the EXP: 20 when paying with diamonds, 1 for gold.
  int PriceItem() const { return diamonds ? 20 : 1; }

  bool Frame() override {
    UI_TeamEdit* edit = UI_TeamEdit::me;
    if (!PlayFabManager::me || !SaveManager::me || !edit) return Fail("no logged-in player with a hero editor");
    if (phase == 0) {
      if (!SaveManager::me->dic_ChKey_Level.Find(hero)) return Fail("hero " + std::to_string(hero) + " is not owned");
      levelBefore = SaveManager::me->Get_ChKey_Level(hero);
      expBefore = Held(UI_TeamEdit::_needItem);
      priceBefore = Held(PriceItem());
      // GoReset takes no hero, so the editor has to have this one selected first.
      edit->SetLeftDetail_NoUIShow(hero);
      edit->GoReset(diamonds);
      phase = 1;
      return false;
    }
    // If GoReset starts nothing, resetDoing is already false on the next call, and the line shows
    // unchanged levels and +0.
    if (edit->resetDoing && ++frames < kAnswerFrames) return false;
    if (edit->resetDoing) return Fail("no answer");
    std::printf("lobby hero-reset: hero %d level %d -> %d, 2 %+d, %d %+d\n", hero, levelBefore,
                SaveManager::me->Get_ChKey_Level(hero), Held(UI_TeamEdit::_needItem) - expBefore, PriceItem(),
                Held(PriceItem()) - priceBefore);
    return true;
  }
};

// HeroKey's -1 for unreadable text fails the first test, so most only has to bound real numbers.
// With most at 19, "19" passes, "20" and "x" do not.
bool LineNumber(const std::string& w, int most) { return HeroKey(w) >= 0 && HeroKey(w) <= most; }

bool TalentUpArgs(const std::vector<std::string>& args, std::string& error) {
  // The tests are ordered: stoi runs only once LineNumber has shown the text to be digits.
  if (args.size() == 2 && LineNumber(args[0], 9999) && LineNumber(args[1], 19) && std::stoi(args[1]) >= 1) return true;
  error = "talent-up takes a talent line and a number of level-ups (1 to 19)";
  return false;
}

bool TalentBagArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && LineNumber(args[0], 9999)) return true;
  error = "talent-bag takes a hero line";
  return false;
}

bool TalentArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && LineNumber(args[0], 9999)) return true;
  error = "talent takes a talent line";
  return false;
}

// Hero LINE's level, star and the hero EXP held.
struct HeroStep : RunnerLobby::Step {
  int hero = 0;
  bool Frame() override {
    SaveManager* s = SaveManager::me;
    if (!s) return Fail("no logged-in player");
    if (!s->dic_ChKey_Level.Find(hero)) return Fail("hero " + std::to_string(hero) + " is not owned");
    std::printf("lobby hero: hero %d level %d, star %d, 2 x%d\n", hero, s->Get_ChKey_Level(hero),
                UIManager::GetChStar(s->Get_ChKey_StarChips(hero), s->Get_ChKey_Quality(hero)),
                Held(UI_TeamEdit::_needItem));
    return true;
  }
};

// The hero bag opened from its door: per quality grid, its heading and each head
// as it reads (name, level, star, the bar's text, soul and new badges, or the
// lock), then the bag closed.
struct HeroBagStep : RunnerLobby::Step {
  // Takes the first text found in the object's children, with inactive ones let in, so hidden
  // labels can be read; empty when there is none.
  static std::string ChildText(engine::GameObject* go) {
    const auto* t = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
    return t ? t->text() : std::string();
  }
  // A locked head ends after the lock's text, as the level, star and badge parts describe an owned
  // hero.
  static std::string HeadLine(const UI_ChHead& head) {
    std::string line = std::to_string(head.chKey) + " " + LG::St(head.dataTank.name);
    if (head.Locked()) return line + " (" + ChildText(head.im_lock.get()) + ")";
    line += " lv " + head.tx_level->text() + ", star " +
            std::to_string(UIManager::GetChStar(SaveManager::me->Get_ChKey_StarChips(head.chKey),
                                                SaveManager::me->Get_ChKey_Quality(head.chKey))) +
            " " + ChildText(head.slider_star->gameObject());
    if (head.soulLevel && head.soulLevel->activeSelf()) line += ", soul " + ChildText(head.soulLevel.get());
    if (head.redPoint && head.redPoint->activeSelf()) line += ", " + ChildText(head.redPoint.get());
    return line;
  }
  bool Frame() override {
    // The bag as the hero hub holds it: a path from the first canvas found by name
    // leads elsewhere once the bag has been shown and closed.
    UI_TeamEdit* edit = UI_TeamEdit::me;
    UI_ChBag* bag = edit && edit->ChBagPannel ? edit->ChBagPannel->GetComponent<UI_ChBag>() : nullptr;
    if (!SaveManager::me || !bag) return Fail("the lobby has no hero bag");
    auto part = [bag](const std::string& name) {
      engine::Transform* t = bag->transform()->Find(name);
      return t ? t->gameObject() : nullptr;
    };
    // The press and its effect are tested together: a door that takes the press but leaves the bag
    // closed fails too.
    if (!Press(bag->btn_inChBag ? bag->btn_inChBag->gameObject() : nullptr) || !bag->iAmOpen)
      return Fail("the hero bag's door does not open it");
    int heads = 0, owned = 0;
    std::vector<std::string> grids;
    // Grids run from quality 4 down to 0, and the printed lines keep that order.
    for (int q = 4; q >= 0; --q) {
      engine::Transform* grid = bag->QualityGrid(q);
      std::string line = ChildText(part("tx_q" + std::to_string(q))) + ":";
      // Doubles as a mark: it turns into "; " after the first head, so a grid whose separator
      // never changed had no heads and is left out. Three heads read "title: a; b; c".
      const char* sep = " ";
      for (engine::Transform* t : grid ? grid->children() : std::vector<engine::Transform*>{}) {
        const auto* head = t->gameObject()->GetComponent<UI_ChHead>();
        if (!head) continue;
        ++heads;
        owned += !head->Locked();
        line += sep + HeadLine(*head);
        sep = "; ";
      }
      if (*sep == ';') grids.push_back(line);
    }
    // The summary is printed ahead of the grid lines, which is why those are collected first: the
    // totals are known only after the last grid.
    std::printf("lobby hero-bag: %s, %d heroes, %d owned\n", ChildText(part("tx_title")).c_str(), heads,
                owned);
    for (const std::string& g : grids) std::printf("lobby hero-bag: %s\n", g.c_str());
    if (!Press(bag->btn_close ? bag->btn_close->gameObject() : nullptr) || bag->iAmOpen)
      return Fail("the hero bag does not close");
    return true;
  }
};

bool LevelUpBattleArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 2 && LineNumber(args[0], 9999) && LineNumber(args[1], 999) && HeroKey(args[1]) >= 1) return true;
  error = "levelup-battle takes a hero key and a number of presses (1 to 999)";
  return false;
}

bool BindArgs(const std::vector<std::string>& args, std::string& error) {
  // Words has split the text at spaces already, so a password with a space in it arrives as three
  // arguments and is refused.
  if (args.size() == 2 && args[0].find('@') != std::string::npos && args[1].size() >= 6) return true;
  error = "bind takes an e-mail and a password of 6 characters or more";
  return false;
}

bool HeroUpArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 2 && HeroKey(args[0]) >= 0 && HeroKey(args[1]) >= 1 && HeroKey(args[1]) <= 999) return true;
  error = "hero-up takes a hero key and a number of level-ups (1 to 999)";
  return false;
}

bool HeroResetArgs(const std::vector<std::string>& args, std::string& error) {
  // The two words are matched exactly, in lower case; the row then treats whatever is not
  // "diamonds" as gold.
  if (args.size() == 2 && HeroKey(args[0]) >= 0 && (args[1] == "gold" || args[1] == "diamonds")) return true;
  error = "hero-reset takes a hero key and gold or diamonds";
  return false;
}

bool SeasonTeamArgs(const std::vector<std::string>& args, std::string& error) {
  // No keys at all is valid and asks for the stored team. One bad key spoils the whole list.
  bool ok = args.size() <= 12;
  for (const std::string& a : args) ok = ok && HeroKey(a) >= 0;
  if (ok) return true;
  error = "season-team takes up to 12 hero keys";
  return false;
}

bool HeroArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && HeroKey(args[0]) >= 0) return true;
  error = "hero takes a hero key";
  return false;
}

bool HeroHubArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && HeroKey(args[0]) >= 0) return true;
  error = "hero-hub takes a hero key";
  return false;
}

// A weapon box bought from its offer (hidden in this release) and confirmed, then
// the weapons and the price item the answer leaves.
struct WeaponBoxStep : RunnerLobby::Step {
  int line = 0;
  int phase = 0, frames = 0;
  std::size_t weaponsBefore = 0;
  int priceBefore = 0;
  // Kept as a reference across frames; phase 1 treats a box that has gone away as no longer
  // waiting.
  engine::Ref<UI_WeaBox> box;

  bool Frame() override {
    SaveManager* s = SaveManager::me;
    if (!PlayFabManager::me || !s) return Fail("no logged-in player");
    if (phase == 0) {
      engine::GameObject* offer = Lobby("PageCanvas/btn_weaBox" + std::to_string(line));
      box = offer ? offer->GetComponent<UI_WeaBox>() : nullptr;
      if (!box) return Fail("the lobby has no weapon box " + std::to_string(line));
      weaponsBefore = s->dic_WeaKey_Att.size();
      priceBefore = Held(UI_WeaBox::kDiamond);
      // Calls the box directly and does not press its button, so a hidden offer can be bought too.
      box->BuyWeaBox();
      if (!UI_PopCom::me || !UI_PopCom::me->b_isOpen) return Fail("the box was not offered (too few diamonds)");
      UI_PopCom::me->ClickOK();
      phase = 1;
      return false;
    }
    const bool waiting = box && box->b_waitAnswer;
    if (waiting && ++frames < kAnswerFrames) return false;
    if (waiting) return Fail("no answer");
    // Both sizes are cast to int before subtracting; the difference of two unsigned sizes would
    // wrap if it went below zero.
    std::printf("lobby weapon-box: %d, weapons %+d, %d %+d\n", line,
                static_cast<int>(s->dic_WeaKey_Att.size()) - static_cast<int>(weaponsBefore), UI_WeaBox::kDiamond,
                Held(UI_WeaBox::kDiamond) - priceBefore);
    return true;
  }
};

// A weapon's or device's lock toggled on its detail screen, the upload that the
// bag's close sends, then the state the lock is in.
struct LockStep : RunnerLobby::Step {
  std::string key;
  int phase = 0, frames = 0;

  bool Frame() override {
    SaveManager* s = SaveManager::me;
    PlayFabManager* pf = PlayFabManager::me;
    if (!pf || !s) return Fail("no logged-in player");
    if (phase == 0) {
      // A key found among the weapons is taken as a weapon without looking at the devices, and the
      // same test picks the lock map at the end.
      const bool weapon = s->dic_WeaKey_Att.contains(key);
      if (!weapon && !s->dic_DevKey_Att.contains(key)) return Fail(key + " is no weapon or device of the player");
      engine::GameObject* button = Lobby(std::string(weapon ? "UI_WeaponEdit" : "UI_DeviceEdit") + "/btn_lockMe");
      UI_LockManager* lock = button ? button->GetComponent<UI_LockManager>() : nullptr;
      if (!lock) return Fail("the detail screen has no lock button");
      // Ties the lock button to this key; the detail screen itself is not opened. The click is
      // then invoked directly, since Press turns down a button that is not shown.
      lock->ResetLockStatus(key);
      button->GetComponent<engine::Button>()->onClick.Invoke();
      // What the inventory bag's close sends.
      if (pf->b_lockChge) pf->SaveToServer_LockStatus();
      phase = 1;
      return false;
    }
    // Both flags count as work in progress: a change not yet uploaded and an upload still running.
    if ((pf->b_lockChge || pf->b_lockSeverDoint) && ++frames < kAnswerFrames) return false;
    if (pf->b_lockChge) return Fail("the lock upload got no answer");
    const auto* map = UI_LockManager::LockMap(s->dic_WeaKey_Att.contains(key) ? UI_LockManager::kWeapon
                                                                                : UI_LockManager::kDevice);
    // A missing map or key and any status other than 1 print as unlocked.
    const int* status = map ? map->Find(key) : nullptr;
    std::printf("lobby lock: %s %s\n", key.c_str(), status && *status == 1 ? "locked" : "unlocked");
    return true;
  }
};

bool WeaponBoxArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && HeroKey(args[0]) >= 0 && HeroKey(args[0]) <= 9999) return true;
  error = "weapon-box takes a box line";
  return false;
}

bool LockArgs(const std::vector<std::string>& args, std::string& error) {
  // Only presence can be tested here; whether the player owns the key is decided by LockStep, when
  // the player state is loaded.
  if (args.size() == 1 && !args[0].empty()) return true;
  error = "lock takes a weapon or device key";
  return false;
}

bool LordHeadArgs(const std::vector<std::string>& args, std::string& error) {
  // One digit below kLordHeads; the row turns it into a number by subtracting '0', which works for
  // a single digit only.
  if (args.size() == 1 && args[0].size() == 1 && args[0][0] >= '0' && args[0][0] < '0' + UI_LordHeadBag::kLordHeads)
    return true;
  error = "lord-head takes an avatar from 0 to 4";
  return false;
}

using runner::NoArgsOf;
// Named arrays are needed because NoArgsOf takes the name as a template argument, and a string
// literal is not allowed there. As the rows use the same arrays, the name looked up and the one in
// the error text cannot drift apart.
constexpr char kPowerSave[] = "power-save", kSynergy[] = "synergy", kRates[] = "rates";
constexpr char kSignOut[] = "sign-out", kHeroBag[] = "hero-bag";
constexpr char kHandBook[] = "handbook", kHandBookAwake[] = "handbook-awake";

// The lobby's actions; each screen adds its rows. --help prints every row from here,
// and docs/runner.md documents each (the test app.help_rows holds both).
const Row kRows[] = {
    {"lord-head", "N",
     "avatar N (0 to 4) taken from the lord profile's bag, then the settings page's close uploads it", LordHeadArgs,
     [](const std::vector<std::string>& args) {
       // Built under its own type, so that its fields can be set, and then handed over as a plain
       // Step.
       auto s = std::make_unique<LordHeadStep>();
       s->id = args[0][0] - '0';
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {"levelup-battle", "HERO N",
     "the battle's hero level-up panel: N presses (1 to 999) on HERO, then the close's upload", LevelUpBattleArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<LevelUpBattleStep>();
       // LevelUpBattleArgs has let only digits through, so stoi neither throws nor overflows.
       s->hero = std::stoi(args[0]);
       s->presses = std::stoi(args[1]);
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {"talent-up", "LINE N",
     "N level-ups (1 to 19) of talent book LINE in the talent list, then the close's upload", TalentUpArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<TalentUpStep>();
       s->line = std::stoi(args[0]);
       s->presses = std::stoi(args[1]);
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {"talent", "LINE",
     "talent book LINE's level and star", TalentArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<TalentStep>();
       s->line = std::stoi(args[0]);
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {"talent-bag", "HERO",
     "HERO's first empty talent slot: the book bag it shows and the star preview of its first book", TalentBagArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<TalentBagStep>();
       s->hero = std::stoi(args[0]);
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {"hero-up", "HERO N",
     "N level-ups (1 to 999) of HERO in the hero hub, then the close's upload", HeroUpArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<HeroUpStep>();
       s->hero = std::stoi(args[0]);
       s->times = std::stoi(args[1]);
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {"hero-reset", "HERO gold|diamonds",
     "HERO's level reset for gold or diamonds, once the server answered", HeroResetArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<HeroResetStep>();
       s->hero = std::stoi(args[0]);
       s->diamonds = args[1] == "diamonds";
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {"hero", "HERO",
     "HERO's level, star and the hero EXP held", HeroArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<HeroStep>();
       s->hero = std::stoi(args[0]);
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {"hero-hub", "HERO",
     "HERO's set-up screen from the hero bag: its left pane and attribute panel, then closed", HeroHubArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<HeroHubStep>();
       s->hero = std::stoi(args[0]);
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {kHeroBag, "",
     "the hero bag from its door: its heads grid by grid, then closed", NoArgsOf<kHeroBag>,
     [](const std::vector<std::string>&) { return std::unique_ptr<RunnerLobby::Step>(std::make_unique<HeroBagStep>()); }},
    {"season-team", "[KEY...]",
     "the Season team screen filled with up to 12 hero keys and closed (its upload); no keys: the stored team",
     SeasonTeamArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<SeasonTeamStep>();
       // Keeps the typed order; an empty argument list leaves keys empty, which SeasonTeamStep
       // takes as a request to print.
       for (const std::string& a : args) s->keys.push_back(std::stoi(a));
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {kHandBook, "",
     "the handbook's awakened stages by type", NoArgsOf<kHandBook>,
     [](const std::vector<std::string>&) { return std::unique_ptr<RunnerLobby::Step>(std::make_unique<HandBookStep>()); }},
    {kHandBookAwake, "",
     "every reached handbook stage awakened, then the close's upload", NoArgsOf<kHandBookAwake>,
     [](const std::vector<std::string>&) {
       auto s = std::make_unique<HandBookStep>();
       // The same step as handbook; this flag adds the awakening and the upload ahead of the
       // counts.
       s->awaken = true;
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {kPowerSave, "",
     "the battle view's power-save screen and its return", NoArgsOf<kPowerSave>,
     [](const std::vector<std::string>&) { return std::unique_ptr<RunnerLobby::Step>(std::make_unique<PowerSaveStep>()); }},
    {"gun", "N",
     "the battle view's machine-gun button pressed N times (1 to 9999) in one frame",
     RunnerSkills::GunArgs, RunnerSkills::MakeGun},
    {"buy", "KIND LINE [COUNT]",
     "COUNT (1 to 999, default 1) of a shop line, KIND diamond, season, random, tchip, money, vip or pack",
     RunnerStore::BuyArgs, RunnerStore::MakeBuy},
    {"chongtu-buy", "diamond|gold",
     "one more ChongTu attempt bought on its page with diamonds or gold",
     RunnerChongTu::BuyArgs, RunnerChongTu::MakeBuy},
    {"jinji", "",
     "the JinJi event map fetched and drawn: its monsters, the dead and the arrived",
     RunnerJinJi::MapArgs, RunnerJinJi::MakeMap},
    {"jinji-buy", "",
     "ten JinJi tickets bought with diamonds", RunnerJinJi::BuyArgs, RunnerJinJi::MakeBuy},
    {"deadbox", "",
     "the death boxes of killed JinJi monsters the player ranks on",
     RunnerJinJi::DeadBoxArgs, RunnerJinJi::MakeDeadBox},
    {"xunhuan-layer", "L",
     "the XunHuan pop-up from the lobby home: its layer grid, layer L tapped and its battle button pressed",
     RunnerLevelGrids::XunHuanArgs, RunnerLevelGrids::MakeXunHuan},
    {"season-layer", "L",
     "the Season pop-up from the lobby home: its layer grid and layer L tapped",
     RunnerLevelGrids::SeasonArgs, RunnerLevelGrids::MakeSeason},
    {"season-shop", "",
     "Season layer 0 from its pop-up with the first offered hero, the bar guide followed to its end",
     RunnerSeasonShop::ShopArgs, RunnerSeasonShop::MakeShop},
    {"autobattle", "Q N",
     "N auto-battle cards (1 to 9) of quality Q (0 to 2) used, then the panel closed",
     RunnerTimed::AutoBattleArgs, RunnerTimed::MakeAutoBattle},
    {"income", "",
     "the offline income collected", RunnerTimed::IncomeArgs, RunnerTimed::MakeIncome},
    {"build", "L",
     "a build started on device build line L (0 or 1)", RunnerTimed::BuildArgs, RunnerTimed::MakeBuild},
    {"map", "D",
     "the level map at difficulty D (1 to 3): its chapter, open levels and next-level light",
     RunnerLevels::MapArgs, RunnerLevels::MakeMap},
    {"chest", "L",
     "the chapter chest of stage reward line L, claimed when it may be",
     RunnerLevels::ChestArgs, RunnerLevels::MakeChest},
    {"wear", "HERO LINE SLOT",
     "talent book LINE put into slot SLOT (0 to 2) of HERO, once the server answered",
     RunnerGrowth::WearArgs, RunnerGrowth::MakeWear},
    {"talent-box", "TYPE",
     "one talent box, TYPE freeQ1, freeQ3 or TXTalentBox, from the shop's talent page, and what it drew",
     RunnerGrowth::TalentBoxArgs, RunnerGrowth::MakeTalentBox},
    {"ice", "",
     "the battle view's ice skill cast", RunnerSkills::IceArgs, RunnerSkills::MakeIce},
    {"pause", "",
     "the battle's pause button and the panel's continue", RunnerSkills::PauseArgs, RunnerSkills::MakePause},
    {"rank", "BOARD",
     "leaderboard BOARD (bossfight, season, chongtu, jinji-l, jinji-m or jinji-h): its entries and the player's place",
     RunnerSocial::RankArgs, RunnerSocial::MakeRank},
    {"mail", "ID",
     "mail ID selected in the mail box and its attachments taken", RunnerSocial::MailArgs, RunnerSocial::MakeMail},
    {"summon", "TYPE",
     "a hero draw of TYPE (-1 free, 0 tavern, 1 and 2 pool 1, 3 and 4 pool 2), every card confirmed",
     RunnerSummon::SummonArgs, RunnerSummon::MakeSummon},
    {"claim", "KIND|LINE",
     "task line LINE of KIND (main, branch, daily or week) claimed and reported",
     RunnerSummon::ClaimArgs, RunnerSummon::MakeClaim},
    {"gift", "CODE",
     "gift code CODE redeemed in the gift-code box", RunnerAds::GiftArgs, RunnerAds::MakeGift},
    {"signin", "",
     "today's day of the seven-day sign-in claimed", RunnerAds::SignInArgs, RunnerAds::MakeSignIn},
    {"merchant", "",
     "the ad merchant's visit after a won idle-loop battle, its offer taken, what the server paid",
     RunnerAds::MerchantArgs, RunnerAds::MakeMerchant},
    {"milestones", "season|bossfight",
     "the milestone list from its lobby entry, its claimable rows claimed",
     RunnerAds::MilestonesArgs, RunnerAds::MakeMilestones},
    {"first-pay", "",
     "the first-pay panel from its lobby entry: claimed once paid, else its way to the diamonds",
     RunnerStore::FirstPayArgs, RunnerStore::MakeFirstPay},
    {"transfer", "HERO POINT [diamonds]",
     "transfer point POINT (At1..At3, Bt1..Bt3) of HERO activated from its tooltip, for items or diamonds",
     RunnerHub::TransferArgs, RunnerHub::MakeTransfer},
    {"transfer-switch", "HERO",
     "HERO's transfer switched to the other branch, confirmed, and the pane closed",
     RunnerHub::SwitchArgs, RunnerHub::MakeSwitch},
    {"sublimate", "HERO",
     "HERO's soul sublimation on its base page", RunnerHub::SublimateArgs, RunnerHub::MakeSublimate},
    {"device-up", "DEVKEY N",
     "N (1 to 15) level-ups of device DEVKEY from the item bag's device page, the bag's close uploading",
     RunnerDevices::UpArgs, RunnerDevices::MakeUp},
    {"device-break", "DEVKEY",
     "device DEVKEY broken from its detail, confirmed", RunnerDevices::BreakArgs, RunnerDevices::MakeBreak},
    {"device-reset", "DEVKEY",
     "device DEVKEY reset to level 1 from its detail, confirmed", RunnerDevices::ResetArgs, RunnerDevices::MakeReset},
    {"weapon-entry", "WEAKEY ROW keep|cancel",
     "entry row ROW (0 to 5) of weapon WEAKEY re-rolled from its detail after its candidates, the roll kept or dropped",
     RunnerWeapons::EntryArgs, RunnerWeapons::MakeEntry},
    {"synthesize", "[DEVKEY x5]",
     "five level-1 devices of one quality (the first five offered when none are named) synthesized from the item bag",
     RunnerWeapons::SynthesizeArgs, RunnerWeapons::MakeSynthesize},
    {kSynergy, "",
     "the battle's synergy description from its button, then the bar's toggle twice", NoArgsOf<kSynergy>,
     [](const std::vector<std::string>&) { return std::unique_ptr<RunnerLobby::Step>(std::make_unique<SynergyStep>()); }},
    {kRates, "",
     "the store's price of the real-money point 99 in the rates read at login", NoArgsOf<kRates>,
     [](const std::vector<std::string>&) { return std::unique_ptr<RunnerLobby::Step>(std::make_unique<RatesStep>()); }},
    {"bind", "EMAIL PASSWORD",
     "the account panel's bind of that e-mail and password (6 characters or more), back to login", BindArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<BindStep>();
       s->email = args[0];
       s->password = args[1];
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {"dialogue", "",
     "the story dialogue on show read to its end", RunnerGuide::DialogueArgs, RunnerGuide::MakeDialogue},
    {"guide", "N",
     "guide step N run, its forced buttons pressed", RunnerGuide::GuideArgs, RunnerGuide::MakeGuide},
    {"name", "TEXT",
     "TEXT confirmed in the open naming panel, else in a rename", RunnerGuide::NameArgs, RunnerGuide::MakeName},
    {"equip", "HERO|new WEAKEY|bag",
     "weapon WEAKEY (bag: the bag's first) given to HERO (new: the last hero granted), the places uploaded",
     RunnerSaves::EquipArgs, RunnerSaves::MakeEquip},
    {"tech", "LINE",
     "technology node LINE's level-up tapped once, the screen closed and its upload answered",
     RunnerSaves::TechArgs, RunnerSaves::MakeTech},
    {"mail-delete", "ID",
     "mail ID selected (read) and deleted, the box closed and its statuses answered",
     RunnerSaves::MailDeleteArgs, RunnerSaves::MakeMailDelete},
    {"state", "",
     "the client's counts, heroes, weapons, mail and handbook set against the server's; exit 1 on a difference",
     RunnerSaves::StateArgs, RunnerSaves::MakeState},
    {"weapon-box", "LINE",
     "weapon box LINE (999 or 998) bought for diamonds through its pop-up", WeaponBoxArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<WeaponBoxStep>();
       s->line = std::stoi(args[0]);
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {"lock", "KEY",
     "the lock of weapon or device KEY toggled on its detail, then the bag close's upload", LockArgs,
     [](const std::vector<std::string>& args) {
       auto s = std::make_unique<LockStep>();
       s->key = args[0];
       return std::unique_ptr<RunnerLobby::Step>(std::move(s));
     }},
    {kSignOut, "",
     "the account panel's sign-out confirmed", NoArgsOf<kSignOut>,
     [](const std::vector<std::string>&) { return std::unique_ptr<RunnerLobby::Step>(std::make_unique<SignOutStep>()); }},
};

// Compares whole names, case included, and returns the first match or null. The pointer leads into
// the static table and stays valid.
const Row* FindRow(const std::string& action) {
  for (const Row& row : kRows)
    if (action == row.action) return &row;
  return nullptr;
}

}  // namespace

RunnerLobby::RunnerLobby(const RunnerOptions& options) : options_(options) {}
RunnerLobby::~RunnerLobby() = default;

bool RunnerLobby::Check(const std::string& actionText, std::string& error) {
  std::vector<std::string> words = Words(actionText);
  const std::string action = words.empty() ? std::string() : words[0];
  const Row* row = FindRow(action);
  // Blank text ends here as an unknown action "", which also keeps the erase below from running on
  // an empty list.
  if (!row) {
    error = "--lobby: unknown action \"" + action + "\"";
    return false;
  }
  words.erase(words.begin());
  if (row->check(words, error)) return true;
  error = "--lobby: " + error;
  return false;
}

std::string RunnerLobby::Help(const std::string& indent) {
  std::size_t width = 0;
  // Joins name and argument form; an empty form adds no trailing space, which would otherwise
  // count towards the width.
  auto head = [](const Row& row) { return *row.args ? std::string(row.action) + " " + row.args : std::string(row.action); };
  for (const Row& row : kRows) width = std::max(width, head(row).size());
  std::string out;
  for (const Row& row : kRows) {
    // The help column starts two spaces after the longest head: with a longest of 20, a head of 5
    // is followed by 17 spaces.
    const std::string h = head(row);
    out += indent + h + std::string(width + 2 - h.size(), ' ') + row.help + "\n";
  }
  return out;
}

void RunnerLobby::Frame() {
  if (!requested() || done()) return;
  // The actions play once the main scene stands: its lobby set up, the field beside it.
  const LobbyManager* lobby = LobbyManager::me;
  // The scene is tested only when an action is about to start. A running step is called without
  // it, as bind and sign-out go on after the lobby has gone.
  if (!running_) {
    if (!lobby || !lobby->started() || BundleManager::operation || !IdleModeManager::me) return;
    // next_ moves on as the action starts, not when it ends. The row is used without a null test,
    // so the text must have passed Check.
    std::vector<std::string> words = Words(options_.lobbyActions[next_++]);
    const Row* row = FindRow(words[0]);
    const std::string action = words[0];
    words.erase(words.begin());
    // The words after the name go to make. The new step gets its first Frame in this same call.
    running_ = row->make(words);
    running_->action = action;
  }
  // These three actions deal with the guide or dialogue themselves; tapping it through first would
  // take away what they are to play. For any other action the guide is tapped through ahead of
  // each frame.
  const bool guideAction = running_->action == "dialogue" || running_->action == "guide" || running_->action == "name";
  if (!guideAction) RunnerGuide::TapThrough();
  if (!running_->Frame()) return;
  // One failure is kept for good, but the actions after it are still played; the next one starts
  // on the next call at the earliest.
  failed_ = failed_ || running_->failed;
  running_.reset();
}

bool RunnerLobby::Finish() const {
  if (!requested()) return true;
  // Actions left unplayed count as a failure, reported on stderr; with none requested the result
  // is true.
  if (!done()) {
    std::fprintf(stderr, "varo: --lobby did not play every action\n");
    return false;
  }
  return !failed_;
}

}  // namespace app
