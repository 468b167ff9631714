#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The table assets the game loads by name.
//
// Content layout of the source form (assets/): one JSON file per table asset,
// an array of row objects with the fields by their declared names.
//   assets/tables/<sub-folder>/<asset name>.json, or assets/tables/<asset name>.json
//   for a table without sub-folder (the built-in resource is "Data/" + the same path).
//   Wave tables: a level row's waveData "<folder>/<asset>" is the file
//   assets/tables/Level/<folder>/<asset>.json (built-in "Level/<folder>/<asset>",
//   bundle "data/data_<folder>" and asset "<asset>.asset", both in lower case).
//   Dialogue tables loaded by name: assets/tables/Dialogue/<name>.json.
//   A table named by a row field (the spawn groups of a wave, the dialogue of a level
//   or task) is found by its asset name: beside the table that names it first, else
//   anywhere under assets/tables/ (the name must then be unique).
//   Scene data lies under assets/scenes/.

// One table filled at start-up into a handle of the player state.
struct TableAsset {
  const char* handle;      // field of SaveManager, e.g. dataTankM
  const char* holderType;  // e.g. TankDataClassObject
  const char* assetName;   // exact, parentheses and case included
  const char* subFolder;   // empty: none
};

// One table loaded on demand by an operation of the bundle manager.
struct OnDemandTable {
  const char* loader;      // e.g. GetTraitsData
  const char* holderType;
  const char* assetName;   // empty: the caller gives the name
  const char* subFolder;   // folder of the built-in resource, empty: none
};

namespace TableCatalogue {

inline constexpr const char* kDataBundle = "com/data";
inline constexpr const char* kResourceRoot = "Data/";
inline constexpr const char* kContentTables = "tables";
inline constexpr int kStartupTableCount = 68;

// The 68 start-up tables, in catalogue order.
const std::vector<TableAsset>& StartupTables();
const std::vector<OnDemandTable>& OnDemandTables();
// Tables with fixed names outside the start-up load: read by a screen straight
// from the data bundle, loaded on demand under a name the game fixes, or set on a
// screen component (the weapon-entry, star-reward, rank-reward and VIP-card
// tables). `loader` names the operation or screen that reads each.
const std::vector<OnDemandTable>& NamedTables();

const TableAsset* FindStartupTable(std::string_view handle);
const OnDemandTable* FindOnDemandTable(std::string_view loader);

// "Level/DataLevel(Cloud)", or the asset name alone without sub-folder.
std::string RelativePath(std::string_view subFolder, std::string_view assetName);
// Built-in resource path: "Data/" + the relative path.
std::string ResourcePath(const TableAsset& table);
std::string ResourcePath(const OnDemandTable& table, std::string_view assetName = {});
// Path of the JSON source under the content root: "tables/" + relative path + ".json".
std::string ContentFile(std::string_view relativePath);

// Where a level's wave table lies, from its waveData text "<folder>/<asset>".
struct WavePath {
  std::string folder;
  std::string asset;
  std::string bundleName;    // "data/data_" + folder in lower case
  std::string bundleAsset;   // asset in lower case + ".asset"
  std::string resourcePath;  // "Level/" + the text as given
  std::string relativePath;  // "Level/<folder>/<asset>" under the content tables
};
// Null for an empty text, one without "/", or one with a "." or ".." part or a
// backslash; further parts after the second are ignored.
std::optional<WavePath> ParseWavePath(std::string_view waveData);

}  // namespace TableCatalogue
