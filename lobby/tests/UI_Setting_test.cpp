/*
 * Builds a settings page by hand with its buttons and checks how it reacts to the statics it
 * reads. Each test sets PlayFabManager::language or the community address before it creates the
 * page, then lets frames pass so that the page wires itself up. After a delay the page presses a
 * language button on its own; that press lands in pressed_, while selectLanguage and the confirm
 * button show what the page made of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/core/Application.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "lobby/UI_Setting.h"

namespace {

// The language buttons, the confirm and the link of the settings page; each
// language button records its press.
class UI_SettingTest : public engine::testing::EngineTest {
 protected:
  UI_Setting* Page() {
    auto* go = engine::GameObject::Create<engine::RectTransform>("UI_Setting");
    auto* page = go->AddComponent<UI_Setting>();
    engine::Ref<UI_Setting> self(page);
    struct Language {
      engine::Ref<engine::Button> UI_Setting::*button;
      const char* name;
    } languages[] = {{&UI_Setting::btn_language_chinese, "Chinese"},
                     {&UI_Setting::btn_language_chineseTW, "Chinese (Taiwan)"},
                     {&UI_Setting::btn_language_english, "English"},
                     {&UI_Setting::btn_language_mx, "Spanish (Mexico)"},
                     {&UI_Setting::btn_language_br, "Portuguese (Brazil)"}};
    for (const Language& l : languages) {
      auto* b = engine::GameObject::Create<engine::RectTransform>(l.name, go->transform())->AddComponent<engine::Button>();
      const std::string name = l.name;
      // The name is captured by value because the local ends with this pass of the loop and the
      // listener outlives it. The press is recorded before self is tested, so it counts even with
      // an empty page reference.
      b->onClick.AddListener([this, self, name] {
        pressed_.push_back(name);
        if (self) self->BtnPageSetMe(name);
      });
      page->*l.button = b;
    }
    auto button = [go](const char* name) {
      auto* b = engine::GameObject::Create<engine::RectTransform>(name, go->transform());
      b->AddComponent<engine::Image>();
      return b->AddComponent<engine::Button>();
    };
    page->btn_goChangeLanguage = button("btn_goChangeLanguage");
    page->btn_link0 = button("btn_link0");
    return page;
  }
  // Ten frames of 0.25 s make 2.5 s, past the 1.9 s the page waits before its own press.
  static void PastTheLanguageDelay() { Frames(10, 0.25f); }

  std::vector<std::string> pressed_;
};

TEST_F(UI_SettingTest, TheCurrentLanguageIsPressedAndKeepsTheConfirmGrey) {
  struct Case {
    const char* current;
    const char* pressed;
  } cases[] = {{"Chinese (Taiwan)", "Chinese (Taiwan)"}, {"", "Chinese"}, {"Klingon", "English"},
               {"Portuguese (Brazil)", "Portuguese (Brazil)"}};
  // An empty current name leads to Chinese and an unknown one, such as Klingon, to English. In
  // both the pressed name differs from the current one, so selectLanguage must hold it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    pressed_.clear();
    PlayFabManager::language = c.current;
    UI_Setting* page = Page();
    // Lit beforehand, so that finding it grey later is the page's doing and not the button's
    // starting state.
    page->btn_goChangeLanguage->SetInteractable(true);
    Frames(1);
    EXPECT_TRUE(pressed_.empty()) << "not before 1.9 s";
    PastTheLanguageDelay();
    EXPECT_EQ(pressed_, (std::vector<std::string>{c.pressed}));
    EXPECT_FALSE(page->btn_goChangeLanguage->interactable());
    // A current name not among the five is not taken for the pressed one's.
    EXPECT_EQ(page->selectLanguage, std::string(c.pressed) == c.current ? "" : c.pressed);
  }
}

TEST_F(UI_SettingTest, AnotherLanguageLightsTheConfirmAndTheCurrentOneGreysItAgain) {
  PlayFabManager::language = "English";
  UI_Setting* page = Page();
  Frames(1);
  PastTheLanguageDelay();
  // Pressed only after the page's own press of English, which could otherwise come later and undo
  // this choice.
  page->btn_language_chineseTW->onClick.Invoke();
  EXPECT_TRUE(page->btn_goChangeLanguage->interactable());
  EXPECT_EQ(page->selectLanguage, "Chinese (Taiwan)");
  page->btn_language_english->onClick.Invoke();
  EXPECT_FALSE(page->btn_goChangeLanguage->interactable());
}

TEST_F(UI_SettingTest, TheLinkOpensTheCommunityAddressAndIsHiddenOnceWired) {
  UI_Setting::communityAddress = "https://example.test/community";
  UI_Setting* page = Page();
  Frames(1);
  EXPECT_FALSE(page->btn_link0->gameObject()->activeSelf());
  // Invoke runs the listeners directly, so the hidden button can still be tried.
  page->btn_link0->onClick.Invoke();
  EXPECT_EQ(engine::Application::info().lastOpenedUrl, "https://example.test/community");
}

}  // namespace
