#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// The lobby's settings page: the language buttons and their confirm, the
// community link, and the lord head upload when the page closes. Its switches
// are `UI_IsOn` objects of their own.
class UI_Setting : public engine::Component {
 public:
  static constexpr const char* kLanguageKey = "Language_MyGame";
  // Scaled seconds after the page first shows before the current language is pressed.
  static constexpr float kLanguageButtonDelay = 1.9f;
  // The community page the link opens; a setting.
  inline static std::string communityAddress = "https://community.varo.example/";

  engine::Ref<engine::Button> btn_language_chinese, btn_language_chineseTW, btn_language_english, btn_language_mx,
      btn_language_br, btn_goChangeLanguage, btn_link0, btn_link1;
  std::string selectLanguage;

  // A language button's press.
  void BtnPageSetMe(const std::string& inputLanguage);
  void BtnGoChangeLanguage();
  // The page's close: the lord head chosen meanwhile goes to the server.
  void BtnCloseSetServer();
  void SetLanguageButton();
  void BtnShowToGray();
  void BtnShowToLight();
  void SetLinkButton();

  // The button of a language name; the English one for a name not among the five.
  engine::Button* LanguageButton(const std::string& languageName) const;

 protected:
  void Start() override;
};
