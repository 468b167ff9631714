/*
 * Tests the scripts players meet each other through: boards, first clears, comments on heroes,
 * feedback on them, and mail. Calls go straight to the backend as the player who logged in last,
 * since Guest replaces the ticket; many tests switch players that way between steps. State that
 * would take long play, such as scores and talents, is written into the player's records instead.
 * Time stands still unless a test replaces the clock.
 */
#include <gtest/gtest.h>

#include "platform/backend_local/scripts/PlayerData.h"
#include "platform/backend_local/scripts/PlayerRecords.h"
#include "platform/backend_local/scripts/SocialRecords.h"
#include "platform/backend_local/tests/ScriptsFixture.h"

namespace platform::local {
namespace {

// Boards, comments and mail against the demo content: new accounts (heroes 16,
// 26, 0, 2), the seasoned player and the rival.
class SocialScriptsTest : public testing::ScriptsTest {
 protected:
  // The account must exist already, through Guest or SeedPlayer, because the lookup is
  // dereferenced unchecked.
  std::string Id(const std::string& customId) { return *b().PlayerIdByCustomId(customId); }
  void Score(const std::string& customId, const char* board, long long score, long long at) {
    records::Put(b().db(), Id(customId), std::string("rank.") + board, Json{{"score", score}, {"at", at}});
  }
  Json Board(const char* name) { return Answer("GetPlayFabRankData", {{"rc_rankName", name}}); }
  // The hero is sent twice, in front of the bar in the text and as rc_chkey, and the two must
  // agree for the comment to be taken.
  Json Talk(const std::string& input, int chKey = 16) {
    return Answer("SaveScoreTalk", {{"rc_input", input}, {"rc_chkey", chKey}});
  }
  // The board lets the player write on hero 16: team level 10, talent levels 10 + 1 + 1.
  void MayWrite(const std::string& customId) {
    const std::string id = Id(customId);
    records::Put(b().db(), id, "account", Json{{"userLevel", 10}});
    records::Put(b().db(), id, "talentLines", Json{{"level", {{"35", 10}}}});
    // The inner json() makes SQLite store an array; without it the list would be kept as a plain
    // text.
    b().db().Prepare("UPDATE heroes SET data = json_set(data, '$.talent', json('[\"35\",\"-1\",\"-1\"]')) "
                     "WHERE player_id = ?1 AND ch_key = 16")
        .BindAll(id)
        .Run();
  }
  // The list is one text in single quotes and brackets, each entry being hero, author and kind,
  // where kind 0 counts as up and 1 as down.
  Json Feedback(const std::string& list) { return Answer("SaveScoreFeedBack", {{"rc_Arr", list}}); }
  Json Comments() { return Answer("GetScoreData", {{"rc_get", "get"}}); }
  Json Take(const std::string& id) { return Answer("MailItemTake", {{"rc_newsID", id}}); }
  Json Status(const std::string& list) { return Answer("MailStatusSet", {{"rc_newsStatus", list}}); }
  long long Held(int item) {
    const Json items = Items();
    // Kept in a variable because list refers into it; a reference into the temporary answer would
    // dangle.
    const Json& list = items.at(0);
    for (const Json& i : list)
      if (i.value("item", "") == std::to_string(item)) return i.value("count", 0LL);
    // An item the player has never had is not in the list and counts as 0.
    return 0;
  }
  std::int64_t now = testing::kNow;
};

TEST_F(SocialScriptsTest, BoardsRankByScoreThenByWhoGotThereFirst) {
  // The last login is d, so the first board is read as a player without a valid score.
  for (const char* p : {"a", "b", "c", "d"}) Guest(p);
  Score("a", "Rank_BossFight", 50, 3);
  Score("b", "Rank_BossFight", 70, 9);
  Score("c", "Rank_BossFight", 50, 1);
  records::Put(b().db(), Id("d"), "rank.Rank_BossFight", Json{{"score", "lots"}});  // not a number: not ranked
  const Json board = Board("Rank_BossFight");
  const Json& list = board["data"]["Leaderboard"];
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["Profile"]["PlayerId"], Id("b"));
  EXPECT_EQ(list[1]["Profile"]["PlayerId"], Id("c")) << "the earlier of equal scores first";
  EXPECT_EQ(list[2]["StatValue"], 50);
  EXPECT_FALSE(board.contains("myPosition")) << "d has no value";
  Guest("a");
  // Positions count from 0: b with 70 is 0, c with 50 at time 1 is 1, and a with 50 at time 3 is
  // 2.
  EXPECT_EQ(Board("Rank_BossFight")["myPosition"], 2);
  // A known board without scores answers an empty list, while an unknown name makes the call fail.
  EXPECT_EQ(Board("Rank_Season")["data"]["Leaderboard"].size(), 0u);
  EXPECT_FALSE(Call("GetPlayFabRankData", {{"rc_rankName", "Rank_Other"}}).ok);
}

TEST_F(SocialScriptsTest, TheFirstTenClearersOfALevelAreKeptWithTheirTeams) {
  ASSERT_TRUE(playerdata::SeedPlayer(b(), "veteran"));
  ASSERT_TRUE(playerdata::SeedPlayer(b(), "rival", "rival_player.json"));
  for (int i = 0; i < 10; ++i) {
    Guest("p" + std::to_string(i));
    // Each player clears a second after the one before, and all of them after the seeded two,
    // whose records are there first.
    CloudContext ctx{b().db(), b(), b().tables(), Id("p" + std::to_string(i)), now + 1 + i};
    b().db().Transaction([&] {
      ranks::FirstClear(ctx, "1|40000");
      ranks::FirstClear(ctx, "1|40000");  // once a player
      return 0;
    });
  }
  const Json tg = Answer("GetRankData", {{"rc_get", "get"}})["tongguan"];
  const Json& list = tg["1|40000"];
  // Twelve players cleared the level and ten are kept: the seeded two and p0 to p7, while p8 and
  // p9 come too late.
  ASSERT_EQ(list.size(), 10u);
  // The two seeded players first (seeded at the same second), then eight of the ten in order.
  for (int i : {0, 1}) {
    EXPECT_EQ(list[i]["role"]["16"]["tankLine"], 16) << i;
    EXPECT_EQ(list[i]["allDamage"], 0);
  }
  EXPECT_EQ(list[2]["lordHead"], "0");
  EXPECT_EQ(list[9]["role"].size(), 2u) << "a new player's line-up";
  // A board the seeded players stand on.
  const Json season = Board("Rank_Season");
  EXPECT_EQ(season["data"]["Leaderboard"][0]["StatValue"], 15);
}

TEST_F(SocialScriptsTest, CommentsAreCheckedKeptOncePerAuthorAndLimited) {
  Guest("author");
  MayWrite("author");
  // The cases run in order against one author, so their order is part of the test. The control
  // character's literal is split in two because the hex escape would otherwise take the d and e
  // after it as further digits.
  struct Case {
    const char* input;
    int chKey;
    int answer;
  } cases[] = {
      {"16|  abcd  ", 16, 0},      // four characters once trimmed
      {"26|abcde", 16, 0},         // not the hero named
      {"5|abcde", 5, 0},           // a hero the author does not have
      {"16|abc\x01" "de", 16, 0},  // a control character
      {"16abcde", 16, 0},
      {"16|  great hero  ", 16, 1},
      {"16|even better", 16, 1},
      {"16|third time", 16, 1},
      {"16|one too many", 16, 0},  // three a hero in 360 minutes
  };
  // The five refused texts at the start do not use up the limit, since three more are accepted
  // before the ninth is turned down.
  for (const Case& c : cases) EXPECT_EQ(Talk(c.input, c.chKey), c.answer) << c.input;
  Json board = Comments();
  ASSERT_EQ(board["16"].size(), 1u) << "one comment per author";
  const Json& mine = board["16"][Id("author")];
  // Each accepted comment replaces the author's earlier one, and the refused ninth leaves the
  // third in place.
  EXPECT_EQ(mine["content"], "third time");
  EXPECT_TRUE(mine["role"].contains("16"));
  EXPECT_TRUE(mine["thisTalent"].is_array());
  // One minute past the window of 360, so the three earlier comments no longer count.
  b().clock = [this] { return now + 361 * 60; };
  EXPECT_EQ(Talk("16|a new day"), 1);
}

TEST_F(SocialScriptsTest, FeedbackCountsOncePerCommentAndAccount) {
  Guest("author");
  MayWrite("author");
  ASSERT_EQ(Talk("16|worth a like"), 1);
  const std::string author = Id("author");
  Guest("reader");
  // The entries are judged one by one: the first counts, the second is a second vote on the same
  // comment, and the third names no author. The call still answers 1.
  EXPECT_EQ(Feedback("['16|" + author + "|0','16|" + author + "|1','16|nobody|0']"), 1);
  // A repeated vote is answered with 1 as well but adds nothing, as the count of 1 below shows.
  EXPECT_EQ(Feedback("['16|" + author + "|0']"), 1);
  // An entry that cannot be read, with an unknown kind or a hero that is not a number, makes the
  // answer 0.
  EXPECT_EQ(Feedback("['16|" + author + "|3']"), 0);
  EXPECT_EQ(Feedback("['x|" + author + "|0']"), 0);
  const Json c = Comments()["16"][author];
  EXPECT_EQ(c["up"], 1);
  EXPECT_EQ(c["down"], 0) << "the second kind on the same comment is not counted";
}

TEST_F(SocialScriptsTest, MailIsTakenOnceAndStatusesMoveOnlyForward) {
  ASSERT_TRUE(playerdata::SeedPlayer(b(), "veteran"));
  Guest("veteran");
  // The seeded player already owns both items, so the gains are measured against these counts.
  const long long gold = Held(1), diamonds = Held(20);
  const Json got = Take("welcome");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]["item"], "1");
  EXPECT_EQ(got[0]["count"], 500);
  EXPECT_EQ(Held(1), gold + 500);
  EXPECT_EQ(Held(20), diamonds + 50);
  EXPECT_EQ(Take("welcome"), Json::array()) << "taken before";
  EXPECT_EQ(Take("groupB"), Json::array()) << "another group's mail";
  EXPECT_EQ(Take("season1"), Json::array()) << "no attachments";
  EXPECT_EQ(Take("supply").size(), 7u) << "every attachment, beyond the slots";
  EXPECT_EQ(Status("['markup|0']"), true);
  // Status 0 stands for read and -1 for deleted. The welcome mail can be deleted here because its
  // attachments were taken above.
  EXPECT_EQ(Status("['markup|-1','welcome|-1']"), true);
  EXPECT_EQ(Status("['upkeep|-1']"), true) << "a plain mail read and deleted in one opening";
  // Each status on its own: the refused ones are listed, the others stored.
  EXPECT_EQ(Status("['groupB|0','season1|0','season1|1']"), (Json{{"refused", {"groupB|0", "season1|1"}}}));
  const Json statuses = Items().at(12);
  EXPECT_EQ(statuses["welcome"], -1);
  EXPECT_EQ(statuses["markup"], -1);
  EXPECT_EQ(statuses["upkeep"], -1);
  EXPECT_EQ(statuses["season1"], 0);
  // A refused status leaves no entry behind.
  EXPECT_FALSE(statuses.contains("groupB"));
  // A new account's unread mail with attachments can be neither read nor deleted.
  Guest("new");
  EXPECT_EQ(Status("['welcome|0','welcome|-1']"), (Json{{"refused", {"welcome|0", "welcome|-1"}}}));
}

}  // namespace
}  // namespace platform::local
