#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/BackendTypes.h"

// One leaderboard row: a leaderboard entry or a first-clear record, with the
// look button that opens the other player's team view.
class UI_RankChild : public engine::Component {
 public:
  using Json = platform::backend::Json;
  static constexpr const char* kRowBuilder = "social.rankchild";
  static constexpr const char* kHeadCount = "heads";

  engine::Ref<engine::TextBase> tx_point, tx_allDamage, tx_rank, tx_userName;
  std::vector<engine::Ref<engine::Image>> im_heads;
  engine::Ref<engine::Image> im_rank123, im_rankType;
  engine::Ref<engine::Button> btn_look;
  Json thisUserData;
  Json roleHas;
  // The name as the other player typed it (the label shows it literally).
  std::string userName;
  int lordHeadID = 0;

  void SetMe(const Json& entry, int type, int index, bool frmLeaderboard);

 private:
  void SetHeadImage();
};
