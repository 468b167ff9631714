#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/FileUpdateMgr.h"

namespace engine {
class HttpRequest;
}

// The login scene's updater: the download step fetches the need list in
// parallel lanes into the staging folder, resuming partial files with a range
// request, hashing each file as it is written; the files are installed only
// when every lane has ended and every file matches its size and MD5.
class FileUpdateMgrMulHeader : public FileUpdateMgr {
 public:
  static constexpr float kSpeedTickSeconds = 1;
  static constexpr float kStallSeconds = 5;
  static constexpr int kVerifyFailuresPerPanel = 3;
  static constexpr float kRefetchMaxSeconds = 30;

  int max_sameDownLoad = 2;
  std::uint64_t allSize_bytes = 0;
  std::int64_t download_bytes = 0;
  int download_Speed = 0;
  std::string s_donwloadSpeed;
  std::vector<std::string> waitFiles;  // a stack: the back is popped first
  bool _showReTryDownLoadFileFail = false;
  // A lane that receives nothing for this long (real time) fails.
  float laneSilenceSeconds = 15;

  engine::Routine C_DownLoadFiles(bool continueDownload) override;
  engine::Routine C_DownLoadFile(FileInFoForUpdate info, std::string name);
  void SingleFileDwonLoadComplete();
  void retryDownload();
  // Lanes running now.
  int runningLanes() const { return lanes_; }

 protected:
  void Update() override;
  void InstallFailed() override { _showReTryDownLoadFileFail = true; }

 private:
  engine::Routine CalDownLoadSpeed();
  engine::Routine CheckDead();
  engine::Routine RefetchAfter(float seconds);
  void StartLane(const std::string& name);
  void FailFile(const std::string& why);
  bool VerifyStaged();
  std::shared_ptr<engine::HttpRequest> Track(std::shared_ptr<engine::HttpRequest> r);

  int lanes_ = 0;
  bool anyFailed_ = false;
  bool retryRequested_ = false;
  engine::RoutineHandle speedMeter_;
  engine::RoutineHandle checkDead_;
  // Download steps whose files did not match their MD5, this run.
  int verifyFailures_ = 0;
  // MD5 of each staged file as written, by relative path.
  std::map<std::string, std::string> writtenMd5_;
  std::vector<std::weak_ptr<engine::HttpRequest>> requests_;
};
