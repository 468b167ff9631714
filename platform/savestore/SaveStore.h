#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The typed key-value save store (local settings, guide marks, counters):
// one JSON file under the persistent-data folder, replaced atomically on every
// change. Supported value types: int, float, bool, std::uint8_t, std::string,
// std::vector<int>, std::vector<std::uint8_t> (byte array), std::map<int, bool>, std::map<int, std::string>, std::map<int, int>,
// std::map<std::string, int>. Each key keeps its
// type; reading it as another type logs a warning and gives the default.
// A corrupt file is kept aside as "<file>.corrupt", logged, and the store
// starts empty.
class SaveStore {
 public:
  template <class T>
  static void Save(const std::string& key, const T& value);
  template <class T>
  static T Load(const std::string& key, const T& defaultValue = T{});
  template <class T>
  static bool TryLoad(const std::string& key, T& out);

  static bool KeyExists(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Keys in the order they were first saved.
  static std::vector<std::string> GetKeys();

  static std::string FilePath();
  // Reads the file again (tests, folder changes).
  static void Reload();
};

}  // namespace platform
