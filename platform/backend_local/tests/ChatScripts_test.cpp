/*
 * Posts chat lines as several guest accounts and reads the shared list back, on a clock the tests
 * move by hand. Player logs an account in and leaves its ticket in place, so the posts after it
 * belong to that account until the next login.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/BackendTypes.h"
#include "platform/backend_local/tests/ScriptsFixture.h"

namespace platform::local {
namespace {

class ChatScriptsTest : public testing::ScriptsTest {
 protected:
  void SetUp() override {
    ScriptsTest::SetUp();
    b().clock = [this] { return now_; };
  }
  // Sets the name twice, as the account's display name and through the game's script.
  void Player(const std::string& id, const std::string& name) {
    Guest(id);
    ASSERT_TRUE(b().Handle("UpdateUserTitleDisplayName", ticket_, {{"DisplayName", name}}).ok);
    EXPECT_EQ(Answer("SetUserName", {{"rc_name", name}, {"rc_free", "true"}, {"rc_language", "English"}}), true);
  }
  // The defaults make a valid line, so a test changes only the part it is about.
  static std::string Line(int type, int line, const char* color = "7D9CFF", const char* name = "me") {
    return Json{{"typeID", type}, {"userName", name}, {"_line", line}, {"_qualityID", 1}, {"color", color}}.dump();
  }
  Json Post(const std::string& chat) { return Answer("ChatAddNew", {{"rc_chat", chat}}); }
  Json Get() { return Answer("ChatGet", {{"rc_get", "get"}}); }

  std::int64_t now_ = testing::kNow;
};

TEST_F(ChatScriptsTest, LinesCarryThePostersOwnNameOnePerAccountEveryFiveMinutes) {
  Player("a", "Alice");
  EXPECT_EQ(Get(), 0) << "no lines yet";
  EXPECT_EQ(Post(Line(0, 42, "7D9CFF", "<b>Mallory</b>")), 1);
  // 299 seconds is one short of the wait. The refused post does not restart it, as the next one
  // passes at 300.
  now_ += 299;
  EXPECT_EQ(Post(Line(5, 7)), 0) << "too soon";
  now_ += 1;
  EXPECT_EQ(Post(Line(5, 8)), 1);
  Player("b", "Bob");
  EXPECT_EQ(Post(Line(4, 3)), 1);
  const Json lines = Get();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["userName"], "Alice");
  EXPECT_EQ(lines[0]["_line"], 42);
  EXPECT_EQ(lines[1]["_line"], 8);
  EXPECT_EQ(lines[2]["userName"], "Bob");
}

TEST_F(ChatScriptsTest, OnlyTheLastTwentyOfTheLastDayOldestFirst) {
  for (int i = 0; i < 25; ++i) {
    Player("p" + std::to_string(i), "Player" + std::to_string(i));
    ASSERT_EQ(Post(Line(0, i)), 1);
  }
  Json lines = Get();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines.front()["_line"], 5);
  EXPECT_EQ(lines.back()["_line"], 24);
  now_ += 24 * 60 * 60;
  Guest("p0");  // the day-old session has ended
  EXPECT_EQ(Get(), 0);
}

TEST_F(ChatScriptsTest, MalformedLinesAreRefusedAndStoreNothing) {
  Player("a", "Alice");
  // Each text has one thing wrong: no JSON, a type or line out of range, a colour that is too
  // short or not hexadecimal, or a line number given as text.
  for (const std::string& chat :
       {std::string("not json"), Line(7, 1), Line(-1, 1), Line(0, 40000), Line(0, 1, "12345"), Line(0, 1, "GGGGGG"),
        std::string(R"({"typeID":0,"_line":"1","_qualityID":1,"color":"FFFFFF"})")}) {
    EXPECT_FALSE(Call("ChatAddNew", {{"rc_chat", chat}}).ok) << chat;
  }
  EXPECT_EQ(Get(), 0);
}

}  // namespace
}  // namespace platform::local
