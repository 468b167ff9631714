#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A static action that does nothing while no manager has registered it.
template <class... Args>
class QuietAction {
 public:
  QuietAction& operator=(std::function<void(Args...)> fn) {
    fn_ = std::move(fn);
    return *this;
  }
  QuietAction& operator=(std::nullptr_t) {
    fn_ = nullptr;
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(Args... args) const {
    if (fn_) fn_(args...);
  }

 private:
  std::function<void(Args...)> fn_;
};

// The reward flights: gold and other pieces scattering and flying to where the gain is
// counted, a single large item, and a hero card. Pure presentation: nothing is counted
// when a piece lands. Screens start flights only through the static actions.
class GoldActionManager : public engine::Component {
 public:
  // Stock templates for a scene that names none.
  static constexpr const char* kGoldBuilder = "UIGoldPiece";
  static constexpr const char* kPieceBuilder = "UIItemPiece";
  static constexpr const char* kBoxBuilder = "UIBoxPiece";
  static constexpr const char* kCardBuilder = "UICardPiece";
  static constexpr int kMaxPieces = 20;

  inline static QuietAction<> Action_ShowCurrency;
  inline static QuietAction<int, int, engine::Vector2> Action_ShowOnlyOneItem;
  inline static QuietAction<int> Action_ShowOnlyOneCard;
  inline static QuietAction<int, int, engine::Vector2> Action_ShowDIYItem;

  // The engine builds copies from registered templates only.
  engine::Asset<engine::Template> goldObj, diamondObj, boxObj, carObj;
  engine::Ref<engine::Transform> middlePoint;
  engine::Ref<engine::Transform> end_goldPoint, end_diamondPoint, end_beerPoint, end_enemyRandomBoxPoint, end_boxPoint;
  // Scatter positions, at least 20 per set; each position's name is its stagger number.
  std::vector<engine::Ref<engine::Transform>> pos_gold, pos_diamond, pos_other;
  engine::Ref<engine::Transform> effect_gold, effect_diamond;

  float _moveTime_min = 0.15f, _moveTime_max = 1.5f;
  float _scaleTime_min = 0.4f, _scaleTime_max = 0.8f;
  float _startScale_min = 0, _startScale_max = 1;
  float _flyTime = 0.4f;
  float _addWaitTime = 0.05f;

  engine::OrderedMap<int, engine::Ref<engine::GameObject>> dic_saveGold, dic_saveDiamond, dic_saveOthers;
  bool b_posCoinDoing = false;
  bool b_posDiamondDoing = false;

  // Points, three sets of 20 numbered positions and the two landing effects, for a
  // manager that the scene gave none.
  void BuildDefaultLayout();

  engine::Transform* EndPoint_OneItem(int itemLine) const;
  engine::Transform* StartPoint_OneItem(int itemLine) const;

  void ShowCurrencyAction();
  void ShowOnlyOneItemAction(int itemLine, int _addCount, engine::Vector2 startPos);
  void StartNextCardAction(int _chKey);
  void DIYItemAction(int itemLine, int _addCount, engine::Vector2 startPos);
  void GetDataAndGoAction(int itemLine, int _addCount);

  void ON_Effect(int item);
  void OFF_Effect(int item);
  void StopAllEffect();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void GoAction(int itemLine, int _addCount);
  engine::GameObject* Piece(engine::OrderedMap<int, engine::Ref<engine::GameObject>>& cache, int k,
                            const engine::Asset<engine::Template>& tmpl);
  engine::GameObject* BigPiece(const engine::Asset<engine::Template>& tmpl);
  engine::Routine CallEffect(int itemLine, int _count);
  engine::Routine FlyOverSetBoolCoin(float ts);
  engine::Routine FlyOverSetBoolDia(float ts);
  engine::Routine ShowDelayItems();
  engine::Routine ShowDelayBoxes();
  engine::Routine StartDIYItemActionIE(int itemLine, engine::Vector2 startPos, bool queuedBox);
  engine::Routine StartNextCardActionIE(int _chKey);
  void EnsureTemplates();
};
