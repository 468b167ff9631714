#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/BackendTypes.h"

// One comment of the hero comment board: the text, its author with the author's
// talents on the hero, the like and dislike counters and the feedback buttons.
class UI_ScoreChild : public engine::Component {
 public:
  using Json = platform::backend::Json;
  static constexpr const char* kRowBuilder = "social.scorechild";
  static constexpr int kTalentCells = 6;
  static constexpr int kLike = 0, kDislike = 1, kReport = 2;

  // A comment's talent entry: "line[=...]|quality|level"; quality capped at 4,
  // the level 1 when absent, "un" or below 1.
  struct TalentEntry {
    int line = 0;
    int quality = 0;
    double level = 1;
  };
  static TalentEntry ReadTalent(const std::string& entry);

  engine::Ref<engine::TextBase> tx_content, tx_userName, tx_up, tx_down;
  engine::Ref<engine::Image> im_lordHead;
  engine::Ref<engine::Button> btn_look, btn_up, btn_down, btn_wraning;
  std::vector<engine::Ref<engine::Transform>> talentHeads;
  Json thisUserData;
  Json roleHas;
  int _selectTank = -1;
  std::string userID;
  std::string userName;
  int lordHeadID = 0;
  bool isOver = false;
  engine::Color32 color_normal{111, 160, 190, 255};
  engine::Color32 color_lock{15, 60, 88, 255};

  void SetMe(const Json& comment, const std::string& authorID, int line);
  void BtnFeedBack(int kind);

 private:
  void ShowTalent(const Json& entries);
  void RaiseCounter(engine::TextBase* counter, const char* field);
};
