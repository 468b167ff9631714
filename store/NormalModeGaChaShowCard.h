#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The summon reveal: a waiting card while the draw is asked for, one card, a
// three-card lucky offer, or ten cards one by one (with a skip) and their
// summary; each card shows the hero's stars after the draw and what a
// duplicate turns into. Also the new-hero box other screens open.
class NormalModeGaChaShowCard : public engine::Component {
 public:
  static constexpr const char* CARDISNEWROLE = "newRole";
  static constexpr const char* CARDISSTARUP = "starUp";
  static constexpr int kBoxes = 3;
  static constexpr const char* kCardBuilder = "store.gachacard";

  // A new-hero box asked for, in order (the hero hub's grants read it too).
  struct NewRoleBox {
    int chKey = 0;
    int type = 0;
    bool show = false;
    bool operator==(const NewRoleBox&) const = default;
  };
  inline static std::vector<NewRoleBox> newRoleBoxes;

  engine::Ref<engine::GameObject> carBox_1, carBox_2, carBox_3;
  engine::Ref<engine::GameObject> newRoleBox, moreCardsOverShow;
  std::vector<engine::Ref<engine::Transform>> moreCards;
  engine::Ref<engine::Button> btn_close, btn_skip, btn_moreOverBack;
  engine::Ref<engine::GameObject> ef_Q4_showOver;
  engine::Ref<engine::TextBase> tx_cardCount;
  // The card the summary copies; the stock card when unset.
  engine::Asset<engine::Template> cardCach;

  // Found by name when the panel starts, per box.
  engine::Ref<engine::GameObject> show_[kBoxes], wait_[kBoxes], starUpPanel_[kBoxes], full_[kBoxes], mark_newRole_[kBoxes];
  engine::Ref<engine::Transform> card_[kBoxes];
  engine::Ref<engine::Button> btn_select_[kBoxes];

  std::vector<int> starUpRoles;
  bool b_skip = false;
  bool b_carIsStarUp = false, b_carIsNewRole = false;
  int _child = 0;
  std::vector<engine::Ref<engine::GameObject>> list_CardsCopy;
  engine::OrderedMap<int, std::string> dic_chKey_NewOrStarUp;
  std::vector<std::pair<engine::Ref<engine::GameObject>, int>> dic_cardObj_ChKey;
  bool b_sequenceRunning = false;

  void Show_Idle(bool b_luckTime, bool b_tenGacha);
  void Show_Card(bool b_luckTime);
  void Show_Card_More();
  void ShowNewRoleBox(int characterKey, int actionType, bool b_lastLayer);
  void CallStarUpEffect();
  void BtnMarkSkip() { b_skip = true; }
  // Closes the reveal (a failed draw, a completed pick).
  void ClosePanel();
  bool NewRoleBoxOpen() const;

  // The hp or damage gain in whole percent from star s-1 to s of a "|" list of multipliers.
  static int StarGain(const std::string& list, int star);
  static int SkillGain(int star) { return star == 3 ? 20 : star == 6 ? 30 : star == 9 ? 50 : 0; }
  // The star shown after a duplicate: whether the next chip completes a star.
  static bool B_StarUp(bool owned, int chips, int quality);

 protected:
  void Start() override;

 private:
  void FindParts();
  void ShowWait(int box);
  void ShowOver(int box, int chKey, bool high, bool isNew);
  engine::Routine ShowOneOverIE(int box, int chKey, bool high, bool isNew);
  engine::Routine NewGameGuideSet();
  void ClearOther();
  void SetCard(int chKey, engine::Transform* card, int box, bool record);
  void SetCardStar(int chKey, engine::Transform* card, int box, bool record);
  void SetCardChipSliderAndGiveGoldOrSoul(int chKey, engine::Transform* card);
  void ShowStarUpAtt(int star, int chKey, int box);
  static bool B_HighQualtiy(int chKey);
  static bool B_IsNewRole(int chKey);
  engine::GameObject* CopyCardToList(int chKey);
  engine::Routine Show_Card_MoreIE();
  engine::Routine CallStarUpEffectIE();
  void CreatStarMark(engine::GameObject* unit, int chKey);
  void Sound(int index);

  inline static const bool registered_ = engine::ProcessState::Register([] { newRoleBoxes.clear(); });
};
