/*
 * Checks that opening boxes uses up the held ones, grants exactly what the answer lists and does
 * so once per request id. The first suite draws from the real box contents, so its results are
 * random and are checked by sums and draw counts instead of fixed values. The second swaps in a
 * box with one certain draw, which makes the splitting of large counts exact. Stocks are set
 * directly before each call, and balances are compared afterwards.
 */
#include <filesystem>
#include <fstream>

#include "platform/backend_local/scripts/Grants.h"
#include "platform/backend_local/tests/TransportScriptsFixture.h"

namespace platform::local::testing {
namespace {

constexpr int kBox = 55;
constexpr int kGold = 1;

using BoxScriptsTest = TransportScriptsTest;

// Item id -> summed count of an answer's records.
std::map<int, std::int64_t> Sums(const Json& records) {
  // Item ids come as text and counts as numbers. Summing joins the records of an item whose count
  // was split.
  std::map<int, std::int64_t> out;
  for (const Json& r : records) out[std::stoi(r["item"].get<std::string>())] += r["count"].get<std::int64_t>();
  return out;
}

TEST_P(BoxScriptsTest, EveryHeldBoxOpensAndWhatTheyDrewIsGrantedOnce) {
  SetCount(kBox, 3);
  // The stock is taken before the opening, for a range of ids wide enough to hold what the box can
  // give.
  std::map<int, std::int64_t> before;
  for (int item = 0; item < 64; ++item) before[item] = Count(item);
  const Json records = Answer("OpenBox", {{"rc_boxLine", "55"}}, "box-1");
  ASSERT_TRUE(records.is_array());
  EXPECT_EQ(Count(kBox), 0);
  // Three boxes of three draws; each item once, in the order first drawn.
  const std::map<int, std::int64_t> perDraw = {{1, 5000}, {9, 20}, {11, 20}, {20, 30}, {29, 5}};
  const auto sums = Sums(records);
  // A sum above what the client reads comes in several records.
  std::size_t expectedRecords = 0;
  // Division rounded up: 32767 needs one record, while 32768 gives 65534 / 32767 = 2.
  for (const auto& [item, n] : sums) expectedRecords += static_cast<std::size_t>((n + 32766) / 32767);
  EXPECT_EQ(records.size(), expectedRecords);
  std::int64_t draws = 0;
  for (const auto& [item, n] : sums) {
    // Turns a sum back into draws: 10000 gold is two draws of 5000. at() throws for an item the
    // box should not hold, and the total must be 3 * 3 = 9.
    draws += n / perDraw.at(item);
    EXPECT_EQ(Count(item), before[item] + n) << item;
  }
  EXPECT_EQ(draws, 9);
  WithBackend([&](LocalBackend& b) {
    // The ledger keeps one grant under the request id, with one entry per item. The split into
    // records concerns only the answer.
    const auto recorded = grants::Recorded(b.db(), player_, "box-1");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].first, "OpenBox");
    EXPECT_EQ(recorded[0].second.size(), sums.size());
  });

  // The same request again: its first answer, nothing opened or granted twice.
  SetCount(kBox, 2);
  EXPECT_EQ(Answer("OpenBox", {{"rc_boxLine", "55"}}, "box-1"), records);
  EXPECT_EQ(Count(kBox), 2);
  EXPECT_EQ(Count(kGold), before[kGold] + (sums.contains(kGold) ? sums.at(kGold) : 0));
}

TEST_P(BoxScriptsTest, LinesThatAreNoHeldBoxAnswerZeroAndChangeNothing) {
  SetCount(56, 0);
  SetCount(kBox, 1);
  const std::int64_t gold = Count(kGold);
  // These are well-formed texts that name no box to open, so the call succeeds and answers 0.
  // "055" and " 55" show that only the plain spelling of a number is taken, although box 55 is
  // held.
  for (const char* line : {"56", "1", "47", "abc", "-1", "055", " 55", "300", "99999999999999999999", ""}) {
    SCOPED_TRACE(line);
    const auto r = Call("OpenBox", {{"rc_boxLine", line}});
    ASSERT_TRUE(r.ok) << r.error.ErrorMessage;
    EXPECT_EQ(r.data["FunctionResult"], "0");
  }
  EXPECT_EQ(Count(kGold), gold);
  EXPECT_EQ(Count(kBox), 1);
}

TEST_P(BoxScriptsTest, MalformedArgumentsAreRefusedAndChangeNothing) {
  SetCount(kBox, 2);
  // Here the argument is missing or not text, which fails the call instead of answering 0.
  for (const Json& args : {Json::object(), Json{{"rc_boxLine", 55}}, Json{{"rc_boxLine", nullptr}}, Json{{"rc_line", "55"}}}) {
    SCOPED_TRACE(args.dump());
    const auto r = Call("OpenBox", args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.Error, "CloudScriptArgumentError");
  }
  EXPECT_EQ(Count(kBox), 2);
}

INSTANTIATE_TEST_SUITE_P(Transports, BoxScriptsTest, ::testing::Values("embedded", "http"),
                         [](const auto& info) { return std::string(info.param); });

// A box content of its own: box 55 holds 20000 gold in one draw.
class BigBoxTest : public TransportScriptsTest {
 protected:
  // Builds a content folder with a link to the real tables and its own backend/boxes.json beside
  // them. The backend is given the linked tables path inside this folder, so the box file next to
  // it is the one used.
  std::string TablesFolder() override {
    namespace fs = std::filesystem;
    const fs::path content = root_ / "content";
    fs::create_directories(content / "backend");
    fs::create_directory_symlink(SourceTables(), content / "tables");
    std::ofstream(content / "backend" / "boxes.json")
        << R"({"55": {"draws": 1, "weights": [{"item": 1, "count": 20000, "weight": 1}]}})";
    return (content / "tables").string();
  }
};

// The client reads each count as 16 bits: a larger sum comes in several records.
TEST_P(BigBoxTest, ASumAboveWhatTheClientReadsIsSplit) {
  SetCount(kBox, 3);
  const std::int64_t gold = Count(kGold);
  // Three boxes of 20000 make 60000, which is one full record of 32767 and the remaining 27233.
  // The balance still rises by the whole sum.
  EXPECT_EQ(Answer("OpenBox", {{"rc_boxLine", "55"}}), Records({{kGold, 32767}, {kGold, 27233}}));
  EXPECT_EQ(Count(kGold), gold + 60000);
}

INSTANTIATE_TEST_SUITE_P(Transports, BigBoxTest, ::testing::Values("embedded"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace platform::local::testing
