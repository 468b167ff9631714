#include "content/BundleManager.h"

#include "data/TableCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "state/SaveManager.h"

BundleManager* BundleManager::me = nullptr;
bool BundleManager::b_getInUpdateDirectoryFilesOver = false;
bool BundleManager::b_getlocalDataOver = false;

namespace {
const bool kRegistered = engine::ProcessState::Register([] {
  BundleManager::me = nullptr;
  BundleManager::b_getInUpdateDirectoryFilesOver = false;
  BundleManager::b_getlocalDataOver = false;
});
}  // namespace

void BundleManager::Awake() { me = this; }

void BundleManager::OnDestroy() {
  if (me == this) me = nullptr;
}

void BundleManager::GetLocalData() {
  ++localDataLoads_;
  if (tableAssets.empty()) {
    // The table source stands in for the data bundle: nothing to load from.
    engine::Debug::LogError("abCom == null");
    return;
  }
  SaveManager* holder = SaveManager::me;
  if (holder) {
    for (const TableAsset& t : TableCatalogue::StartupTables()) {
      auto it = tableAssets.find(t.assetName);
      // A missing table asset leaves its handle empty.
      holder->SetTableHandle(t.handle, it == tableAssets.end() ? nullptr : it->second);
    }
  }
  b_getlocalDataOver = true;
}
