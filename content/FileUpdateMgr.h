#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/VersionFileCfg.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class FileUpdateView;
namespace engine {
class HttpRequest;
}

// The start-up update of the login scene: fetches the server's file list,
// compares it with the local one, has the download step fetch what changed,
// installs it and lists the update folder, which lets the login go on.
class FileUpdateMgr : public engine::Component {
 public:
  static constexpr std::uint8_t s_LoadSvrVersion = 0;
  static constexpr std::uint8_t s_progrees = 1;
  static constexpr int kSilentListRetries = 3;
  static constexpr float kWatchdogSeconds = 8;

  // How the last run ended (the runner prints it).
  enum class Outcome { Running, Closed, NothingToFetch, Written, StorePage, ServerOlder };

  std::string svrUrl;
  std::string _serverFileCfgPPath, _ServerPath;
  int _retry = 0;
  engine::RoutineHandle co_load;
  int downFix_changeCount = 0;
  std::string markTime;
  VersionFileCfg svrFileCfg;
  std::optional<VersionFileCfg> _needUpdateCfg;
  std::optional<VersionFileCfg> updateRecordCfg;
  engine::Ref<FileUpdateView> view;
  std::uint8_t curStep = s_LoadSvrVersion;
  bool retryDown = false;
  std::string android_txt;
  engine::RoutineHandle tempCor;
  Outcome outcome = Outcome::Running;

  // The update folder and its files.
  static std::string FileSaveDirectory();
  static std::string localFileCfgPath();
  static std::string localUpdateRecordCfgPath();
  static std::string localDownLoadingFileCfgPath();
  // The built-in list in the package's streaming assets.
  static std::string StreamingFileCfgPath();
  std::string ServerFileCfgPath();
  std::string ServerPath();

  void StartDownLoad(bool retryDown);
  void NextStep();
  void retryBtnClick();
  void retryDwonloadFileBtnClick();
  virtual engine::Routine C_DownLoadFiles(bool continueDownload);
  void DownLoadOk_WriteCfg(const VersionFileCfg& list);
  void LoadUpdateRecordCfg();
  static std::optional<VersionFileCfg> json2Cfg(const std::string& text);
  static std::string MD5File(const std::string& path);
  static std::uint64_t Cal_updateSize_Bytes(const VersionFileCfg& list);
  static float Cal_updateSize_Mb(const VersionFileCfg& list);
  static float byte2Kb(std::uint64_t bytes);
  static std::string bytes2KbStr(std::uint64_t bytes);
  void MarkLog_Fix();
  static std::int64_t GetDifferTimeSecond(const std::string& saveTimeString);
  std::string OverLog_Fix(const std::string& address) const;
  std::string OverLog_Update(const std::string& address) const;
  // The store path's wipe: the update folder's files and sub-folders (the
  // staging folder among them) and the download preferences, one file per
  // frame with UIManager::openWait raised.
  static engine::Routine ClearDownloadsIE();
  // "f<decimals>" text of a number.
  static std::string Fixed(double value, int decimals);

 protected:
  void Awake() override;
  void Start() override;
  // The download step failed (a lane's error or a file that did not verify):
  // the lists are not written; the file-error panel offers the retry.
  bool downloadFailed_ = false;
  // The switch to the downloaded set could not finish; the retry completes it.
  virtual void InstallFailed() {}

 private:
  engine::Routine LoadSvrVersion(int fetch);
  engine::Routine CheckWait(int fetch);
  engine::Routine progress();
  engine::Routine SeedFromBuiltIn();
  engine::Routine StorePath(std::string localVersion, std::string serverVersion);
  std::optional<VersionFileCfg> ReadLocalList();
  void BuildNeedList(const VersionFileCfg& local);
  void ListUpdateFolder();
  int fetchSerial_ = 0;
  std::shared_ptr<engine::HttpRequest> listRequest_;
};
