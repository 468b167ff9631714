#pragma once
#include <memory>
#include <optional>
#include <string>

#include "content/VersionFileCfg.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"

// One loaded bundle of the manifest-based loader's cache.
struct AssetBundleInfo {
  int refCount = 0;
  std::shared_ptr<engine::AssetBundle> assetBundle;
  bool editorModle = false;
  std::string bundle;
};

// The second bundle loader beside BundleManager. The game only stores the
// update record in it; it chooses, per file, the update folder (files the
// record lists) or the built-in copy. Its cache never hands out an entry that
// holds no bundle.
class JAssetBundleMgr : public engine::Component {
 public:
  static JAssetBundleMgr* _Instance;
  // Made (on an object kept across scene loads) when missing.
  static JAssetBundleMgr* Instance();

  bool encrypt_assetBundle = false;
  bool decrypt_useStream = false;
  // An entry without a bundle is a placeholder (an unload of an unknown name, a failed load).
  engine::OrderedMap<std::string, AssetBundleInfo> cache_BundleMap;
  std::optional<VersionFileCfg> updateRecordCfg;

  std::string getFilePathFromStreamingAssetsOrUpdatePath(const std::string& fileName) const;
  std::string getFilePathFromStreamingAsset(const std::string& fileName) const;
  std::string getFilePathFromUpdatePath(const std::string& fileName) const;
  // True unless the update record lists the file (by its bare name, in a folder that stays inside).
  bool Is_StreamingAsset(const std::string& fileName) const;

  // The cached record with a loaded bundle; a placeholder is loaded again.
  // Null when the bundle cannot be loaded.
  AssetBundleInfo* LoadBundle(const std::string& bundleName);
  bool HasCach_ab(const std::string& bundleName) const { return cache_BundleMap.contains(bundleName); }
  bool UnLoad(const std::string& bundleName, bool unloadAllLoadedObjects);
  void AddBundleRef(const std::string& bundleName);
  void SubBundleRef(const std::string& bundleName);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
