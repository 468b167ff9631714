#include <gtest/gtest.h>

#include "engine/tests/EngineFixture.h"
#include "platform/backend_local/LocalBackend.h"

namespace platform::local {
namespace {

namespace errors = backend::errors;

class LocalBackendBatchTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LocalBackendSettings s;
    s.dataFolder = (root_ / "db").string();
    s.passwordIterations = 1000;
    backend_ = std::make_unique<LocalBackend>(s);
    backend_->scripts().Register("TestAdd", [](CloudContext& c, const CloudArgs& a) {
      const auto item = a.Int("rc_item", 1, 100);
      c.db.Prepare("INSERT INTO items(player_id, item_id, count) VALUES(?1, ?2, 1) "
                   "ON CONFLICT(player_id, item_id) DO UPDATE SET count = count + 1")
          .BindAll(c.playerId, item)
          .Run();
      // A script's own transaction nests inside the call's.
      c.db.Transaction([&] {
        c.db.Prepare("INSERT INTO items(player_id, item_id, count) VALUES(?1, 99, 1) "
                     "ON CONFLICT(player_id, item_id) DO UPDATE SET count = count + 1")
            .Bind(1, c.playerId)
            .Run();
      });
      if (a.Has("rc_fail")) throw std::runtime_error("failing after its writes");
      return answer::Number(item);
    });
    ticket_ = backend_->Handle("LoginWithCustomID", "", {{"CustomId", "batch"}, {"CreateAccount", true}})
                  .data["SessionTicket"];
  }
  PreparedCall Add(int item, const std::string& requestId, bool fail = false) {
    backend::Json args = {{"rc_item", item}};
    if (fail) args["rc_fail"] = true;
    return backend_->Prepare(BackendCall{
        "ExecuteCloudScript", ticket_, {{"FunctionName", "TestAdd"}, {"FunctionParameter", args}, {"RequestId", requestId}}, {}});
  }
  std::int64_t Count(int item) {
    auto s = backend_->db().Prepare("SELECT COALESCE(SUM(count), 0) FROM items WHERE item_id = ?1");
    s.Bind(1, item);
    s.Step();
    return s.Int(0);
  }

  std::unique_ptr<LocalBackend> backend_;
  std::string ticket_;
};

TEST_F(LocalBackendBatchTest, EachCallOfABatchStandsOrFallsAlone) {
  const PreparedCall calls[] = {Add(1, "a"), Add(2, "b", true), Add(3, "c"), Add(1, "a"),
                                LocalBackend::Unreadable({"ExecuteCloudScript", ticket_, {}, {}}), Add(3, "d")};
  std::vector<const PreparedCall*> batch;
  for (const auto& c : calls) batch.push_back(&c);
  const auto replies = backend_->RunBatch(batch);
  ASSERT_EQ(replies.size(), 6u);
  EXPECT_TRUE(replies[0].ok);
  EXPECT_EQ(replies[1].error.ErrorMessage, errors::kScriptError);
  EXPECT_TRUE(replies[2].ok);
  // The repeat of "a" in the same batch sees the first one's kept answer.
  EXPECT_EQ(replies[3].data["FunctionResult"], 1);
  EXPECT_EQ(replies[4].error.ErrorMessage, errors::kInvalidParams);
  EXPECT_TRUE(replies[5].ok);
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(Count(2), 0);  // the failed call's writes, nested ones included, are gone
  EXPECT_EQ(Count(3), 2);
  EXPECT_EQ(Count(99), 3);
  EXPECT_TRUE(Log().Contains("ExecuteCloudScript TestAdd failed: 500 CloudScriptExecutionError"));
  EXPECT_TRUE(Log().Contains("request b"));

  // The batch was committed: a fresh backend on the file sees it.
  backend_.reset();
  LocalBackendSettings s;
  s.dataFolder = (root_ / "db").string();
  backend_ = std::make_unique<LocalBackend>(s);
  EXPECT_EQ(Count(3), 2);
}

TEST_F(LocalBackendBatchTest, StatementsAreReusedAndAStatementInUseIsNotShared) {
  Database& db = backend_->db();
  for (int i = 1; i <= 3; ++i)
    db.Prepare("INSERT INTO items(player_id, item_id, count) VALUES((SELECT player_id FROM accounts), ?1, ?1)").Bind(1, i).Run();
  const std::string sql = "SELECT item_id, count FROM items ORDER BY item_id";
  std::vector<std::int64_t> outer, inner;
  auto rows = db.Prepare(sql);
  while (rows.Step()) {
    outer.push_back(rows.Int(0));
    // The same text while the first is mid-walk: a statement of its own.
    auto again = db.Prepare(sql);
    std::int64_t n = 0;
    while (again.Step()) ++n;
    inner.push_back(n);
  }
  EXPECT_EQ(outer, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(inner, (std::vector<std::int64_t>{3, 3, 3}));
  // Bindings do not stick to the cached statement.
  {
    auto s = db.Prepare("SELECT ?1 IS NULL");
    s.Bind(1, 5);
    s.Step();
    EXPECT_EQ(s.Int(0), 0);
  }
  auto t = db.Prepare("SELECT ?1 IS NULL");
  t.Step();
  EXPECT_EQ(t.Int(0), 1);
}

}  // namespace
}  // namespace platform::local
