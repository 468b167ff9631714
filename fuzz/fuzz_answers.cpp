// Server answers as the client reads them: the tolerant readers (a value they
// accept is the value given, number texts well formed, their text forms read
// back), the error answer reader (never throws, reads back from its JSON), and
// every typed call of the backend client, whose answer (data or error body)
// comes from the input: each call runs exactly one of its callbacks, once.
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "fuzz/FixedTransport.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberText.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"

namespace {

using namespace platform::backend;

// Judges only accepted values: a refusal passes, since the reader may be stricter than this check.
// For an accepted value the kind of v picks the comparison, and a null, bool, array or object
// leaves same false, so reading a number out of one fails.
void CheckWhole(const Json& v, std::optional<std::int64_t> n, const char* reader) {
  if (!n) return;
  bool same = false;
  // Also true for unsigned numbers. Both sides are widened to 128 bits, so 18446744073709551615
  // read as -1 is caught instead of wrapping to equal.
  if (v.is_number_integer())
    same = fuzz::WholeValue(v) == static_cast<__int128>(*n);
  else if (v.is_number_float())
    same = v.get<double>() == static_cast<double>(*n);
  else if (v.is_string())
    same = fuzz::ReferenceWhole<std::int64_t>(v.get<std::string>()) == n;
  fuzz::Check(same, std::string(reader) + " read " + v.dump() + " as " + std::to_string(*n));
}

// Uses Int64, once checked against v itself, as the measure for the narrower readers, then tests
// the number, bool, text and container readers on the same value.
void CheckReaders(const Json& v) {
  const auto i64 = read::Int64(v);
  CheckWhole(v, i64, "Int64");
  auto fits = [&](auto small) -> bool {
    using T = decltype(small);
    // Tests the range before the cast below, which could otherwise cut a large value down to one
    // that happens to match.
    const bool inRange = i64 && *i64 >= std::numeric_limits<T>::min() && *i64 <= std::numeric_limits<T>::max();
    return inRange ? small == static_cast<T>(*i64) : false;
  };
  const auto i32 = read::Int32(v);
  const auto i16 = read::Int16(v);
  // Checked both ways: a value given must equal Int64's, and a refusal is right only if Int64
  // refused too or its value does not fit. For 40000, Int32 must give 40000 and Int16 must give
  // nothing.
  fuzz::Check(i32 ? fits(*i32) : !(i64 && *i64 >= INT32_MIN && *i64 <= INT32_MAX), "Int32 disagrees with Int64");
  fuzz::Check(i16 ? fits(*i16) : !(i64 && *i64 >= INT16_MIN && *i64 <= INT16_MAX), "Int16 disagrees with Int64");

  if (auto d = read::Number(v)) {
    if (v.is_number()) {
      fuzz::Check(*d == v.get<double>(), "Number changed a number");
    } else {
      const std::string& s = v.get_ref<const std::string&>();
      // The shape is checked apart from the value because strtod also takes "inf" and "0x10",
      // which would then agree with a reader that wrongly accepted them.
      fuzz::Check(v.is_string() && std::isfinite(*d) && fuzz::WellFormedDecimal(s) && *d == fuzz::ReferenceDouble(s),
                  "Number read " + v.dump() + " as " + std::to_string(*d));
    }
  }
  if (auto b = read::Bool(v)) fuzz::Check(v.is_boolean() || v.is_string(), "Bool read " + v.dump());

  // Text forms of numbers read back to the same number.
  if (auto t = read::Text(v); t && v.is_number()) {
    if (v.is_number_integer() && i64) fuzz::Check(read::Int64(Json(*t)) == i64, "Int64 of Text differs: " + *t);
    // Compared exactly, so a text form that drops digits fails even when the difference is tiny.
    if (std::isfinite(v.get<double>()))
      fuzz::Check(read::Number(Json(*t)) == v.get<double>(), "Number of Text differs: " + *t);
  }
  fuzz::Check(read::AnswerText(v).has_value() == !v.is_null(), "AnswerText of " + v.dump());
  // Either reader may refuse with MalformedAnswer; any other exception type is not caught here and
  // ends the run.
  for (bool object : {true, false}) {
    try {
      const Json decoded = object ? read::Object(v) : read::Array(v);
      fuzz::Check(object ? decoded.is_object() : decoded.is_array(), "Object/Array gave another kind");
    } catch (const MalformedAnswer&) {
    }
  }
  if (v.is_object())
    for (auto it = v.begin(); it != v.end(); ++it)
      fuzz::Check(read::Member(v, it.key()) != nullptr, "Member missed a key");
}

// v can be any JSON, not just an error body, so the first reading may not keep all of it. The
// round trip therefore compares two readings with each other, not with v.
void CheckErrorAnswer(const Json& v) {
  const BackendError e = BackendError::FromJson(v);  // an escape here ends the transport's worker thread
  const BackendError back = BackendError::FromJson(e.ToJson());
  fuzz::Check(back.HttpCode == e.HttpCode && back.HttpStatus == e.HttpStatus && back.Error == e.Error &&
                  back.ErrorMessage == e.ErrorMessage && back.ErrorDetails == e.ErrorDetails,
              "an error answer does not read back from its JSON");
}

// Makes each typed call once against a transport that gives them all the same reply, lets the
// engine step, then counts callbacks. The reset comes first so that the client is fetched and
// given its transport in the fresh state.
void CheckTypedCalls(const Json& v, bool ok) {
  fuzz::ResetProcess();
  auto& client = BackendClient::Get();
  client.SetTransport(
      std::make_unique<fuzz::FixedTransport>(ok ? Reply::Ok(v) : Reply::Fail(BackendError::FromJson(v))));

  std::vector<std::pair<std::string, int>> runs;  // call name, callbacks run
  auto track = [&](const char* name) {
    // Entered with 0 before the call is made, so a call that never answers still shows up in the
    // count.
    runs.push_back({name, 0});
    const std::size_t i = runs.size() - 1;
    // Holds an index, not a pointer to the entry, because later push_backs may move the vector's
    // elements.
    return [&runs, i] { ++runs[i].second; };
  };
  // Both wrappers drop their argument and raise the same counter, so a call that runs success and
  // error ends at 2. The generic parameter of good lets one wrapper serve every result type.
  auto err = [](std::function<void()> f) { return [f](const BackendError&) { f(); }; };
  auto good = [](std::function<void()> f) { return [f](const auto&) { f(); }; };
// One name yields both the variable, such as t_GetTitleNews, and the text shown on failure. It
// must stand before the call that uses the counter.
#define VARO_TRACK(name) auto t_##name = track(#name)
  VARO_TRACK(LoginWithCustomID);
  client.LoginWithCustomID({"device", true, ""}, good(t_LoginWithCustomID), err(t_LoginWithCustomID));
  VARO_TRACK(LoginWithEmailAddress);
  client.LoginWithEmailAddress({"a@b.cd", "secret1", ""}, good(t_LoginWithEmailAddress), err(t_LoginWithEmailAddress));
  VARO_TRACK(LoginWithGoogleAccount);
  client.LoginWithGoogleAccount({"", "code", true}, good(t_LoginWithGoogleAccount), err(t_LoginWithGoogleAccount));
  VARO_TRACK(RegisterPlayFabUser);
  client.RegisterPlayFabUser({"a@b.cd", "secret1", "name", ""}, good(t_RegisterPlayFabUser),
                             err(t_RegisterPlayFabUser));
  VARO_TRACK(AddUsernamePassword);
  client.AddUsernamePassword({"a@b.cd", "secret1", "name"}, good(t_AddUsernamePassword), err(t_AddUsernamePassword));
  VARO_TRACK(SendAccountRecoveryEmail);
  client.SendAccountRecoveryEmail({"a@b.cd", ""}, good(t_SendAccountRecoveryEmail), err(t_SendAccountRecoveryEmail));
  VARO_TRACK(GetAccountInfo);
  client.GetAccountInfo({}, good(t_GetAccountInfo), err(t_GetAccountInfo));
  VARO_TRACK(LinkGoogleAccount);
  client.LinkGoogleAccount({"code", false}, good(t_LinkGoogleAccount), err(t_LinkGoogleAccount));
  VARO_TRACK(UnlinkGoogleAccount);
  client.UnlinkGoogleAccount(good(t_UnlinkGoogleAccount), err(t_UnlinkGoogleAccount));
  VARO_TRACK(UnlinkFacebookAccount);
  client.UnlinkFacebookAccount(good(t_UnlinkFacebookAccount), err(t_UnlinkFacebookAccount));
  VARO_TRACK(UpdateUserTitleDisplayName);
  client.UpdateUserTitleDisplayName({"name"}, good(t_UpdateUserTitleDisplayName), err(t_UpdateUserTitleDisplayName));
  VARO_TRACK(ExecuteCloudScript);
  client.ExecuteCloudScript({"GetUserItems", Json::object(), false, ""}, good(t_ExecuteCloudScript),
                            err(t_ExecuteCloudScript));
  VARO_TRACK(GetTitleNews);
  client.GetTitleNews({10}, good(t_GetTitleNews), err(t_GetTitleNews));
#undef VARO_TRACK
  // Counts are read only after these frames, so a callback put off to a frame has had its chance
  // to run.
  engine::Engine::Get().StepFrames(3);
  for (const auto& [name, count] : runs)
    fuzz::Check(count == 1, name + " ran " + std::to_string(count) + " callbacks for the answer " + v.dump());
  // The callbacks refer to the local runs, so none may still be pending when this function
  // returns.
  fuzz::Check(client.InFlight() == 0, "calls left waiting");
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  const char* answers[] = {
      R"({"PlayFabId":"A1B2","SessionTicket":"t-1","NewlyCreated":true,"LastLoginTime":"2024-05-03 12:00:00"})",
      R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorMessage":"Invalid input parameters","errorDetails":{"Email":["Email address is not valid."]}})",
      R"({"FunctionName":"GetUserItems","FunctionResult":"[[{\"item\":\"1\",\"count\":5}],\"0\"]"})",
      R"({"AccountInfo":{"PlayFabId":"A1","Username":"u","TitleInfo":{"DisplayName":"d"},"PrivateInfo":{"Email":"a@b.cd"}}})",
      R"({"News":[{"NewsId":"1","Timestamp":"2024-05-03 12:00:00","Title":"t","Body":"b"}]})",
      R"("12")",
      R"("-7")",
      R"(3.5)",
      R"("true")",
      R"("['1|2','3|4']")",
      R"(0)",
      R"(null)"};
  // Twelve answers under modes 0 to 2 make 36 seeds. Their high bit is clear, so the typed calls
  // get each one as a success.
  for (const char* a : answers)
    for (char mode = 0; mode < 3; ++mode) fuzz::WriteSeed(dir, std::string(1, mode) + a);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  const std::string text = in.Rest();
  // Parses without exceptions: text that is not JSON comes back discarded and is wrapped as a
  // string below.
  Json v = Json::parse(text, nullptr, false);
  if (v.is_discarded()) {
    v = Json(text);  // a text answer
    // dump throws on invalid UTF-8. Trying it here matters because the checks build their messages
    // with v.dump() even when they pass.
    try {
      (void)v.dump();
    } catch (const Json::type_error&) {
      return 0;  // not UTF-8: no JSON value carries it
    }
  }
  switch (mode % 3) {
    case 0:
      CheckReaders(v);
      break;
    case 1:
      CheckErrorAnswer(v);
      break;
    default:
      // The high bit picks data or error body: mode 2 sends v as a success, while mode 128, also 2
      // modulo 3, sends it as an error.
      CheckTypedCalls(v, (mode & 0x80) == 0);
      break;
  }
  return 0;
}
