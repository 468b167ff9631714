#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_StatDataChild;

// The end-of-battle statistics panel: each hero's share of all damage dealt,
// largest first.
class UI_StatData : public engine::Component {
 public:
  static constexpr int _maxCount = 13;
  // No more rows are ever filled, whatever the panel holds.
  static constexpr int kRowLimit = 14;

  std::vector<engine::Ref<UI_StatDataChild>> uI_StatDataChildrens;

  // Fills the rows from the battle's damage totals and sorts them; run at every
  // request, so a battle switched in place shows its own shares.
  void AwakeSetMe();
  void SetSort();
  void BtnCloseStatDataPannel();

 private:
  void FillRow(UI_StatDataChild& row, int chKey, double total, double sum);
};
