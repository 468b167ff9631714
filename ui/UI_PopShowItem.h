#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "ui/PopWidgets.h"

// The reward pop-up: one icon per reward text, revealed one after another with an effect
// and a sound, then a single button whose close flies the numeric items to the currency
// bar and, for talents gained in the lobby, starts the talent reveal.
//
// Reward texts: an item id and a count joined by "|"; "w", "r" or "t" and a weapon, hero
// or talent row, "|" and a quality id (or an unshown number for talents); "g" and a
// set-name row, "|", a gem row, "=", a set row (anything after "_" ignored), passed whole.
class UI_PopShowItem : public engine::Component, public engine::AnimationEventReceiver {
 public:
  inline static UI_PopShowItem* me = nullptr;
  // The stock icon builder: "im_icon", "im_quality", "im_talentMark", "tx_count",
  // "tx_title", an inactive "effect", a button and a tooltip source.
  static constexpr const char* kIconBuilder = "UIRewardIcon";

  PopButton buttonOK;
  PopText tx_des, tx_title;
  engine::Ref<engine::GameObject> saveGrid;
  // The icon template; the engine builds icons from registered templates only.
  engine::Asset<engine::Template> itemCach;
  engine::Ref<engine::Transform> destroysGrid;

  bool b_iAmOpen = false;
  float waitItemAni = 0.1f;
  float waifB = 0.055f;
  bool b_closeDoing = false;
  bool b_actionOver = false;
  std::vector<int> qlist;
  std::vector<int> talentGededList;
  // Numeric item id -> summed count of this showing, in first-seen order.
  engine::OrderedMap<int, int> onlyItem_Count;

  void CallItemShowCom(std::vector<std::string>& itemList, const std::optional<std::string>& des = std::nullopt,
                       const std::optional<std::string>& btnName = std::nullopt,
                       const std::optional<std::string>& title = std::nullopt);
  // Records {"item", "count"} of a server answer: added to the local counts, then shown.
  void CallItemShowComAndAdd(const nlohmann::ordered_json& arrayList);
  // One icon for the first part of a reward text (a whole gem text) and its second part;
  // null when the text names no row.
  engine::GameObject* SetIconSprite(const std::string& itemID, const std::optional<std::string>& count);
  void CallGetObjectShow(const std::vector<engine::GameObject*>& icons, const std::vector<int>& qualitys,
                         const std::optional<std::string>& des, const std::string& btnName,
                         const std::optional<std::string>& title);
  void BtnCloseSet();
  void MarkActionOver() { b_actionOver = true; }
  static void ShowAni(engine::GameObject* pannel);

  void OnAnimationEvent(const engine::AnimationEvent& e) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CallGetOpenSet(const std::string& des, const std::string& title);
  void CallGetCloseSet(const std::string& btnName);
  void EnsureWidgets();
  void FillWeapon(engine::GameObject* icon, int line, int q);
  void FillGem(engine::GameObject* icon, int nameLine, int gemLine, int setLine);
  void FillTalent(engine::GameObject* icon, int line);
  void FillHero(engine::GameObject* icon, int line, int q);
  void FillItem(engine::GameObject* icon, int line, int count);
  void ShowGoldExpAction();
  engine::Routine CallGetObjectShowMoreIE(std::vector<engine::Ref<engine::GameObject>> icons,
                                          std::vector<int> qualitys, std::string btnName);
  engine::Routine ClearDesGrid();
  engine::Routine ShowTalentGet();
  engine::Routine CloseAction();
};
