#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UI_MonsterStoreHead;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The player's monster shop of the ChongTu mode: three monster offers drawn
// from fixed enemy rows, redrawn up to three times, and the shop level.
class UI_MonsterStore : public engine::Component {
 public:
  static constexpr int kOffered = 3;
  static constexpr int kMaxRefresh = 3;
  static constexpr int kShownRefreshPrice = 400;

  engine::Ref<engine::GameObject> gridMonsterHead;
  engine::Ref<engine::Text> tx_refreshCount, tx_refreshNeedGold;
  engine::Ref<engine::Button> btn_refresh;
  int _refeshCount = 0;
  int _refeshNeedGold = kShownRefreshPrice;
  // The shop level: the player's level once the panel has woken.
  int _storeLevel = 1;
  bool b_awakeOver = false;
  std::vector<engine::Ref<UI_MonsterStoreHead>> monsterHeads;
  std::vector<int> selectIDList;

  // Three enemy rows without repeats from rows 4-7, 16-22 and 26-30 (those
  // the enemy table has).
  std::vector<int> GetRandomMonsterList() const;
  void RefreshMonter(bool first);

 protected:
  void Awake() override;
  void Start() override;
};
