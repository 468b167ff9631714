#pragma once
#include <string>

namespace engine {

// The key-value preference store: int, float and text values in one file
// under the persistent-data folder, replaced atomically on Save.
struct PlayerPrefs {
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Deletes every key that begins with prefix.
  static void DeleteKeysStartingWith(const std::string& prefix);
  static void Save();

  // The file in use, and a fresh read of it (tests, folder changes).
  static std::string FilePath();
  static void Reload();
};

}  // namespace engine
