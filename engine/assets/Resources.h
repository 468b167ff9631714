#pragma once
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"

namespace engine {

// The built-in resources: the folder Application::dataPath() shipped with the
// client. Paths are relative to it, without extension ("Data/DataTank",
// "Level/lv1"), matched without regard to letter case; the files use the
// same layout as bundle entries (see AssetBundle.h).
class Resources {
 public:
  template <class T>
  static Asset<T> Load(const std::string& path);
  // Every asset of that kind directly inside a folder ("Data"), by file name.
  template <class T>
  static std::vector<Asset<T>> LoadAll(const std::string& folder);
  // Drops the cached assets nobody holds any more.
  static void UnloadUnusedAssets();

 private:
  static std::shared_ptr<void> LoadRaw(const std::string& path, std::type_index type);
  static std::vector<std::shared_ptr<void>> LoadAllRaw(const std::string& folder, std::type_index type);
  static const std::shared_ptr<LifeToken>& Life();
};

template <class T>
Asset<T> Resources::Load(const std::string& path) {
  auto p = std::static_pointer_cast<T>(LoadRaw(path, typeid(T)));
  if (!p) return {};
  return Asset<T>(std::move(p), Life());
}

template <class T>
std::vector<Asset<T>> Resources::LoadAll(const std::string& folder) {
  std::vector<Asset<T>> out;
  for (auto& p : LoadAllRaw(folder, typeid(T))) out.emplace_back(std::static_pointer_cast<T>(p), Life());
  return out;
}

}  // namespace engine
