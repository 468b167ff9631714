#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The lord profile page: the player id and name and the best progress of the
// modes, coloured by how far the player got or by the player's leaderboard place.
class UI_Lord : public engine::Component {
 public:
  // Takes the player's display name; bound by the profile page when it is created.
  inline static std::function<void(const std::string&)> action_GetSetUserName;

  engine::Ref<engine::TextBase> tx_id, tx_userName, tx_userNamePop, tx_hard1, tx_hard2, tx_hard3, tx_pataMax,
      tx_qumoMax, tx_seasonMax;
  // Filled by other screens; this panel leaves them as they are.
  engine::Ref<engine::TextBase> tx_userLevel, tx_userLevelPop, tx_userRemainStar, tx_allStar, tx_shoujiWea,
      tx_shoujiTalent, tx_shoujiTransfer, tx_shoujiDevice, expChangeText, tx_autoGetPer;
  engine::Ref<engine::Slider> slider_userLv;
  engine::Color color_0, color_1, color_2, color_3;
  std::vector<std::string> shoujiNames;

  // The leaderboard lists the colours read.
  enum RankType : int { kBossFightRank = 1, kSeasonRank = 3 };
  // Seconds after the profile first shows.
  static constexpr float kHandBookDelay = 0.5f, kLevelDetailDelay = 3.2f;
  // The PaTa layer that counts as the top.
  static constexpr int kPaTaTop = 60;

  void GetSetUserName(const std::string& inputName);
  void GetLevelDetail();
  void SetColor(engine::TextBase* tx, int now, int max);
  void SetRankColor(engine::TextBase* tx, int type);
  void RefreshUserLevel(int remainStar) { (void)remainStar; }
  void ResetHandBookDetail() {}

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowLevelName(engine::TextBase* tx, int n, int rows);

  // The page the entry is bound to.
  inline static UI_Lord* boundPage_ = nullptr;
  inline static const bool registered_ = engine::ProcessState::Register([] {
    action_GetSetUserName = nullptr;
    boundPage_ = nullptr;
  });
};
