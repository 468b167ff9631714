// The lobby and battle scene loads that the loading screen drives.
#include <cctype>

#include "battle/flow/GameManager.h"
#include "content/BundleManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TextUtil.h"

namespace {
using engine::text::Lower;
constexpr int kLobbyBuildIndex = 1;
constexpr float kFirstBattleDropDelay = 5.0f;
const char* const kUnusedAssetsUnloaded = "无用资源卸载完毕";
}  // namespace

void BundleManager::GoLobby() { StartCoroutine(LoadToLobbyIE()); }

// Scene 3 becomes "LvID3", whose bundle LoadToBattleIE looks up in lower case as "scene/lvid3".
void BundleManager::GoBattle(int _sceneID) { GoBattle("LvID" + std::to_string(_sceneID)); }

void BundleManager::GoBattle(const std::string& sceneName) { StartCoroutine(LoadToBattleIE(sceneName)); }

// The cache key may differ from the bundle name: "scene/lobby" is stored as "abLobby", and the
// keep rules see only that key. A failed load is stored as null and not tried again while the
// entry exists.
void BundleManager::LoadForScene(const std::string& abName, const std::string& key) {
  if (dic_bundle.contains(key)) return;
  dic_bundle[key] = LoadFromSource(abName);
}

engine::Routine BundleManager::LoadToLobbyIE() {
  while (!b_getbundlRequestOver) co_await engine::NextFrame{};
  for (const char* name : {"com/ui", "lobby/lobby_other", "lobby/lobby_notbreak", "lobby/lobby_ui",
                           "lobby/lobby_audio", "com/audio", "icon/icon_markcom", "com/effect", "com/language",
                           "battle_ui"})
    LoadForScene(name, name);
  Load_Batlle_Ani_AB();
  LoadForScene("battle_audio", "battle_audio");
  LoadForScene("battle_com", "battle_com");
  LoadForScene("scene/lobby", kLobbySceneKey);

  b_loadoing = false;
  operation = b_lobbyAndDataNotUseBundle ? engine::SceneManager::LoadSceneAsync(kLobbyBuildIndex)
                                         : engine::SceneManager::LoadSceneAsync("Lobby");
  // Leaving here skips BreakAB, so the bundles loaded above stay cached.
  if (!operation) {
    engine::Debug::LogError("lobby scene cannot be loaded");
    co_return;
  }
  while (!operation->isDone) co_await engine::NextFrame{};
  engine::Resources::UnloadUnusedAssets();
  co_await engine::WaitForEndOfFrame{};
  engine::Debug::Log(kUnusedAssetsUnloaded);
  // Runs after the scene is in, since it drops bundles loaded above, such as "lobby/lobby_ui" and
  // the scene's own. Assets already taken from them stay valid.
  BreakAB();
  operation.reset();
}

engine::Routine BundleManager::LoadToBattleIE(std::string sceneName) {
  while (!b_getbundlRequestOver) co_await engine::NextFrame{};
  // Unused assets go before the battle bundles are loaded; the lobby load does this after its
  // scene is in.
  engine::Resources::UnloadUnusedAssets();
  co_await engine::WaitForEndOfFrame{};
  engine::Debug::Log(kUnusedAssetsUnloaded);

  LoadForScene("battle_ui", "battle_ui");
  Load_Batlle_Ani_AB();
  LoadForScene("battle_audio", "battle_audio");
  LoadForScene("battle_com", "battle_com");

  // A restart reloads the running scene without the drop-all: keep its
  // bundle when it is the same scene, drop a different one first.
  const std::string sceneBundle = "scene/" + Lower(sceneName);
  if (const Bundle* old = dic_bundle.Find(kBattleSceneKey)) {
    // A null entry is dropped too, because LoadForScene would take the key as present and never
    // try the source again.
    if (!*old || (*old)->name() != sceneBundle) Drop(kBattleSceneKey);
  }
  LoadForScene(sceneBundle, kBattleSceneKey);
  // Not put in the cache, so no release routine knows of it: each way out from here has to unload
  // it.
  Bundle canvas = LoadFromSource("battle_canvas");

  b_loadoing = false;
  operation = engine::SceneManager::LoadSceneAsync(sceneName);
  if (!operation) {
    engine::Debug::LogError("battle scene cannot be loaded: " + sceneName);
    if (canvas) canvas->Unload(false);
    co_return;
  }
  while (!operation->isDone) co_await engine::NextFrame{};

  // The battle UI is created only if the loaded scene brought no GameManager of its own.
  if (!GameManager::gameManager && canvas) {
    auto prefab = canvas->LoadAsset<engine::Template>("battleui.prefab");
    engine::Ref<engine::GameObject> ui(prefab ? engine::Templates::Instantiate(prefab) : nullptr);
    if (!ui) engine::Debug::LogError("prefab == null :battleui.prefab");
    while (ui && !ui->activeInHierarchy()) co_await engine::NextFrame{};
  }
  if (canvas) canvas->Unload(false);
  // The drop comes 5 seconds later, and only if the battle is still running then; the lobby load
  // starts its drop at once.
  FirstInBattleBreakAB(kFirstBattleDropDelay);
  operation.reset();
}
