#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "ui/LG.h"

// The shared one-button pop-up. Until its widgets exist it keeps what it shows
// (text, button text, title, forced or not) and the OK button's actions.
class UI_PopCom : public engine::Component {
 public:
  inline static UI_PopCom* me = nullptr;

  // The OK button: callers remove and add its click actions.
  struct PopButton {
    struct ClickEvent {
      std::vector<std::function<void()>> actions;
      void AddListener(std::function<void()> fn) { actions.push_back(std::move(fn)); }
      void RemoveAllListeners() { actions.clear(); }
      // Each action once, in the order added; one added meanwhile waits for the next click.
      void Invoke() {
        auto now = actions;
        for (auto& a : now)
          if (a) a();
      }
    } onClick;
  } buttonOK;

  std::string tx_des, tx_btnName, tx_title;
  bool b_isOpen = false;
  bool b_isForce = false;

  // One-button pop-up with its small close button; title "L_thishi" when none is given.
  void CallPopCom(const std::string& des, const std::string& btnName, const std::string& title = "") {
    Show(des, btnName, title, false);
  }
  // The same pop-up that cannot be dismissed: only its OK button leaves it.
  void CallForcePopCom(const std::string& des, const std::string& btnName, const std::string& title = "") {
    Show(des, btnName, title, true);
  }
  void BtnCloseSet() {
    b_isOpen = false;
    b_isForce = false;
  }
  // A press of OK, as the player makes it.
  void ClickOK() { buttonOK.onClick.Invoke(); }

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void Show(const std::string& des, const std::string& btnName, const std::string& title, bool force) {
    tx_des = des;
    tx_btnName = btnName;
    tx_title = title.empty() ? LG::St("L_thishi") : title;
    b_isOpen = true;
    b_isForce = force;
  }
};
