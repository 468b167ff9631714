#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "platform/backend/BackendTypes.h"

// Signs the player in with Google and logs into the backend with the server
// auth code; in the lobby the result waits in LoginDataManager for the next
// login scene.
class UI_PlayfabGoogleLogin : public engine::Component {
 public:
  inline static UI_PlayfabGoogleLogin* me = nullptr;
  bool b_initOver = false;
  // Single-use: never logged.
  std::string serverAuthCode;

  void GoGoogleLogin();
  void Init();
  void PlayfabLogin();
  void OnPlayComplete(const platform::backend::LoginResult& result);
  void OnPlayFabError(const platform::backend::BackendError& error);
  void SignOut();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine GoogleLoginIE();
};
