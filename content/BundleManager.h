#pragma once
#include <map>
#include <memory>
#include <string>

#include "data/DataTable.h"
#include "engine/core/Component.h"

// Gets content out of asset bundles. Loading from bundles is not built yet:
// the game tables come from holders handed in by name (tests and tools).
class BundleManager : public engine::Component {
 public:
  static BundleManager* me;
  // The update folder has been listed; the start-up waits for it.
  static bool b_getInUpdateDirectoryFilesOver;
  // Raised at the end of a complete GetLocalData; never lowered again.
  static bool b_getlocalDataOver;

  // Development mode (tables from the built-in resources); copied from the
  // login controller.
  bool b_lobbyAndDataNotUseBundle = false;

  // Table holders by asset name, the source GetLocalData reads.
  std::map<std::string, std::shared_ptr<TavuEngine::DataTableObject>> tableAssets;

  // Fills the table handles of the player state and raises b_getlocalDataOver.
  void GetLocalData();
  // How often GetLocalData ran.
  int localDataLoads() const { return localDataLoads_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int localDataLoads_ = 0;
};
