// The way in and the lobby's poll: device registration, server state and
// notice, the player's age and the curfew, the version report, the saved login.
#include <algorithm>

#include "backend/LoginCheck.h"
#include "backend/PlayFabManager.h"
#include "backend/UI_StartPost.h"
#include "battle/flow/GameManager.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/crypto/Crypto.h"
#include "platform/crypto/OwnerKeyFile.h"
#include "state/SaveManager.h"
#include "state/ServerClock.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace rd = platform::backend::read;

namespace {

// Admits a player and keeps checking that they may stay: the device is registered, the notice is
// shown, the login is saved or restored, and a timed poll in the lobby looks for a closed server,
// curfew or a second device. The answer to the device registration fills serverCodeFixVersion, and
// the notice routine waits for that value. The same registration stores the ID that the poll
// compares with the server's. Several calls share _networkReconnectCount, which an answer sets
// back to 0. Callbacks that touch the manager first test that it still exists, because an answer
// can arrive after it is gone.
constexpr float kPollSeconds = 60;
constexpr float kChatPostSeconds = 300;
constexpr int kAgeReadLimit = 4;
constexpr int kPostReadLimit = 4;
constexpr int kDeviceResends = 3;
constexpr int kAdultAge = 18;
constexpr int kCurfewHoursAhead = 8;
constexpr float kVersionReportDelay = 17.11f;
constexpr const char* kAccountKey = "list_Account_password";
constexpr const char* kAccountKeyFile = "account.key";
constexpr std::size_t kIvLength = 16;
// The saved account carries a MAC: a wrong key or damaged bytes read as nothing
// saved, never as another account (a bare decryption passes by chance 1 in 256).
constexpr const char* kSealedPrefix = "v2:";
constexpr std::size_t kMacLength = 32;

// The prefix gives the MAC a key of its own, different from the AES key though derived from it.
// Changing the prefix makes every sealed save unreadable.
std::string AccountMacKey(const std::string& key) { return platform::Crypto::Sha256("account-mac|" + key); }

const char* const kCurfewText =
    "根据《关于防止未成年人沉迷网络游戏工作的通知》，您可以游玩的时间：周五，周六，周日和法定节假日每日20时-21时，"
    "现在是宵禁时间，您现在无法继续游戏";

std::string Dashed(std::string time) {
  std::replace(time.begin(), time.end(), '/', '-');
  return time;
}

// The return to login with the sign-out mark, from any manager state.
void BackToLoginSignedOut(PlayFabManager& m) { m.ErrorToRetrun(true); }

}  // namespace

// ---------------------------------------------------------------- per-frame poll

void PlayFabManager::PollStep(float realSeconds) {
  // Takes real seconds, so the pace does not depend on the frame rate. The timer restarts from 0
  // rather than keeping the excess, so the gap between polls is slightly over a minute.
  _serch18AgeGameTime += realSeconds;
  if (_serch18AgeGameTime > kPollSeconds) {
    _serch18AgeGameTime = 0;
    CheckLocalDeviceID();
  }
  // The chat timer runs only while the flag is down. Once raised, the flag stays up until other
  // code lowers it, and the next 300 seconds count from then.
  if (!b_canUpChatData) {
    _upChatTime += realSeconds;
    if (_upChatTime >= kChatPostSeconds) {
      _upChatTime = 0;
      b_canUpChatData = true;
    }
  }
}

void PlayFabManager::CheckLocalDeviceID() {
  // Outside the lobby the poll does nothing, but PollStep has already restarted its timer, so the
  // next try comes a full period later.
  if (!LobbyManager::me) return;
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      "GetLocalDeviceID", {{"rc_deviceID", 0}},
      [self](const CloudResult& answer) {
        if (!self) return;
        self->_networkReconnectCount = 0;
        if (!rd::IsEmpty(answer)) self->CheckLocalDeviceID_OverSet(answer);
      },
      [self](const BackendError&) {
        if (!self) return;
        engine::Debug::Log("GetLocalDeviceID返回error！当前网络不稳定");
        if (self->_networkReconnectCount > 4) self->NetWorkErroPop();
        if (LoginCheck::me) LoginCheck::me->startToLobby = false;
      });
}

// The order matters: the server clock is updated first, then a closed server ends the checks, and
// only an open one goes on to the curfew and the device comparison. An unreadable answer changes
// nothing, and the next poll tries again.
void PlayFabManager::CheckLocalDeviceID_OverSet(const CloudResult& answer) {
  Hashtable data;
  try {
    data = jsonStringToHashtable(answer);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("GetLocalDeviceID 回答无法读取: ") + e.what());
    return;
  }
  auto member = [&data](const char* name) -> std::string {
    const Json* v = rd::Member(data, name);
    return v ? rd::Text(*v).value_or("") : "";
  };
  const std::string cloudID = member("cloudDeviceID");
  const std::string nowTime = Dashed(member("nowTime"));
  if (SaveManager::me) {
    SaveManager::me->serverNowTime = nowTime;
    ServerClock::Received(nowTime);
  }
  if (const Json* type = rd::Member(data, "severType"); type && !type->is_null()) {
    // Zero or a negative number means closed. A missing, null or unreadable type does not lock
    // players out here.
    const auto t = rd::Int16(*type);
    if (t && *t <= 0) {
      engine::Debug::Log("关服中...");
      NetWorkErroPop();
      return;
    }
  }
  CheckFangChenMi(nowTime);
  // Both IDs must be known before they can differ, so a player whose ID is not yet stored on
  // either side is not signed out.
  if (!cloudID.empty() && !saveLocalDeviceID.empty() && cloudID != saveLocalDeviceID) {
    if (UI_PopCom* pop = UI_PopCom::me) {
      engine::Ref<PlayFabManager> self(this);
      // The popup is shared by other screens, so old listeners are removed first. Otherwise one
      // press would also run the action of an earlier popup.
      pop->buttonOK.onClick.RemoveAllListeners();
      pop->buttonOK.onClick.AddListener([self] {
        if (self) BackToLoginSignedOut(*self);
      });
      pop->CallForcePopCom(LG::St("L_tip_samedevicein"), LG::St("L_tuichu"), "");
    }
    engine::Debug::Log("服务器上的ID：" + cloudID + "，本机ID：" + saveLocalDeviceID);
  }
}

void PlayFabManager::CheckFangChenMi(const std::string& serverTime) {
  // Applies only where identity checks are on and the age is under 18. An age that could not be
  // read is stored as 18 by ApplyUserAge and so passes here.
  if (!b_needIDCard || _userAge >= kAdultAge || !IsBetweenAge18Time(serverTime) || !UI_PopCom::me) return;
  UI_PopCom* pop = UI_PopCom::me;
  pop->CallForcePopCom(kCurfewText, "退出", "时间限制");
  engine::Ref<PlayFabManager> self(this);
  pop->buttonOK.onClick.RemoveAllListeners();
  pop->buttonOK.onClick.AddListener([self] {
    if (self) BackToLoginSignedOut(*self);
  });
}

// True means that a minor may not play now. Friday 12:30:00 from the server becomes Friday
// 20:30:00 and gives false; Thursday at the same time gives true because of the day. Text that
// cannot be parsed gives false, so a bad time locks nobody out.
bool PlayFabManager::IsBetweenAge18Time(const std::string& serverTime) {
  const auto parsed = engine::DateTime::Parse(serverTime);
  if (!parsed) return false;
  // The shift comes before the weekday is read because it can cross midnight: Friday 17:00 becomes
  // Saturday 01:00 and is judged as Saturday.
  const engine::DateTime t = parsed->AddSeconds(kCurfewHoursAhead * 3600.0);
  const int day = t.DayOfWeek();
  if (day != 5 && day != 6 && day != 0) return true;
  const int secondOfDay = t.Hour() * 3600 + t.Minute() * 60 + t.Second();
  // Both ends belong to the open period: 20:00:00 is second 72000 and 20:59:00 is second 75540.
  // One second later, at 75541, the curfew applies.
  constexpr int kOpens = 20 * 3600, kCloses = 20 * 3600 + 59 * 60;
  return secondOfDay < kOpens || secondOfDay > kCloses;
}

// ---------------------------------------------------------------- age

void PlayFabManager::GetUserAge(bool b_frmIDCheckOver) {
  b_getAgeDoing = true;
  CallWithLimit("GetUserAge", {{"rc_get", "get"}}, kAgeReadLimit,
                [b_frmIDCheckOver](const CloudResult& answer) {
                  // Goes through the static instance, as this callback holds no reference. The
                  // flag is static too and is lowered even when the manager is gone, so nothing
                  // waiting on it hangs.
                  if (me) me->ApplyUserAge(answer, b_frmIDCheckOver);
                  b_getAgeDoing = false;
                });
}

// An empty or unreadable answer sets the adult age and leaves the login time and curfew flag as
// they were.
void PlayFabManager::ApplyUserAge(const CloudResult& answer, bool b_frmIDCheckOver) {
  if (rd::IsEmpty(answer)) {
    _userAge = kAdultAge;
    engine::Debug::Log("object re = null");
    return;
  }
  Hashtable data;
  try {
    data = jsonStringToHashtable(answer);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("GetUserAge 回答无法读取: ") + e.what());
    _userAge = kAdultAge;
    return;
  }
  const Json* login = rd::Member(data, "loginTime");
  ageLoginTime = Dashed(login ? rd::Text(*login).value_or("") : "");
  // Despite its name, this is true during curfew hours, whatever the player's age.
  isNotLessAgeTime = IsBetweenAge18Time(ageLoginTime);
  if (isNotLessAgeTime) engine::Debug::Log("目前是未成年人宵禁时间");
  // After an identity check only the time and curfew flag are refreshed. The age and test group
  // already held are kept.
  if (b_frmIDCheckOver) return;
  const Json* age = rd::Member(data, "age");
  _userAge = age ? rd::Int16(*age).value_or(kAdultAge) : kAdultAge;
  engine::Debug::Log("获取年龄成功");
  const Json* group = rd::Member(data, "ABTestID");
  // Missing, unreadable and negative groups all become 0, so the value is never below zero.
  _ABTestID = std::max(0, group ? static_cast<int>(rd::Int16(*group).value_or(0)) : 0);
  engine::Debug::Log("ABTESTID = " + std::to_string(_ABTestID));
}

void PlayFabManager::SetUserAge(const std::string& age) {
  saveAgeDoing = true;
  engine::Ref<PlayFabManager> self(this);
  CallAgain("SetUserAge", {{"rc_age", age}, {"rc_abTestID", _ABTestID}}, [self](const CloudResult&) {
    if (!self) return;
    self->saveAgeDoing = false;
    engine::Debug::Log("服务器成功保存年龄！");
  });
}

// ---------------------------------------------------------------- device

std::string PlayFabManager::GetDeviceID() { return engine::SystemInfo::deviceUniqueIdentifier() + GetMacAddress(); }

std::string PlayFabManager::GetMacAddress() {
  // The first interface that is named en0 or has an address decides. An en0 without an address
  // therefore returns an empty string at once, even if a later interface has one.
  for (const auto& nic : engine::SystemInfo::device().networkInterfaces)
    if (nic.description == "en0" || !nic.address.empty()) return nic.address;
  return "";
}

void PlayFabManager::SetLocalDeviceID(std::string id) {
  if (id.empty()) id = GetDeviceID();
  // Stored before sending, so the poll can compare against it even while the request is still
  // being resent.
  saveLocalDeviceID = id;
  SendDeviceID(std::move(id), platform::backend::BackendClient::NewRequestId());
}

// Resends itself with the same request ID, so that the repeats count as one request.
void PlayFabManager::SendDeviceID(std::string id, std::string requestId) {
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      "SetLocalDeviceID", {{"rc_deviceID", id}, {"rc_digest", "1"}},
      [self](const CloudResult& answer) {
        if (!self) return;
        self->_networkReconnectCount = 0;
        const auto text = rd::AnswerText(answer);
        if (text) {
          // "<version>|<sha256 hex>", or the version alone when no digest is published.
          const auto bar = text->find('|');
          const std::string digest = bar == std::string::npos ? "" : text->substr(bar + 1);
          // Only 64 lowercase hex digits are accepted. Anything else is stored as an empty digest,
          // while the version before the bar is still used.
          const bool hex = digest.size() == 64 && digest.find_first_not_of("0123456789abcdef") == std::string::npos;
          if (!digest.empty() && !hex) engine::Debug::LogWarning("代码修复摘要无法读取");
          // Without a bar, substr(0, npos) takes the whole text: "7" gives version "7" and an
          // empty digest.
          self->serverCodeFixVersion = text->substr(0, bar);
          self->serverCodeFixDigest = hex ? digest : "";
          engine::Debug::Log("服务器代码修复版本号:" + *self->serverCodeFixVersion);
        } else {
          engine::Debug::Log("获取代码修复版本号失败");
          // An empty version still counts as an answer: the optional now holds a value, which
          // releases PostSetRoutine.
          self->serverCodeFixVersion = "";
        }
      },
      [self, id, requestId](const BackendError& e) {
        if (!self) return;
        engine::Debug::LogWarning("SetLocalDeviceID 失败：" + e.ErrorMessage);
        if (LoginCheck::me) LoginCheck::me->startToLobby = false;
        // Starting from 0, the counts 0 to 3 each allow a resend, so the fifth failure in a row
        // shows the network error. Failures of other calls that raise the shared counter use up
        // the same allowance.
        if (self->_networkReconnectCount <= kDeviceResends) {
          self->_networkReconnectCount += 1;
          self->SendDeviceID(id, requestId);
          return;
        }
        // Without the patch version the patch step and the notice would wait for ever.
        self->NetWorkErroPop();
      },
      requestId);
}

// ---------------------------------------------------------------- version report

void PlayFabManager::SetUpVersion(const std::string& patchLog) { StartCoroutine(VersionReport(patchLog)); }

// The log is taken by value because the coroutine outlives the caller's string.
engine::Routine PlayFabManager::VersionReport(std::string patchLog) {
  co_await engine::WaitForSeconds(kVersionReportDelay);
  // After the pause the player may be in neither the lobby nor a battle, and then no report is
  // sent.
  if (!LobbyManager::me && !GameManager::gameManager) co_return;
  clientAndServerVerison += " CodeVersion=" + serverCodeFixVersion.value_or("");
  const LoginCheck* login = LoginCheck::me;
  ExecuteCloudScript("SetLocalVersion",
                     {{"rc_version", clientAndServerVerison},
                      {"rc_checklog", login ? login->downCheckVersionLog : ""},
                      {"rc_updatelog", login ? login->downUpdateLog : ""},
                      {"rc_fixtime", patchLog}},
                     nullptr, [](const BackendError&) {});
}

// ---------------------------------------------------------------- server state and notice

void PlayFabManager::GetServer_GetPost() {
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      "GetPost", {{"rc_get", "get"}},
      [self](const CloudResult& answer) {
        if (!self) return;
        UIManager::openWait = false;
        self->_networkReconnectCount = 0;
        if (!rd::IsEmpty(answer)) {
          try {
            // PostSet stays inside the try so that the return is reached only when the answer was
            // parsed. An unreadable or empty answer falls through to the return to login.
            self->PostSet(jsonStringToHashtable(answer));
            return;
          } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("GetPost 回答无法读取: ") + e.what());
          }
        } else {
          engine::Debug::Log("获取公告失败");
        }
        BackToLoginSignedOut(*self);
      },
      [self](const BackendError&) {
        if (!self) return;
        // From 0, five failures are retried at once, without a pause, and the sixth returns to
        // login.
        if (self->_networkReconnectCount > kPostReadLimit) {
          engine::Debug::Log("GetPost返回ERROR，连续失败5次，退回登陆");
          UIManager::openWait = false;
          if (LoginCheck::me) {
            LoginCheck::me->startToLobby = false;
            LoginCheck::me->CloseLoadNetPannel(false);
          }
          BackToLoginSignedOut(*self);
          return;
        }
        engine::Debug::Log("GetPost返回ERROR，自动重试");
        self->_networkReconnectCount += 1;
        self->GetServer_GetPost();
      });
}

// Returns a key of the notice, not its text. With language "Korean" and a notice in Chinese and
// English the result is "English". Only an empty notice or one that is not an object gives an
// empty key.
std::string PlayFabManager::NoticeLanguage(const Json& postContent) {
  if (!postContent.is_object() || postContent.empty()) return "";
  if (!language.empty() && postContent.contains(language)) return language;
  if (postContent.contains("English")) return "English";
  // A notice without either still opens the gate, in the first language it has.
  return postContent.begin().key();
}

void PlayFabManager::PostSet(Hashtable answer) { StartCoroutine(PostSetRoutine(std::move(answer))); }

engine::Routine PlayFabManager::PostSetRoutine(Hashtable answer) {
  while (!serverCodeFixVersion) co_await engine::NextFrame{};
  const Json* typeValue = rd::Member(answer, "severType");
  // A missing or unreadable type reaches the notice screen as 0.
  const int type = typeValue ? rd::Int16(*typeValue).value_or(0) : 0;
  const Json* posts = rd::Member(answer, "postContent");
  const std::string key = posts ? NoticeLanguage(*posts) : "";
  const std::string content = key.empty() ? "" : rd::Text((*posts)[key]).value_or("");
  if (key.empty()) engine::Debug::LogWarning("公告没有可用的语言，显示空公告");
  if (UI_StartPost::me) UI_StartPost::me->SetPost(type, content);
  dic_postType_content["postContent"] = content;
  // Uses the language key chosen for the notice, so both texts match. Without that language the
  // earlier entry stays.
  if (const Json* odds = rd::Member(answer, "pub_talentBoxPer"); odds && odds->is_object() && !key.empty() &&
                                                                 odds->contains(key))
    dic_postType_content["pub_talentBoxPer"] = rd::Text((*odds)[key]).value_or("");
}

// ---------------------------------------------------------------- saved login

std::string PlayFabManager::AccountKeyPath() {
  return engine::Application::persistentDataPath() + "/" + kAccountKeyFile;
}

void PlayFabManager::SaveAccount(const std::string& accountString, const std::string& passwordString) {
  // Set before sealing, so the running session has the login even when it cannot be stored.
  list_Account_password = accountString + "|" + passwordString;
  const auto key = platform::OwnerKeyFile::Key(AccountKeyPath());
  if (!key) {
    // Nothing is stored rather than the password in clear.
    engine::Debug::LogError("账号无法加密保存");
    // The earlier save goes too, so a later start cannot bring back a different account from
    // before.
    engine::PlayerPrefs::DeleteKey(kAccountKey);
    return;
  }
  // A fresh IV for each save makes the same login encrypt differently every time. It is stored in
  // front of the cipher because decryption needs it.
  const std::string iv = platform::Crypto::RandomBytes(kIvLength);
  const auto cipher = platform::Crypto::AesCbcEncrypt(*key, iv, list_Account_password);
  if (!cipher) {
    engine::Debug::LogError("账号无法加密保存");
    engine::PlayerPrefs::DeleteKey(kAccountKey);
    return;
  }
  const std::string sealed = iv + *cipher;
  // The layout is prefix, then Base64 of IV, cipher and MAC. A 16-byte cipher gives 16 + 16 + 32 =
  // 64 bytes, or 88 characters. The MAC covers the IV as well, and LoadAccount relies on this
  // exact order.
  engine::PlayerPrefs::SetString(
      kAccountKey, kSealedPrefix + platform::Crypto::Base64Encode(
                                       sealed + platform::Crypto::HmacSha256(AccountMacKey(*key), sealed)));
  engine::PlayerPrefs::Save();
}

// Returns "account|password", or an empty string when nothing readable is saved. An unreadable
// entry is left in the preferences, and the login held in memory is not touched.
std::string PlayFabManager::LoadAccount() {
  if (!engine::PlayerPrefs::HasKey(kAccountKey)) return "";
  std::string text = engine::PlayerPrefs::GetString(kAccountKey);
  const bool sealed = text.rfind(kSealedPrefix, 0) == 0;
  if (sealed) text.erase(0, std::string(kSealedPrefix).size());
  auto bytes = platform::Crypto::Base64Decode(text);
  const auto key = platform::OwnerKeyFile::Key(AccountKeyPath());
  bool readable = bytes && key;
  if (readable && sealed) {
    // A plain comparison: the saved text is local, nothing a peer could time.
    readable = bytes->size() > kIvLength + kMacLength &&
               platform::Crypto::HmacSha256(AccountMacKey(*key), bytes->substr(0, bytes->size() - kMacLength)) ==
                   bytes->substr(bytes->size() - kMacLength);
    // With the MAC cut off, both forms are IV followed by cipher, and one decryption serves them.
    if (readable) bytes->resize(bytes->size() - kMacLength);
  }
  if (readable && bytes->size() > kIvLength) {
    const auto plain = platform::Crypto::AesCbcDecrypt(*key, bytes->substr(0, kIvLength), bytes->substr(kIvLength));
    if (plain) {
      list_Account_password = *plain;
      // A save of the older form is sealed now that it read well.
      if (!sealed) {
        const auto bar = plain->find('|');
        // Splitting at the first bar loses nothing even if the password contains one, as
        // SaveAccount joins the parts with the same bar.
        if (bar != std::string::npos) SaveAccount(plain->substr(0, bar), plain->substr(bar + 1));
      }
      return list_Account_password;
    }
  }
  engine::Debug::LogWarning("保存的账号无法解密，已忽略");
  return "";
}
