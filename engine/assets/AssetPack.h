#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"

namespace engine {

// Where a bundle lies inside a retrieved pack.
struct AssetLocation {
  std::string path;
  std::int64_t offset = 0;
  std::int64_t size = 0;
};

// A running or finished retrieval of one asset pack (the store's delivery of
// bundles). error is 0 when the pack is ready.
class AssetPackRequest {
 public:
  bool isDone = false;
  int error = 0;
  std::function<void(AssetPackRequest&)> completed;

  // nullopt when not done, failed, or the pack holds no such bundle.
  std::optional<AssetLocation> GetAssetLocation(const std::string& bundleName) const;
  // Opens a bundle of the pack asynchronously (its progress, then done).
  std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleAsync(const std::string& bundleName) const;

 private:
  friend class AssetPacks;
  std::string name;
  std::string packFile;
  std::map<std::string, AssetLocation> index;
  int framesLeft = 1;
};

// Asset packs on this machine: a pack named N is the file "<root>/N.pack"
// (bundles one after another) with its index "<root>/N.pack.json"
// ({"<bundle name>": {"offset": o, "size": s}, ...}); AssetPackWriter makes
// both. Retrieval finishes at a frame poll; tests can make it fail.
class AssetPacks {
 public:
  static constexpr int kErrorPackNotFound = -2;
  static constexpr int kErrorBadIndex = -3;

  static void SetRoot(std::string folder);
  static const std::string& root();
  // Every later retrieval fails with this code (0 restores success).
  static void SetFailure(int errorCode);
  // Frames a retrieval takes (at least 1).
  static void SetRetrievalFrames(int frames);
  static std::shared_ptr<AssetPackRequest> RetrieveAssetPackAsync(const std::string& packName);
};

// Writes a pack and its index from bundle files or bytes.
class AssetPackWriter {
 public:
  void Add(std::string bundleName, std::string bytes) { bundles_.emplace_back(std::move(bundleName), std::move(bytes)); }
  // Writes "<folder>/<packName>.pack" and its ".json" index, each atomically.
  bool Write(const std::string& folder, const std::string& packName) const;

 private:
  std::vector<std::pair<std::string, std::string>> bundles_;
};

}  // namespace engine
