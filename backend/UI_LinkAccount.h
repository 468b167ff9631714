#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/BackendTypes.h"

// The lobby's account-link panel: marks which of Google, Facebook and e-mail
// are linked, links and unlinks Google, and warns before the last link goes.
class UI_LinkAccount : public engine::Component {
 public:
  inline static UI_LinkAccount* me = nullptr;
  engine::Ref<engine::Button> btn_linkFacebook, btn_linkGoogle, btn_linkEmail;

  void SetLinkButtonShow();
  void LinckGoogle();
  void UnLinkGoogle();
  void UnLinkFacebook();
  bool B_IsOnlyOneLink() const;
  static bool NotSamePlayfabID(const platform::backend::LoginResult& result);
  void LinkFacebookAccountResultError(const platform::backend::BackendError& error);
  void CallLinkErrorPop();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine LinkGoogle();
  void LinkGoogleOverSet();
  void LinkError(const platform::backend::BackendError& error);
  void ReadAccountInfo();
};
