// The pending-change queues: screens queue their changes here and flush them
// to the server when they close. A flush that got no answer puts its entries
// back (newer queued values win), so no change is lost; an entry the server
// refused is dropped and its local change undone (PlayFabManager_refused.cpp).
#include <algorithm>
#include <charconv>

#include "backend/PlayFabManager.h"
#include "backend/PlayFabManager_QueuedSend.h"
#include "battle/flow/GameManager.h"
#include "engine/core/Log.h"
#include "growth/UI_Talent.h"
#include "growth/UI_Technology.h"
#include "growth/UI_Traits.h"
#include "heroes/UI_RoleSet.h"
#include "heroes/UI_TeamEdit.h"
#include "heroes/UI_WeaponEdit.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// Resent while the shared counter is not above these.
constexpr int kLevelResendLimit = 4;
// The counter is tested before it is raised, so from a counter of 0 a limit of 3 allows four
// resends: failures one to four raise it to 4, and the fifth finds 4 > 3 and gives up.
constexpr int kDeviceResendLimit = 3;
constexpr int kLockResendLimit = 4;
// Pause between taking the copy of the lock queue and sending it, in LockUpload.
constexpr float kLockGatherSeconds = 2.0f;

template <class K, class V>
using Dic = engine::OrderedMap<K, V>;

// The sent entries back in front, each overridden by a value queued since.
template <class K, class V>
void MergeBack(Dic<K, V>& queue, Dic<K, V> sent) {
  // Example: sent {1: 5, 2: 3} and queue {2: 4} give {1: 5, 2: 4}. Writing the queue over the sent
  // copy, and not the other way round, is what lets the newer value win.
  for (const auto& [k, v] : queue) sent[k] = v;
  queue = std::move(sent);
}

// Gives one "key=value" text for each queued pair, so {1: 5, 2: 3} becomes "1=5" and "2=3".
// DropRefused later reads the key back from the same texts, so the format must match on both
// sides.
std::vector<std::string> Joined(const Dic<int, int>& q) {
  std::vector<std::string> out;
  for (const auto& [k, v] : q) out.push_back(std::to_string(k) + "=" + std::to_string(v));
  return out;
}

// Joins with quote-comma-quote and adds no outer quotes: "1=5" and "2=3" give 1=5','2=3. Its uses
// here are log lines; the call arguments go through ListText instead.
std::string Comma(const std::vector<std::string>& entries) {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "','" : "") + entries[i];
  return out;
}

bool IsOne(const PlayFabManager::CloudResult& r) {
  return r && platform::backend::read::AnswerText(r) == "1";
}
// An answer that cannot be read as a boolean counts as false, so the flush then looks for a list
// of refused entries in it.
bool IsTrue(const PlayFabManager::CloudResult& r) {
  return r && platform::backend::read::Bool(*r).value_or(false);
}

}  // namespace


// ---------------------------------------------------------------- flush end signals

int PlayFabManager::FlushesRunning(ChangeQueue q) const {
  // Looks the queue up without inserting, since the method is const; a queue that was never
  // flushed counts as 0.
  auto it = flushesRunning_.find(q);
  return it == flushesRunning_.end() ? 0 : it->second;
}

// Runs the callback at once, inside this call, when no flush of the queue is running; otherwise
// keeps it until the count falls to 0. A caller must be ready for both. An empty callback is
// ignored.
void PlayFabManager::WhenFlushEnds(ChangeQueue q, std::function<void()> then) {
  if (!then) return;
  if (FlushesRunning(q) == 0) {
    then();
    return;
  }
  flushWaiters_[q].push_back(std::move(then));
}

void PlayFabManager::FlushStarted(ChangeQueue q) { flushesRunning_[q] += 1; }

// Several flushes of one queue may overlap, so only the end that brings the count to 0 wakes the
// waiters. The count never goes below 0, even when an end has no matching start.
void PlayFabManager::FlushEnded(ChangeQueue q) {
  int& n = flushesRunning_[q];
  if (n > 0) n -= 1;
  if (n > 0) return;
  // The waiters leave the member before any of them runs: one that starts a new flush or calls
  // WhenFlushEnds again would otherwise change the list while it is being walked.
  auto waiters = std::move(flushWaiters_[q]);
  flushWaiters_[q].clear();
  for (auto& w : waiters) w();
}

// ---------------------------------------------------------------- sending

void PlayFabManager::SendQueued(std::shared_ptr<QueuedSend> send) {
  // Resends come through here too, so a send with routine set shows its mask and waits for its
  // condition again before each attempt.
  if (send->routine) StartCoroutine(QueuedSendRoutine(send));
  else SendQueuedNow(send);
}

// Runs beforeSend, then the optional frame, then the wait, and only then sends, so the mask is
// already up while the flush is held back. The shared pointer is taken by value and keeps the send
// alive across the suspended frames.
engine::Routine PlayFabManager::QueuedSendRoutine(std::shared_ptr<QueuedSend> send) {
  if (send->beforeSend) send->beforeSend();
  if (send->waitOneFrame) co_await engine::NextFrame{};
  while (send->waitWhile && send->waitWhile()) co_await engine::NextFrame{};
  SendQueuedNow(send);
}

void PlayFabManager::SendQueuedNow(std::shared_ptr<QueuedSend> send) {
  // A routine send had its beforeSend run in QueuedSendRoutine; the test keeps it from running
  // twice for one attempt.
  if (!send->routine && send->beforeSend) send->beforeSend();
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      send->functionName, send->args,
      [self, send](const CloudResult& result) {
        if (!self) return;
        // Any answer, even one that refuses entries, shows that the service is reachable, so the
        // shared failure counter starts again. Sends with countsAnswer off leave it as it is.
        if (send->countsAnswer) self->_networkReconnectCount = 0;
        if (send->onAnswer) send->onAnswer(result);
        // Must follow onAnswer: the waiters run from here and expect the queue to be merged back
        // or settled already. An onAnswer that finishes later has to raise the flush count itself,
        // as the weapon flush does.
        self->FlushEnded(send->queue);
      },
      [self, send](const BackendError& e) {
        if (!self) return;
        // Runs on every failed attempt, whether it is then refused, resent or given up, so it must
        // not undo anything that a resend still needs.
        if (send->onEachFailure) send->onEachFailure();
        const bool refused = RefusedCall(e);
        if (refused) engine::Debug::LogError(send->functionName + " 被服务拒绝，不再重发：" + e.ErrorMessage);
        const bool pastLimit = !refused && send->resends && self->_networkReconnectCount > send->limit;
        // A refusal goes to onAnswer and not to onGiveUp, because onGiveUp puts the entries back
        // in the queue and the next flush would send them again.
        if (refused && send->onAnswer) {
          // The same call would be refused again: its entries are refused whole, as by "0".
          send->onAnswer(CloudResult(Json("0")));
          self->FlushEnded(send->queue);
          return;
        }
        // Three cases end here without another attempt: a refusal with no onAnswer, a send that
        // does not resend, and a counter past the limit.
        if (refused || !send->resends || pastLimit) {
          if (pastLimit) {
            // The end of the flush travels with onGiveUp inside the callback given to GiveUp, so
            // waiters are woken only after the entries are back in the queue.
            auto flushEnded = [self, send] { self->FlushEnded(send->queue); };
            self->GiveUp([send, flushEnded] {
              if (send->onGiveUp) send->onGiveUp();
              flushEnded();
            });
            return;
          }
          if (send->onGiveUp) send->onGiveUp();
          self->FlushEnded(send->queue);
          return;
        }
        // The counter belongs to the manager and not to this send, so queues that fail at the same
        // time use up the limit together.
        self->_networkReconnectCount += 1;
        if (!send->failLine.empty())
          engine::Debug::LogError(send->failLine + std::to_string(self->_networkReconnectCount));
        // The same request id: a change applied before its answer was lost applies once.
        self->SendQueued(send);
      },
      send->requestId, send->generateEvent);
}

// ---------------------------------------------------------------- queue writers

void PlayFabManager::AddChkeyLevelToReadyDic(int _chKey, int _level) {
  // Only the last level for a hero is kept: queueing 5 and then 6 sends just 6.
  readyDic_chKey_level[_chKey] = _level;
  ch_LevelIsEditChge = true;
}

// Trait ids add up for a hero where levels overwrite each other, and an id already queued is not
// added again: 10, 11, 10 leaves [10, 11]. The map is optional and is created by the first change.
void PlayFabManager::AddChkeyTraitsToReadyDic(int _chKey, int _traitsID) {
  if (!readyDic_chKey_TraisID) readyDic_chKey_TraisID.emplace();
  auto& ids = (*readyDic_chKey_TraisID)[_chKey];
  if (std::find(ids.begin(), ids.end(), _traitsID) == ids.end()) ids.push_back(_traitsID);
  ch_TraitsIsEditChge = true;
}

void PlayFabManager::AddTalentLevelToReadyDic(int _talentLine, int _newLevel) {
  readyDic_talentLine_newLevel[_talentLine] = _newLevel;
  talent_LevelIsEditChge = true;
}

void PlayFabManager::AddChkeyRuneIDToReadyDic(int chKey, int _runeID) {
  readyDic_chKey_runeID[chKey] = _runeID;
  ch_RuneIsEditChge = true;
}

// Owner changes and level changes sit in two maps but share one flag, because a single flush sends
// both.
void PlayFabManager::AddWeaponLocationToReadyDic(const std::string& weaKey, int chKey) {
  readyDic_weaKey_chKey[weaKey] = chKey;
  weapon_LvLocationIsChge = true;
}

void PlayFabManager::AddWeaponNewLvToReadyDic(const std::string& weaKey, float _newLevel) {
  readyDic_weaKey_newLevel[weaKey] = _newLevel;
  weapon_LvLocationIsChge = true;
}

// Device status, weapon slots and device levels are three maps behind one flag;
// SaveToServer_DeviceLvAndLocation sends them in one call.
void PlayFabManager::AddDevLocationToReadyDic(const std::string& devKey, const std::string& status) {
  readyDic_deviceKey_status[devKey] = status;
  device_LvLocationIsChge = true;
}

namespace {
// The slot part of a slot text "slot=devKey".
std::string SlotPart(const std::string& text) {
  // A text that yields no parts stands for its own slot and is compared whole.
  const auto parts = UIManager::StringEqualToStringList(text);
  return parts && !parts->empty() ? (*parts)[0] : text;
}
}  // namespace

// Keeps at most one text for a slot, the newest, and moves it to the end: "0=a", "1=b" with "0=c"
// put in gives "1=b", "0=c". The loop must stop after the erase, which invalidates the iterator;
// one hit is enough, as lists built through this method hold no second text for the slot.
void PlayFabManager::PutSlotText(std::vector<std::string>& texts, const std::string& slotID_devKey) {
  const std::string slot = SlotPart(slotID_devKey);
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    if (SlotPart(*it) == slot) {
      texts.erase(it);
      break;
    }
  }
  texts.push_back(slotID_devKey);
}

void PlayFabManager::AddDevToWeaponReadyDic(const std::string& weaKey, const std::string& slotID_devKey) {
  PutSlotText(readyDic_weaKey_slotID_DevKey[weaKey], slotID_devKey);
  device_LvLocationIsChge = true;
}

// The level is stored as a float and LevelText writes it out, so a 5 still goes to the server as
// "5".
void PlayFabManager::AddDevLevelUpReadyDic(const std::string& devKey, int _newLevel) {
  readyDic_devKey_newLevel[devKey] = static_cast<float>(_newLevel);
  device_LvLocationIsChge = true;
}

// Shortest text that reads back as the same float, whatever the locale: 5 gives "5" and 1.5 gives
// "1.5". The buffer is longer than such a text can be, which is why the error code is dropped.
std::string PlayFabManager::LevelText(float level) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, level);
  (void)ec;
  return std::string(buf, end);
}

// ---------------------------------------------------------------- flushes

namespace {
std::shared_ptr<PlayFabManager::QueuedSend> MakeSend(PlayFabManager::ChangeQueue q, const std::string& fn,
                                                    PlayFabManager::Json args) {
  auto s = std::make_shared<PlayFabManager::QueuedSend>();
  s->queue = q;
  s->functionName = fn;
  s->args = std::move(args);
  // The id is drawn once for the send object, so all its resends share it, while entries merged
  // back and flushed later travel under a new id.
  s->requestId = platform::backend::BackendClient::NewRequestId();
  return s;
}
}  // namespace

// The texts are built first, then the queue is moved into the send and left empty. Changes made
// while the call is under way therefore collect for the next flush and cannot alter what is being
// sent.
void PlayFabManager::SaveToServer_ChLevel() {
  const std::vector<std::string> entries = Joined(readyDic_chKey_level);
  engine::Debug::Log("被转换出来的数组是:" + Comma(entries));
  Dic<int, int> sent = std::move(readyDic_chKey_level);
  // A moved-from container has no guaranteed content, so the queue is set to empty explicitly.
  readyDic_chKey_level = {};
  auto send = MakeSend(ChangeQueue::ChLevel, "ChangeRoleLevels", {{"rc_newLevels", ListText(entries)}});
  engine::Ref<PlayFabManager> self(this);
  send->routine = true;
  send->beforeSend = [] {
    if (UI_RoleSet::me) UI_RoleSet::me->ShowMask_BtnLvUp();
  };
  // Holds the call back, frame by frame, until b_upCoinDoing is cleared.
  send->waitWhile = [] { return SaveManager::b_upCoinDoing; };
  send->failLine = "等级保存失败，重新上传";
  // The callback owns copies of the sent map and its texts, since the members may hold newer
  // changes by then. A null answer merges the map back for the next flush. Any other answer
  // settles the entries, and those the server refused go through DropRefused. The reference needs
  // no test here, as SendQueuedNow made it just before.
  send->onAnswer = [self, sent, entries](const CloudResult& r) {
    const QueueOutcome outcome = ReadQueueAnswer(r, IsOne(r));
    if (!outcome.answered) {
      MergeBack(self->readyDic_chKey_level, sent);
    } else {
      self->DropRefused(ChangeQueue::ChLevel, "ChangeRoleLevels", outcome, entries);
      self->ch_LevelIsEditChge = false;
      engine::Debug::Log("保存最新角色[等级]到服务器！");
    }
    if (UI_RoleSet::me) UI_RoleSet::me->HideMask_BtnLvUp();
  };
  // The mask comes down here as well as in onAnswer; missing either one would leave the screen
  // masked after that ending.
  send->onGiveUp = [self, sent] {
    if (UI_RoleSet::me) UI_RoleSet::me->HideMask_BtnLvUp();
    MergeBack(self->readyDic_chKey_level, sent);
  };
  // Counted before sending, so that whichever ending comes, its FlushEnded has a start to match.
  FlushStarted(ChangeQueue::ChLevel);
  SendQueued(send);
}

void PlayFabManager::SaveToServer_ChTraits() {
  // The flag decides, not the map: without a change since it was last cleared there is no call and
  // no flush to wait for.
  if (!ch_TraitsIsEditChge) return;
  std::vector<std::string> entries;
  Dic<int, std::vector<int>> sent;
  if (readyDic_chKey_TraisID) {
    sent = std::move(*readyDic_chKey_TraisID);
    for (const auto& [chKey, ids] : sent) {
      std::string e = std::to_string(chKey) + "=";
      // Ids of one hero are joined with bars: hero 3 with 10 and 11 gives "3=10|11".
      for (std::size_t i = 0; i < ids.size(); ++i) e += (i ? "|" : "") + std::to_string(ids[i]);
      entries.push_back(e);
    }
  }
  // Leaves an existing, empty map behind, whether the optional was unset or had just been moved
  // from.
  readyDic_chKey_TraisID.emplace();
  engine::Debug::Log("被转换出来的数组是:" + Comma(entries));
  auto send = MakeSend(ChangeQueue::ChTraits, "ChangeRoleTraits", {{"rc_traits", ListText(entries)}});
  engine::Ref<PlayFabManager> self(this);
  // Traits activated since go after the sent ones, each id once.
  auto mergeBack = [self, sent] {
    // MergeBack would replace a hero's whole list, so the lists are joined id by id: sent {3:
    // [10]} and queued {3: [11, 10]} give {3: [10, 11]}.
    Dic<int, std::vector<int>> merged = sent;
    if (self->readyDic_chKey_TraisID)
      for (const auto& [chKey, ids] : *self->readyDic_chKey_TraisID)
        for (int id : ids) {
          auto& list = merged[chKey];
          if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
        }
    self->readyDic_chKey_TraisID = std::move(merged);
  };
  send->routine = true;
  // Lets one frame pass after the mask is shown; this flush has no waitWhile, so without it the
  // call would go out in the same frame.
  send->waitOneFrame = true;
  send->beforeSend = [] { UI_Traits::ShowMask_UpDoing(); };
  send->failLine = "保存失败，重新上传";
  send->onAnswer = [self, mergeBack, entries](const CloudResult& r) {
    UI_Traits::HideMask_UpDoing();
    const QueueOutcome outcome = ReadQueueAnswer(r, IsOne(r));
    if (!outcome.answered) {
      mergeBack();
    } else {
      self->DropRefused(ChangeQueue::ChTraits, "ChangeRoleTraits", outcome, entries);
      self->ch_TraitsIsEditChge = false;
      engine::Debug::Log("保存最新角色[天赋激活]到服务器！");
    }
  };
  send->onGiveUp = [mergeBack] {
    UI_Traits::HideMask_UpDoing();
    mergeBack();
  };
  FlushStarted(ChangeQueue::ChTraits);
  SendQueued(send);
}

// Runs like the hero level flush: wait for b_upCoinDoing, then send, and merge back if there is no
// answer. The wait display is taken down in both endings.
void PlayFabManager::SaveToServer_TechnologyLevel() {
  const std::vector<std::string> entries = Joined(readyDic_technology_level);
  engine::Debug::Log("被转换出来的数组是:" + Comma(entries));
  Dic<int, int> sent = std::move(readyDic_technology_level);
  readyDic_technology_level = {};
  auto send = MakeSend(ChangeQueue::Technology, "TechnologyLevelUp", {{"rc_newLevels", ListText(entries)}});
  engine::Ref<PlayFabManager> self(this);
  send->routine = true;
  send->beforeSend = [] {
    if (UI_Technology::me) UI_Technology::me->ShowWait();
  };
  send->waitWhile = [] { return SaveManager::b_upCoinDoing; };
  send->failLine = "等级保存失败，重新上传";
  send->onAnswer = [self, sent, entries](const CloudResult& r) {
    if (UI_Technology::me) UI_Technology::me->HideWait();
    const QueueOutcome outcome = ReadQueueAnswer(r, IsOne(r));
    if (!outcome.answered) {
      MergeBack(self->readyDic_technology_level, sent);
    } else {
      self->DropRefused(ChangeQueue::Technology, "TechnologyLevelUp", outcome, entries);
      self->technology_LevelIsEditChge = false;
      engine::Debug::Log("保存最新科技[等级]到服务器！");
    }
  };
  send->onGiveUp = [self, sent] {
    if (UI_Technology::me) UI_Technology::me->HideWait();
    MergeBack(self->readyDic_technology_level, sent);
  };
  FlushStarted(ChangeQueue::Technology);
  SendQueued(send);
}

void PlayFabManager::SaveToServer_TalentLevel() {
  // Battle attributes are reset at once, without waiting for the server to accept the levels.
  Reset_InBattleTalentAtt();
  const std::vector<std::string> entries = Joined(readyDic_talentLine_newLevel);
  engine::Debug::Log("被转换出来的数组是:" + Comma(entries));
  Dic<int, int> sent = std::move(readyDic_talentLine_newLevel);
  readyDic_talentLine_newLevel = {};
  auto send = MakeSend(ChangeQueue::TalentLevel, "TalentLevelUp", {{"rc_newLevels", ListText(entries)}});
  engine::Ref<PlayFabManager> self(this);
  send->failLine = "核心等级保存失败，重新上传";
  send->onAnswer = [self, sent, entries](const CloudResult& r) {
    // Success of this call is a boolean true, not the text "1" that the hero and technology calls
    // give.
    const QueueOutcome outcome = ReadQueueAnswer(r, IsTrue(r));
    if (!outcome.answered) {
      MergeBack(self->readyDic_talentLine_newLevel, sent);
    } else {
      self->DropRefused(ChangeQueue::TalentLevel, "TalentLevelUp", outcome, entries);
      self->talent_LevelIsEditChge = false;
      engine::Debug::Log("保存最新核心[等级]到服务器！");
    }
  };
  send->onGiveUp = [self, sent] { MergeBack(self->readyDic_talentLine_newLevel, sent); };
  FlushStarted(ChangeQueue::TalentLevel);
  SendQueued(send);
}

void PlayFabManager::SaveToServer_ChRuneID() {
  const std::vector<std::string> entries = Joined(readyDic_chKey_runeID);
  Dic<int, int> sent = std::move(readyDic_chKey_runeID);
  readyDic_chKey_runeID = {};
  auto send = MakeSend(ChangeQueue::ChRune, "ChangeRoleRuneID", {{"rc_newRuneIDs", ListText(entries)}});
  engine::Ref<PlayFabManager> self(this);
  send->generateEvent = false;
  // With resends off, the first failure goes straight to onGiveUp and the entries wait in the
  // queue for the next flush. Neither that failure nor, with countsAnswer off, an answer touches
  // the shared counter.
  send->resends = false;
  send->countsAnswer = false;
  send->onAnswer = [self, sent, entries](const CloudResult& r) {
    const QueueOutcome outcome = ReadQueueAnswer(r, IsOne(r));
    if (!outcome.answered) {
      MergeBack(self->readyDic_chKey_runeID, sent);
    } else {
      self->DropRefused(ChangeQueue::ChRune, "ChangeRoleRuneID", outcome, entries);
      self->ch_RuneIsEditChge = false;
      engine::Debug::Log("保存最新角色[符文ID]到服务器！");
    }
  };
  send->onEachFailure = [] { engine::Debug::Log("链接失败！"); };
  send->onGiveUp = [self, sent] { MergeBack(self->readyDic_chKey_runeID, sent); };
  FlushStarted(ChangeQueue::ChRune);
  SendQueued(send);
}

void PlayFabManager::SaveToServer_WeaponLvAndLocation(bool wait) {
  // Raised for the whole round trip. ChangeWeaponLvAndLocation_OverSet lowers it after an answer
  // and onGiveUp after a failure, so a new ending has to lower it too.
  UIManager::toServing = true;
  if (wait && UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(true, "...");
  std::vector<std::string> locations, levels;
  for (const auto& [k, v] : readyDic_weaKey_chKey) locations.push_back(k + "=" + std::to_string(v));
  for (const auto& [k, v] : readyDic_weaKey_newLevel) levels.push_back(k + "=" + LevelText(v));
  auto sentOwners = std::move(readyDic_weaKey_chKey);
  auto sentLevels = std::move(readyDic_weaKey_newLevel);
  readyDic_weaKey_chKey = {};
  readyDic_weaKey_newLevel = {};
  auto send = MakeSend(ChangeQueue::Weapon, "ChangeWeaponLvAndLocation",
                       {{"rc_locationArray", ListText(locations)}, {"rc_levelArray", ListText(levels)}});
  engine::Ref<PlayFabManager> self(this);
  auto mergeBack = [self, sentOwners, sentLevels] {
    MergeBack(self->readyDic_weaKey_chKey, sentOwners);
    MergeBack(self->readyDic_weaKey_newLevel, sentLevels);
  };
  // Both kinds of entry in one list, "weaKey=chKey" and "weaKey=level", for the case that the
  // server refuses the call as a whole.
  std::vector<std::string> sentEntries = locations;
  sentEntries.insert(sentEntries.end(), levels.begin(), levels.end());
  send->onAnswer = [self, wait, mergeBack, sentEntries](const CloudResult& r) {
    // The flush ends when the answer is applied: hold it open meanwhile.
    self->FlushStarted(ChangeQueue::Weapon);
    // Applying the answer may take several frames. The extra start makes the count 2, the
    // FlushEnded in SendQueuedNow brings it to 1, and the one in the callback below to 0, which
    // wakes the waiters.
    self->StartCoroutine(
        self->ChangeWeaponLvAndLocation_OverSet(r, wait, [self, mergeBack, sentEntries, r](bool applied) {
          // Passing false makes ReadQueueAnswer look for a refused list even in an answer that was
          // applied. Null is merged back. An applied answer without a list needs nothing more. An
          // applied answer with a list drops just those entries, and an answer that was not
          // applied drops the listed ones or, without a list, all that was sent.
          const QueueOutcome outcome = ReadQueueAnswer(r, false);
          if (!outcome.answered) {
            mergeBack();
          } else if (!applied || !outcome.whole) {
            self->DropRefused(ChangeQueue::Weapon, "ChangeWeaponLvAndLocation", outcome, sentEntries);
            self->weapon_LvLocationIsChge = false;
          }
          self->FlushEnded(ChangeQueue::Weapon);
        }));
  };
  send->onEachFailure = [wait] {
    engine::Debug::Log("链接失败！");
    if (wait && UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
  };
  send->onGiveUp = [mergeBack] {
    UIManager::toServing = false;
    mergeBack();
  };
  FlushStarted(ChangeQueue::Weapon);
  SendQueued(send);
}

// All or nothing: one member that is not a string makes the whole answer unreadable, so the caller
// never applies half of it.
std::optional<std::vector<std::pair<std::string, std::string>>> PlayFabManager::WeaponAnswerMembers(
    const CloudResult& obj) {
  Json table;
  try {
    table = jsonStringToHashtable(obj);
  } catch (const platform::backend::MalformedAnswer&) {
    return std::nullopt;
  }
  if (!table.is_object()) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> out;
  for (auto it = table.begin(); it != table.end(); ++it) {
    if (it.key() == "refused") continue;  // the refused entries, read by the flush
    if (!it.value().is_string()) return std::nullopt;
    out.emplace_back(it.key(), it.value().get<std::string>());
  }
  return out;
}

engine::Routine PlayFabManager::ChangeWeaponLvAndLocation_OverSet(CloudResult obj, bool wait,
                                                                 std::function<void(bool)> done) {
  // The pop-up stays up until b_canClosBuyWait allows closing it, so a quick answer does not take
  // it away early. Nothing of the answer is applied before that.
  if (wait) {
    while (!UIManager::b_canClosBuyWait) co_await engine::NextFrame{};
    if (UIManager::uiManager) UIManager::uiManager->ForceCloseWaitBuy();
  }
  _networkReconnectCount = 0;
  // Every end lowers toServing: the equipment screens wait on it.
  const std::string text = platform::backend::read::AnswerText(obj).value_or("");
  // Both cases end with done(false). The flush's callback tells them apart by reading the answer
  // again: a null one is merged back, a "0" is dropped as refused.
  if (text == "0" || text.empty()) {
    engine::Debug::Log("返回为0，保存最新等级失败！！！");
    UIManager::toServing = false;
    if (done) done(false);
    co_return;
  }
  const auto members = WeaponAnswerMembers(obj);
  if (!members) {
    engine::Debug::LogError("武器保存返回无法读取：" + obj->dump(-1, ' ', false, Json::error_handler_t::replace));
    UIManager::toServing = false;
    if (done) done(false);
    co_return;
  }
  for (const auto& [weaKey, value] : *members) {
    if (value == "1") {
      engine::Debug::Log("[等级]同步成功，" + weaKey + "武器只有升级没有改造");
      continue;
    }
    // Any value other than "1" describes a slot: the first part names it and the second is the
    // text to store. Missing parts become empty strings, and an empty name matches no slot.
    const auto parts = UIManager::StringTwoPointToStringList(value).value_or(std::vector<std::string>{});
    const std::string slotName = parts.empty() ? std::string() : parts[0];
    const std::string slotText = parts.size() > 1 ? parts[1] : std::string();
    // Leaves only the loop, so the flag, toServing and done below are still handled.
    if (!SaveManager::me) break;
    auto& slots = SaveManager::me->dic_WeaKey_SlotID_DevKey[weaKey];
    if (slots.size() > 2) {
      // A full weapon takes no more slots; the other members still apply.
      engine::Debug::LogError("该武器槽位已满3个，无法继续增加");
      continue;
    }
    int slot = -1;
    if (slotName == "devSlot0") slot = 0;
    else if (slotName == "devSlot1") slot = 1;
    else if (slotName == "devSlot2") slot = 2;
    // Fills only a slot that is known, still absent locally and whose text does not contain
    // "freez"; a slot that already has a text is never overwritten here.
    if (slot >= 0 && !slots.contains(slot) && slotText.find("freez") == std::string::npos) slots[slot] = slotText;
  }
  weapon_LvLocationIsChge = false;
  UIManager::toServing = false;
  engine::Debug::Log("保存最新武器[等级，位置，槽位]到服务器！");
  if (done) done(true);
}

void PlayFabManager::SaveToServer_DeviceLvAndLocation() {
  UIManager::toServing = true;
  std::vector<std::string> locations, slots, levels;
  for (const auto& [k, v] : readyDic_deviceKey_status) locations.push_back(k + "=" + v);
  // Each slot text becomes an entry of its own with the weapon in front: weapon w with "0=a" and
  // "1=b" gives "w=0=a" and "w=1=b".
  for (const auto& [k, texts] : readyDic_weaKey_slotID_DevKey)
    for (const auto& t : texts) slots.push_back(k + "=" + t);
  for (const auto& [k, v] : readyDic_devKey_newLevel) levels.push_back(k + "=" + LevelText(v));
  engine::Debug::Log("被转换出来的数组Location是:" + Comma(locations));
  engine::Debug::Log("被转换出来的数组weapon=slot=dev是:" + Comma(slots));
  engine::Debug::Log("被转换出来的数组LV是:" + Comma(levels));
  auto sentPlaces = std::move(readyDic_deviceKey_status);
  auto sentSlots = std::move(readyDic_weaKey_slotID_DevKey);
  auto sentLevels = std::move(readyDic_devKey_newLevel);
  readyDic_deviceKey_status = {};
  readyDic_weaKey_slotID_DevKey = {};
  readyDic_devKey_newLevel = {};
  auto send = MakeSend(ChangeQueue::Device, "ChangeDeviceLvAndLocation",
                       {{"rc_locationArray", ListText(locations)},
                        {"rc_weaKeyZP", ListText(slots)},
                        {"rc_levelArray", ListText(levels)}});
  engine::Ref<PlayFabManager> self(this);
  // Places and levels merge by key, but slot texts merge slot by slot: sent ["0=a", "1=b"] and
  // queued ["1=c"] for one weapon give ["0=a", "1=c"]. MergeBack would keep only ["1=c"] and lose
  // the change to slot 0.
  auto mergeBack = [self, sentPlaces, sentSlots, sentLevels] {
    MergeBack(self->readyDic_deviceKey_status, sentPlaces);
    MergeBack(self->readyDic_devKey_newLevel, sentLevels);
    Dic<std::string, std::vector<std::string>> merged = sentSlots;
    for (const auto& [k, texts] : self->readyDic_weaKey_slotID_DevKey)
      for (const auto& t : texts) PutSlotText(merged[k], t);
    self->readyDic_weaKey_slotID_DevKey = std::move(merged);
  };
  auto unmask = [] {
    if (UI_WeaponEdit::me) UI_WeaponEdit::me->HideMask_Slot();
  };
  send->limit = kDeviceResendLimit;
  send->beforeSend = [] {
    if (UI_WeaponEdit::me) UI_WeaponEdit::me->ShowMask_Slot();
  };
  std::vector<std::string> sentEntries = levels;
  sentEntries.insert(sentEntries.end(), slots.begin(), slots.end());
  sentEntries.insert(sentEntries.end(), locations.begin(), locations.end());
  send->onAnswer = [self, mergeBack, unmask, sentEntries](const CloudResult& r) {
    unmask();
    UIManager::toServing = false;
    const QueueOutcome outcome = ReadQueueAnswer(r, IsTrue(r));
    if (!outcome.answered) {
      engine::Debug::LogError("result.FunctionResult == null");
      mergeBack();
    } else {
      self->DropRefused(ChangeQueue::Device, "ChangeDeviceLvAndLocation", outcome, sentEntries);
      self->device_LvLocationIsChge = false;
      engine::Debug::Log("保存最新装置[等级，位置，武器对应槽位]到服务器！");
    }
  };
  send->onEachFailure = [] { engine::Debug::Log("链接失败！,再次保存"); };
  // Does the same clean-up as onAnswer, since exactly one of the two ends the flush: mask down,
  // toServing lowered, entries back.
  send->onGiveUp = [mergeBack, unmask] {
    unmask();
    UIManager::toServing = false;
    mergeBack();
  };
  FlushStarted(ChangeQueue::Device);
  SendQueued(send);
}

void PlayFabManager::SaveToServer_LockStatus() {
  // With nothing queued no flush is counted, so WhenFlushEnds does not wait for an upload that
  // never starts.
  if (readyDic_typeID_KeyOrLockStatus.empty()) {
    b_lockChge = false;
    return;
  }
  FlushStarted(ChangeQueue::Lock);
  StartCoroutine(LockUpload());
}

engine::Routine PlayFabManager::LockUpload() {
  // A copy, where the other flushes move their queue out: the locks stay queued until an answer
  // confirms them. Toggles made during the wait below are not in this copy and remain for a later
  // flush.
  Dic<int, Dic<std::string, int>> sent = readyDic_typeID_KeyOrLockStatus;
  std::vector<std::string> entries;
  for (const auto& [kind, keys] : sent)
    for (const auto& [key, status] : keys)
      entries.push_back(std::to_string(kind) + "=" + key + "=" + std::to_string(status));
  // Real time: a paused battle (time scale 0) must not hold the locks back.
  co_await engine::WaitForSecondsRealtime(kLockGatherSeconds);
  while (b_lockSeverDoint) co_await engine::NextFrame{};
  // One lock upload at a time: a second one stays in the loop above until the first clears this
  // flag. Both endings must clear it, or later uploads would wait forever.
  b_lockSeverDoint = true;
  auto send = MakeSend(ChangeQueue::Lock, "SetLockStatus", {{"rc_lockArray", ListText(entries)}});
  engine::Ref<PlayFabManager> self(this);
  send->limit = kLockResendLimit;
  send->onAnswer = [self, sent](const CloudResult&) {
    self->b_lockSeverDoint = false;
    // Only what was sent and not toggled since is done; later toggles wait for the next flush.
    auto& q = self->readyDic_typeID_KeyOrLockStatus;
    for (const auto& [kind, keys] : sent) {
      auto* queued = q.Find(kind);
      if (!queued) continue;
      for (const auto& [key, status] : keys) {
        // Compared by value: a key sent as 1 and since toggled to 0 stays queued, while one still
        // at 1 is removed.
        const int* now = queued->Find(key);
        if (now && *now == status) queued->Remove(key);
      }
      // Emptied kinds are removed as well; otherwise the empty() test below would report waiting
      // changes when none are left.
      if (queued->empty()) q.Remove(kind);
    }
    self->b_lockChge = !q.empty();
    engine::Debug::Log("保存最新[锁定状态]到服务器！");
  };
  send->onEachFailure = [] { engine::Debug::Log("保存失败！"); };
  // Nothing to merge back, because the entries never left the queue.
  send->onGiveUp = [self] { self->b_lockSeverDoint = false; };
  SendQueuedNow(send);
}

// ---------------------------------------------------------------- battle map

void PlayFabManager::Reset_InBattleTankAtt(bool b_frmLevelUp) {
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  // Takes the heroes from the queue, not their levels, so it has to run before
  // SaveToServer_ChLevel empties the map. The flag reaches TankAttReset inverted.
  for (const auto& [chKey, level] : readyDic_chKey_level) gm->TankAttReset(chKey, !b_frmLevelUp);
}

void PlayFabManager::Reset_InBattleTankAttTrais() {
  // Also reads the pending queue and does nothing once SaveToServer_ChTraits has emptied it, so it
  // belongs before that flush.
  if (!readyDic_chKey_TraisID || readyDic_chKey_TraisID->empty()) return;
  GameManager* gm = GameManager::gameManager;
  if (gm)
    for (const auto& [chKey, ids] : *readyDic_chKey_TraisID) gm->TankAttReset(chKey, false);
  if (UI_Talent::me && UI_TeamEdit::me) UI_Talent::me->ResetTalentPannle(UI_TeamEdit::me->selectChKey);
  if (gm) gm->FrmLevelUpReturnBattleShowMark();
}

void PlayFabManager::Reset_InBattleTechnologyAtt() {
  GameManager* gm = GameManager::gameManager;
  if (gm) {
    gm->ResetForeverAtt(false);
    const SaveManager* s = SaveManager::me;
    const auto& table = s ? s->dataTechnologyM : nullptr;
    // A missing save or table gives 0 rows, so every queued line is skipped below and the table is
    // not read.
    const int rows = table && table->Table ? table->Count() : 0;
    for (const auto& [line, level] : readyDic_technology_level) {
      if (line < 0 || line >= rows) continue;
      const int kind = (*table)[line]._attType;
      if (kind == 0 || kind == 2) {
        // One queued line of kind 0 or 2 is enough, as the call resets all tanks; the loop then
        // stops to avoid doing it again for each further line.
        gm->AllTankAttReset();
        break;
      }
    }
  }
  if (UI_Technology::me) UI_Technology::me->ResetSkillFloat();
}

void PlayFabManager::Reset_InBattleTalentAtt() {
  if (GameManager::gameManager) GameManager::gameManager->AllTankAttReset();
}
