#pragma once
#include "engine/core/Component.h"

// The login controller of the login scene; one live instance, `me`.
class LoginCheck : public engine::Component {
 public:
  static LoginCheck* me;

  // Development mode: the lobby by build index, tables and wave tables from
  // the built-in resources. The bundle manager copies it when created.
  bool b_lobbyAndDataNotUseBundle = false;
  // Skips the start-up file update.
  bool b_closeUpDate = false;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
