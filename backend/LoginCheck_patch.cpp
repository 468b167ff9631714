// The code-patch step of the login controller: the saved patch when it is
// current, else a download from the chosen host, loaded only when its SHA-256
// matches the digest the server published for its version.
#include <cstdlib>

#include "backend/LoginCheck.h"
#include "backend/LoginCheckShared.h"
#include "backend/MyGmaeServerPath.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "platform/crypto/Crypto.h"
#include "platform/hotpatch/HotPatchRuntime.h"
#include "platform/savestore/SaveStore.h"

using namespace login_check;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string Digest() { return PlayFabManager::me ? PlayFabManager::me->serverCodeFixDigest : ""; }
std::string Version() {
  return PlayFabManager::me ? PlayFabManager::me->serverCodeFixVersion.value_or("") : "";
}

void Report(const std::string& line) {
  if (PlayFabManager::me) PlayFabManager::me->SetUpVersion(line);
}

// A "Content-Length" header as a whole number; nullopt for anything else.
std::optional<std::int64_t> Length(const std::optional<std::string>& header) {
  if (!header || header->empty() || header->size() > 18 ||
      header->find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoll(*header);
}

}  // namespace

void LoginCheck::AddressLoad() {
  MarkLog_Fix();
  downFix_changeCount = 0;
  StartCoroutine(AddressLoadIE());
}

engine::Routine LoginCheck::AddressLoadIE() {
  while (PlayFabManager::me && !PlayFabManager::me->serverCodeFixVersion) co_await engine::NextFrame{};
  if (!PlayFabManager::me) co_return;
  const std::string digest = Digest();
  if (digest.empty()) {
    // Nothing could be checked: no patch is fetched or loaded.
    engine::Debug::Log("热修复 : 没有摘要，跳过");
    AddressOver = true;
    Report("");
    co_return;
  }
  Bytes saved;
  const bool haveSaved = platform::SaveStore::TryLoad("saveByte", saved);
  const std::string savedVersion = engine::PlayerPrefs::GetString("myCodeVersion", "");
  if (haveSaved && platform::Crypto::Sha256Hex(ToText(saved)) != digest) {
    platform::SaveStore::DeleteKey("saveByte");
  } else if (haveSaved && savedVersion == Version()) {
    engine::Debug::Log("热修复 : 无需");
    patchFromSaved = true;
    SetBytesToPatch(ToText(saved));
    AddressOver = true;
    Report("");
    co_return;
  }
  engine::Debug::Log("热修复 : 等待");
  co_load = StartCoroutine(C_DownLoadFile(patchFileName));
}

engine::Routine LoginCheck::C_DownLoadFile(std::string file_name) {
  const auto local = engine::SafePath::Join(engine::Application::persistentDataPath(), file_name);
  if (!local) {
    LongIdleToRestart();
    co_return;
  }
  const std::string temporary = *local + ".part";
  int failures = 0;
  float delay = 0;
  std::optional<std::int64_t> total;
  std::string address;
  while (!total) {
    if (svrCodeURL.empty()) svrCodeURL = MyGmaeServerPath::svrUrl;
    address = svrCodeURL + file_name;
    auto head = engine::Http::Head(address);
    // The watchdog of this attempt: a HEAD without answer moves to the other host.
    float waited = 0;
    while (!head->isDone() && waited < kHeadWatchSeconds) {
      co_await engine::NextFrame{};
      waited += engine::Time::deltaTime();
    }
    if (!head->isDone()) {
      head->Abort();
      downFix_changeCount += 1;
      engine::Debug::Log("更换为备份URL重新读取");
      svrCodeURL = svrCodeURL == MyGmaeServerPath::svrUrl ? MyGmaeServerPath::svrUrlBeifen : MyGmaeServerPath::svrUrl;
      continue;
    }
    if (!head->ok()) {
      engine::Debug::LogWarning("热修复 HEAD 失败：" + head->error() + " " + address);
      // Each failure waits longer; the fifth ends the step.
      if (++failures >= kHeadFailures) {
        Report(OverLog_Fix());
        LongIdleToRestart();
        co_return;
      }
      delay = PlayFabManager::NextAgainDelay(delay);
      co_await engine::WaitForSecondsRealtime(delay);
      continue;
    }
    total = Length(head->GetResponseHeader("Content-Length"));
    if (!total || *total <= 0 || *total > mostPatchBytes) {
      engine::Debug::LogWarning("热修复 长度无法使用：" + head->GetResponseHeader("Content-Length").value_or(""));
      Report(OverLog_Fix());
      LongIdleToRestart();
      co_return;
    }
  }
  co_load = {};
  engine::Files::Delete(temporary);
  auto get = engine::Http::Get(address, {{"Range", "bytes=0-" + std::to_string(*total - 1)}});
  std::uint64_t written = 0;
  float silent = 0;
  for (;;) {
    co_await engine::NextFrame{};
    const std::string& data = get->data();
    if (static_cast<std::int64_t>(data.size()) >= *total) {
      const std::string bytes = data.substr(0, static_cast<std::size_t>(*total));
      engine::Files::AppendAllBytes(temporary, bytes.substr(written));
      const bool loaded = FixOver(bytes);
      // The copy on disk replaces the old one only for bytes that passed.
      if (loaded) engine::Files::Move(temporary, *local);
      else engine::Files::Delete(temporary);
      Report(OverLog_Fix());
      if (!loaded) LongIdleToRestart();
      co_return;
    }
    if (get->isDone() && !get->ok()) engine::Debug::LogWarning("热修复 GET 失败：" + get->error());
    if (data.size() > written) {
      engine::Files::AppendAllBytes(temporary, data.substr(written));
      written = data.size();
      silent = 0;
    } else {
      silent += engine::Time::unscaledDeltaTime();
    }
    if (get->isDone() || silent >= kSilentGetSeconds) {
      if (!get->isDone()) {
        engine::Debug::LogWarning("热修复 GET 没有数据");
        get->Abort();
      }
      engine::Files::Delete(temporary);
      Report(OverLog_Fix());
      LongIdleToRestart();
      co_return;
    }
  }
}

bool LoginCheck::FixOver(const std::string& bytes) {
  const std::string digest = Digest();
  if (digest.empty() || platform::Crypto::Sha256Hex(bytes) != digest) {
    engine::Debug::LogError("热修复 : 摘要不符，不加载");
    return false;
  }
  SetBytesToPatch(bytes);
  platform::SaveStore::Save<Bytes>("saveByte", ToBytes(bytes));
  engine::PlayerPrefs::SetString("myCodeVersion", Version());
  engine::PlayerPrefs::Save();
  AddressOver = true;
  engine::Debug::Log("热修复 : 完毕");
  return true;
}

void LoginCheck::SetBytesToPatch(const std::string& bytes) {
  if (bytes.empty()) {
    engine::Debug::LogError("bytes NULL");
    return;
  }
  if (!platform::HotPatchRuntime::Get().Load(bytes, Version(), Digest())) engine::Debug::LogError("热修复 : 补丁被拒绝");
}

void LoginCheck::LongIdleToRestart() {
  if (AddressOver) return;
  BackToLogin(true);
}

void LoginCheck::MarkLog_Fix() { markLogTime = engine::DeviceClock::Now().ToText(); }

std::string LoginCheck::OverLog_Fix() const {
  if (svrCodeURL.empty()) return "";
  const std::string host = svrCodeURL.size() > 8 ? svrCodeURL.substr(8, 6) : "";
  return host + "|useTime=" + std::to_string(GetDifferTimeSecond(markLogTime)) +
         "|changeCount=" + std::to_string(downFix_changeCount);
}

int LoginCheck::GetDifferTimeSecond(const std::string& saveTimeString) {
  if (saveTimeString.empty()) {
    engine::Debug::LogError("saveTimeString的内容是null或者空");
    return 0;
  }
  const auto then = engine::DateTime::Parse(saveTimeString);
  if (!then) return 0;
  return static_cast<int>(std::llabs(engine::WholeSecondsBetween(*then, engine::DeviceClock::Now())));
}
