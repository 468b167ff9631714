#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneManager.h"

namespace engine {

class AssetBundle;

// An asynchronous bundle open: progress rises while the file is read (a part
// per frame), then isDone, assetBundle (null on failure) and `completed`,
// all inside a frame.
class AssetBundleCreateRequest : public AsyncOperation {
 public:
  std::shared_ptr<AssetBundle> assetBundle;

 private:
  friend class AssetBundle;
  friend struct BundleLoader;
  std::string path;
  std::int64_t offset = 0;
  std::int64_t length = -1;
  std::string bytes;
  std::int64_t total = -1;
  bool fromMemory = false;
};

// One bundle: a zip archive whose entries are the assets.
//
// Layout. The archive comment is a JSON object {"name": "<bundle name>",
// "scenes": ["<scene name>", ...]}; both members are optional. Each entry is
// one asset, found by its path or file name, with or without extension, in
// any letter case (the first entry wins where two share a name). Plain data
// (tables, texts) is stored as is; references are small JSON objects:
//   {"type": "sprite",   "texture": "<atlas>", "width": w, "height": h}
//   {"type": "texture",  "width": w, "height": h}
//   {"type": "audio",    "length": seconds}
//   {"type": "animator", "data": {...states, clips, events...}}
//   {"type": "template", "builder": "<name>", "data": {...}}
// A reference's name is its file name without extension. AssetBundleWriter
// produces this layout.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  ~AssetBundle();

  // Null, with one error line, for a missing, corrupt or truncated archive,
  // or when a bundle of the same name is already loaded. offset and length
  // (-1: to the end of the file) place a bundle inside a larger file.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::int64_t offset = 0,
                                                   std::int64_t length = -1);
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path, std::int64_t offset = 0,
                                                                     std::int64_t length = -1);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::string bytes);
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllObjects);

  // What one bundle may decode in all: a bundle whose entries declare more is
  // refused when it opens (default 256 MiB).
  static void SetDecodeBound(std::uint64_t bytes);
  static std::uint64_t decodeBound();
  // What the decoded-asset caches of all bundles keep in all, counted in the
  // entries' decoded bytes: past it a bundle drops its oldest cached assets, and
  // an asset it cannot keep is decoded again when loaded again (default 256 MiB).
  static void SetCacheBound(std::uint64_t bytes);
  static std::uint64_t cacheBound();
  static std::uint64_t cachedBytes();

  const std::string& name() const { return name_; }
  bool isLoaded() const { return zip_ != nullptr; }
  bool isStreamedSceneAssetBundle() const { return !scenes_.empty(); }
  bool Contains(const std::string& assetName) const;
  // Entry paths in lower case, in archive order.
  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllScenePaths() const { return scenes_; }

  // T is one of TextAsset, JsonAsset, Sprite, Texture2D, AudioClip,
  // RuntimeAnimatorController, Template. Null when the asset is missing or
  // not of that kind. Repeated loads give the same asset while the cache keeps it.
  template <class T>
  Asset<T> LoadAsset(const std::string& assetName);
  template <class T>
  std::vector<Asset<T>> LoadAllAssets();

  // Closes the archive. With unloadAllLoadedObjects the assets already taken
  // read as null from now on; without, they stay valid.
  void Unload(bool unloadAllLoadedObjects);

 private:
  friend struct BundleLoader;
  AssetBundle() = default;
  std::shared_ptr<void> LoadRaw(const std::string& assetName, std::type_index type);
  std::shared_ptr<void> LoadIndex(std::int64_t index, std::type_index type);

  void* zip_ = nullptr;  // zip_t*
  std::shared_ptr<std::string> memory_;  // the archive's bytes when loaded from memory
  std::string name_;
  std::string origin_;   // path, for log lines
  std::uint64_t archiveBytes_ = 0;  // the archive's real size: bounds what an entry may decode to
  std::vector<std::string> scenes_;
  std::vector<std::string> entries_;            // entry paths as stored
  std::map<std::string, std::int64_t> lookup_;  // lower-case names -> entry index
  using CacheKey = std::pair<std::int64_t, std::type_index>;
  void Cache(const CacheKey& key, std::shared_ptr<void> value, std::uint64_t bytes);
  void DropCache();
  std::map<CacheKey, std::shared_ptr<void>> cache_;
  std::deque<std::pair<CacheKey, std::uint64_t>> cacheOrder_;  // oldest first, with decoded bytes
  std::uint64_t cacheBytes_ = 0;
  std::shared_ptr<LifeToken> assetsLife_ = std::make_shared<LifeToken>();
};

namespace detail {
// Turns stored bytes into an asset of a kind (shared with Resources).
std::shared_ptr<void> DecodeAsset(std::type_index type, const std::string& entryPath, const std::string& bytes);
std::string AssetStem(const std::string& entryPath);
}  // namespace detail

template <class T>
Asset<T> AssetBundle::LoadAsset(const std::string& assetName) {
  auto p = std::static_pointer_cast<T>(LoadRaw(assetName, typeid(T)));
  if (!p) return {};
  return Asset<T>(std::move(p), assetsLife_);
}

template <class T>
std::vector<Asset<T>> AssetBundle::LoadAllAssets() {
  std::vector<Asset<T>> out;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (auto p = std::static_pointer_cast<T>(LoadIndex(static_cast<std::int64_t>(i), typeid(T))))
      out.emplace_back(std::move(p), assetsLife_);
  return out;
}

}  // namespace engine
