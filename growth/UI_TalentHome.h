#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/TalentBookRules.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

// The talent screen: talent descriptions, which heroes a talent is recommended
// for, and the break-through bonus of a talent level.
class UI_TalentHomeHead;
class UI_RecomendScroll;

class UI_TalentHome : public engine::Component {
 public:
  // The scene's other parts reach the list while the scene is still being built.
  UI_TalentHome() { me = this; }
  inline static UI_TalentHome* me = nullptr;
  // Talent line -> hero lines whose row lists it in recomLines.
  std::map<int, std::vector<int>> dic_talentLine_Recomlines;

  // The tooltip text of a book at a level and star: name, base attribute, and
  // the main effect, greyed when it does not work for its hero.
  std::string GetTalentDes(const TalentDataClass& talentData, int _talentLine, int _level, int _star) const;
  // The main effect's five break-through stages, the talent list's level highlighted.
  std::string GetTalentDes_Compared(int _talentLine, int _star) const;
  // The base attribute line with the next level's value below level 20.
  std::string GetTalentDes_Compared_ATT3(int _talentLine, int _star, int _nowLevel) const;
  // The star preview: the base attribute without its arrow, then the main effect.
  std::string GetTargetStarTalentDes(int _talentLine, int _star, int _nowLevel) const;
  std::string AttString_Main(const TalentDataClass& row, int _talentLine, int _star) const;
  std::string AttString_ATT3(const TalentDataClass& row, int _talentLine, int _star, int _nowLevel) const;
  static std::string FloatFixToString_ATTMain(float _nowAtt, DesType desType, bool b_isTupo, int _thisTupo);
  static std::string FloatFixToString_ATT3(float _nowAtt, float _oneLevelAtt, DesType desType, int _talentLevel);
  static std::string RemoveColorSet(const std::string& dataDes);
  static std::string RemoveBetweenTags(const std::string& input, const std::string& startTag,
                                       const std::string& endTag);
  // Rounded half to even to `decimals`, written without trailing zeros.
  static std::string FixedText(double value, int decimals);
  void GetRecomlinesDic();

  // Opened from a worn book's tooltip: that book pressed, the grid scrolled to
  // its quality and the return to the hero page of this orientation shown.
  void OpenMeFrmRoleSet(int _talentLine, bool b_open);
  void CloseBtnReturnInRoleSet();
  void ReturnToMe();
  void ResetPosY();
  void SetPosY(int _talentLine);
  // The handbook picks the book its level-1 preview shows.
  void SetSelectTalent(int line) { _selectLine = line; }
  void BtnCallTalentStarLook();
  void BtnCallTalentStarLookOnly1Level();
  // The lobby is left for a battle: the list (and the recommendation map the
  // battle's heroes read) goes along; the next lobby takes it back.
  static void KeepAcrossScenes();
  // Entry min(level, 20) / 5 of a "|"-list of at least 5 values, else 0.
  static float GetTalentTuPoAtt(const std::string& tupoAtts, int level);

  static constexpr int _maxTalentLevel = 20;
  static constexpr int _maxTalentStar = 5;
  static int LevelUpTalentNeedEXP(int _targetLevel, int _qulity) { return TalentLevelUpNeedExp(_targetLevel, _qulity); }
  static int LevelUpTalentNeedGold(int _targetLevel, int _qulity) { return TalentLevelUpNeedGold(_targetLevel, _qulity); }
  static int BreakTalentGetEXP(int _qualityID) { return TalentFullStarCopyExp(_qualityID); }
  bool B_HaveThisTalent(int _talentLine) const;
  bool B_TalentStarIsMax(int _talentLine) const;
  bool B_AddOneTalentIsStarUp(int _talentLine) const;
  // Star row: of the first four images, image i shows the quality's star when i < star - 1.
  static void StarShow(const std::vector<engine::Ref<engine::Image>>& im_stars, int _star, int _quality);
  // The owned star, or the star assignChips copies give (assignChips >= 0).
  void ResetStarShow(const std::vector<engine::Ref<engine::Image>>& im_stars, int _talentLine, int assignChips) const;
  // Copies towards the next star, "Max" at full star; the fill takes the quality's colour.
  void ResetStarSlider(engine::Slider* slider_star, int _talentLine, int assignChips) const;
  static engine::Color32 SliderColor(int _quality);
  // One more copy; the list cell's stars follow.
  void AddTalentChip(int _talentLine);
  // The star row and slider of the line's list cell; a missing cell is logged.
  void RefreshHeadStars(int _talentLine);

  // The list: one cell per talent row, the selected book's pane and its level-up.
  std::map<int, engine::Ref<UI_TalentHomeHead>> dic_talentLine_headCom;
  engine::Asset<engine::Template> headCach;
  engine::Ref<engine::GameObject> grid_talent, left, obj_tipsBox;
  engine::Ref<engine::TextBase> tx_title, tx_level, tx_des, tx_desSmall, tx_needGold, tx_needChip, tx_canUpCount;
  engine::Ref<engine::GameObject> btnTs_levelUp;
  engine::Ref<UI_RecomendScroll> ui_RecomendScroll;
  // The wearer's head sits in a holder hidden while nobody wears the book.
  engine::Ref<engine::Image> im_equipRole;
  std::vector<engine::Ref<engine::Image>> im_stars;
  engine::Ref<engine::Slider> slider_star;
  engine::Ref<engine::GameObject> selectLight, obj_Bg, btn_returnInRoleSet, btn_returnInRoleSet_PT, mp_talentStarLook;
  engine::Ref<engine::Button> btn_openToMe;
  engine::Ref<UI_TalentHomeHead> selectHead;
  bool b_iAmOpen = false;
  int _selectLine = -1, _selectLevel = 1, _selectHaveExp = 0, _selectNeedExp = 0, _needGold = 0;
  // Frames the opening has waited for a level upload in flight (-1: not waiting).
  int openWaitFrames = -1;

  void AwakeCreatHeads();
  void ResetLeft(int _talentLine, UI_TalentHomeHead* head);
  void ResetAttShow(int _talentLine);
  void CanLevelUpCount();
  void BtnLevelUp();
  void LevelUpSet();
  void BtnOpenSet();
  void BtnCloseSetSave();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
