/*
 * Checks the chat bubble: when a line is shown, how long it stays and where it sits. A battle line
 * depends on a random draw, so the tests script the bubble's own random source; tips skip the draw
 * and bring their own lifetime. Once shown, a bubble lives, closes for half a second and becomes
 * idle, and frames of 0.25 s step it through these stages. Battle calls are dropped until it is
 * idle, while a lobby tip may take over a bubble that is closing.
 */
#include "ui/UI_RoleChat.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/AudioControl.h"
#include "ui/tests/UiFixture.h"

namespace {

// A float draw of the bubble's own source reads (word & 0x7FFFFF) / 0x7FFFFF.
std::uint32_t Draw(double v) { return static_cast<std::uint32_t>(v * 0x7FFFFF); }

RoleChatDataClass Line(RoleChatTrigger trigger, float p, const std::string& des) {
  RoleChatDataClass row;
  row.trigger = trigger;
  row._probability = p;
  row.des = des;
  return row;
}

class RoleChatTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BuildHub(false);
    auto* audioObject = engine::GameObject::Create("Audio");
    audio = audioObject->AddComponent<AudioControl>();
    auto* hi = engine::GameObject::Create("hi", audioObject->transform(), false);
    auto* source = hi->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip.name = "hi";
    hi->SetActive(true);
    audio->hi = engine::Ref<engine::GameObject>(hi);
    auto* go = engine::GameObject::Create<engine::RectTransform>("UI_RoleChat", hub->staticCanvas->transform());
    // The text child exists before the component is added, because no test assigns chat->des: the
    // bubble has to find it by itself.
    engine::GameObject::Create<engine::RectTransform>("des", go->transform())->AddComponent<engine::Text>();
    chat = go->AddComponent<UI_RoleChat>();
    // Added to each row's own chance, so the WaveStart row with 0.3 shows up to a draw of 0.5.
    chat->_randomPerUP = 0.2f;
    Frames(1);
  }
  std::string Said() const { return chat->des->text(); }
  engine::Vector2 Anchored() const {
    return dynamic_cast<engine::RectTransform*>(chat->transform())->anchoredPosition();
  }
  static int His() { return engine::AudioLog::Get().PlayCount("hi"); }

  AudioControl* audio = nullptr;
  UI_RoleChat* chat = nullptr;
  const std::vector<RoleChatDataClass> table = {Line(RoleChatTrigger::WaveStart, 0.3f, "L_chat_go"),
                                                Line(RoleChatTrigger::WaveOver, 0.9f, "L_chat_done")};
};

TEST_F(RoleChatTest, ALineShowsWhenTheDrawIsWithinItsChance) {
  EXPECT_EQ(UI_RoleChat::me, chat);
  struct Case {
    float draw;
    bool shows;
  };
  for (const Case c : {Case{0.5f, true}, Case{0.51f, false}}) {
    // Two draws are used per call, and the second is the one held against the chance. 0.5 is cut
    // to a whole word and lands just below the limit; 0.51 is above it.
    chat->chatRandom.ScriptDrawsForTesting({0, Draw(c.draw)});
    chat->CallRoleChat(table, RoleChatTrigger::WaveStart, {100, 50});
    EXPECT_EQ(chat->b_startchat, c.shows) << c.draw;
    if (!c.shows) continue;
    EXPECT_EQ(Said(), "L_chat_go");
    // The bubble sits 30 right of and 30 above the point it is given.
    EXPECT_EQ(Anchored(), engine::Vector2(130, 80));
    EXPECT_FLOAT_EQ(chat->_lifeTime, 1);
    Frames(8, 0.25f);  // life 1 s, close 0.5 s
    EXPECT_FALSE(chat->b_startchat);
  }
  // A moment without rows draws nothing and stays idle.
  chat->chatRandom.ScriptDrawsForTesting({0, 0});
  chat->CallRoleChat(table, RoleChatTrigger::HPMin, {0, 0});
  EXPECT_FALSE(chat->b_startchat);
  EXPECT_EQ(chat->chatRandom.scriptedDrawsLeft(), 2u);
}

TEST_F(RoleChatTest, ATipLivesItsTimeThenClosesAndCallsMeanwhileAreDropped) {
  chat->CallTipsChat("hello", {10, 10}, 3);
  EXPECT_EQ(Said(), "hello");
  EXPECT_EQ(His(), 1);
  chat->CallTipsChat("second", {0, 0}, 3);
  // A draw of 0 passes any chance above zero, so a dropped line here is due to the busy bubble and
  // not to bad luck.
  chat->chatRandom.ScriptDrawsForTesting({0, 0});
  chat->CallRoleChat(table, RoleChatTrigger::WaveStart, {0, 0});
  EXPECT_EQ(Said(), "hello") << "a call while it shows is dropped";
  // Twelve frames reach exactly 3 s, and the life ends only once it is exceeded. Frame 13 starts
  // the close, frame 14 is still inside it, and by frame 16 the bubble is idle.
  Frames(12, 0.25f);  // 3 s: not over it yet
  EXPECT_FALSE(chat->closing());
  Frames(1, 0.25f);
  EXPECT_TRUE(chat->closing());
  chat->CallTipsChat("third", {0, 0}, 3);
  EXPECT_EQ(Said(), "hello") << "a call while it closes is dropped";
  Frames(1, 0.25f);
  EXPECT_TRUE(chat->b_startchat);
  Frames(2, 0.25f);
  EXPECT_FALSE(chat->b_startchat);
  EXPECT_EQ(Anchored(), engine::Vector2(0, 0));
}

TEST_F(RoleChatTest, LobbyTipsSitUnderTheHeadAndGoBackToTheHiddenCanvas) {
  auto* head = engine::GameObject::Create("head");
  // Without a head to hang on, the call does nothing and the bubble stays free for the next one.
  chat->CallLobbyTipsChat("welcome", nullptr, 2);
  EXPECT_FALSE(chat->b_startchat);
  chat->CallLobbyTipsChat("welcome", head->transform(), 2);
  EXPECT_EQ(chat->transform()->parent(), head->transform());
  EXPECT_EQ(chat->transform()->localPosition, engine::Vector3(30, 196, 0));
  EXPECT_TRUE(chat->b_inLobby);
  Frames(12, 0.25f);  // 2 s of life, 0.5 s of close
  EXPECT_FALSE(chat->b_startchat);
  // It began under the static canvas, so this parent shows that the end of a lobby tip moves it to
  // the hidden canvas and not back to where it was.
  EXPECT_EQ(chat->transform()->parent(), hub->falseCanvas->transform());
}

TEST_F(RoleChatTest, ALobbyTipDuringACloseKeepsItsLife) {
  auto* head = engine::GameObject::Create("head");
  chat->CallTipsChat("battle", {0, 0}, 1);
  // 1.25 s have passed, so the 1 s life is over and the close is under way.
  Frames(5, 0.25f);
  ASSERT_TRUE(chat->closing());
  chat->CallLobbyTipsChat("lobby", head->transform(), 2);
  EXPECT_FALSE(chat->closing());
  // Those 0.75 s outlast the 0.5 s close. If the old close were still running, it would hide the
  // new tip and take it off the head.
  Frames(3, 0.25f);  // past the old close's end
  EXPECT_TRUE(chat->b_startchat);
  EXPECT_EQ(Said(), "lobby");
  EXPECT_EQ(chat->transform()->parent(), head->transform());
  Frames(12, 0.25f);
  EXPECT_FALSE(chat->b_startchat);
}

}  // namespace
