#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_LevelChallPoint;

// The lobby's level map: the Normal levels chapter by chapter for one difficulty,
// with chapter and difficulty buttons, the next-level light and the stars.
class UI_Level : public engine::Component {
 public:
  inline static UI_Level* me = nullptr;
  // The difficulty chosen on the map: 1 normal, 2 hard, 3 nightmare.
  inline static int _selectDifficulty = 1;

  // ---- set on the scene object ----
  // Chapter containers, each holding its level buttons in level order.
  std::vector<engine::Ref<engine::GameObject>> levels;
  engine::Ref<engine::GameObject> bigBg_level, pannel_PopLevel;
  // A star group (frame image first, then three stars) and the next-level light.
  engine::Asset<engine::Template> pannel_Star, nowLight;
  engine::Sprite spr_star, spr_starDark;
  engine::Ref<engine::TextBase> tx_chapterName;
  engine::Ref<engine::Button> btn_previous, btn_next, btn_diffNormal, btn_diffHard, btn_diffMare;
  engine::Ref<engine::Button> btn_return, btn_goModeReturn;
  engine::Ref<engine::GameObject> tip_diffHard, tip_diffMare, pannel_goMode, mark_nowLevel;

  // ---- state ----
  int _chapterID = 0;
  // The last cleared identifier of the selected difficulty; none before a clear.
  std::optional<std::string> lastKey;
  engine::OrderedMap<int, int> dic_chapterID_NeedLevelLine;
  engine::Ref<engine::GameObject> selectLight;
  engine::Ref<UI_LevelChallPoint> selecChllPoint;
  int openChllCount = 0;
  bool b_awakeSetOver = false;
  // The difficulty change running behind the black mask.
  engine::RoutineHandle co_selectDiff;

  void AwakeSet_NormalMode();
  void BtnSelectDiff(int _diff);
  void BtnTurnPage(bool next);
  void BtnMarkNowLevel();
  void SetLastKey();
  void SetAllPoint();
  void GoToLastLevel();
  void SetChapterName();
  void CheckBtnActive();
  bool ChapterIsOpen() const;
  void SetChapterStatusDic();

 protected:
  void Awake() override {
    me = this;
    _selectDifficulty = 1;
  }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine SelectDiffIE();
  void Wire(const engine::Ref<engine::Button>& button, std::function<void()> action);
  static int ActiveButtons(engine::GameObject* chapter);

  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    _selectDifficulty = 1;
  });
};
