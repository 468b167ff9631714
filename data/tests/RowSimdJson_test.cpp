/*
 * Holds the simdjson row reader to the results of the nlohmann reader. The same JSON goes through
 * both: where the quick reader returns rows they must serialise to the same text, and where it
 * returns null the slower reader must have had something to log, apart from repeated members. The
 * first test does this with a small probe row and edge-case texts, the second with the demo tables
 * on disk and the registered row types.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/ItemDataClass.h"
#include "data/RowSimdJson.h"
#include "data/RowTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

// A row with every field kind the readers know.
#define PROBE_FIELDS(X)                  \
  X(std::int32_t, count, 7)              \
  X(float, rate, 0.5f)                   \
  X(bool, on, false)                     \
  X(std::string, text, "t")              \
  X(::ItemType, type, ::ItemType::exp)   \
  X(TavuEngine::ImageRef, icon, {})      \
  X(engine::Vector2, at2, {})            \
  X(engine::Vector3, at3, {})            \
  X(engine::Color, tint, {})
// Each X entry gives type, name and default. Defaults such as 7 and 0.5 make a reader that zeroed
// missing fields differ from one that keeps them.
VARO_ROW(ProbeRow, PROBE_FIELDS)

namespace {

using engine::LogSink;
using nlohmann::json;

class RowSimdJsonTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProcessState::ResetAll(); }

  // A parsed element points into its parser's memory and is valid only until the next parse, so
  // each document must be finished with before another is read.
  simdjson::dom::parser parser_;
};

// The quick road reads a text only where the nlohmann reader reads the same
// rows without a log line; everything else it leaves to that reader.
TEST_F(RowSimdJsonTest, ReadsCleanRowsAsTheNlohmannReaderAndLeavesTheRestToIt) {
  // Repeated members read silently in nlohmann (the last one wins); the
  // quick road leaves them to it rather than choose.
  struct Case {
    const char* text;
    bool quick;
    bool repeated = false;
  };
  // Several texts sit on numeric edges. 2147483647 is the largest 32-bit int, so one more is left
  // to nlohmann, and 1e39 is beyond the largest float, about 3.4e38. 16777217 cannot be held
  // exactly by a float, so both readers have to round it alike.
  const Case cases[] = {
      {R"([])", true},
      {R"([{}, {"count": 3}])", true},
      {R"([{"count": -2147483648}, {"count": 2147483647}, {"count": 4.0}, {"count": -0}, {"count": -0.0}])", true},
      {R"([{"count": 2147483648}])", false},
      {R"([{"count": 2.5}])", false},
      {R"([{"count": 18446744073709551615}])", false},
      {R"([{"count": 18446744073709551616}])", false},
      {R"([{"count": "3"}])", false},
      {R"([{"rate": 1}, {"rate": -0.0}, {"rate": 1e-40}, {"rate": 9007199254740993}, {"rate": 0.1}])", true},
      {R"([{"rate": 1e39}])", false},
      {R"([{"rate": "NaN"}])", false},
      {R"([{"on": true}, {"on": 0}, {"on": 1}])", true},
      {R"([{"on": 2}])", false},
      {R"([{"on": 1.0}])", false},
      {R"([{"text": "a\"b\\c\u00e9\ud83d\ude00\n"}, {"text": ""}])", true},
      {R"([{"text": null}])", false},
      {R"([{"icon": null}, {"icon": "x"}])", true},
      {R"([{"icon": 3}])", false},
      {R"([{"type": 12}, {"type": "randomBox"}, {"type": 2.0}])", true},
      {R"([{"type": 13}])", false},
      {R"([{"type": "RandomBox"}])", false},
      {R"([{"at2": {"x": 1, "y": 2.5, "extra": []}}, {"at3": {"z": 3, "y": "Infinity", "x": "NaN"}}])", true},
      {R"([{"at3": {"x": 1, "y": 2}}])", false},
      {R"([{"at2": {"x": 1, "y": 2, "x": 3}}])", false, true},
      {R"([{"at2": {"x": 1, "y": "two"}}])", false},
      {R"([{"tint": {"r": 1, "g": 0, "b": 0, "a": 16777217}}])", true},
      {R"([{"tint": [1, 0, 0, 1]}])", false},
      {R"([{"text": "late", "count": 1}])", true},
      {R"([{"count": 1, "count": 2}])", false, true},
      {R"([{"nope": 1}])", false},
      {R"([{}, 3])", false},
      {R"({"count": 1})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    simdjson::dom::element doc;
    std::shared_ptr<std::vector<ProbeRow>> quick;  // simdjson refuses numbers past 64 bits
    // The get call returns an error code, where zero is success. A refused parse leaves quick
    // null, just as refused rows do.
    if (!parser_.parse(std::string(c.text)).get(doc)) quick = TavuEngine::simd::ReadRows<ProbeRow>(doc);
    EXPECT_EQ(quick != nullptr, c.quick);
    LogSink::Get().Clear();
    auto slow = TavuEngine::ReadRows<ProbeRow>(json::parse(c.text), "ProbeRowTable");
    if (!quick) {
      const bool logged = !LogSink::Get().Lines().empty();
      // An unneeded fallback would still give correct rows and go unnoticed, so the slow reader's
      // log has to justify it.
      EXPECT_EQ(logged, !c.repeated) << "left to nlohmann without a reason";
      continue;
    }
    EXPECT_TRUE(LogSink::Get().Lines().empty());
    ASSERT_TRUE(slow);
    // Comparing the written text lets NaN fields match, which a comparison of the floats would
    // never do.
    EXPECT_EQ(TavuEngine::WriteRows(*quick).dump(), TavuEngine::WriteRows(*slow).dump());
  }
}

// Every demo table of every row type takes the quick road to the same rows.
TEST_F(RowSimdJsonTest, EveryDemoTableReadsTheQuickRoadToTheSameRows) {
  namespace fs = std::filesystem;
  // Counts pairs of file and row type, not files, so a file that several types read without a log
  // line counts several times.
  int quick = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VARO_SOURCE_DIR) / "assets" / "tables")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON gives a discarded value that the check below skips.
    const json doc = json::parse(text.str(), nullptr, false);
    simdjson::dom::element quickDoc;
    if (doc.is_discarded() || !doc.is_array() || parser_.parse(text.str()).get(quickDoc)) continue;
    for (const RowTypeInfo& type : AllRowTypes()) {
      LogSink::Get().Clear();
      auto slow = type.read(doc, "t");
      if (!LogSink::Get().Lines().empty()) continue;  // not a table of this type
      SCOPED_TRACE(entry.path().filename().string() + " as " + type.rowName);
      // One parse serves all row types, since the parser is not used again until the next file.
      auto fast = type.readQuick(quickDoc, "t");
      ASSERT_TRUE(fast);
      EXPECT_EQ(type.write(*fast).dump(), type.write(*slow).dump());
      ++quick;
    }
  }
  // Without this minimum the test would pass when no table was found or matched.
  EXPECT_GT(quick, 40);
}

}  // namespace
