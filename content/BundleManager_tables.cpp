// Loading the game tables into the player state, and the tables loaded on demand.
#include "content/BundleManager.h"
#include "content/TableLoader.h"
#include "data/DialogueDataClass.h"
#include "data/LevelDataClass.h"
#include "data/MyDataClass.h"
#include "data/RecommTalentDataClass.h"
#include "data/RowTypes.h"
#include "data/StringStringDataClass.h"
#include "data/TraitsDataClass.h"
#include "data/TableCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "state/SaveManager.h"

namespace {

const char* const kIconBundles[] = {"icon/icon_itemcom", "icon/icon_skill",      "icon/icon_talent",
                                    "icon/icon_traits",  "icon/icon_technology", "icon/icon_userskill",
                                    "icon/head_hero"};

// The returned function holds its own reference to the bundle, so the bundle object lives at least
// as long as the loader using it. With a null bundle each lookup reports a missing table.
TableLoader::Source FromBundle(const BundleManager::Bundle& bundle) {
  return [bundle](const std::string& name) -> std::optional<std::string> {
    if (!bundle) return std::nullopt;
    auto text = bundle->LoadAsset<engine::TextAsset>(name);
    if (!text) return std::nullopt;
    return text->bytes;
  };
}

std::optional<std::string> FromResource(const std::string& path) {
  auto text = engine::Resources::Load<engine::TextAsset>(path);
  if (!text) return std::nullopt;
  return text->bytes;
}

// The built-in resources: catalogued tables at their paths; a table that a
// row names is looked for in the data folder and its sub-folders.
TableLoader::Source FromResources(std::map<std::string, std::string> known) {
  return [known = std::move(known)](const std::string& name) -> std::optional<std::string> {
    // A catalogued name is read from its own path only; if nothing is there, the folders below are
    // not searched.
    if (auto it = known.find(name); it != known.end()) return FromResource(it->second);
    // The first hit wins: a table directly in the root hides one of the same name in "Level/".
    for (const char* folder : {"", "Dialogue/", "Level/", "Reward/"})
      if (auto text = FromResource(std::string(TableCatalogue::kResourceRoot) + folder + name)) return text;
    return std::nullopt;
  };
}

}  // namespace

// Fills the player state from one of three sources: the holders in tableAssets if there are any,
// else the built-in resources in development mode, else the data bundle. b_getlocalDataOver goes
// up only at the end of a complete pass. Without a player state or a data bundle the method
// returns early and leaves the flag alone, so code that waits for it keeps waiting.
void BundleManager::GetLocalData() {
  ++localDataLoads_;
  // Loaded ahead of the checks below, so the icon bundles are cached even when no table can be
  // filled.
  for (const char* icons : kIconBundles) LoadOneAB(icons);
  SaveManager* holder = SaveManager::me;
  if (!holder) {
    engine::Debug::LogError("GetLocalData: no player state to fill");
    return;
  }
  if (!tableAssets.empty()) {
    FillHandlesFromHolders();
    b_getlocalDataOver = true;
    return;
  }

  TableLoader::Source source;
  if (b_lobbyAndDataNotUseBundle) {
    std::map<std::string, std::string> paths;
    for (const TableAsset& t : TableCatalogue::StartupTables()) paths[t.assetName] = TableCatalogue::ResourcePath(t);
    source = FromResources(std::move(paths));
  } else {
    Bundle abCom = LoadOneAB(TableCatalogue::kDataBundle);
    if (!abCom) {
      engine::Debug::LogError("abCom == null");
      return;
    }
    source = FromBundle(abCom);
  }
  // One loader for the whole pass, so tables that several rows name are read once.
  TableLoader loader(std::move(source));
  // Reset only once a source is found, so an early return keeps the count of the pass before.
  tablesLoaded_ = 0;
  for (const TableAsset& t : TableCatalogue::StartupTables()) {
    auto table = loader.Load(t.assetName, t.holderType);
    // Counted before the move below, which leaves the pointer empty.
    if (table) ++tablesLoaded_;
    // A table that failed to load is set as null, replacing what the handle held before.
    holder->SetTableHandle(t.handle, std::move(table));
  }
  b_getlocalDataOver = true;
}

// Needs a player state, which GetLocalData has checked. A handle whose asset name has no holder is
// set to null, so the map should hold each table the caller wants to use.
void BundleManager::FillHandlesFromHolders() {
  SaveManager* holder = SaveManager::me;
  tablesLoaded_ = 0;
  for (const TableAsset& t : TableCatalogue::StartupTables()) {
    auto it = tableAssets.find(t.assetName);
    if (it != tableAssets.end() && it->second) ++tablesLoaded_;
    holder->SetTableHandle(t.handle, it == tableAssets.end() ? nullptr : it->second);
  }
}

// Looks up the catalogue entry by the loader's name, and returns null if there is none. The entry
// supplies the path in development mode; otherwise the table is read from the data bundle by its
// asset name. Each call makes a new loader, so nothing read here is shared with GetLocalData's
// pass.
template <class H>
std::shared_ptr<H> BundleManager::LoadOnDemand(const char* loaderName, const std::string& assetName) {
  const OnDemandTable* table = TableCatalogue::FindOnDemandTable(loaderName);
  if (!table) return nullptr;
  if (b_lobbyAndDataNotUseBundle) {
    const std::string path = TableCatalogue::ResourcePath(*table, assetName);
    // Only the requested table gets a fixed path. Tables that its rows name are searched for in
    // the data folders by FromResources.
    TableLoader loader(FromResources({{assetName, path}}));
    return loader.Load<H>(assetName, false);
  }
  Bundle abCom = LoadOneAB(TableCatalogue::kDataBundle);
  if (!abCom) return nullptr;
  TableLoader loader(FromBundle(abCom));
  return loader.Load<H>(assetName, false);
}

std::shared_ptr<LevelDataClassObject> BundleManager::GetChongtuRewardData() {
  // The first string must match the catalogue's spelling of the loader, not the method name as
  // such: changing it on one side only makes the lookup fail and the result null.
  return LoadOnDemand<LevelDataClassObject>("GetChongtuRewardData", "DataChongTuLevelReward(Cloud)");
}

std::shared_ptr<TraitsDataClassObject> BundleManager::GetTraitsData() {
  return LoadOnDemand<TraitsDataClassObject>("GetTraitsData", "DataTraits");
}

std::shared_ptr<MyDataClassObject> BundleManager::GetTraitsPassData() {
  return LoadOnDemand<MyDataClassObject>("GetTraitsPassData", "DataTraitsPassvie");
}

std::shared_ptr<RecommTalentDataClassObject> BundleManager::GetRecommendData() {
  return LoadOnDemand<RecommTalentDataClassObject>("GetRecommendData", "DataRecommendTalent");
}

std::shared_ptr<DialogueDataClassObject> BundleManager::GetDialogueData(const std::string& dataName) {
  // The table is chosen by the caller; the catalogue entry is the same for each dialogue.
  return LoadOnDemand<DialogueDataClassObject>("GetDialogueData", dataName);
}

std::shared_ptr<StringStringDataClassObject> BundleManager::GetStringStringData(const std::string& dataName) {
  return LoadOnDemand<StringStringDataClassObject>("GetStringStringData", dataName);
}

// The holder type is given by name at run time, so the result is the base type and the caller has
// to cast it. The data bundle is read in development mode too, unlike in LoadOnDemand.
std::shared_ptr<TavuEngine::DataTableObject> BundleManager::LoadDataTable(const std::string& assetName,
                                                                          const std::string& holderType) {
  Bundle abCom = LoadOneAB(TableCatalogue::kDataBundle);
  if (!abCom) return nullptr;
  TableLoader loader(FromBundle(abCom));
  return loader.Load(assetName, holderType, false);
}
