#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_Loading;

// The last gate of the login scene: the version rule, then the server state
// (open, closed with its notice, banned) decides whether the player enters.
class UI_StartPost : public engine::Component {
 public:
  inline static UI_StartPost* me = nullptr;

  engine::Ref<engine::GameObject> postPannel;
  engine::Ref<engine::TextBase> tx_postContent;
  engine::Ref<engine::Button> btn_postOK;
  // The loading screen of the login scene; UI_Loading::me when unset.
  engine::Ref<UI_Loading> ui_loading;

  // ---- settings ----
  // A client whose version text lacks this fragment must update.
  std::string versionFragment = "55";
  // Testers' e-mail addresses: they pass a closed or banned server state.
  std::vector<std::string> testerEmails;

  static constexpr int kLobbyScene = 1;
  static constexpr float kNoticeLineHeight = 3.34f;

  // Runs the gate for the server type and the notice in the player's language.
  void SetPost(int _type, const std::string& content);
  void ShowPostPannel();
  void StartGame();
  // True for a tester's whole address, in any case.
  bool IsInWhiteList(const std::string& userEmal) const;
  void BtnGOStoreDown();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine SetPostRoutine(int type, std::string content);
  engine::Routine ShowNotice(std::string content);
};
