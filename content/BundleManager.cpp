/*
 * Finds an asset bundle by name, caches it in dic_bundle and hands out typed assets from it. The
 * typed loaders go through GetCheckAB, which looks in the cache first and then calls
 * LoadFromSource and LoadEncyptBundle. These prefer a file of the update folder, if
 * GetPersistentDataPath_HaveFiles has listed it, and otherwise read the built-in copy. That
 * listing must therefore be finished before a bundle is asked for, or the built-in copy is what
 * gets cached. Awake chooses the platform and starts the routine that marks the source as ready.
 */
#include "content/BundleManager.h"

#include "backend/LoginCheck.h"
#include "content/EncryptSys.h"
#include "content/StagedInstall.h"
#include "data/WaveDataClass.h"
#include "content/TableLoader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"

BundleManager* BundleManager::me = nullptr;
std::vector<std::string> BundleManager::list_inUpdateDirectoryFiles;
bool BundleManager::b_getInUpdateDirectoryFilesOver = false;
bool BundleManager::b_getlocalDataOver = false;
bool BundleManager::b_loadoing = false;
std::shared_ptr<engine::AsyncOperation> BundleManager::operation;

namespace {
// Initialising this constant registers the reset, which puts each static member of the class back
// to its starting value. A static member added to the class needs a line here too, or its old
// value outlives the reset.
const bool kRegistered = engine::ProcessState::Register([] {
  BundleManager::me = nullptr;
  BundleManager::list_inUpdateDirectoryFiles.clear();
  BundleManager::b_getInUpdateDirectoryFilesOver = false;
  BundleManager::b_getlocalDataOver = false;
  BundleManager::b_loadoing = false;
  BundleManager::operation.reset();
});

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Exact, case-sensitive comparison: a bundle whose spelling differs from the file on disk counts
// as not updated and is read from the built-in copy.
bool IsListed(const std::string& name) {
  for (const std::string& f : BundleManager::list_inUpdateDirectoryFiles)
    if (f == name) return true;
  return false;
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void BundleManager::Awake() {
  me = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // Without a login controller the flag keeps its present value, false by default, so tables and
  // lobby come from bundles.
  if (LoginCheck::me) b_lobbyAndDataNotUseBundle = LoginCheck::me->b_lobbyAndDataNotUseBundle;
  // A missing asset, a document that is no object or a platformName that is no string leaves the
  // flag as it was. The type checks come before get, which throws on a wrong type.
  if (auto platform = engine::Resources::Load<engine::JsonAsset>("PlatformManager")) {
    const auto& doc = platform->document;
    if (doc.is_object() && doc.contains("platformName") && doc["platformName"].is_string())
      b_isGooglePlatform = doc["platformName"].get<std::string>() == "google";
  }
  engine::Debug::Log(std::string("当前平台需要调用.AAb = ") + (b_isGooglePlatform ? "True" : "False"));
  // Started last because the routine reads b_isGooglePlatform, which the lines above settle.
  StartCoroutine(LoadAssetPackFromAssetPacks(kAssetPackName));
}

// Clears the pointer only if it still points here, so destroying an older manager does not unhook
// a newer one that has taken its place.
void BundleManager::OnDestroy() {
  if (me == this) me = nullptr;
}

// ---------------------------------------------------------------- sources

engine::Routine BundleManager::LoadAssetPackFromAssetPacks(std::string packName) {
  if (!b_isGooglePlatform) {
    // LoadToLobbyIE and LoadToBattleIE check this flag frame by frame and load nothing until it is
    // raised.
    b_getbundlRequestOver = true;
    co_return;
  }
  // Google Play asset delivery does not exist on this platform: the pack
  // request fails as a failed retrieval does, and the source stays not ready.
  b_getbundlRequestOver = false;
  engine::Debug::LogWarning("Google Play asset packs are not available on this platform");
  engine::Debug::LogError("Couldn't load bundle " + packName + " : -1");
  co_return;
}

// Rebuilds the list from the folder and its direct sub-folders. The ready flag is down while the
// list is being filled and goes up as the last step, so whoever waits for it never sees half a
// list. The folder is stored as well, since GetUpDateFilePath builds its paths from it.
void BundleManager::GetPersistentDataPath_HaveFiles(const std::string& folderPath) {
  b_getInUpdateDirectoryFilesOver = false;
  updateFilePath = folderPath;
  list_inUpdateDirectoryFiles.clear();
  for (const std::string& f : engine::Files::GetFiles(folderPath)) list_inUpdateDirectoryFiles.push_back(f);
  for (const std::string& d : engine::Files::GetDirectories(folderPath)) {
    if (d == StagedInstall::kStagingFolder) continue;  // downloads not yet installed
    // The entry is joined with "/" to match the spelling of bundle names: file "head_hero" in
    // folder "icon" is listed as "icon/head_hero", the very string that IsListed compares.
    for (const std::string& f : engine::Files::GetFiles(engine::Files::Combine(folderPath, d)))
      list_inUpdateDirectoryFiles.push_back(d + "/" + f);
  }
  b_getInUpdateDirectoryFilesOver = true;
}

std::string BundleManager::GetUpDateFilePath(const std::string& name) const { return updateFilePath + "/" + name; }

std::string BundleManager::GetStreamingPath(const std::string& name) const {
  // The built-in copy is a plain folder here, not a file inside a package.
  return engine::Files::Combine(engine::Application::streamingAssetsPath(), name);
}

std::string BundleManager::getFilePathFromStreamingAsset(const std::string& name) const {
  return engine::Files::Combine(engine::Application::streamingAssetsPath(), name);
}

std::optional<std::string> BundleManager::Decrypt_AndroidStreamingAssetsFile(const std::string& address) {
  if (!engine::Files::Exists(address)) return std::nullopt;
  return EncryptSys::LoadFile(address);
}

// Reads the bundle without looking at the cache or changing it. Storing the result is up to the
// caller, and one that does not store it, as LoadToBattleIE does with its canvas, has to unload it
// itself.
BundleManager::Bundle BundleManager::LoadFromSource(const std::string& abName) {
  if (b_isGooglePlatform) return nullptr;  // the pack never came (see LoadAssetPackFromAssetPacks)
  return LoadEncyptBundle(abName);
}

BundleManager::Bundle BundleManager::LoadEncyptBundle(const std::string& abName) {
  // Bundle names are built from table texts: one that would leave its folder
  // is treated as missing.
  if (!engine::SafePath::IsSafeRelative(abName)) {
    engine::Debug::LogWarning("bundle name refused: " + abName);
    return nullptr;
  }
  // The choice of source is final: if a listed update file can't be read, the result is null and
  // the built-in copy is not tried.
  const bool fromUpdate = IsListed(abName);
  // The test matches "data" anywhere in the name, folder included. "data/data_xhwave" is therefore
  // read into memory and descrambled, while "battle_ui" is opened straight from its file. A new
  // bundle with "data" in its name must be stored scrambled.
  if (!Contains(abName, "data")) {
    const std::string path = fromUpdate ? GetUpDateFilePath(abName) : GetStreamingPath(abName);
    if (!engine::Files::Exists(path)) return nullptr;
    return engine::AssetBundle::LoadFromFile(path);
  }
  engine::Debug::Log("[需要解密的文件]" + abName);
  if (fromUpdate) {
    auto bytes = engine::Files::ReadAllBytes(GetUpDateFilePath(abName));
    if (!bytes) return nullptr;
    // Works in place on the buffer, which is then moved into the bundle, so the content is not
    // copied.
    EncryptSys::decrypt(*bytes);
    return engine::AssetBundle::LoadFromMemory(std::move(*bytes));
  }
  auto bytes = Decrypt_AndroidStreamingAssetsFile(getFilePathFromStreamingAsset(abName));
  if (!bytes) return nullptr;
  Bundle bundle = engine::AssetBundle::LoadFromMemory(std::move(*bytes));
  if (!bundle) engine::Debug::LogError("解密获取失败,返回NULL,是否打完AB包未执行加密操作???");
  return bundle;
}

// Caches successes only: after a failed load the next call tries the source again. An entry that
// already holds null, as LoadOneAB may leave, is returned as it is.
BundleManager::Bundle BundleManager::GetCheckAB(const std::string& abName) {
  if (const Bundle* cached = dic_bundle.Find(abName)) return *cached;
  Bundle bundle = LoadFromSource(abName);
  if (bundle) dic_bundle[abName] = bundle;
  return bundle;
}

// Unlike GetCheckAB this also caches a failure. The null entry answers later calls for the name,
// without another read, until a release routine removes it.
BundleManager::Bundle BundleManager::LoadOneAB(const std::string& abName) {
  if (const Bundle* cached = dic_bundle.Find(abName)) return *cached;
  Bundle bundle = LoadFromSource(abName);
  dic_bundle[abName] = bundle;
  engine::Debug::Log("加载完毕 " + abName);
  return bundle;
}

void BundleManager::Load_Batlle_Ani_AB() {
  // Tests for the key, not for a bundle, so a failed load stored as null is not repeated either.
  if (dic_bundle.contains("battle_ani")) return;
  Bundle bundle = LoadFromSource("battle_ani");
  dic_bundle["battle_ani"] = bundle;
  engine::Debug::Log("加载完毕：" + (bundle ? bundle->name() : std::string("battle_ani")));
}

// ---------------------------------------------------------------- typed assets

engine::Asset<engine::Template> BundleManager::LoadPrefabAB(const std::string& abName, const std::string& assetName,
                                                            float _unloadDelay) {
  Bundle bundle = GetCheckAB(abName);
  // The comparison is exact: only the value 99 keeps the bundle, while 98 starts a timer of 98
  // seconds. After a failed load there is usually no entry and so no timer; a cached null entry
  // does get one and is erased by it, which lets a later call try again.
  if (_unloadDelay != kKeepLoaded) BreakAB_Path(abName, _unloadDelay);
  if (!bundle) return {};
  auto prefab = bundle->LoadAsset<engine::Template>(assetName);
  if (!prefab) engine::Debug::LogError("prefab == null :" + assetName);
  return prefab;
}

engine::Asset<engine::Sprite> BundleManager::LoadHeadSpriteAB(const std::string& abName,
                                                              const std::string& assetName) {
  auto texture = LoadHeadTexture2DAB(abName, assetName);
  if (!texture) return {};
  // A new sprite over the whole texture at every call.
  return engine::Asset<engine::Sprite>::Make(
      engine::Sprite{texture->name, texture->name, texture->width, texture->height});
}

engine::Asset<engine::Sprite> BundleManager::LoadHeadSpriteAB_PackingOver(const std::string& abName,
                                                                          const std::string& assetName) {
  // For icons packed into an atlas: the sprite itself is taken from the bundle, where
  // LoadHeadSpriteAB builds one from a whole texture.
  Bundle bundle = GetCheckAB(abName);
  if (!bundle) return {};
  return bundle->LoadAsset<engine::Sprite>(assetName);
}

engine::Asset<engine::Texture2D> BundleManager::LoadHeadTexture2DAB(const std::string& abName,
                                                                    const std::string& assetName) {
  Bundle bundle = GetCheckAB(abName);
  if (!bundle) return {};
  auto texture = bundle->LoadAsset<engine::Texture2D>(assetName);
  if (!texture)
    engine::Debug::LogError("texture2D == null:" + assetName +
                            ", 也可能是读取的是打包了的图集中图标，需要调用LoadHeadSpriteAB_PackingOver");
  return texture;
}

engine::Asset<engine::RuntimeAnimatorController> BundleManager::LoadAnimator(const std::string& abName,
                                                                             const std::string& assetName) {
  Bundle bundle = GetCheckAB(abName);
  if (!bundle) return {};
  auto animator = bundle->LoadAsset<engine::RuntimeAnimatorController>(assetName);
  if (!animator) engine::Debug::LogError("animator == null:" + assetName);
  return animator;
}

std::shared_ptr<engine::AudioMixer> BundleManager::LoadAudioMixer() {
  static constexpr const char* kMixer = "MyAudioMixer";
  Bundle bundle = GetCheckAB("com/audio");
  if (!bundle) return nullptr;
  auto asset = bundle->LoadAsset<engine::TextAsset>(kMixer);
  // With exceptions switched off, broken JSON gives a discarded value. A missing asset gives a
  // plain null value, which is not discarded, hence the separate test of asset below.
  auto data = asset ? nlohmann::json::parse(asset->bytes, nullptr, false) : nlohmann::json();
  if (!asset || data.is_discarded()) {
    engine::Debug::LogError(std::string("AudioMixer == null:") + kMixer);
    return nullptr;
  }
  // The same mixer for every caller, as one asset gives.
  if (auto known = engine::AudioMixer::Find(kMixer)) return known;
  auto mixer = engine::AudioMixer::FromJson(kMixer, data);
  if (mixer) engine::AudioMixer::Register(mixer);
  return mixer;
}

std::shared_ptr<WaveDataClassObject> BundleManager::LoadLevelWaveAB(const std::string& abName,
                                                                    const std::string& assetName) {
  Bundle bundle = GetCheckAB(abName);
  std::shared_ptr<WaveDataClassObject> wave;
  // The bundle is used only outside development mode. There the loader fetches the wave table and
  // the tables it names from that same bundle.
  if (b_lobbyAndDataNotUseBundle) {
    wave = LoadLevelWaveResource(assetName);
  } else if (bundle) {
    TableLoader loader([&](const std::string& name) -> std::optional<std::string> {
      auto text = bundle->LoadAsset<engine::TextAsset>(name);
      if (!text) return std::nullopt;
      return text->bytes;
    });
    wave = loader.Load<WaveDataClassObject>(assetName, false);
  }
  if (!wave) engine::Debug::LogError("wave == null :" + assetName);
  return wave;
}

std::shared_ptr<WaveDataClassObject> BundleManager::LoadLevelWaveResource(const std::string& wavePath) {
  // Spawn groups lie beside their wave table.
  const auto slash = wavePath.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : wavePath.substr(0, slash);
  TableLoader loader([&](const std::string& name) -> std::optional<std::string> {
    // For wavePath "A/W1" the folder is "A": the wave itself is read from "Level/A/W1" and a group
    // "G1" from "Level/A/G1". For a plain "W1" the folder is empty and the group comes from
    // "Level/G1".
    const std::string path = "Level/" + (name == wavePath || folder.empty() ? name : folder + "/" + name);
    auto text = engine::Resources::Load<engine::TextAsset>(path);
    if (!text) return std::nullopt;
    return text->bytes;
  });
  return loader.Load<WaveDataClassObject>(wavePath, false);
}
