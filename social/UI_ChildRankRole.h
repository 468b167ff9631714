#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "platform/backend/BackendTypes.h"

// One hero of another player's team: head, level, quality, transfer mark and
// up to three talents. Weapons and devices travel with the answer but are not drawn.
class UI_ChildRankRole : public engine::Component {
 public:
  using Json = platform::backend::Json;
  static constexpr int kTalentCells = 3;

  // A talent entry of a hero set: "line[=...]|level|chips"; the level 1 and no
  // chips when it has fewer parts or its chips read "un".
  struct TalentEntry {
    int line = 0;
    int level = 1;
    int chips = 0;
  };
  static TalentEntry ReadTalent(const std::string& entry);

  engine::Ref<engine::TextBase> tx_roleLv;
  engine::Ref<engine::Image> im_roleIcon, im_tansfer, headBG;
  std::vector<engine::Ref<engine::Transform>> talentHeads;
  // The last hero drawn: its line and each shown talent, for what the screen shows.
  int shownLine = -1;
  std::vector<TalentEntry> shownTalents;

  void SetOneRole(const Json& hero, const Json* weapon, const Json* devices);
  static std::string TansferLevelName(int level);
};
