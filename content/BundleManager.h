#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/SceneManager.h"

class WaveDataClassObject;
class LevelDataClassObject;
class TraitsDataClassObject;
class MyDataClassObject;
class RecommTalentDataClassObject;
class DialogueDataClassObject;
class StringStringDataClassObject;

// The one way the game gets content out of asset bundles: where each bundle
// comes from (the update folder, else the built-in copy; data bundles
// descrambled), one cache by name, release by fixed keep rules and timers,
// the lobby and battle scene loads, typed assets and the game tables.
class BundleManager : public engine::Component {
 public:
  using Bundle = std::shared_ptr<engine::AssetBundle>;

  static BundleManager* me;

  // Cache keys of the two scene bundles.
  static constexpr const char* kLobbySceneKey = "abLobby";
  static constexpr const char* kBattleSceneKey = "battleScene";
  static constexpr const char* kAssetPackName = "AssetBundles";
  // LoadPrefabAB's delay that keeps the bundle loaded.
  static constexpr float kKeepLoaded = 99.0f;

  // ---- cache and sources
  // Bundle name (or a scene key) -> bundle; an entry may hold no bundle.
  engine::OrderedMap<std::string, Bundle> dic_bundle;
  // Bundles from the Google Play asset pack. That pack does not exist on this
  // platform: the flag stays off unless a "PlatformManager" asset says
  // "google", and then every pack load fails with its log line.
  bool b_isGooglePlatform = false;
  // Development mode (tables and wave tables from the built-in resources,
  // lobby by build index); copied from the login controller.
  bool b_lobbyAndDataNotUseBundle = false;
  // The bundle source is ready.
  bool b_getbundlRequestOver = false;
  std::string updateFilePath;
  engine::RoutineHandle co_breakAB;
  engine::RoutineHandle co_breakBattleAB;

  // Files found in the update folder ("name" or "folder/name").
  static std::vector<std::string> list_inUpdateDirectoryFiles;
  // The update folder has been listed (or the update is off); the start-up waits for it.
  static bool b_getInUpdateDirectoryFilesOver;
  // Raised at the end of a complete GetLocalData; never lowered again.
  static bool b_getlocalDataOver;
  // A scene load is under way (raised by the loading screen).
  static bool b_loadoing;
  // The running scene load, for the progress bar; null when none.
  static std::shared_ptr<engine::AsyncOperation> operation;

  // Table holders by asset name: when set, GetLocalData reads them instead of
  // the data bundle (tests and tools).
  std::map<std::string, std::shared_ptr<TavuEngine::DataTableObject>> tableAssets;

  // ---- sources
  engine::Routine LoadAssetPackFromAssetPacks(std::string packName);
  void GetPersistentDataPath_HaveFiles(const std::string& folderPath);
  Bundle GetCheckAB(const std::string& abName);
  Bundle LoadOneAB(const std::string& abName);
  void Load_Batlle_Ani_AB();
  Bundle LoadEncyptBundle(const std::string& abName);
  std::string GetUpDateFilePath(const std::string& name) const;
  std::string GetStreamingPath(const std::string& name) const;
  std::string getFilePathFromStreamingAsset(const std::string& name) const;
  // The built-in copy's bytes, descrambled; nullopt when unreadable.
  static std::optional<std::string> Decrypt_AndroidStreamingAssetsFile(const std::string& address);

  // ---- typed assets
  engine::Asset<engine::Template> LoadPrefabAB(const std::string& abName, const std::string& assetName,
                                               float _unloadDelay);
  engine::Asset<engine::Sprite> LoadHeadSpriteAB(const std::string& abName, const std::string& assetName);
  engine::Asset<engine::Sprite> LoadHeadSpriteAB_PackingOver(const std::string& abName, const std::string& assetName);
  engine::Asset<engine::Texture2D> LoadHeadTexture2DAB(const std::string& abName, const std::string& assetName);
  engine::Asset<engine::RuntimeAnimatorController> LoadAnimator(const std::string& abName,
                                                                const std::string& assetName);
  // The mixer "MyAudioMixer" of "com/audio".
  std::shared_ptr<engine::AudioMixer> LoadAudioMixer();
  std::shared_ptr<WaveDataClassObject> LoadLevelWaveAB(const std::string& abName, const std::string& assetName);
  // A wave table of the built-in resources: "Level/" + the wave path, its
  // spawn groups beside it; null when missing.
  std::shared_ptr<WaveDataClassObject> LoadLevelWaveResource(const std::string& wavePath);

  // ---- release
  void BreakAB();
  void BreakABALL();
  void BreakAB_Path(const std::string& abName, float _delay);
  void FirstInBattleBreakAB(float _delay);
  // Keep rules of the drop routine and of the drop-all.
  static bool KeptByBreakAB(const std::string& key);
  static bool KeptByBreakABALL(const std::string& key);

  // ---- scenes
  void GoLobby();
  void GoBattle(int _sceneID);
  void GoBattle(const std::string& sceneName);

  // ---- game tables
  // Fills the 68 table handles of the player state and raises b_getlocalDataOver.
  void GetLocalData();
  std::shared_ptr<LevelDataClassObject> GetChongtuRewardData();
  std::shared_ptr<TraitsDataClassObject> GetTraitsData();
  std::shared_ptr<MyDataClassObject> GetTraitsPassData();
  std::shared_ptr<RecommTalentDataClassObject> GetRecommendData();
  std::shared_ptr<DialogueDataClassObject> GetDialogueData(const std::string& dataName);
  std::shared_ptr<StringStringDataClassObject> GetStringStringData(const std::string& dataName);
  // Any table of the data bundle by asset name and holder type (the long
  // pop-up reads "DataHelp" this way).
  std::shared_ptr<TavuEngine::DataTableObject> LoadDataTable(const std::string& assetName,
                                                             const std::string& holderType);
  // How often GetLocalData ran.
  int localDataLoads() const { return localDataLoads_; }
  // Handles the last GetLocalData filled with a table.
  int tablesLoaded() const { return tablesLoaded_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Bundle LoadFromSource(const std::string& abName);
  void Drop(const std::string& key);
  engine::Routine BreakABIE();
  engine::Routine BreakABIE_Path(std::string abName, float _delay);
  engine::Routine FirstInBattleBreakABIE(float _delay);
  engine::Routine LoadToLobbyIE();
  engine::Routine LoadToBattleIE(std::string sceneName);
  // Loads and caches a bundle the scene loaders need, unless cached.
  void LoadForScene(const std::string& abName, const std::string& key);
  void FillHandlesFromHolders();
  template <class H>
  std::shared_ptr<H> LoadOnDemand(const char* loader, const std::string& assetName);

  int localDataLoads_ = 0;
  int breakGeneration_ = 0;
  int tablesLoaded_ = 0;
};
