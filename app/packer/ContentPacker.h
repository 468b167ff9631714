#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"

// Builds the client's content from its source form (assets/): the bundles
// under the names the client asks for, the data bundles scrambled, the file
// list FileCfg.json with sizes and MD5s, and the folders the client and the
// download server use:
//   <out>/streaming/              built-in copy: bundles at their names + FileCfg.json
//   <out>/data/                   built-in resources: Data/..., Level/<folder>/..., Scenes/...
//   <out>/persistent/AssetBundles/  update folder as a completed update leaves it
//   <out>/server/Android/         download server: FileCfg.json, files under their sub-folders
namespace varo::pack {

struct Options {
  std::string assetsRoot;  // holds tables/ and scenes/
  std::string outputRoot;
  std::string appVersion = engine::ApplicationInfo::kDefaultVersion;
  // A date and a time separated by one blank.
  std::string filesVersion = "2026/01/01 00:00:00";
};

struct BundleInfo {
  std::string name;  // "com/data"
  std::size_t assets = 0;
  bool scrambled = false;
  long long size = 0;
  std::string md5;
};

struct Result {
  bool ok = false;
  std::vector<BundleInfo> bundles;
  std::vector<std::string> warnings;
  std::string error;
};

// Builder names of the templates the packer makes; the game registers builders
// under these names.
inline constexpr const char* kRoleBuilder = "battle.role";
inline constexpr const char* kMonsterBuilder = "battle.monster";
inline constexpr const char* kWeaponBuilder = "battle.weapon";
inline constexpr const char* kBulletBuilder = "battle.bullet";
inline constexpr const char* kEffectBuilder = "battle.effect";
inline constexpr const char* kBattleUiBuilder = "ui.battleui";

Result Pack(const Options& options);

}  // namespace varo::pack
