/*
 * Resolves a bundle name to the update folder or the built-in folder, loads the bundle from there
 * and caches it by name. The choice depends on updateRecordCfg, so the record has to be set before
 * the first load that should see updated files. Reference counts are only kept: reaching zero
 * unloads nothing, and UnLoad does not look at them.
 */
#include "content/JAssetBundleMgr.h"

#include "content/FileUpdateMgr.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"

JAssetBundleMgr* JAssetBundleMgr::_Instance = nullptr;

namespace {
const bool kRegistered = engine::ProcessState::Register([] { JAssetBundleMgr::_Instance = nullptr; });
}

JAssetBundleMgr* JAssetBundleMgr::Instance() {
  if (!_Instance) {
    auto* go = engine::GameObject::Create("JAssetBundleMgr");
    engine::GameObject::DontDestroyOnLoad(go);
    // Awake sets _Instance, so the return below relies on AddComponent having run it.
    go->AddComponent<JAssetBundleMgr>();
  }
  return _Instance;
}

void JAssetBundleMgr::Awake() {
  (void)kRegistered;
  _Instance = this;
}

void JAssetBundleMgr::OnDestroy() {
  // The test keeps the end of an older component from clearing the pointer to a newer one.
  if (_Instance == this) _Instance = nullptr;
}

bool JAssetBundleMgr::Is_StreamingAsset(const std::string& fileName) const {
  if (!updateRecordCfg || !engine::SafePath::IsSafeRelative(fileName)) return true;
  const auto slash = fileName.rfind('/');
  // The record is searched by bare name, so "ui/a.ab" is looked up as "a.ab", while the path is
  // later built from the full name.
  const std::string bare = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  if (!updateRecordCfg->files.contains(bare)) return true;
  // A record entry whose name or folder would leave the update folder is not taken.
  return !VersionFileCfg::RelativePath(bare, updateRecordCfg->files.at(bare)).has_value();
}

std::string JAssetBundleMgr::getFilePathFromStreamingAssetsOrUpdatePath(const std::string& fileName) const {
  return Is_StreamingAsset(fileName) ? getFilePathFromStreamingAsset(fileName) : getFilePathFromUpdatePath(fileName);
}

std::string JAssetBundleMgr::getFilePathFromStreamingAsset(const std::string& fileName) const {
  return engine::Files::Combine(engine::Application::streamingAssetsPath(), fileName);
}

std::string JAssetBundleMgr::getFilePathFromUpdatePath(const std::string& fileName) const {
  return engine::Files::Combine(FileUpdateMgr::FileSaveDirectory(), fileName);
}

AssetBundleInfo* JAssetBundleMgr::LoadBundle(const std::string& bundleName) {
  // The returned pointer leads into the cache, which keeps ownership; it must not be used after
  // UnLoad removes the entry.
  if (cache_BundleMap.contains(bundleName) && cache_BundleMap.at(bundleName).assetBundle)
    return &cache_BundleMap.at(bundleName);
  if (!engine::SafePath::IsSafeRelative(bundleName)) {
    engine::Debug::LogWarning("bundle name refused: " + bundleName);
    return nullptr;
  }
  const std::string path = getFilePathFromStreamingAssetsOrUpdatePath(bundleName);
  auto bundle = engine::Files::Exists(path) ? engine::AssetBundle::LoadFromFile(path) : nullptr;
  // The entry is made before the result is tested, which is how a failed load leaves a
  // placeholder. An existing placeholder is reused, so its refCount survives the retry.
  AssetBundleInfo& info = cache_BundleMap[bundleName];
  if (!bundle) {
    engine::Debug::LogError("bundle not loaded: " + bundleName);
    return nullptr;  // the entry stays a placeholder and is tried again next time
  }
  info.assetBundle = std::move(bundle);
  info.bundle = bundleName;
  return &info;
}

bool JAssetBundleMgr::UnLoad(const std::string& bundleName, bool unloadAllLoadedObjects) {
  if (!cache_BundleMap.contains(bundleName)) {
    // The placeholder added here makes HasCach_ab true for this name, and a second UnLoad then
    // removes it and returns true.
    cache_BundleMap[bundleName] = AssetBundleInfo{};
    return false;
  }
  AssetBundleInfo& info = cache_BundleMap.at(bundleName);
  if (info.assetBundle) {
    engine::Debug::Log("Unload assetBundle=>" + bundleName);
    info.assetBundle->Unload(unloadAllLoadedObjects);
  }
  cache_BundleMap.Remove(bundleName);
  return true;
}

void JAssetBundleMgr::AddBundleRef(const std::string& bundleName) {
  if (cache_BundleMap.contains(bundleName)) ++cache_BundleMap.at(bundleName).refCount;
}

void JAssetBundleMgr::SubBundleRef(const std::string& bundleName) {
  if (cache_BundleMap.contains(bundleName)) --cache_BundleMap.at(bundleName).refCount;
}
