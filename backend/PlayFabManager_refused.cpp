// Refused change-queue entries: the server's own records of what they touched
// replace the local change, so a refused entry is never kept or sent again.
#include <algorithm>
#include <set>

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_WeaponBag.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"

namespace rd = platform::backend::read;
using Json = PlayFabManager::Json;

namespace {

// The key of an entry "key=value" (a device slot "weaKey=slot=devKey" gives the weapon).
std::string EntryKey(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The whole text must be a number: "12" gives 12, while "12a" gives nothing because only two
// characters were used. Text that is no number or is too large makes stoi throw, which also ends
// as nothing.
std::optional<int> KeyInt(const std::string& text) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(text, &used);
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// Returns a pointer into the list, so the list must outlive it. A short list or an element that is
// not an object gives null, which the readers below take as no record.
const Json* Position(const Json& list, std::size_t i) {
  if (!list.is_array() || list.size() <= i) return nullptr;
  const Json& v = list[i];
  return v.is_object() ? &v : nullptr;
}

std::optional<std::string> Location(const Json* weapons, const std::string& weaKey) {
  const Json* w = weapons ? rd::Member(*weapons, weaKey) : nullptr;
  const Json* at = w && w->is_object() ? rd::Member(*w, "location") : nullptr;
  return at ? rd::Text(*at) : std::nullopt;
}

// Adds or removes only when needed, so repeating it for the same key neither duplicates the key
// nor fails.
void SetInList(std::vector<std::string>& list, const std::string& key, bool in) {
  auto it = std::find(list.begin(), list.end(), key);
  if (in && it == list.end()) list.push_back(key);
  if (!in && it != list.end()) list.erase(it);
}

}  // namespace

// Sorts an answer into three cases: none, to be queued again; applied; or refused, in whole or in
// part. Callers pass in whether it was applied, since the sign of success differs from call to
// call.
PlayFabManager::QueueOutcome PlayFabManager::ReadQueueAnswer(const CloudResult& r, bool applied) {
  QueueOutcome out;
  if (!r || r->is_null()) {
    out.answered = false;
    return out;
  }
  if (applied) return out;
  Json table;
  try {
    table = rd::Object(r);
  } catch (const platform::backend::MalformedAnswer&) {
  }
  const Json* refused = table.is_object() ? rd::Member(table, "refused") : nullptr;
  // Without a list the whole call counts as refused. Example: {"refused": ["3=5"]} gives whole =
  // false and the one entry, while "0" is no object and gives whole = true.
  out.whole = !refused || !refused->is_array();
  if (!out.whole)
    for (const Json& e : *refused)
      if (auto t = rd::Text(e)) out.refused.push_back(*t);
  return out;
}

void PlayFabManager::DropRefused(ChangeQueue q, const std::string& functionName, const QueueOutcome& outcome,
                                 const std::vector<std::string>& sent) {
  // A refusal of the whole call names no entries, so the texts that were sent stand in for them. A
  // fully applied answer with an empty list ends at the next test.
  const std::vector<std::string>& refused = outcome.whole ? sent : outcome.refused;
  if (refused.empty()) return;
  std::string joined;
  for (const std::string& e : refused) joined += (joined.empty() ? "" : ",") + e;
  engine::Debug::LogWarning(functionName + " 被拒绝的条目不再上传，改回服务器的记录：" + joined);
  UndoRefused(q, refused);
}

// The entries are taken by value because they are used in callbacks after this call has returned.
// Hero records are read first where the queue needs them, then the user items, and only with both
// in hand is anything changed.
void PlayFabManager::UndoRefused(ChangeQueue q, std::vector<std::string> refused) {
  engine::Ref<PlayFabManager> self(this);
  const bool heroes = q == ChangeQueue::ChLevel || q == ChangeQueue::ChTraits || q == ChangeQueue::Weapon;
  // Raised once for each undo and lowered on each way out: items read, items failed, or hero
  // records failed. A new ending must lower it as well.
  refusalRereads_ += 1;
  auto items = [self, q, refused](Json heroRecords) {
    if (!self) return;
    self->ReadUserItems(
        [self, q, refused, heroRecords](const Json& list) {
          if (!self) return;
          self->refusalRereads_ -= 1;
          self->ApplyRefusedRecords(q, refused, heroRecords, list);
        },
        [self] {
          if (self) self->refusalRereads_ -= 1;
        },
        "，下次登录再读：");
  };
  if (!heroes) {
    items(Json::object());
    return;
  }
  ExecuteCloudScript(
      "LoadHaveRole", {{"rc_getRole", "get"}},
      [items](const CloudResult& answer) {
        Json heroRecords = Json::object();
        try {
          const Json arr = rd::Array(answer);
          if (arr.size() > 1 && arr[1].is_object()) heroRecords = arr[1];
        } catch (const platform::backend::MalformedAnswer& e) {
          engine::Debug::LogError(std::string("LoadHaveRole 数据格式错误: ") + e.what());
        }
        items(heroRecords);
      },
      [self](const BackendError& e) {
        if (self) self->refusalRereads_ -= 1;
        engine::Debug::LogWarning("LoadHaveRole 失败，下次登录再读：" + e.ErrorMessage);
      });
}

void PlayFabManager::ApplyRefusedRecords(ChangeQueue q, const std::vector<std::string>& refused,
                                         const Json& heroRecords, const Json& userItems) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  // The local spending of a refused entry comes back with the server's counts.
  if (userItems.is_array() && !userItems.empty() && userItems[0].is_array())
    for (const Json& r : userItems[0])
      if (const auto record = ItemRecord(r)) s->dic_HaveItems[record->first] = record->second;
  // Gives null for a hero without a usable record. The pointer leads into heroRecords and is valid
  // only during this call.
  const auto hero = [&](int chKey) -> const Json* {
    const Json* h = rd::Member(heroRecords, std::to_string(chKey));
    return h && h->is_object() ? h : nullptr;
  };
  const auto number = [](const Json* object, const std::string& name) -> std::optional<int> {
    const Json* v = object ? rd::Member(*object, name) : nullptr;
    return v ? rd::Int32(*v) : std::nullopt;
  };
  switch (q) {
    case ChangeQueue::ChLevel:
      // Heroes not in the local table are skipped. A missing level, or one below 1, becomes 1.
      for (const std::string& e : refused)
        if (const auto chKey = KeyInt(EntryKey(e)))
          if (s->dic_ChKey_Level.contains(*chKey))
            s->dic_ChKey_Level[*chKey] = std::max(1, number(hero(*chKey), "level").value_or(1));
      break;
    case ChangeQueue::ChTraits:
      for (const std::string& e : refused)
        if (const auto chKey = KeyInt(EntryKey(e))) {
          std::vector<int> traits;
          const Json* h = hero(*chKey);
          if (const Json* t = h ? rd::Member(*h, "traits") : nullptr; t && t->is_array())
            for (const Json& v : *t)
              if (auto n = rd::Int32(v)) traits.push_back(*n);
          // Replaces the hero's whole list rather than taking out the refused ids, so the result
          // is what the server holds.
          s->dic_ChKey_TraitsID[*chKey] = std::move(traits);
        }
      break;
    case ChangeQueue::Technology:
      for (const std::string& e : refused)
        if (const auto line = KeyInt(EntryKey(e))) {
          const auto level = number(Position(userItems, 5), std::to_string(*line));
          // A line without a stored level is removed and not set to 0, so it looks the same as one
          // never raised. The talent case below does the same.
          if (level) s->dic_TechnologyLine_Level[*line] = *level;
          else s->dic_TechnologyLine_Level.Remove(*line);
        }
      break;
    case ChangeQueue::TalentLevel: {
      const Json* talents = Position(userItems, 11);
      const Json* levels = talents ? rd::Member(*talents, "level") : nullptr;
      for (const std::string& e : refused)
        if (const auto line = KeyInt(EntryKey(e))) {
          const auto level = number(levels && levels->is_object() ? levels : nullptr, std::to_string(*line));
          if (level) s->dic_TalentLine_Level[*line] = *level;
          else s->dic_TalentLine_Level.Remove(*line);
        }
      break;
    }
    case ChangeQueue::Weapon: {
      const Json* weapons = Position(userItems, 1);
      std::set<std::string> touched;
      std::set<int> holders;
      for (const std::string& e : refused) {
        // Cut at the last '=', so a weapon key that contains one itself stays whole.
        const std::string weaKey = e.substr(0, e.rfind('='));
        touched.insert(weaKey);
        for (const auto& [chKey, held] : s->dic_chKey_WeaKey)
          if (held == weaKey) holders.insert(chKey);
        // A location that reads as a number is a hero key. Heroes from the local table and from
        // the server's record are both gathered, as the refused move may have changed either.
        if (const auto at = Location(weapons, weaKey); at && KeyInt(*at)) holders.insert(*KeyInt(*at));
      }
      // Putting back one weapon can displace another. If hero 3 holds w1 locally but w2 on the
      // server, the hero gets w2, and both keys are marked so that the bag is corrected for each.
      // The local key must be noted before it is overwritten.
      for (int chKey : holders) {
        if (const std::string* held = s->dic_chKey_WeaKey.Find(chKey)) touched.insert(*held);
        const Json* h = hero(chKey);
        const Json* key = h ? rd::Member(*h, "weaponKey") : nullptr;
        if (const auto k = key ? rd::Text(*key) : std::nullopt) {
          s->dic_chKey_WeaKey[chKey] = *k;
          touched.insert(*k);
        } else {
          s->dic_chKey_WeaKey.Remove(chKey);
        }
      }
      // Runs after the loop over the holders, which still adds keys. A weapon goes into the bag
      // list only if its stored location is "bag"; one without a location is left as it is.
      for (const std::string& weaKey : touched)
        if (const auto at = Location(weapons, weaKey)) SetInList(s->list_BagHaveWeapons, weaKey, *at == "bag");
      // The bag's cells and the hub's weapon follow the places put back.
      if (UI_WeaponBag::me) UI_WeaponBag::me->ResyncCells();
      if (UI_Left::me) UI_Left::me->ShowWeapon();
      break;
    }
    case ChangeQueue::Device: {
      const Json* weapons = Position(userItems, 1);
      const Json* devices = Position(userItems, 7);
      for (const std::string& e : refused) {
        // The key may be a device or, in a slot entry, a weapon. Both tables are tried with it,
        // and the one that does not know it is skipped.
        const std::string key = EntryKey(e);
        if (const Json* d = devices ? rd::Member(*devices, key) : nullptr; d && d->is_object()) {
          if (auto* att = s->dic_DevKey_Att.Find(key)) *att = GetDataToSetDevAtt(*d);
          if (const auto at = Location(devices, key)) SetInList(s->list_HaveDevice, key, *at == "bag");
        }
        // A slot entry: the weapon's three slots as stored.
        const std::string weaKey = key;
        const Json* w = weapons ? rd::Member(*weapons, weaKey) : nullptr;
        if (!w || !w->is_object() || !s->dic_WeaKey_SlotID_DevKey.contains(weaKey)) continue;
        auto& slots = s->dic_WeaKey_SlotID_DevKey[weaKey];
        for (int slot = 0; slot < 3; ++slot) {
          const Json* dev = rd::Member(*w, "devSlot" + std::to_string(slot));
          const auto text = dev ? rd::Text(*dev) : std::nullopt;
          // Keeps the part before '=' of the local slot text, or the slot number if there is none.
          // Local "1=a" with stored "b" becomes "1=b", and with nothing stored "1=null".
          const std::string shape = slots.contains(slot) ? slots[slot].substr(0, slots[slot].find('=')) : std::to_string(slot);
          slots[slot] = shape + "=" + (text && !text->empty() ? *text : std::string("null"));
          // A device that sits in a slot must not be listed as free as well.
          if (text && !text->empty()) SetInList(s->list_HaveDevice, *text, false);
        }
      }
      break;
    }
    case ChangeQueue::HandBook: {
      const Json* book = Position(userItems, 8);
      for (const std::string& e : refused) {
        // An entry is "type|line|stage", cut at its first and last bar: "a|2|3" gives a, 2 and 3.
        // With fewer than two bars it is skipped.
        const auto bar1 = e.find('|'), bar2 = e.rfind('|');
        if (bar1 == std::string::npos || bar1 == bar2) continue;
        const std::string type = e.substr(0, bar1);
        const auto line = KeyInt(e.substr(bar1 + 1, bar2 - bar1 - 1));
        const auto stage = KeyInt(e.substr(bar2 + 1));
        if (!line || !stage) continue;
        const Json* t = book ? rd::Member(*book, type) : nullptr;
        const Json* l = t && t->is_object() ? rd::Member(*t, std::to_string(*line)) : nullptr;
        const int stored = number(l && l->is_object() ? l : nullptr, std::to_string(*stage)).value_or(0);
        auto* lines = s->dicHandBook_Type_Line_QIDOrStatus.Find(type);
        auto* stages = lines ? lines->Find(*line) : nullptr;
        if (stages) (*stages)[*stage] = stored;
      }
      // Runs once after the loop, when all the stored stages are back in place.
      Reset_HandBookAwakeAtt();
      break;
    }
    case ChangeQueue::Mail: {
      const Json* statuses = Position(userItems, 12);
      for (const std::string& e : refused) {
        // Cut at the last bar, so an id may contain bars itself: "a|b|1" gives "a|b".
        const std::string id = e.substr(0, e.rfind('|'));
        if (const auto status = number(statuses, id)) s->dic_newsKey_status[id] = *status;
        else s->dic_newsKey_status.Remove(id);
      }
      break;
    }
    // A queue without a case of its own, such as ChRune, gets only the item counts written at the
    // top.
    default:
      break;
  }
}
