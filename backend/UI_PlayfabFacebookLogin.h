#pragma once
#include <string>

#include "engine/core/Component.h"
#include "platform/backend/BackendTypes.h"

// The Facebook counterpart of the Google login, as a shell: this build has
// no Facebook sign-in, so an attempt ends at once through the failure handler.
class UI_PlayfabFacebookLogin : public engine::Component {
 public:
  inline static UI_PlayfabFacebookLogin* me = nullptr;
  std::string _message;

  void GoFacebookLogin();
  void SetMessage(const std::string& message, bool error);
  void OnFacebookInitialized();
  void OnPlayfabFacebookAuthComplete(const platform::backend::LoginResult& result);
  void OnPlayfabFacebookAuthFailed(const platform::backend::BackendError& error);
  bool CancelLogin() const { return false; }
  void SignOut() {}

 protected:
  void Awake() override;
  void OnDestroy() override;
};
