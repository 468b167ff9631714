/*
 * Null-tolerant field access, prompt styles and one way back to the login scene, shared by the
 * login controller's sources. The backend manager handles the return when it exists.
 */
#pragma once
#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"

// Helpers shared by the files of the login controller.
namespace login_check {

inline constexpr int kLoginScene = 0;
inline constexpr int kPromptPlain = 0;
inline constexpr int kPromptStrong = 1;
inline constexpr int kPromptLong = 3;
inline constexpr const char* kAccountKey = "list_Account_password";

inline std::string FieldText(const engine::Ref<engine::InputField>& field) {
  return field ? field->text() : std::string();
}
inline void SetField(const engine::Ref<engine::InputField>& field, const std::string& text) {
  if (field) field->SetText(text);
}

// Without a manager, the choice is saved as frmSignOut before the scene loads, because nothing
// else here carries it across the load.
inline void BackToLogin(bool signOut) {
  if (PlayFabManager::me) return PlayFabManager::me->ErrorToRetrun(signOut);
  engine::PlayerPrefs::SetInt("frmSignOut", signOut ? 1 : 0);
  engine::PlayerPrefs::Save();
  engine::SceneManager::LoadScene(kLoginScene);
}

}  // namespace login_check
