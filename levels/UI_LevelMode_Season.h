#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/BackendTypes.h"

// The Season mode panel of the battle field: the plays left, the layer the next
// Season battle uses (at most three below the newest) and the default line-up.
class UI_LevelMode_Season : public engine::Component {
 public:
  inline static UI_LevelMode_Season* me = nullptr;
  // A new account's Season line-up: heroes every account starts with.
  static constexpr int kDefaultTeam[] = {16, 26, 0};

  int _minLayer = 0, _maxLayer = 0;
  int _selectLayer = -1;
  int _remainCount = 0;
  engine::Ref<engine::TextBase> tx_selectLayer, tx_reaminSeasonTime, tx_remainCount;
  engine::Ref<engine::Image> im_btnLeft, im_btnRight;
  engine::Ref<engine::Button> btn_goBattle;
  engine::Ref<engine::GameObject> redPoint_Out;

  void AwakeSet();
  void RemainShow();
  void RefreshShow();
  void SelectSet();
  void SetBtnGray();
  void ShowPageBtn();
  void HidePageBtn();
  void BtnPageTo_Left();
  void BtnPageTo_Right();
  static void SetNewGameSeasonTeam();
  // After a Season victory on a layer of its own: spends one play on the server.
  void MinusCount();
  // True: one play was spent. Any answer refreshes the layer range.
  void UseOverSet(const std::optional<platform::backend::Json>& obj);
  // The plays left read again from the player state, shown.
  void ReadCount();

 protected:
  void Awake() override {
    me = this;
    _selectLayer = -1;
  }
  void Start() override { AwakeSet(); }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void ShowCount();
  engine::Routine MinusCountIE();
  engine::Routine SeasonTeamAfterLoadIE();
  void SendMinusCount();
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
