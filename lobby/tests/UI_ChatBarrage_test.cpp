/*
 * Runs the lobby's chat barrage against the embedded backend and checks when it asks for lines,
 * which lines it draws and which it sends. Lines come in by three ways: polled lists, single
 * forced lines, and the player's own lines through LobbyManager. Own lines are also posted to the
 * server when PlayFabManager allows it. The tests read the text on the barrage and count the sent
 * script calls, and step time in tenths of a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "lobby/LobbyManager.h"
#include "lobby/UI_ChatBarrage.h"
#include "lobby/tests/LobbyFixture.h"

namespace {

using Json = platform::backend::Json;

// The lobby with its barrage, a logged-in player on the embedded backend.
class ChatBarrageTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    Login();
    s_ = MakeLoadedHolder();
    manager_ = engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    PlayFabManager::userName = "Me";
  }
  // The opening level is marked cleared before the barrage exists, because its off state is
  // decided as it starts. The barrage's fields are filled and handed to the lobby before the first
  // frame for the same reason. With barrageOn false the level stays uncleared.
  void OpenLobby(bool barrageOn = true) {
    if (barrageOn) s_->dic_levelOpen[UI_ChatBarrage::kOpenLevel] = 3;
    auto* go = engine::GameObject::Create("Lobby");
    auto* b = engine::GameObject::Create("ChatBarrage", go->transform());
    barrage_ = b->AddComponent<UI_ChatBarrage>();
    barrage_->barrages = engine::GameObject::Create("barrages", b->transform())->AddComponent<engine::Text>();
    barrage_->obj_btnClose = engine::GameObject::Create("close", b->transform());
    lobby_ = go->AddComponent<LobbyManager>();
    lobby_->ui_ChatBarrage = b;
    Frames(1);
  }
  std::string Shown() const { return barrage_->barrages->text(); }
  static Json Chat(int type, int line, const std::string& name = "Ann") {
    return {{"typeID", type}, {"userName", name}, {"_line", line}, {"_qualityID", 1}, {"color", "5AED7F"}};
  }
  // Lines are numbered from first, so List(5, 100) holds 100 to 104 and a test can tell from the
  // number alone which list and which entry is on show.
  static Json List(int n, int first) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(Chat(5, first + i));
    return list;
  }
  static void Seconds(float s) { engine::Engine::Get().StepSeconds(s, 0.1f); }

  SaveManager* s_ = nullptr;
  PlayFabManager* manager_ = nullptr;
  LobbyManager* lobby_ = nullptr;
  UI_ChatBarrage* barrage_ = nullptr;
};

TEST_F(ChatBarrageTest, PollsInRealSecondsAfter18ThenByTheLastAnswer) {
  // The first read is answered, every later one fails.
  std::vector<double> times;
  // Only ChatGet calls are timed and failed; other calls go through. The time is stored before the
  // size is tested, so the first call sees size 1 and is answered, and later ones get the error.
  sent_->failWith = [&times](const std::string&, const Json& body) -> std::optional<platform::backend::BackendError> {
    if (body.value("FunctionName", "") != "ChatGet") return std::nullopt;
    times.push_back(engine::Time::clock().unscaledTime);
    if (times.size() < 2) return std::nullopt;
    platform::backend::BackendError e;
    e.Error = "ConnectionError";
    e.ErrorMessage = platform::backend::errors::kFailedToReceive;
    return e;
  };
  const double opened = engine::Time::clock().unscaledTime;
  OpenLobby();
  // With the time scale at 0 the game's own time stands still, so polls can only come from
  // unscaled time. They fall at about 18, 198 and 218 seconds; the next would be at 238, beyond
  // the 219 stepped here.
  engine::Time::SetTimeScale(0);
  Seconds(219);
  engine::Time::SetTimeScale(1);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0] - opened, 18, 0.25);
  EXPECT_NEAR(times[1] - times[0], 180, 0.25) << "after a success";
  EXPECT_NEAR(times[2] - times[1], 20, 0.25) << "after a failure";
}

TEST_F(ChatBarrageTest, ANewListWaitsUntilTheCurrentOnesLastLineIsDue) {
  OpenLobby();
  barrage_->CallChatBarg_Queue(List(5, 100));
  EXPECT_NE(Shown().find(">100<"), std::string::npos);
  // Lines change every ten seconds: 100 at once, 101 at 10, 102 at 20. The extra 0.05 puts the
  // check just past the change.
  Seconds(20.05f);  // the third line
  EXPECT_NE(Shown().find(">102<"), std::string::npos);
  barrage_->CallChatBarg_Queue(List(3, 200));
  // At about 30 seconds 103 is up and only the last entry, 104, is left. From here a new list is
  // accepted, so the same call that was ignored above now shows 200 and 104 is dropped.
  Seconds(10);
  EXPECT_NE(Shown().find(">103<"), std::string::npos) << "the list of 3 was ignored";
  barrage_->CallChatBarg_Queue(List(3, 200));
  EXPECT_NE(Shown().find(">200<"), std::string::npos);
  Seconds(30);
  EXPECT_EQ(Shown().find(">104<"), std::string::npos) << "the fifth line is never shown";
}

TEST_F(ChatBarrageTest, NamesAreDrawnAsTypedAndOddLinesNotAtAll) {
  OpenLobby();
  struct Case {
    Json chat;
    std::string drawn;  // part of the line as it reads; empty: nothing drawn
  } cases[] = {
      {Chat(0, 42), "[L_wanjia:Ann]L_newchat_042"},
      {Chat(6, 3), "L_newchat_63"},
      {Chat(0, 1, std::string(20, 'u')), "[L_wanjia:" + std::string(20, 'u') + "]"},
      {Chat(0, 1, std::string(21, 'u')), "[L_wanjia:??]"},
      {Chat(0, 1, "a\"b"), "[L_wanjia:a b]"},
      {Chat(0, 1, "<color=red>x</color>"), "[L_wanjia:<color=red>x</color>]"},
      {Chat(0, 1, "<b><i>Boss"), "[L_wanjia:<b><i>Boss]L_newchat_01"},
      {Chat(2, 5), ""},
      {Chat(0, 70000), ""},
      {Json{{"userName", "x"}}, ""},
  };
  for (const Case& c : cases) {
    // Clears the text before each case, otherwise a case that draws nothing would still show the
    // line of the one before.
    barrage_->BtnOFFSet();
    barrage_->CallChatBarg_Force(c.chat);
    const std::string drawn = barrage_->barrages->parsedText();
    // Drawn cases use parsedText, the line as it reads without its colour tags; empty cases check
    // the raw text.
    if (!c.drawn.empty())
      EXPECT_NE(drawn.find(c.drawn), std::string::npos) << drawn;
    else
      EXPECT_EQ(Shown(), "") << c.chat.dump();
  }
}

TEST_F(ChatBarrageTest, OffUntilTheOpeningLevelIsClearedButOwnLinesArePosted) {
  OpenLobby(false);
  EXPECT_TRUE(barrage_->b_Off);
  manager_->b_canUpChatData = true;
  // Being off stops drawing and polling, not posting: the line is sent once, nothing is shown, and
  // 200 seconds pass without a single ChatGet.
  lobby_->SetNewChat(0, 9, 0, false);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Sends("ChatAddNew"), 1);
  Seconds(200);
  EXPECT_EQ(Sends("ChatGet"), 0);
}

TEST_F(ChatBarrageTest, TwoOwnLinesWithinTheGateAreBothDrawnAndOnlyTheFirstStored) {
  OpenLobby();
  manager_->b_canUpChatData = true;
  lobby_->SetNewChat(0, 9, 0, false);
  EXPECT_NE(Shown().find(">9<"), std::string::npos);
  // Drawing does not depend on the posting gate: this line appears although the gate lets just the
  // first one through.
  lobby_->SetNewChat(5, 12, 0, false);
  EXPECT_NE(Shown().find(">12<"), std::string::npos);
  lobby_->SetNewChat(2, 4, 3, false);  // a device line: posted when allowed, never drawn
  EXPECT_NE(Shown().find(">12<"), std::string::npos);
  EXPECT_EQ(Sends("ChatAddNew"), 1);
  Frames(3);
  Json got;
  // Reads the list back from the server, which proves that the stored line is 9 and not the later
  // 12.
  PlayFabManager::ExecuteCloudScript(
      "ChatGet", {{"rc_get", "get"}}, [&](const PlayFabManager::CloudResult& r) { got = PlayFabManager::jsonToArrayList(r); },
      [](const PlayFabManager::BackendError&) {});
  Frames(3);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["_line"], 9);
}

TEST_F(ChatBarrageTest, ThePendingLineOfTheResultSaveIsShownAtTheLobbysStart) {
  s_->saveChatDetail = "5|33";
  manager_->b_canUpChatData = true;
  OpenLobby();
  EXPECT_NE(Shown().find("L_newchat_5<color=#5AED7F>33</color>"), std::string::npos);
  EXPECT_TRUE(s_->saveChatDetail.empty());
  EXPECT_EQ(Sends("ChatAddNew"), 1);
}

}  // namespace

namespace {

TEST_F(ChatBarrageTest, EachLineRestartsTheAppearAnimationAndTheCloseStopsIt) {
  OpenLobby();
  auto* ani = barrage_->barrages->gameObject()->AddComponent<engine::Animator>();
  // Switched off first, so that finding it on after the forced line shows that drawing a line
  // starts the animation.
  ani->SetEnabled(false);
  barrage_->CallChatBarg_Force(Chat(5, 12));
  EXPECT_TRUE(ani->enabled());
  EXPECT_TRUE(barrage_->obj_btnClose->activeSelf());
  barrage_->BtnOFFSet();
  EXPECT_FALSE(ani->enabled());
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(barrage_->obj_btnClose->activeSelf());
}

}  // namespace
