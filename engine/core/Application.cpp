/*
 * Keeps the application's and the device's facts in two process-wide structs, which the getters
 * read and callers change through the returned references. UseFolders derives the four data paths
 * from one root. A ProcessState reset restores the defaults but keeps those paths.
 */
#include "engine/core/Application.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

ApplicationInfo& Application::info() {
  static ApplicationInfo info;
  return info;
}

DeviceInfo& SystemInfo::device() {
  static DeviceInfo device;
  return device;
}

int SystemInfo::SystemSettingInt(const std::string& name) {
  if (name == "accelerometer_rotation") {
    switch (device().autoRotation) {
      case DeviceSetting::On: return 1;
      case DeviceSetting::Off: return 0;
      // Leaves the switch and reaches the same throw as an unknown name, so callers handle both
      // alike.
      case DeviceSetting::Unreadable: break;
    }
  }
  throw std::runtime_error("Settings$SettingNotFoundException: " + name);
}

void Application::OpenURL(const std::string& url) {
  info().lastOpenedUrl = url;
  Debug::Log("OpenURL: " + url);
}

void Application::UseFolders(const std::string& root) {
  namespace fs = std::filesystem;
  auto& i = info();
  i.persistentDataPath = (fs::path(root) / "persistent").string();
  i.streamingAssetsPath = (fs::path(root) / "streaming").string();
  i.temporaryCachePath = (fs::path(root) / "cache").string();
  i.dataPath = (fs::path(root) / "data").string();
  // With an error code create_directories reports failure without throwing; the paths are set
  // either way.
  std::error_code ec;
  for (const auto& p : {i.persistentDataPath, i.streamingAssetsPath, i.temporaryCachePath, i.dataPath})
    fs::create_directories(p, ec);
}

namespace {
const bool kRegistered = ProcessState::Register([] {
  // auto makes a copy here, not a reference; it has to, since the next line overwrites the struct
  // the paths are read from.
  auto folders = Application::info();
  Application::info() = ApplicationInfo{};
  // Folders are set up by the fixture; the rest returns to defaults.
  Application::info().persistentDataPath = folders.persistentDataPath;
  Application::info().streamingAssetsPath = folders.streamingAssetsPath;
  Application::info().temporaryCachePath = folders.temporaryCachePath;
  Application::info().dataPath = folders.dataPath;
  SystemInfo::device() = DeviceInfo{};
});
}

}  // namespace engine
