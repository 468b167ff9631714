#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/LG.h"
#include "ui/PopWidgets.h"

// The common message pop-up: a text with one or two buttons, a forced form that only its
// OK button leaves, a form whose OK runs an action or shows a blocking mark, and a list
// form with icons. Callers wire the OK and second buttons (old listeners off, their
// action and BtnCloseSet on); the pop-up wires them only where it says so.
class UI_PopCom : public engine::Component {
 public:
  inline static UI_PopCom* me = nullptr;

  PopButton buttonOK, buttonOther;
  engine::Ref<engine::Button> btn_close, btn_closeSmall, btn_BG;
  PopText tx_des, tx_desTop, tx_title, tx_mark;
  engine::Ref<engine::Transform> destroysGrid;
  // The OK button's caption.
  PopText& tx_btnName = buttonOK.caption;

  // True from any opening call until BtnCloseSet.
  bool b_isOpen = false;
  bool b_iAmOpen() const { return b_isOpen; }
  // The forced form is showing: the background does not close it.
  bool b_isForce = false;

  // Scene wiring of the buttons the pop-up owns: the close buttons and the background
  // close it. Call after setting the fields (BuildDefaultWidgets does it itself).
  void WireOwnButtons();
  // A plain layout of every widget, for a pop-up that the scene gave none.
  void BuildDefaultWidgets();

  // Title: the translation of "L_thishi" when absent; an empty title stays empty.
  void CallPopCom(const std::string& des, const std::string& btnName,
                  const std::optional<std::string>& title = std::nullopt);
  void CallPopComAction(const std::string& des, const std::string& btnName, const std::optional<std::string>& title,
                        std::function<void()> action, const std::optional<std::string>& overMark, bool b_markToRed);
  void CallPopComTwoButton(const std::string& des, const std::string& btnNameA, const std::string& btnNameB,
                           const std::optional<std::string>& title = std::nullopt);
  // Only OK leaves it. A forced pop-up always has a title: an empty one reads as absent.
  void CallForcePopCom(const std::string& des, const std::string& btnName, const std::string& title = "");
  // The list form from reward texts, icons made by the reward pop-up; the list is emptied.
  void CallItemShow(std::vector<std::string>& itemList, const std::string& des, const std::string& btnName,
                    const std::string& title, bool b_needAction = false);
  void CallGetObjectShow(const std::vector<engine::GameObject*>& icons, const std::string& des,
                         const std::string& btnName, const std::string& title, bool b_ationShow = false);
  void CallGetOpenSet();
  void CallGetObjectShowMore(const std::vector<engine::GameObject*>& icons);
  void CallGetCloseSet(const std::string& des, const std::string& btnName, const std::string& title);
  void BtnCloseSet();
  // A press of OK, as the player makes it.
  void ClickOK() { buttonOK.Click(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EnsureWidgets();
  void Open();
  // The ordinary open: small close button, default title, OK shown.
  void OpenCommon(const std::string& des, const std::string& btnName, const std::optional<std::string>& title,
                  bool withOther);
  void Close();
  engine::Routine ClearDesGrid();
  bool ownWired_ = false;
};
