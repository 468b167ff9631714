/*
 * Carries the start-up update through two steps held in curStep: LoadSvrVersion fetches the
 * server's list, then progress compares it with the local one and downloads, installs or ends the
 * run. Once the list has parsed, NextStep moves on, and a later retry re-enters progress with
 * svrFileCfg already filled. Both steps are coroutines; CheckWait guards the list fetch and swaps
 * the host when it hangs. The transfers belong to an override of C_DownLoadFiles, which answers
 * through downloadFailed_. A run that ends without error reaches ListUpdateFolder or raises the
 * same flag itself, which lets the login go on.
 */
#include "content/FileUpdateMgr.h"

#include <chrono>
#include <cstdio>

#include "backend/LoginCheck.h"
#include "backend/MyGmaeServerPath.h"
#include "content/BundleManager.h"
#include "content/FileUpdateView.h"
#include "content/JAssetBundleMgr.h"
#include "content/StagedInstall.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "platform/crypto/Crypto.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

void SetText(const engine::Ref<engine::TextBase>& t, const std::string& s) {
  if (t) t->SetText(s);
}

// Units of 100 ns since 1 January of year 1, of the local clock.
std::string Ticks() {
  constexpr std::int64_t kEpochTicks = 621355968000000000LL;
  return std::to_string(kEpochTicks + engine::DeviceClock::Now().milliseconds() * 10000);
}

}  // namespace

// ---------------------------------------------------------------- places

std::string FileUpdateMgr::FileSaveDirectory() { return engine::Application::persistentDataPath() + "/AssetBundles"; }
std::string FileUpdateMgr::localFileCfgPath() { return FileSaveDirectory() + "/FileCfg.json"; }
std::string FileUpdateMgr::localUpdateRecordCfgPath() { return FileSaveDirectory() + "/UpdateRecordCfg.json"; }
std::string FileUpdateMgr::localDownLoadingFileCfgPath() { return FileSaveDirectory() + "/DownLoadingCfg.json"; }
std::string FileUpdateMgr::StreamingFileCfgPath() {
  return engine::Files::Combine(engine::Application::streamingAssetsPath(), "FileCfg.json");
}

std::string FileUpdateMgr::ServerFileCfgPath() {
  // Cached, so silent retries ask for the same URL; the time in it keeps a newly built one from
  // matching an older cached answer. CheckWait must clear it when it changes svrUrl, or the new
  // host would not be asked.
  if (_serverFileCfgPPath.empty()) _serverFileCfgPPath = svrUrl + "Android/FileCfg.json?=" + Ticks();
  return _serverFileCfgPPath;
}

std::string FileUpdateMgr::ServerPath() {
  // First called by a download lane, after the list has arrived, so it keeps the host that svrUrl
  // names by then.
  if (_ServerPath.empty()) _ServerPath = svrUrl + "Android/";
  return _ServerPath;
}

// ---------------------------------------------------------------- lifecycle

void FileUpdateMgr::Awake() {
  svrUrl = MyGmaeServerPath::svrUrl;
  auto tmpl = engine::Templates::Make(FileUpdateView::kTemplateName, FileUpdateView::kBuilder);
  if (auto* go = engine::Templates::Instantiate(tmpl, transform())) view = go->GetComponent<FileUpdateView>();
  if (!view) {
    engine::Debug::LogError("CanvasUpdateLoad missing");
    // The update still runs without its panel: the steps below test view before using it, and the
    // size question is skipped.
    return;
  }
  view->intit();
  SetText(view->title, "");
  SetText(view->curFile, "");
  if (view->load_value) view->load_value->SetValue(0);
  SetText(view->load_txPer, "0%");
  engine::Ref<FileUpdateMgr> self(this);
  if (view->retryBtn)
    view->retryBtn->onClick.AddListener([self] {
      if (self) self->retryBtnClick();
    });
  if (view->retryDownloadFileBtn)
    view->retryDownloadFileBtn->onClick.AddListener([self] {
      if (self) self->retryDwonloadFileBtnClick();
    });
}

void FileUpdateMgr::Start() {
  // A switch that a stop interrupted is finished before anything is listed.
  StagedInstall(FileSaveDirectory()).Recover();
  if (LoginCheck::me && LoginCheck::me->b_closeUpDate) {
    outcome = Outcome::Closed;
    // With the update closed nothing will list the folder, so the flag is raised by hand.
    BundleManager::b_getInUpdateDirectoryFilesOver = true;
    return;
  }
  StartDownLoad(false);
}

// ---------------------------------------------------------------- steps

void FileUpdateMgr::StartDownLoad(bool retry) {
  // progress reads this later: a retry skips the size question. A retried list fetch does not
  // carry it over, as NextStep passes false.
  retryDown = retry;
  MarkLog_Fix();
  if (curStep == s_LoadSvrVersion) {
    if (view) SetText(view->title, LG::St("L_up_zhengzaicf"));
    co_load = StartCoroutine(LoadSvrVersion(++fetchSerial_));
  } else {
    if (view) SetText(view->title, LG::St("L_up_zhengzaicl"));
    // One progress at a time: a second would rebuild _needUpdateCfg while the first still works
    // from it.
    if (tempCor.running()) StopCoroutine(tempCor);
    tempCor = StartCoroutine(progress());
  }
}

void FileUpdateMgr::NextStep() {
  ++curStep;
  StartDownLoad(false);
}

void FileUpdateMgr::retryBtnClick() {
  if (view) view->ShowRetry(false);
  StartDownLoad(true);
}

void FileUpdateMgr::retryDwonloadFileBtnClick() {
  // Only hides the panel; the restart comes from the callback that FileUpdateMgrMulHeader::Update
  // hands to ShowReTryDownLoadFile.
  if (view) view->ShowReTryDownLoadFile(false);
}

engine::Routine FileUpdateMgr::LoadSvrVersion(int fetch) {
  svrFileCfg = VersionFileCfg{};
  const std::string url = ServerFileCfgPath();
  engine::Debug::Log(url);
  auto request = engine::Http::Get(url);
  listRequest_ = request;
  StartCoroutine(CheckWait(fetch));
  while (!request->isDone()) co_await engine::NextFrame{};
  // Tells CheckWait that this fetch is over. It has to come before retryBtnClick below, which
  // stores a new handle in co_load; a later reset would wipe that out and leave the new fetch
  // unwatched.
  co_load = {};
  listRequest_.reset();
  if (LoginCheck::me) LoginCheck::me->downCheckVersionLog = OverLog_Fix(url);
  std::optional<VersionFileCfg> parsed;
  if (request->ok()) parsed = json2Cfg(request->data());
  if (!parsed) {
    engine::Debug::LogError(request->ok() ? "server file list unreadable: " + url : request->error());
    // With kSilentListRetries at 3, the first three failures start over at once; the fourth shows
    // the panel and sets the count back to 0.
    if (_retry < kSilentListRetries) {
      retryBtnClick();
      ++_retry;
    } else {
      _retry = 0;
      if (view) view->ShowRetry(true);
    }
    co_return;
  }
  svrFileCfg = std::move(*parsed);
  NextStep();
}

engine::Routine FileUpdateMgr::CheckWait(int fetch) {
  // If fetch 1 fails after 5 seconds and fetch 2 starts, this first watchdog wakes at 8 seconds,
  // finds 1 against a fetchSerial_ of 2 and leaves fetch 2 alone.
  co_await engine::WaitForSecondsRealtime(kWatchdogSeconds);
  ++downFix_changeCount;
  // Only the fetch this watchdog was started with: a later one has its own.
  if (!co_load.running() || fetch != fetchSerial_) co_return;
  // Stopped before the abort, so the coroutine does not wake to a failed request and start a
  // silent retry beside the fetch begun below.
  StopCoroutine(co_load);
  if (listRequest_) listRequest_->Abort();
  listRequest_.reset();
  _serverFileCfgPPath.clear();
  co_load = {};
  engine::Debug::Log("更换为备份URL重新读取");
  // Swaps both ways: a timeout on the backup host returns to the main one.
  svrUrl = svrUrl == MyGmaeServerPath::svrUrl ? MyGmaeServerPath::svrUrlBeifen : MyGmaeServerPath::svrUrl;
  co_load = StartCoroutine(LoadSvrVersion(++fetchSerial_));
}

std::optional<VersionFileCfg> FileUpdateMgr::ReadLocalList() {
  auto text = engine::Files::ReadAllBytes(localFileCfgPath());
  if (!text) return std::nullopt;
  return json2Cfg(*text);
}

engine::Routine FileUpdateMgr::SeedFromBuiltIn() {
  // The list is fetched twice: the first answer fills android_txt and must not be empty, the
  // second is written to disk. An early return leaves the local file as it was, so callers read it
  // again and may find none or the old one.
  auto first = engine::Http::Get(StreamingFileCfgPath());
  while (!first->isDone()) co_await engine::NextFrame{};
  if (!first->ok()) {
    engine::Debug::Log("Not File_Exists_Android" + StreamingFileCfgPath());
    engine::Debug::Log(first->error());
    co_return;
  }
  android_txt = first->data();
  if (android_txt.empty()) co_return;
  auto copy = engine::Http::Get(StreamingFileCfgPath());
  while (!copy->isDone()) co_await engine::NextFrame{};
  if (!copy->ok()) {
    engine::Debug::Log("Not File_Exists_Android" + StreamingFileCfgPath());
    engine::Debug::Log(copy->error());
    co_return;
  }
  engine::Files::WriteAllBytes(localFileCfgPath(), copy->data());
}

engine::Routine FileUpdateMgr::progress() {
  engine::Files::CreateDirectory(FileSaveDirectory());
  // A switch this run could not finish (a full disk) is completed before
  // anything is staged again: its staged files are the verified ones.
  if (StagedInstall install(FileSaveDirectory()); install.HasJournal()) {
    install.Recover();
    if (install.HasJournal()) {
      InstallFailed();
      co_return;
    }
  }
  if (!engine::Files::Exists(localFileCfgPath())) co_await StartCoroutine(SeedFromBuiltIn());
  std::optional<VersionFileCfg> local = ReadLocalList();
  // A list of an older install than this client: the package's own list stands for it.
  if (local && local->app_version &&
      VersionFileCfg::CompareAppVersions(*local->app_version, engine::Application::version()) < 0) {
    engine::Debug::Log("本地列表版本低于客户端，使用包内列表");
    co_await StartCoroutine(SeedFromBuiltIn());
    local = ReadLocalList();
  }
  if (!local) {
    // Neither list readable: every listed file is fetched.
    engine::Debug::LogError("本地文件列表不可读");
    // The empty file map makes BuildNeedList take every server file. The client's version is
    // filled in so that the comparison below does not run against an empty text.
    local = VersionFileCfg{};
    local->app_version = engine::Application::version();
  }
  if (LoginCheck::me) LoginCheck::me->SetServerVison(local->files_version.value_or(""));

  const std::string localApp = local->app_version.value_or("");
  const std::string serverApp = svrFileCfg.app_version.value_or("");
  // A higher server version needs the store, a lower one ends the run without a fetch, and only
  // equal ones go on to compare files_version.
  const int order = VersionFileCfg::CompareAppVersions(serverApp, localApp);
  if (order > 0) {
    co_await StartCoroutine(StorePath(localApp, serverApp));
    co_return;
  }
  if (order < 0) {
    engine::Debug::Log(localApp + "高于服务器的" + serverApp + "，不更新");
    outcome = Outcome::ServerOlder;
    LoadUpdateRecordCfg();
    if (view) view->HidePannel();
    ListUpdateFolder();
    co_return;
  }
  if (VersionFileCfg::SameFilesVersion(local->files_version, svrFileCfg.files_version)) {
    engine::Debug::Log("无需更新");
    outcome = Outcome::NothingToFetch;
    if (view) {
      SetText(view->title, "");
      if (view->load_value) view->load_value->SetValue(1);
      SetText(view->load_txPer, "100%");
    }
    LoadUpdateRecordCfg();
    if (view) view->HidePannel();
    ListUpdateFolder();
    co_return;
  }
  BuildNeedList(*local);
  if (!retryDown && view) {
    // The saved fraction stands for what an interrupted run already fetched: a 200 MB list with
    // 0.25 saved is announced as 150.000. The cap at 1 keeps the size from going negative.
    const float fraction = std::min(engine::PlayerPrefs::GetFloat("progressFileDown", 0), 1.0f);
    const double size = static_cast<double>(Cal_updateSize_Mb(*_needUpdateCfg)) * (1.0 - fraction);
    // Lowered before the panel shows, so an answer left from earlier does not count.
    view->b_goDownLoad = false;
    view->ShowPannel(Fixed(size, 3));
    while (view && !view->b_goDownLoad) co_await engine::NextFrame{};
    if (view) SetText(view->title, "");
  }
  // Cleared first because the download step only raises it; a value left from a failed try would
  // end a good retry.
  downloadFailed_ = false;
  co_await StartCoroutine(C_DownLoadFiles(false));
  if (downloadFailed_) co_return;  // the file-error panel offers the retry
  co_await engine::WaitForSecondsRealtime(1);
  DownLoadOk_WriteCfg(*_needUpdateCfg);
  if (LoginCheck::me) LoginCheck::me->downUpdateLog = OverLog_Update(svrUrl);
}

engine::Routine FileUpdateMgr::StorePath(std::string localVersion, std::string serverVersion) {
  engine::Debug::Log(localVersion + "!=服务器的" + serverVersion);
  engine::Debug::Log("大版本不一致请到商店更新");
  // With the list gone, a later run takes the package's built-in one instead of a list that
  // describes wiped files.
  engine::Files::Delete(localFileCfgPath());
  engine::Debug::Log("localFileCfgPath删除！");
  outcome = Outcome::StorePage;
  if (LoginCheck::me) LoginCheck::me->ClearAllDwonLoadFiles();
  else StartCoroutine(ClearDownloadsIE());
  // ClearDownloadsIE holds openWait up while it deletes; listing earlier could pick up files about
  // to go.
  co_await engine::WaitForSecondsRealtime(3);
  while (UIManager::openWait) co_await engine::NextFrame{};
  ListUpdateFolder();
  if (view) view->ShowGotoAppStore();
}

void FileUpdateMgr::BuildNeedList(const VersionFileCfg& local) {
  // Starts empty so a retry does not add to the old list. A file is needed when the local list
  // lacks its name or holds another md5: server a:1, b:2, c:3 against local a:1, b:9 gives b and
  // c. Names found only in the local list are ignored.
  _needUpdateCfg = VersionFileCfg{};
  for (const auto& [name, info] : svrFileCfg.files) {
    if (local.files.contains(name)) {
      if (local.files.at(name).md5 == info.md5) continue;
      engine::Debug::Log("需要更新的文件：" + name);
    }
    _needUpdateCfg->files[name] = info;
  }
}

engine::Routine FileUpdateMgr::C_DownLoadFiles(bool) { co_await engine::NextFrame{}; }

void FileUpdateMgr::DownLoadOk_WriteCfg(const VersionFileCfg& list) {
  std::vector<StagedInstall::File> files;
  for (const auto& [name, info] : list.files)
    if (auto rel = VersionFileCfg::RelativePath(name, info)) files.push_back({*rel, info.size, info.md5});
  // The whole server list and the list of fetched files go into the same Switch as the files. If
  // it fails, the records in memory, the saved progress and outcome stay as they were.
  if (!StagedInstall(FileSaveDirectory()).Switch(files, svrFileCfg.ToJson(), list.ToJson())) {
    // A journal that stays is completed by the retry or the next start.
    engine::Debug::LogError("更新安装失败");
    InstallFailed();
    return;
  }
  JAssetBundleMgr::Instance()->updateRecordCfg = list;
  updateRecordCfg = list;
  // Back to 0, or the next update would announce its size less this one's progress.
  engine::PlayerPrefs::SetFloat("progressFileDown", 0);
  engine::PlayerPrefs::Save();
  engine::Debug::Log("更新完成写入配置");
  outcome = Outcome::Written;
  if (view) {
    view->b_downLoadOver = true;
    view->UpdateComplete();
    view->HidePannel();
  }
  if (auto local = ReadLocalList(); local && LoginCheck::me)
    LoginCheck::me->SetServerVison(local->files_version.value_or(""));
  ListUpdateFolder();
}

void FileUpdateMgr::LoadUpdateRecordCfg() {
  auto text = engine::Files::ReadAllBytes(localUpdateRecordCfgPath());
  if (!text) return;
  auto parsed = json2Cfg(*text);
  if (!parsed) return;
  // Copied first, then moved, as parsed is spent after the move. A missing or unreadable record
  // file has already returned, with both records unchanged.
  updateRecordCfg = *parsed;
  JAssetBundleMgr::Instance()->updateRecordCfg = std::move(*parsed);
}

engine::Routine FileUpdateMgr::ClearDownloadsIE() {
  UIManager::openWait = true;
  const std::string folder = FileSaveDirectory();
  for (const std::string& f : engine::Files::GetFiles(folder)) {
    engine::Files::Delete(engine::Files::Combine(folder, f));
    co_await engine::NextFrame{};
  }
  for (const std::string& d : engine::Files::GetDirectories(folder)) {
    const std::string sub = engine::Files::Combine(folder, d);
    for (const std::string& f : engine::Files::GetFiles(sub)) {
      engine::Files::Delete(engine::Files::Combine(sub, f));
      co_await engine::NextFrame{};
    }
    engine::Files::DeleteDirectory(sub, true);
  }
  UIManager::openWait = false;
  engine::Debug::Log("老的更新文件删除完毕！！");
  // Only the download bookkeeping goes: the player's other preferences stay.
  engine::PlayerPrefs::DeleteKeysStartingWith("fileMd5:");
  engine::PlayerPrefs::DeleteKey("progressFileDown");
  engine::PlayerPrefs::Save();
}

void FileUpdateMgr::ListUpdateFolder() {
  // Without a BundleManager the flag is raised here, so that the login is not held up.
  if (BundleManager::me) BundleManager::me->GetPersistentDataPath_HaveFiles(FileSaveDirectory());
  else BundleManager::b_getInUpdateDirectoryFilesOver = true;
}

// ---------------------------------------------------------------- helpers

std::optional<VersionFileCfg> FileUpdateMgr::json2Cfg(const std::string& text) { return VersionFileCfg::Parse(text); }

std::string FileUpdateMgr::MD5File(const std::string& path) {
  // An unreadable file gives an empty text, which equals no real MD5, so a comparison with one
  // fails.
  return platform::Crypto::Md5FileHex(path).value_or("");
}

std::uint64_t FileUpdateMgr::Cal_updateSize_Bytes(const VersionFileCfg& list) {
  std::uint64_t sum = 0;
  // Summed in 64 bits, so lists beyond 4 GB do not wrap. Sizes must not be negative: the cast
  // would turn -1 into a huge number.
  for (const auto& [name, info] : list.files) sum += static_cast<std::uint64_t>(info.size);
  return sum;
}

float FileUpdateMgr::Cal_updateSize_Mb(const VersionFileCfg& list) {
  return static_cast<float>(Cal_updateSize_Bytes(list)) * (1.0f / 1048576.0f);
}

float FileUpdateMgr::byte2Kb(std::uint64_t bytes) { return static_cast<float>(bytes) / 1024.0f; }

std::string FileUpdateMgr::bytes2KbStr(std::uint64_t bytes) { return Fixed(byte2Kb(bytes), 2) + "kb/s"; }

std::string FileUpdateMgr::Fixed(double value, int decimals) {
  char buf[64];
  // snprintf cuts the text at 63 characters instead of running past buf. Fixed(1.5, 3) gives
  // 1.500.
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

void FileUpdateMgr::MarkLog_Fix() { markTime = engine::DeviceClock::Now().ToText('-'); }

std::int64_t FileUpdateMgr::GetDifferTimeSecond(const std::string& saveTimeString) {
  if (saveTimeString.empty()) {
    engine::Debug::LogError("saveTimeString的内容是null或者空");
    return 0;
  }
  auto then = engine::DateTime::Parse(saveTimeString);
  if (!then) return 0;
  const std::int64_t s = engine::WholeSecondsBetween(*then, engine::DeviceClock::Now());
  // The sign is dropped: a saved time 5 seconds ahead, as after the device clock was set back,
  // gives 5.
  return s < 0 ? -s : s;
}

std::string FileUpdateMgr::OverLog_Fix(const std::string& address) const {
  // Skips eight characters, the length of the https scheme with its slashes, and keeps six of the
  // host name. A shorter address gives an empty text, where substr could throw.
  return (address.size() > 8 ? address.substr(8, 6) : "") + "|useTime=" + std::to_string(GetDifferTimeSecond(markTime)) +
         "|changeCount=" + std::to_string(downFix_changeCount);
}

std::string FileUpdateMgr::OverLog_Update(const std::string& address) const {
  std::uint64_t average = 0;
  // Tested first, as there may be no sample to divide by. 3072 bytes over 2 samples average 1536,
  // shown as 1.50kb/s.
  if (LoginCheck::me && LoginCheck::me->_downLoadCount > 0)
    average = static_cast<std::uint64_t>(static_cast<float>(LoginCheck::me->_downLoadAllSpeed) /
                                         static_cast<float>(LoginCheck::me->_downLoadCount));
  return (address.size() > 8 ? address.substr(8, 6) : "") + "|downSpeed=" + bytes2KbStr(average) +
         "|changeCount=" + std::to_string(downFix_changeCount);
}
