#pragma once
#include <string>
#include <vector>

// The login scene (scene 0) as the game's scene holds it: the interface hub
// and the shared pop-up, the backend service object, the download-host
// choice, the login controller with its panels, the server gate with its
// notice panel and the loading screen.
struct LoginSceneSettings {
  std::string serverID;
  bool b_limitRegister = true;
  bool b_notCanRegister = false;
  bool b_closeUpDate = true;
  std::vector<std::string> testerEmails;
  // The pages behind the terms panel's two buttons.
  std::string termsUrl = "https://varo.example/terms";
  std::string privacyUrl = "https://varo.example/privacy";
  bool b_needIDCard = true;
  bool b_closeCodePatch = false;
  std::string patchFileName = "codefix.patch";
  // The identity-check service; never built in.
  std::string identityUrl, identityId, identityKey;
};

void BuildLoginScene(const LoginSceneSettings& settings);
