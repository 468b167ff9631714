/*
 * Drives the login scene's debug and helper components the way a player or the engine would, with
 * typed input, button presses, log calls and stepped frames, and reads back prompts, saved keys,
 * captions and drawn labels. The login scene is opened before each test body. Some tests build a
 * component by hand on a new object, while others look up the one the scene already holds, which
 * also proves the scene's wiring.
 */
#include <gtest/gtest.h>

#include "backend/ChangePlayfabSetting.h"
#include "backend/InterneTestHide.h"
#include "backend/LoginLoadBarAction.h"
#include "backend/UI_TiaoKuan.h"
#include "backend/mobileLog.h"
#include "backend/tests/LoginFixture.h"
#include "engine/core/Application.h"
#include "engine/input/GUI.h"
#include "engine/ui/ScrollRect.h"
#include "platform/savestore/SaveStore.h"

namespace backend_testing {
namespace {

using platform::SaveStore;

class DebugComponentsTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    OpenLogin();
  }
  // Wires the input field and button before stepping a frame, so the component finds both when the
  // engine starts it.
  ChangePlayfabSetting* Switch() {
    auto* go = engine::GameObject::Create("ChangePlayfabSetting");
    auto* s = go->AddComponent<ChangePlayfabSetting>();
    s->inputField = engine::GameObject::Create("inputField", go->transform())->AddComponent<engine::InputField>();
    s->btn_ok = engine::GameObject::Create("btn_ok", go->transform())->AddComponent<engine::Button>();
    Frames(1);
    return s;
  }
  void Enter(ChangePlayfabSetting* s, const std::string& text) {
    s->inputField->SetText(text);
    s->btn_ok->onClick.Invoke();
  }
};

// The rows run in order on one store, so each row's expected keys include what the rows before it
// left behind.
TEST_F(DebugComponentsTest, TheServerSwitchStoresOnlyWhatItKnows) {
  struct Case {
    const char* input;
    const char* prompt;         // "" for none
    const char* titleId;        // stored title id after it, "" for none
    int mirror;                 // stored mirror switch, -1 for none
  };
  // Codes are matched exactly, so "Cn" is ignored while "CN" and "cn" both set the mirror switch.
  // Other input counts as a title id only at five characters: "1234" and "123456" are ignored. The
  // Chinese row has five characters but fifteen UTF-8 bytes, so a byte count would reject it.
  // "clear" also has five characters, yet must act as a command and not be stored as an id.
  const Case cases[] = {
      {"Cn", "", "", -1},
      {"1234", "", "", -1},
      {"123456", "", "", -1},
      {"clear", "clear!", "", -1},  // neither key stored: the prompt all the same
      {"CN", "OK Restart!", "", 1},
      {"12345", "Server Change!  Restart!", "12345", 1},
      {"clear", "clear!", "", -1},
      {"cn", "OK Restart!", "", 1},
      {"五个汉字字", "Server Change!  Restart!", "五个汉字字", 1},
  };
  auto* s = Switch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // Ignored input must add no prompt at all, so the count is compared, not a text.
    const std::size_t before = Prompts().size();
    Enter(s, c.input);
    if (*c.prompt) {
      EXPECT_TRUE(HasPrompt(c.prompt));
    } else {
      EXPECT_EQ(Prompts().size(), before);
    }
    EXPECT_EQ(SaveStore::Load<std::string>(ChangePlayfabSetting::kTitleIdKey), c.titleId);
    EXPECT_EQ(SaveStore::KeyExists(ChangePlayfabSetting::kMirrorKey) ? SaveStore::Load<int>(ChangePlayfabSetting::kMirrorKey) : -1,
              c.mirror);
    Frames(200);  // the prompts go
  }
}

// The stored id must win over the scene's own, and the scene's id must return once the key is
// cleared. Both are seen only after the login scene is loaded again.
TEST_F(DebugComponentsTest, AStoredTitleIdIsUsedAtTheNextLogin) {
  settings.serverID = "SCENE";
  Enter(Switch(), "ABCDE");
  engine::SceneManager::LoadScene(0);
  Frames(3);
  EXPECT_EQ(BackendClient::Get().TitleId(), "ABCDE");
  Enter(Switch(), "clear");
  engine::SceneManager::LoadScene(0);
  Frames(3);
  EXPECT_EQ(BackendClient::Get().TitleId(), "SCENE");
}

TEST_F(DebugComponentsTest, TheOverlayKeepsTheLatestLinesInTheLatestColour) {
  engine::Debug::Log("before the overlay");
  auto* go = engine::GameObject::Create("SaveManager");
  auto* overlay = go->AddComponent<mobileLog>();
  Frames(1);
  EXPECT_EQ(overlay->rect.width, 1000);
  EXPECT_EQ(overlay->style.fontSize, 18);
  for (int i = 1; i <= 101; ++i) engine::Debug::Log("line " + std::to_string(i));
  engine::Debug::LogWarning("a warning");
  ASSERT_EQ(overlay->logQueue.size(), 100u);
  EXPECT_EQ(overlay->logQueue.front(), "line 2");
  EXPECT_EQ(overlay->logQueue.back(), "line 101");
  EXPECT_EQ(overlay->m_ShowLog.substr(0, 8), "\r\nline 2");
  EXPECT_EQ(overlay->style.textColor, engine::Color::white());
  engine::Debug::LogError("broken");
  EXPECT_EQ(overlay->style.textColor, engine::Color::red());
  engine::Debug::LogWarning("still red");
  EXPECT_EQ(overlay->style.textColor, engine::Color::red());
  engine::Debug::Log("fine again");
  EXPECT_EQ(overlay->style.textColor, engine::Color::white());
  ASSERT_FALSE(overlay->logQueue.empty());
  EXPECT_EQ(overlay->logQueue.back(), "fine again");

  Frames(2);
  int labels = 0;
  // The overlay draws on the repaint event alone, so several GUI events in a frame still give a
  // single label.
  for (const auto& d : engine::GUI::draws())
    if (d.kind == engine::GUIDraw::Kind::Label) {
      ++labels;
      EXPECT_EQ(d.content, overlay->m_ShowLog);
      EXPECT_EQ(d.fontSize, 18);
      EXPECT_EQ(d.rect.height, 1000);
    }
  EXPECT_EQ(labels, 1) << "one draw in the frame's pass";
  // The flag stops both drawing and collecting, although the receiver stays registered until the
  // component is destroyed.
  overlay->showFlag = false;
  engine::Debug::Log("hidden");
  Frames(1);
  EXPECT_TRUE(engine::GUI::draws().empty());
  ASSERT_FALSE(overlay->logQueue.empty());
  EXPECT_NE(overlay->logQueue.back(), "hidden");

  // The count is taken relative to whatever other receivers exist, since the overlay need not be
  // the only one.
  const std::size_t receivers = engine::LogSink::Get().receiverCount();
  engine::Object::Destroy(go);
  Frames(1);
  EXPECT_EQ(engine::LogSink::Get().receiverCount(), receivers - 1);
  engine::Debug::Log("after destroy");  // must not reach the gone overlay
}

TEST_F(DebugComponentsTest, TheHiderActsInInternalTestBuildsOnly) {
  for (bool internal : {false, true}) {
    PlayFabManager::b_isInterneTest = internal;
    auto* shown = engine::GameObject::Create("shown");
    auto* hider = engine::GameObject::Create("hider")->AddComponent<InterneTestHide>();
    hider->hideObjs.emplace_back(shown);
    hider->hideObjs.emplace_back();  // a gone object is skipped
    Frames(1);
    EXPECT_EQ(shown->activeSelf(), !internal);
  }
  // The flag is static and would carry over into later tests.
  PlayFabManager::b_isInterneTest = false;
}

// Six calls over five captions show that the sixth wraps round to the first.
TEST_F(DebugComponentsTest, TheLoadingCaptionsCycle) {
  auto* bar = engine::GameObject::Create("bar")->AddComponent<LoginLoadBarAction>();
  bar->tx_des = engine::GameObject::Create("tx_des")->AddComponent<engine::Text>();
  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    bar->ShowNext();
    shown.push_back(bar->tx_des->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"正在加载界面...", "正在加载场景...", "正在加载角色...", "正在读取数据...",
                                             "正在进行部署...", "正在加载界面..."}));
}

// The login scene holds the server switch and the loading bar's captions, which its
// animation turns once a second while the bar shows.
TEST_F(DebugComponentsTest, TheLoginSceneHoldsTheSwitchAndTheBarCaptions) {
  engine::GameObject* go = engine::GameObject::Find("ChangePlayfabSetting");
  ASSERT_NE(go, nullptr);
  auto* sw = go->GetComponent<ChangePlayfabSetting>();
  ASSERT_TRUE(sw && sw->inputField && sw->btn_ok);
  Enter(sw, "cn");
  EXPECT_EQ(SaveStore::Load<int>(ChangePlayfabSetting::kMirrorKey), 1);
  SaveStore::DeleteKey(ChangePlayfabSetting::kMirrorKey);
  ASSERT_TRUE(login().checkBarSlider);
  engine::GameObject* bar = login().checkBarSlider->gameObject();
  auto* captions = bar->GetComponent<LoginLoadBarAction>();
  ASSERT_TRUE(captions && captions->tx_des);
  bar->SetActive(true);
  // The two samples lie 60 frames apart, at frames 30 and 90, and the caption must have advanced
  // by exactly one between them.
  Frames(30);
  EXPECT_EQ(captions->tx_des->text(), captions->listS[0]);
  Frames(60);
  EXPECT_EQ(captions->tx_des->text(), captions->listS[1]);
}

TEST_F(DebugComponentsTest, TheTermsButtonsOpenTheirPages) {
  // Looking for the LoginCheck object first turns a missing login scene into a failed assertion
  // instead of a crash inside login().
  engine::GameObject* terms = engine::GameObject::Find("LoginCheck") ? login().mp_tiaokuan.get() : nullptr;
  ASSERT_TRUE(terms);
  terms->transform()->Find("btn_tiaokuan")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(engine::Application::info().lastOpenedUrl, settings.termsUrl);
  terms->transform()->Find("btn_yinsi")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(engine::Application::info().lastOpenedUrl, settings.privacyUrl);
}

}  // namespace
}  // namespace backend_testing
