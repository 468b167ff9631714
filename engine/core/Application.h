#pragma once
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsEditor, LinuxEditor };

enum class SystemLanguage {
  Chinese, ChineseSimplified, ChineseTraditional, English, Japanese, Korean, German, French, Spanish,
  Portuguese, Russian, Thai, Vietnamese, Indonesian, Unknown
};

// Application and device facts: read by game code, set by tests and the runner.
struct ApplicationInfo {
  // The demo build's version; the content packer writes the same into its file lists.
  static constexpr const char* kDefaultVersion = "1.55.0";
  std::string version = kDefaultVersion;
  std::string productName = "Varo";
  std::string identifier = "com.Qz.ProjectVaro";
  RuntimePlatform platform = RuntimePlatform::Android;
  SystemLanguage systemLanguage = SystemLanguage::English;
  std::string persistentDataPath;
  std::string streamingAssetsPath;
  std::string temporaryCachePath;
  std::string dataPath;          // the built-in resources folder
  bool isEditor = false;
  int targetFrameRate = -1;
  bool runInBackground = true;
  std::string lastOpenedUrl;     // headless: recorded, not opened
};

// One network interface as the platform lists it.
struct NetworkInterfaceInfo {
  std::string description;  // e.g. "en0"
  std::string address;      // hardware address text; may be empty
};

// A system setting as the platform bridge reads it.
enum class DeviceSetting { On, Off, Unreadable };

struct DeviceInfo {
  std::string deviceUniqueIdentifier = "headless-device-0001";
  std::string deviceModel = "Headless";
  std::string operatingSystem = "Android OS 13";
  std::string region = "US";     // two-letter country code
  float batteryLevel = 1.0f;
  int systemMemorySize = 8192;
  // In the platform's order.
  std::vector<NetworkInterfaceInfo> networkInterfaces;
  // The system's own auto-rotation switch ("accelerometer_rotation").
  DeviceSetting autoRotation = DeviceSetting::On;
  // Render targets a shader may write at once; low-end devices have 4.
  int supportedRenderTargetCount = 8;
};

struct Application {
  static ApplicationInfo& info();
  static const std::string& version() { return info().version; }
  static const std::string& productName() { return info().productName; }
  static const std::string& identifier() { return info().identifier; }
  static RuntimePlatform platform() { return info().platform; }
  static SystemLanguage systemLanguage() { return info().systemLanguage; }
  static const std::string& persistentDataPath() { return info().persistentDataPath; }
  static const std::string& streamingAssetsPath() { return info().streamingAssetsPath; }
  static const std::string& temporaryCachePath() { return info().temporaryCachePath; }
  static const std::string& dataPath() { return info().dataPath; }
  static void OpenURL(const std::string& url);
  // Points every folder under root (created if missing): persistent/, streaming/, cache/, data/.
  static void UseFolders(const std::string& root);
};

struct SystemInfo {
  static DeviceInfo& device();
  static const std::string& deviceUniqueIdentifier() { return device().deviceUniqueIdentifier; }
  static const std::string& deviceModel() { return device().deviceModel; }
  static int supportedRenderTargetCount() { return device().supportedRenderTargetCount; }
  // An integer of the system settings, read through the platform bridge as the game
  // does; a setting the bridge cannot read throws, as the bridge does.
  static int SystemSettingInt(const std::string& name);
};

}  // namespace engine
