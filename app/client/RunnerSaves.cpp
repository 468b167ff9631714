/*
 * Carries out the lobby's save actions as steps that are called frame after frame. A step does its
 * work in phase 0, then returns false until PlayFabManager's queues settle or the frame allowance
 * runs out, and last reports what SaveManager holds. Equip, tech and mail-delete go through the
 * screens' own objects, while state changes nothing itself and compares two server reads with the
 * client's data. The argument checks have to pass before the matching Make function is called,
 * because those index and convert the arguments unchecked.
 */
#include "app/client/RunnerSaves.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "app/client/RunnerKit.h"
#include "backend/PlayFabManager.h"
#include "engine/ui/Selectable.h"
#include "growth/UI_Technology.h"
#include "growth/UI_TechnologyChild.h"
#include "heroes/UI_TeamEdit.h"
#include "heroes/UI_WeaponBag.h"
#include "heroes/UI_WeaponHead.h"
#include "platform/backend/AnswerReaders.h"
#include "social/UI_Mail.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace app {

namespace {

namespace rd = platform::backend::read;
using Json = PlayFabManager::Json;
using Q = PlayFabManager::ChangeQueue;

// The allowance for a wait, counted in calls of Frame and not in seconds.
constexpr int kAnswerFrames = 1200;

// One to five digits, so the largest value is 99999 and std::stoi can neither throw nor overflow
// on it. The empty test is needed because the search for a non-digit finds nothing in an empty
// string either.
bool Whole(const std::string& w) {
  return !w.empty() && w.size() <= 5 && w.find_first_not_of("0123456789") == std::string::npos;
}

// The uploads of a queue and the re-reads of what it refused are over.
bool Settled(Q q) {
  // Without a manager this is false, so a caller keeps waiting until its allowance is spent and
  // does not take the upload as finished.
  PlayFabManager* pf = PlayFabManager::me;
  return pf && !PlayFabManager::Flushing(q) && pf->refusalRereads() == 0;
}

// The last owned hero holding its default weapon "row|0|0": one a grant gave, not a seeded one.
int LastGranted(const SaveManager& s) {
  // Walks the owned heroes from the back, passing over those without a table row. A row whose
  // weaponLine is 4 matches only when the held key is exactly "4|0|0"; with no match the result is
  // -1.
  const auto& rows = s.dataTankM;
  for (auto it = s.haveChList.rbegin(); it != s.haveChList.rend(); ++it) {
    if (!rows || !rows->Table || *it < 0 || *it >= rows->Count()) continue;
    const std::string* held = s.dic_chKey_WeaKey.Find(*it);
    if (held && *held == std::to_string((*rows)[*it].weaponLine) + "|0|0") return *it;
  }
  return -1;
}

// A bag weapon given to a hero as the weapon detail's equip button does, then the upload.
struct EquipStep : RunnerLobby::Step {
  std::string hero, weapon;
  int chKey = -1, phase = 0, frames = 0;
  std::string weaKey, before;

  bool Frame() override {
    SaveManager* s = SaveManager::me;
    PlayFabManager* pf = PlayFabManager::me;
    if (!s || !pf || !UI_TeamEdit::me || !UI_WeaponBag::me) return Fail("the lobby has no hero and weapon screens");
    if (phase == 0) {
      chKey = hero == "new" ? LastGranted(*s) : std::stoi(hero);
      // Also catches the -1 that LastGranted gives when it finds no hero.
      if (std::find(s->haveChList.begin(), s->haveChList.end(), chKey) == s->haveChList.end())
        return Fail("hero " + hero + " is not the player's");
      weaKey = weapon;
      // "bag": the first bag weapon whose key names a table row (the bag shows no other).
      if (weapon == "bag") {
        // Emptied first, so that a bag with no usable key leaves an empty string, which the test
        // below turns into a failure.
        weaKey.clear();
        for (const std::string& k : s->list_BagHaveWeapons)
          if (k.find('|') != std::string::npos && UI_WeaponBag::KeyRowQuality(k)) {
            weaKey = k;
            break;
          }
      }
      if (weaKey.empty() ||
          std::find(s->list_BagHaveWeapons.begin(), s->list_BagHaveWeapons.end(), weaKey) == s->list_BagHaveWeapons.end())
        return Fail("no weapon " + weapon + " in the bag");
      // Copied before the change, since the dictionary entry is read again afterwards for the new
      // weapon.
      if (const std::string* held = s->dic_chKey_WeaKey.Find(chKey)) before = *held;
      // ChangeMeToTeam is given no hero as an argument, so the hero has to be selected on the team
      // screen beforehand.
      UI_TeamEdit::me->selectChKey = chKey;
      UI_WeaponHead* head = UI_WeaponBag::me->CreatHeadAndDetail(weaKey, false);
      if (!head) return Fail("the bag has no cell for " + weaKey);
      head->ChangeMeToTeam();
      pf->SaveToServer_WeaponLvAndLocation(false);
      phase = 1;
      return false;
    }
    // Frames are counted only while the queue is unsettled. The second test tells a spent
    // allowance from an upload that ended.
    if (!Settled(Q::Weapon) && ++frames < kAnswerFrames) return false;
    if (!Settled(Q::Weapon)) return Fail("the weapon upload got no answer");
    const std::string* held = s->dic_chKey_WeaKey.Find(chKey);
    // The outcome is read from the client's data once the re-reads are over, not from the call
    // that made the change. A refused weapon is a result too: it is printed and the step still
    // finishes with true.
    const std::string now = held ? *held : std::string("none");
    if (now == weaKey)
      std::printf("lobby equip: hero %d %s -> %s\n", chKey, before.empty() ? "none" : before.c_str(), weaKey.c_str());
    else
      std::printf("lobby equip: hero %d %s refused, holds %s\n", chKey, weaKey.c_str(), now.c_str());
    return true;
  }
};

// A tap on a technology node's level-up button, then the screen's close (its upload).
struct TechStep : RunnerLobby::Step {
  int line = 0, phase = 0, frames = 0, before = 0;

  // A line with no entry, like a missing SaveManager, counts as level 0.
  static int Level(int l) {
    const int* n = SaveManager::me ? SaveManager::me->dic_TechnologyLine_Level.Find(l) : nullptr;
    return n ? *n : 0;
  }

  bool Frame() override {
    UI_Technology* screen = UI_Technology::me;
    if (!screen || !SaveManager::me) return Fail("the lobby has no technology screen");
    if (phase == 0) {
      screen->BtnOpenSet();
      UI_TechnologyChild* node = nullptr;
      // The loop does not stop at a match, so among nodes with the same line the last one is used.
      for (UI_TechnologyChild* c : screen->AllChilds())
        if (c->_dataLine == line) node = c;
      if (!node) return Fail("no technology node " + std::to_string(line));
      // Level and lock are taken before the tap, which may change both.
      before = Level(line);
      locked = node->b_lock;
      node->LevelUp();
      screen->BtnCloseSet();
      phase = 1;
      return false;
    }
    if (!Settled(Q::Technology) && ++frames < kAnswerFrames) return false;
    if (!Settled(Q::Technology)) return Fail("the technology upload got no answer");
    std::printf("lobby tech: line %d%s level %d -> %d\n", line, locked ? " locked," : "", before, Level(line));
    return true;
  }
  bool locked = false;
};

// A mail selected (read), deleted with its button, the box closed, then the status upload.
struct MailDeleteStep : RunnerLobby::Step {
  std::string id;
  int phase = 0, frames = 0;

  bool Frame() override {
    UI_Mail* mail = UI_Mail::me;
    SaveManager* s = SaveManager::me;
    if (!mail || !s) return Fail("the lobby has no mail box");
    if (phase == 0) {
      // Holds off opening while a save is running or the mail list has not arrived. Once the
      // allowance is spent it goes on regardless, and the checks on the open box and the listed
      // mail decide.
      if ((mail->b_isSaving || !s->dic_newsKey_mailHas) && ++frames < kAnswerFrames) return false;
      mail->BtnOpenSet();
      if (!mail->iAmOpen) return Fail("the mail box did not open");
      auto it = mail->dic_newsKey_page.find(id);
      if (it == mail->dic_newsKey_page.end() || !it->second) return Fail("no mail " + id + " is listed");
      // The click on the mail's page has to come before the remove button, which is called without
      // an id and so depends on the selection.
      it->second->GetComponent<engine::Button>()->onClick.Invoke();
      mail->BtnRemoveMail();
      mail->BtnCloseSet();
      phase = 1;
      // The wait for the upload gets a full allowance, whatever the wait before opening used up.
      frames = 0;
      return false;
    }
    if ((mail->b_isSaving || !Settled(Q::Mail)) && ++frames < kAnswerFrames) return false;
    if (mail->b_isSaving) return Fail("the mail statuses got no answer");
    const int* status = s->dic_newsKey_status.Find(id);
    // Status -1 reads as deleted and 0 as read; another value, or no entry at all, prints as
    // "new".
    std::printf("lobby mail-delete: %s %s\n", id.c_str(),
                status && *status == -1 ? "deleted" : status && *status == 0 ? "read, not deleted" : "new");
    return true;
  }
};

// The server's records read back and set against the client's.
struct StateStep : RunnerLobby::Step {
  int phase = 0, frames = 0;
  // Shared with the callbacks, so an answer that comes after the step has timed out and been
  // destroyed still writes to living memory. An empty optional means that no answer has come yet.
  std::shared_ptr<std::optional<Json>> heroes = std::make_shared<std::optional<Json>>();
  std::shared_ptr<std::optional<Json>> items = std::make_shared<std::optional<Json>>();
  std::shared_ptr<bool> failed_ = std::make_shared<bool>(false);

  // Sends one request and returns at once; the answer is picked up by a later Frame. An answer
  // that rd::Array rejects with an exception sets the same flag as a backend error, so the
  // exception does not leave the callback. Both reads share that flag, and one failure is enough
  // to fail the step.
  static void Read(const char* fn, Json args, std::shared_ptr<std::optional<Json>> into, std::shared_ptr<bool> failed) {
    PlayFabManager::ExecuteCloudScript(
        fn, std::move(args),
        [into, failed](const PlayFabManager::CloudResult& r) {
          try {
            *into = rd::Array(r);
          } catch (const std::exception&) {
            *failed = true;
          }
        },
        [failed](const PlayFabManager::BackendError&) { *failed = true; });
  }

  bool Frame() override {
    SaveManager* s = SaveManager::me;
    if (!s || !PlayFabManager::me) return Fail("no logged-in player");
    if (phase == 0) {
      // Uploads still on their way first.
      for (Q q : {Q::Weapon, Q::Technology, Q::HandBook, Q::Mail, Q::ChLevel})
        if (!Settled(q) && ++frames < kAnswerFrames) return false;
      // The five queues above share one allowance, and when it is spent the reads go out anyway.
      // Both are sent in the same frame and may be answered in either order.
      Read("LoadHaveRole", {{"rc_getRole", "get"}}, heroes, failed_);
      Read("GetUserItems", {{"itemType", "all"}}, items, failed_);
      phase = 1;
      frames = 0;
      return false;
    }
    // Tested before the wait, so that a failed read ends the step at once and does not use up the
    // allowance for an answer that will not come.
    if (*failed_) return Fail("the server's records could not be read");
    if ((!*heroes || !*items) && ++frames < kAnswerFrames) return false;
    if (!*heroes || !*items) return Fail("the server's records got no answer");
    // Differences are gathered, joined by "; ", and reported together at the end, so one run shows
    // them all.
    std::string differ;
    const auto note = [&differ](const std::string& what) { differ += (differ.empty() ? "" : "; ") + what; };
    // The reply is read by position: 0 holds the item counts, 1 the weapons, 8 the handbook and 12
    // the mail statuses. A part that is absent or of another kind is treated as empty, and then
    // shows up as a difference if the client has such data.
    const Json& list = **items;
    // Counts.
    std::map<int, int> server;
    if (list.is_array() && !list.empty() && list[0].is_array())
      for (const Json& r : list[0])
        if (const auto record = PlayFabManager::ItemRecord(r)) server[record->first] = record->second;
    std::set<int> ids;
    // The ids of both sides are merged, so an item known to one side only is compared too. With 5
    // of item 3 on the server and no client entry, the note is "item 3 client 0 server 5"; an
    // entry of 0 equals no entry.
    for (const auto& [id, n] : server) ids.insert(id);
    for (const auto& [id, n] : s->dic_HaveItems) ids.insert(id);
    for (int id : ids) {
      const int* mine = s->dic_HaveItems.Find(id);
      const int client = mine ? *mine : 0, held = server.count(id) ? server[id] : 0;
      if (client != held)
        note("item " + std::to_string(id) + " client " + std::to_string(client) + " server " + std::to_string(held));
    }
    // Heroes and the weapons they hold.
    const Json* records = (*heroes)->size() > 1 ? &(**heroes)[1] : nullptr;
    std::set<int> serverHeroes;
    if (records && records->is_object())
      for (auto it = records->begin(); it != records->end(); ++it) {
        const int chKey = std::stoi(it.key());
        serverHeroes.insert(chKey);
        const Json* w = it.value().is_object() ? rd::Member(it.value(), "weaponKey") : nullptr;
        const std::string serverWeapon = w ? rd::Text(*w).value_or("") : "";
        const std::string* mine = s->dic_chKey_WeaKey.Find(chKey);
        // A missing weapon is an empty string on both sides, so a hero without one matches a
        // record without one.
        if ((mine ? *mine : std::string()) != serverWeapon)
          note("hero " + it.key() + " weapon client " + (mine ? *mine : "none") + " server " +
               (serverWeapon.empty() ? "none" : serverWeapon));
      }
    const std::set<int> clientHeroes(s->haveChList.begin(), s->haveChList.end());
    // The sets are compared but only their sizes are printed: heroes {1, 2} against {1, 3} differ,
    // though the note says 2 and 2.
    if (clientHeroes != serverHeroes)
      note("heroes client " + std::to_string(clientHeroes.size()) + " server " + std::to_string(serverHeroes.size()));
    // Weapons in the bag.
    std::set<std::string> serverBag, serverWeapons;
    if (list.size() > 1 && list[1].is_object())
      for (auto it = list[1].begin(); it != list[1].end(); ++it) {
        // Every weapon record is kept for the held-weapon check below; only those located in "bag"
        // enter the bag comparison.
        serverWeapons.insert(it.key());
        const Json* at = it.value().is_object() ? rd::Member(it.value(), "location") : nullptr;
        if (at && rd::Text(*at) == std::optional<std::string>("bag")) serverBag.insert(it.key());
      }
    const std::set<std::string> clientBag(s->list_BagHaveWeapons.begin(), s->list_BagHaveWeapons.end());
    if (clientBag != serverBag)
      note("bag weapons client " + std::to_string(clientBag.size()) + " server " + std::to_string(serverBag.size()));
    // Looks only at heroes that the server lists too, and asks whether the weapon the client gives
    // them exists there at all.
    for (const auto& [chKey, weaKey] : s->dic_chKey_WeaKey)
      if (serverHeroes.count(chKey) && !serverWeapons.count(weaKey)) note("weapon " + weaKey + " has no server record");
    // Mail statuses.
    std::map<std::string, int> serverMail, clientMail;
    if (list.size() > 12 && list[12].is_object())
      for (auto it = list[12].begin(); it != list[12].end(); ++it)
        if (const auto v = rd::Int32(it.value())) serverMail[it.key()] = *v;
    for (const auto& [id, status] : s->dic_newsKey_status)
      if (status != 1) clientMail[id] = status;
    // Status 1 is left out on both sides, so it equals having no entry: server {a: 1, b: 0}
    // matches client {b: 0}. erase returns the next position, which keeps the iterator valid.
    for (auto it = serverMail.begin(); it != serverMail.end();) it = it->second == 1 ? serverMail.erase(it) : ++it;
    if (clientMail != serverMail) note("mail statuses differ");
    // Awakened handbook stages.
    int awakened = 0;
    // Each stage becomes one "type|line|stage" key, which lets the nested records of the two sides
    // be compared as flat sets. Only stages with the value 2 are entered.
    std::set<std::string> serverBook, clientBook;
    if (list.size() > 8 && list[8].is_object())
      for (auto t = list[8].begin(); t != list[8].end(); ++t)
        if (t.value().is_object())
          for (auto l = t.value().begin(); l != t.value().end(); ++l)
            if (l.value().is_object())
              for (auto st = l.value().begin(); st != l.value().end(); ++st)
                if (rd::Int32(st.value()) == std::optional<int>(2)) serverBook.insert(t.key() + "|" + l.key() + "|" + st.key());
    for (const auto& [type, lines] : s->dicHandBook_Type_Line_QIDOrStatus)
      for (const auto& [line, stages] : lines)
        for (const auto& [stage, status] : stages)
          if (status == 2) clientBook.insert(type + "|" + std::to_string(line) + "|" + std::to_string(stage));
    awakened = static_cast<int>(clientBook.size());
    if (clientBook != serverBook)
      note("handbook client " + std::to_string(clientBook.size()) + " server " + std::to_string(serverBook.size()));
    if (!differ.empty()) return Fail("the client and the server differ: " + differ);
    std::printf(
        "lobby state: %zu heroes, %zu weapons, %zu mail statuses, %d handbook stages; the client's counts, heroes, "
        "weapons, mail and handbook match the server's\n",
        serverHeroes.size(), serverWeapons.size(), serverMail.size(), awakened);
    return true;
  }
};

}  // namespace

namespace RunnerSaves {

// A hero that passes here is either "new" or digits that EquipStep can convert. Whether the hero
// and the weapon are the player's is found out only when the step runs.
bool EquipArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 2 && (args[0] == "new" || Whole(args[0])) && !args[1].empty()) return true;
  error = "equip takes a hero (or new) and a weapon key (or bag)";
  return false;
}

bool TechArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && Whole(args[0])) return true;
  error = "tech takes a technology line";
  return false;
}

bool MailDeleteArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && !args[0].empty()) return true;
  error = "mail-delete takes a mail id";
  return false;
}

bool StateArgs(const std::vector<std::string>& args, std::string& error) { return runner::NoArgs("state", args, error); }

// Reads args[0] and args[1] without checking, so EquipArgs must have accepted them.
std::unique_ptr<RunnerLobby::Step> MakeEquip(const std::vector<std::string>& args) {
  auto s = std::make_unique<EquipStep>();
  s->hero = args[0];
  s->weapon = args[1];
  return s;
}

// Relies on TechArgs having limited the text to digits that fit an int.
std::unique_ptr<RunnerLobby::Step> MakeTech(const std::vector<std::string>& args) {
  auto s = std::make_unique<TechStep>();
  s->line = std::stoi(args[0]);
  return s;
}

std::unique_ptr<RunnerLobby::Step> MakeMailDelete(const std::vector<std::string>& args) {
  auto s = std::make_unique<MailDeleteStep>();
  s->id = args[0];
  return s;
}

std::unique_ptr<RunnerLobby::Step> MakeState(const std::vector<std::string>&) { return std::make_unique<StateStep>(); }

}  // namespace RunnerSaves
}  // namespace app
