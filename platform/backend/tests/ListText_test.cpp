/*
 * Runs tables of inputs through the list text codec and the JSON answer readers. The list tests
 * feed the same cases to the encoder and the parser, so both must agree on one exact spelling. The
 * reader tests keep three outcomes apart: an empty answer gives an empty container, a wrong shape
 * throws MalformedAnswer, and a scalar that does not fit gives no value.
 */
#include <gtest/gtest.h>

#include "platform/backend/AnswerReaders.h"
#include "platform/backend/ListText.h"

namespace platform::backend {
namespace {

TEST(ListText, EncodesEntriesAndRoundTrips) {
  struct Case {
    std::vector<std::string> entries;
    std::string text;
  };
  // The empty list is spelled [''], so that text parses to no entries and not to one empty entry.
  const Case cases[] = {
      {{}, "['']"},
      {{"x"}, "['x']"},
      {{"a", "b"}, "['a','b']"},
      {{"1|40011", "main|3|2"}, "['1|40011','main|3|2']"},
      // An entry holding the separator or a quote cannot split or end the list.
      {{"a','b"}, R"(['a\',\'b'])"},
      {{"it's"}, R"(['it\'s'])"},
      {{"back\\"}, R"(['back\\'])"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeListText(c.entries), c.text);
    auto parsed = ParseListText(c.text);
    // Stops the test here, because the next check dereferences the result.
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(*parsed, c.entries) << c.text;
  }
}

TEST(ListText, RefusesMalformedTexts) {
  // The bare [] is refused because an empty list has its own spelling. Spaces, double quotes,
  // unknown escapes and trailing characters are errors too, not noise to skip.
  const char* bad[] = {"",          "[]",          "['a'",        "'a','b'",        "['a','b']x", "['a' ,'b']",
                       "['a'b']",   "['a\\x']",    "['a','b',]",  "[\"a\"]",        "['a'']",     "['a','b"};
  for (const char* t : bad) EXPECT_FALSE(ParseListText(t)) << t;
}

TEST(AnswerReaders, EmptyAnswersGiveEmptyContainers) {
  // The last case is the JSON text "0", not the number.
  std::optional<Json> cases[] = {std::nullopt, Json(nullptr), Json("0")};
  for (const auto& c : cases) {
    EXPECT_TRUE(read::IsEmpty(c));
    EXPECT_TRUE(read::Object(c).is_object() && read::Object(c).empty());
    EXPECT_TRUE(read::Array(c).is_array() && read::Array(c).empty());
  }
  // The argument is a JSON string whose content is itself JSON, so the reader has to parse it
  // before it can check the shape.
  EXPECT_EQ(read::Object(Json(R"({"a":1})"))["a"], 1);
  EXPECT_EQ(read::Array(Json("[1,2]")).size(), 2u);
  EXPECT_THROW(read::Object(Json("not json")), MalformedAnswer);
  EXPECT_THROW(read::Object(Json("[1]")), MalformedAnswer);
  EXPECT_THROW(read::Array(Json("{}")), MalformedAnswer);
}

TEST(AnswerReaders, IntegersAreRangeChecked) {
  EXPECT_EQ(read::Int16(Json(32767)), 32767);
  // One above the 16-bit maximum gives no value instead of wrapping to -32768.
  EXPECT_FALSE(read::Int16(Json(32768)));
  EXPECT_EQ(read::Int16(Json("-32768")), -32768);
  EXPECT_FALSE(read::Int16(Json("3a")));
  EXPECT_FALSE(read::Int16(Json("")));
  EXPECT_EQ(read::Int32(Json(7.0)), 7);
  EXPECT_FALSE(read::Int32(Json(7.5)));
  // This is 2 to the 32nd power; cut to 32 bits it would pass as 0.
  EXPECT_FALSE(read::Int32(Json(4294967296LL)));
  EXPECT_FALSE(read::Int32(Json(true)));
  EXPECT_EQ(read::Text(Json(12)), "12");
  EXPECT_EQ(read::Text(Json("ab")), "ab");
  EXPECT_FALSE(read::Text(Json::object()));
  EXPECT_EQ(read::Bool(Json("True")), true);
  // EXPECT_FALSE on an optional tests for absence: the number 1 gives no value, which differs from
  // reading false.
  EXPECT_FALSE(read::Bool(Json(1)));
}

TEST(AnswerReaders, NumberTextsTakeOneSignAndFiniteValuesOnly) {
  for (const char* text : {"+-5", "-+5", "++5", "+", "-", " 5"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(read::Int64(Json(text)));
    EXPECT_FALSE(read::Number(Json(text)));
  }
  // 1e999 is well-formed but exceeds the range of a double, so it is refused along with the
  // spelled-out infinities.
  for (const char* text : {"NaN", "nan", "inf", "-inf", "infinity", "-infinity", "1e999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(read::Number(Json(text)));
  }
  EXPECT_EQ(read::Int64(Json("+5")), 5);
  EXPECT_EQ(read::Int64(Json("-5")), -5);
  EXPECT_EQ(read::Number(Json("-2.5")), -2.5);
  EXPECT_EQ(read::Number(Json("1e3")), 1000.0);
}

TEST(AnswerReaders, ErrorAnswersOfAnyShapeReadWithoutThrowing) {
  struct Case {
    const char* body;
    int code;
    const char* message;
  };
  // Code and message fall back separately: 1e300 and -7.5 turn the code into 0 while the message
  // "m" survives, and a bad message leaves code 400 intact.
  const Case cases[] = {
      {R"({"code":"500","errorMessage":"m"})", 500, "m"},
      {R"({"code":1e300,"errorMessage":"m"})", 0, "m"},
      {R"({"code":-7.5,"errorMessage":"m"})", 0, "m"},
      {R"({"code":400,"error":[]})", 400, "Malformed error answer"},
      {R"({"code":400,"errorMessage":7})", 400, "Malformed error answer"},
      {R"({"status":{},"errorDetails":[1]})", 0, "Malformed error answer"},
      {R"(0)", 0, "Malformed error answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    BackendError e;
    ASSERT_NO_THROW(e = BackendError::FromJson(Json::parse(c.body)));
    EXPECT_EQ(e.HttpCode, c.code);
    EXPECT_EQ(e.ErrorMessage, c.message);
  }
  // A login result needs both the ticket and the id as texts; a numeric id or a missing one gives
  // no result.
  for (const char* body : {"0", R"({"SessionTicket":"t","PlayFabId":5})", R"({"SessionTicket":"t"})", "[]"}) {
    SCOPED_TRACE(body);
    EXPECT_FALSE(LoginResult::FromJson(Json::parse(body)));
  }
  auto login = LoginResult::FromJson(Json::parse(R"({"SessionTicket":"t","PlayFabId":"p","NewlyCreated":1})"));
  ASSERT_TRUE(login);
  EXPECT_EQ(login->PlayFabId, "p");
  // The number 1 is not taken as a boolean, so the flag stays false, yet the login itself is
  // accepted.
  EXPECT_FALSE(login->NewlyCreated);
}

}  // namespace
}  // namespace platform::backend
