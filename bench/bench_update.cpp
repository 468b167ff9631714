// The start-up update's download step on loopback: four 64 MiB random files
// fetched by the updater (two lanes, written to the staging folder and hashed
// as they arrive, frames paced by the HTTP poll) against two curls writing the
// same files to disk followed by `md5sum` of them, in the same run from the
// same server. Prints both throughputs, their ratio (goal: at least 0.90) and
// the longest frame of the download (goal: at most 20 ms); exits 1 when a
// goal is missed or the install fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "backend/MyGmaeServerPath.h"
#include "content/FileUpdateMgrMulHeader.h"
#include "content/FileUpdateView.h"
#include "content/VersionFileCfg.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/net/LoopbackServer.h"
#include "platform/crypto/Crypto.h"
#include "ui/LG.h"

namespace {

constexpr int kFiles = 4;
constexpr std::size_t kFileBytes = 64u << 20;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("varo-bench-update-" + std::to_string(::getpid()));
  fs::remove_all(root);
  engine::Application::UseFolders((root / "client").string());
  engine::ProcessState::ResetAll();
  const fs::path served = root / "server";
  fs::create_directories(served / "Android" / "bench");

  VersionFileCfg list;
  list.app_version = engine::Application::version();
  list.files_version = "2026/02/01 00:00:00";
  std::mt19937_64 random(7);
  std::string bytes(kFileBytes, '\0');
  for (int i = 0; i < kFiles; ++i) {
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
      const std::uint64_t v = random();
      std::memcpy(bytes.data() + at, &v, 8);
    }
    const std::string name = "big" + std::to_string(i);
    engine::Files::WriteAllBytes((served / "Android" / "bench" / name).string(), bytes);
    list.files[name] = FileInFoForUpdate{static_cast<std::int64_t>(bytes.size()), platform::Crypto::Md5Hex(bytes), "bench"};
  }
  engine::Files::WriteAllBytes((served / "Android" / "FileCfg.json").string(), list.ToJson());
  VersionFileCfg local;
  local.app_version = list.app_version;
  local.files_version = "2026/01/01 00:00:00";
  const std::string updateFolder = engine::Application::persistentDataPath() + "/AssetBundles";
  engine::Files::CreateDirectory(updateFolder);
  engine::Files::WriteAllBytes(updateFolder + "/FileCfg.json", local.ToJson());

  engine::LoopbackServer server(served.string());
  MyGmaeServerPath::svrUrl = server.baseUrl();
  MyGmaeServerPath::svrUrlBeifen = server.baseUrl();
  LG::b_setLanguageOver = true;

  // Two curls (a lane each: files 0, 2 and 1, 3) writing to disk, then md5sum of the four.
  const fs::path baseline = root / "baseline";
  fs::create_directories(baseline);
  std::string lanes[2] = {"curl -s", "curl -s"};
  std::string sums = "md5sum";
  for (int i = 0; i < kFiles; ++i) {
    const std::string file = (baseline / ("big" + std::to_string(i))).string();
    lanes[i % 2] += " -o " + file + " " + server.baseUrl() + "Android/bench/big" + std::to_string(i);
    sums += " " + file;
  }
  const std::string command = "(" + lanes[0] + " & " + lanes[1] + " & wait) && " + sums + " >/dev/null";
  const auto curlStart = Clock::now();
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "bench_update: curl or md5sum failed\n");
    return 1;
  }
  const double curlSeconds = Seconds(curlStart);
  fs::remove_all(baseline);

  // The updater, frames on wall time, each frame waiting at most 1 ms for the network.
  auto* updater = engine::GameObject::Create("FileUpdateMgr")->AddComponent<FileUpdateMgrMulHeader>();
  engine::Engine& e = engine::Engine::Get();
  auto last = Clock::now();
  double longestFrame = 0;
  auto frame = [&] {
    const auto begin = Clock::now();
    engine::Http::Pump(1);
    const auto now = Clock::now();
    e.Step(static_cast<float>(std::chrono::duration<double>(now - last).count()));
    last = now;
    longestFrame = std::max(longestFrame, Seconds(begin));
  };
  const auto setupStart = Clock::now();
  while (!(updater->view->btn_okStartDownLoad->gameObject()->activeSelf())) {
    frame();
    if (Seconds(setupStart) > 60) return std::fprintf(stderr, "bench_update: no size prompt\n"), 1;
  }
  updater->view->btn_okStartDownLoad->onClick.Invoke();
  const std::int64_t total = static_cast<std::int64_t>(kFiles) * static_cast<std::int64_t>(kFileBytes);
  const auto start = Clock::now();
  longestFrame = 0;
  while (!(updater->download_bytes >= total && updater->runningLanes() == 0)) {
    frame();
    if (Seconds(start) > 300) return std::fprintf(stderr, "bench_update: the download did not end\n"), 1;
  }
  const double ourSeconds = Seconds(start);
  const double longestDownloadFrame = longestFrame;
  while (updater->outcome != FileUpdateMgr::Outcome::Written && Seconds(start) < 330) frame();
  const bool installed = updater->outcome == FileUpdateMgr::Outcome::Written;

  const double mib = static_cast<double>(total) / (1 << 20);
  const double ratio = curlSeconds / ourSeconds;
  const double longestMs = longestDownloadFrame * 1000;
  std::printf("updater (2 lanes, write + MD5):  %.1f MiB/s\n", mib / ourSeconds);
  std::printf("two curls to disk, then md5sum:  %.1f MiB/s\n", mib / curlSeconds);
  std::printf("longest frame: %.1f ms (goal <= 20)\n", longestMs);
  std::printf("ratio: %.2f (goal >= 0.90)%s\n", ratio, installed ? "" : "  [install FAILED]");
  engine::ProcessState::ResetAll();
  fs::remove_all(root);
  return installed && ratio >= 0.90 && longestMs <= 20 ? 0 : 1;
}
