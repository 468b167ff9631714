/*
 * Downloads the needed files over several lanes at once, resuming partial files, and verifies the
 * staged set before the base class installs it. C_DownLoadFiles fills waitFiles and starts the
 * first lanes; a lane that finishes its file starts the next, and the step is over when lanes_
 * falls to 0. Bytes are written and hashed on the transfer's writer thread, while counting,
 * timeouts and the panel stay on the frame. Coroutines do not restart the download themselves:
 * they raise a flag, and Update calls retryDownload, which stops them all.
 */
#include "content/FileUpdateMgrMulHeader.h"

#include <algorithm>
#include <utility>

#include "backend/LoginCheck.h"
#include "content/FileUpdateView.h"
#include "content/StagedInstall.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "platform/crypto/Crypto.h"

namespace {

constexpr float kMarkStep = 0.02f;
constexpr float kStallArm = 0.99f;

using Clock = std::chrono::steady_clock;

std::string MemoKey(const std::string& relativePath) { return "fileMd5:" + relativePath; }

// Only the answer asked for is written: a whole 200 from the start, or a 206
// for exactly the range from `from` to the end of the file.
bool AnswerFits(const engine::HttpRequest& r, std::int64_t from, std::int64_t total) {
  // A 200 sends the file from its first byte, which would land at the wrong place in a resumed
  // file. A 206 from 100 of 1000 passes only with "bytes 100-999/1000"; a missing header fails
  // too.
  if (r.responseCode() == 200) return from == 0;
  if (r.responseCode() != 206) return false;
  return r.GetResponseHeader("Content-Range") ==
         "bytes " + std::to_string(from) + "-" + std::to_string(total - 1) + "/" + std::to_string(total);
}

// A staged file as its transfer's writer thread fills it.
struct StagedFileSink {
  engine::FileStream file;
  platform::Md5Hasher hasher;
  std::int64_t at = 0;
  std::int64_t total = 0;
  // A resumed file's bytes already on disk, hashed with the first block.
  std::string path;
  std::int64_t unhashed = 0;
  // Raised by Take on the writer thread; the lane reads them once the transfer is done, to choose
  // its message and whether the file is kept.
  bool tooLong = false;
  bool writeFailed = false;
  bool unreadable = false;

  bool Take(std::string_view bytes) {
    // The bytes of a resumed file have to enter the hash before the new ones, and exchange sets
    // the count to 0 so that this happens once. Here the long read stays off the frame.
    if (unhashed > 0 && !hasher.UpdateFromFile(path, std::exchange(unhashed, 0))) return !(unreadable = true);
    if (at + static_cast<std::int64_t>(bytes.size()) > total) return !(tooLong = true);
    if (!file.Write(bytes)) return !(writeFailed = true);
    hasher.Update(bytes);
    at += static_cast<std::int64_t>(bytes.size());
    // Synced here, off the frame, once the last byte is in.
    if (at == total && !file.Flush()) return !(writeFailed = true);
    return true;
  }
};

bool SilentFor(Clock::time_point since, float seconds) {
  // On steady_clock a change of the device's time neither triggers nor delays a timeout.
  return Clock::now() - since > std::chrono::duration<float>(seconds);
}

}  // namespace

void FileUpdateMgrMulHeader::Update() {
  if (_showReTryDownLoadFileFail) {
    // Lowered as the panel goes up; anyFailed_ keeps the failure for the step's result.
    _showReTryDownLoadFileFail = false;
    engine::Ref<FileUpdateMgrMulHeader> self(this);
    if (view)
      view->ShowReTryDownLoadFile(true, [self] {
        if (self) self->retryDownload();
      });
  }
  if (retryRequested_) {
    retryRequested_ = false;
    retryDownload();
  }
}

std::shared_ptr<engine::HttpRequest> FileUpdateMgrMulHeader::Track(std::shared_ptr<engine::HttpRequest> r) {
  std::erase_if(requests_, [](const auto& w) { return w.expired(); });
  requests_.push_back(r);
  return r;
}

void FileUpdateMgrMulHeader::retryDownload() {
  // Stopped lanes leave their files for the restart to resume.
  for (auto& w : requests_)
    if (auto r = w.lock(); r && !r->isDone()) r->Abort();
  requests_.clear();
  StopAllCoroutines();
  // Stopped lanes do not reach their own --lanes_, so the count is set by hand.
  lanes_ = 0;
  StartDownLoad(true);
}

engine::Routine FileUpdateMgrMulHeader::C_DownLoadFiles(bool) {
  engine::Debug::Log("多携程 断点续传模式 下载");
  download_bytes = 0;
  download_Speed = 0;
  lanes_ = 0;
  anyFailed_ = false;
  writtenMd5_.clear();
  if (!_needUpdateCfg) {
    engine::Debug::LogError("_needUpdateCfg == null");
    co_return;
  }
  waitFiles.clear();
  for (const auto& [name, info] : _needUpdateCfg->files) waitFiles.push_back(name);
  allSize_bytes = Cal_updateSize_Bytes(*_needUpdateCfg);
  for (int i = 0; i < max_sameDownLoad && !waitFiles.empty(); ++i) {
    std::string name = waitFiles.back();
    waitFiles.pop_back();
    engine::Debug::Log("剩余需要更新数量：" + std::to_string(waitFiles.size()));
    StartLane(name);
  }
  speedMeter_ = StartCoroutine(CalDownLoadSpeed());
  float mark = kMarkStep;
  bool armed = false;
  if (allSize_bytes == 0 && view && view->load_value) view->load_value->SetValue(1);
  // The step ends when every lane has, not when the counted bytes reach the total.
  while (true) {
    if (allSize_bytes > 0 && view) {
      const float p = static_cast<float>(download_bytes) / static_cast<float>(allSize_bytes);
      if (view->load_value) view->load_value->SetValue(p);
      if (view->load_txPer) view->load_txPer->SetText(Fixed(std::min(p * 100.0f, 100.0f), 1) + "%");
      if (view->curFile)
        view->curFile->SetText(Fixed(static_cast<double>(download_bytes) / 1000000.0, 3) + "MB/" +
                               Fixed(static_cast<double>(allSize_bytes / 1000000), 3) + "MB (" + s_donwloadSpeed + ")");
      // Saves at most once a frame: with mark at 0.02 and p at 0.05, this frame saves and moves
      // mark to 0.04, the next saves again and moves it to 0.06.
      if (p >= mark) {
        mark += kMarkStep;
        engine::PlayerPrefs::SetFloat("progressFileDown", p);
      }
      if (!armed && p > kStallArm) {
        armed = true;
        checkDead_ = StartCoroutine(CheckDead());
      }
    }
    if (lanes_ == 0) break;
    co_await engine::WaitForEndOfFrame{};
  }
  if (speedMeter_.running()) StopCoroutine(speedMeter_);
  // The stall watch is for lanes that run: an ended step restarts nothing.
  if (checkDead_.running()) StopCoroutine(checkDead_);
  if (anyFailed_) {
    downloadFailed_ = true;
    co_return;
  }
  if (!VerifyStaged()) {
    downloadFailed_ = true;
    // Fetched again at a growing pause; every third failure asks the player.
    ++verifyFailures_;
    if (verifyFailures_ % kVerifyFailuresPerPanel == 0) {
      _showReTryDownLoadFileFail = true;
    } else {
      // The pause doubles: 1 second after the first failure, 2 after the second, 8 after the
      // fourth. The shift stops at 5, so it reaches 32 at most, and kRefetchMaxSeconds caps it.
      const float pause = std::min(kRefetchMaxSeconds, static_cast<float>(1 << std::min(verifyFailures_ - 1, 5)));
      engine::Debug::Log("下载文件校验失败，" + Fixed(pause, 0) + "秒后重新下载");
      StartCoroutine(RefetchAfter(pause));
    }
    co_return;
  }
  if (view && view->load_value) view->load_value->SetValue(1);
  engine::PlayerPrefs::Save();
}

bool FileUpdateMgrMulHeader::VerifyStaged() {
  StagedInstall install(FileSaveDirectory());
  bool ok = true;
  for (const auto& [name, info] : _needUpdateCfg->files) {
    auto rel = VersionFileCfg::RelativePath(name, info);
    if (!rel) return false;
    const std::string path = install.StagedPath(*rel);
    auto it = writtenMd5_.find(*rel);
    const std::string md5 = it != writtenMd5_.end() ? it->second : MD5File(path);
    if (engine::Files::Length(path) == info.size && md5 == info.md5) continue;
    engine::Debug::LogError("下载文件校验失败：" + *rel);
    // File and memo go together, so the retry fetches this file from byte 0, while the good ones
    // stay and are accepted as they are.
    engine::Files::Delete(path);
    engine::PlayerPrefs::DeleteKey(MemoKey(*rel));
    ok = false;
  }
  return ok;
}

void FileUpdateMgrMulHeader::StartLane(const std::string& name) {
  // Counted before the start, so a lane that ends at once still finds itself in lanes_. The name
  // must be a key of _needUpdateCfg, as at throws otherwise.
  ++lanes_;
  StartCoroutine(C_DownLoadFile(_needUpdateCfg->files.at(name), name));
}

void FileUpdateMgrMulHeader::SingleFileDwonLoadComplete() {
  if (waitFiles.empty() || _showReTryDownLoadFileFail) return;
  std::string name = waitFiles.back();
  waitFiles.pop_back();
  StartLane(name);
}

void FileUpdateMgrMulHeader::FailFile(const std::string& why) {
  engine::Debug::LogError(why);
  _showReTryDownLoadFileFail = true;
  anyFailed_ = true;
}

// Takes copies, as the coroutine runs on after the caller's name is gone. Each way out below calls
// end once; a missed call would keep lanes_ above 0 and the step from ending.
engine::Routine FileUpdateMgrMulHeader::C_DownLoadFile(FileInFoForUpdate info, std::string name) {
  auto end = [this](bool finished) {
    // The next lane is counted before this one leaves, so lanes_ does not touch 0 in between.
    if (finished && !_showReTryDownLoadFileFail) SingleFileDwonLoadComplete();
    --lanes_;
  };
  const auto rel = VersionFileCfg::RelativePath(name, info);
  if (!rel) {
    FailFile("文件名越出更新目录，不下载：" + name);
    end(false);
    co_return;
  }
  StagedInstall install(FileSaveDirectory());
  const std::string path = install.StagedPath(*rel);
  const std::string memoKey = MemoKey(*rel);
  const std::string memo = engine::PlayerPrefs::GetString(memoKey);
  // A partial is resumed only when its memo says it belongs to this MD5.
  if (memo != info.md5) {
    engine::Files::Delete(path);
    // Written before the first byte, so a run cut short later can resume. When the memo fits but a
    // full-length file has the wrong hash, neither branch takes it; VerifyStaged throws it out
    // later.
    engine::PlayerPrefs::SetString(memoKey, info.md5);
  } else if (engine::Files::Exists(path) && engine::Files::Length(path) == info.size && MD5File(path) == info.md5) {
    writtenMd5_[*rel] = info.md5;
    download_bytes += info.size;
    end(true);
    co_return;
  }

  const std::string url = ServerPath() + *rel;
  auto head = Track(engine::Http::Head(url));
  const auto headStart = Clock::now();
  while (!head->isDone()) {
    if (SilentFor(headStart, laneSilenceSeconds)) head->Abort();
    co_await engine::NextFrame{};
  }
  if (!head->ok()) {
    FailFile(head->error() + " " + url);
    end(false);
    co_return;
  }
  // -1 stands for a missing or unreadable length and matches no real size, so the file is refused
  // before its body is fetched.
  std::int64_t total = -1;
  if (auto length = head->GetResponseHeader("Content-Length")) {
    try {
      total = std::stoll(*length);
    } catch (...) {
      total = -1;
    }
  }
  if (total != info.size) {
    FailFile("服务器文件长度与列表不符：" + *rel);
    end(false);
    co_return;
  }
  // The file and its hash live with the transfer's writer thread, which
  // writes and hashes each block as it arrives.
  auto sink = std::make_shared<StagedFileSink>();
  if (!sink->file.Open(path)) {
    FailFile("无法写入：" + path);
    end(false);
    co_return;
  }
  std::int64_t have = sink->file.Length();
  if (have > total || (have == total && !sink->hasher.UpdateFromFile(path, have))) {
    sink->file.Close();
    engine::Files::Delete(path);
    sink->file.Open(path);
    have = 0;
  }
  download_bytes += have;
  // Also the way out for an empty file: with total 0 the range below would end at -1.
  if (have >= total) {
    sink->file.Close();
    writtenMd5_[*rel] = sink->hasher.FinalHex();
    end(true);
    co_return;
  }
  sink->file.Seek(have);
  sink->path = path;
  sink->unhashed = have;
  sink->at = have;
  sink->total = total;
  const std::int64_t from = have;
  auto request = std::make_shared<engine::HttpRequest>();
  request->url = url;
  // The end of a range is inclusive: with 100 of 1000 bytes on disk this asks for bytes=100-999.
  request->headers = {{"Range", "bytes=" + std::to_string(have) + "-" + std::to_string(total - 1)}};
  // An error page, or a server that ignores the range, would land in the file.
  request->acceptResponse = [from, total](const engine::HttpRequest& r) { return AnswerFits(r, from, total); };
  // The lambda shares ownership of the sink, so a writer still busy after this lane is stopped has
  // a live object to write to.
  request->bodySink = [sink](std::string_view bytes) { return sink->Take(bytes); };
  Track(engine::Http::Send(request));
  // A lane stopped any way (a crash of the updater included) stops its transfer.
  struct AbortOnExit {
    std::shared_ptr<engine::HttpRequest> r;
    ~AbortOnExit() {
      if (!r->isDone()) r->Abort();
    }
  } guard{request};
  auto lastBytes = Clock::now();
  std::uint64_t counted = 0;
  auto count = [&] {
    const std::uint64_t got = request->downloadedBytes();
    // Without new bytes lastBytes stays put, which is what lets the silence test below run out.
    if (got == counted) return;
    const auto n = static_cast<std::int64_t>(got - counted);
    counted = got;
    download_Speed += static_cast<int>(n);
    download_bytes += n;
    lastBytes = Clock::now();
  };
  while (!request->isDone()) {
    count();
    if (SilentFor(lastBytes, laneSilenceSeconds)) {
      // The sink is left alone here, as the writer may still be using it; the partial stays for
      // the retry to resume.
      request->Abort();
      FailFile("下载无响应：" + url);
      end(false);
      co_return;
    }
    co_await engine::NextFrame{};
  }
  count();
  // The writer has stopped: the sink is this lane's alone again.
  if (!request->ok() || sink->at != total) {
    if (sink->tooLong || sink->unreadable) {
      // The file is suspect: the retry fetches it from the start.
      sink->file.Close();
      engine::Files::Delete(path);
      FailFile((sink->unreadable ? "已下载部分无法读取：" : "服务器返回的长度不符：") + *rel);
    } else if (request->error().rfind("response refused", 0) == 0) {
      FailFile("服务器应答不符（" + std::to_string(request->responseCode()) + "）：" + *rel);
    } else if (sink->writeFailed) {
      FailFile("写入失败：" + path);
    } else {
      FailFile((request->ok() ? std::string("下载中断") : request->error()) + " " + url);
    }
    end(false);
    co_return;
  }
  sink->file.Close();
  // Recorded, not judged: VerifyStaged compares it with the list.
  writtenMd5_[*rel] = sink->hasher.FinalHex();
  end(true);
}

engine::Routine FileUpdateMgrMulHeader::CalDownLoadSpeed() {
  // Runs until C_DownLoadFiles stops it. Each pass adds one sample to the sums that OverLog_Update
  // averages, then zeroes the counter for the next tick.
  while (true) {
    if (LoginCheck::me) {
      ++LoginCheck::me->_downLoadCount;
      LoginCheck::me->_downLoadAllSpeed += download_Speed;
    }
    s_donwloadSpeed = bytes2KbStr(static_cast<std::uint64_t>(std::max(download_Speed, 0)));
    download_Speed = 0;
    co_await engine::WaitForSecondsRealtime(kSpeedTickSeconds);
  }
}

engine::Routine FileUpdateMgrMulHeader::RefetchAfter(float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  // Only asks for the restart: retryDownload called from here would stop the very coroutine it
  // runs in.
  retryRequested_ = true;
}

engine::Routine FileUpdateMgrMulHeader::CheckDead() {
  co_await engine::WaitForSecondsRealtime(kStallSeconds);
  // Reached only if lanes still run kStallSeconds after the 99 percent mark, as the step stops
  // this watch when it ends.
  if (view && !view->b_downLoadOver) {
    engine::Debug::Log("强制断点重下!!!!!!!");
    retryRequested_ = true;
  }
}
