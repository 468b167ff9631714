#pragma once
#include <memory>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MyDataClassObject;
class TraitsDataClassObject;

// The traits screen's tables and the unspent trait points of a hero.
class UI_Traits : public engine::Component {
 public:
  // The trait table and the traits-pass table, loaded once.
  inline static std::shared_ptr<TraitsDataClassObject> TraitsData;
  inline static std::shared_ptr<MyDataClassObject> TraitsPassData;
  // Loads both tables from the bundle manager when they are not loaded yet.
  static void LoadTables();
  // The hero's star count minus the need points of its activated traits.
  static int _ChRemainPoint(int chKey);
  // The icon of a trait-table line; none past the table.
  static engine::Sprite TraitsIcon(int traitLine);

  inline static UI_Traits* me = nullptr;
  // Blocks the trait buttons while traits upload.
  engine::Ref<engine::GameObject> mask_upDoing;
  // On the open screen; nothing when it is absent.
  static void ShowMask_UpDoing();
  static void HideMask_UpDoing();

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }
};
