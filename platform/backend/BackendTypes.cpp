/*
 * Turns the service's JSON answers into the client's structs, and errors back into JSON or a text
 * report. Members are looked up and their kind checked before use, so a bad one falls back to a
 * default. Only a login answer without its two required texts is refused outright, as nullopt.
 */
#include "platform/backend/BackendTypes.h"

#include "platform/backend/AnswerReaders.h"

namespace platform::backend {

std::string BackendError::GenerateErrorReport() const {
  std::string out = ErrorMessage;
  for (const auto& [key, values] : ErrorDetails) {
    out += "\n" + key + ":";
    // Values share one line: reason "abuse" with values "a" and "b" gives "abuse: a, b", and a
    // reason without values ends at the colon.
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : " ") + values[i];
  }
  return out;
}

Json BackendError::ToJson() const {
  Json details = Json::object();
  for (const auto& [key, values] : ErrorDetails) details[key] = values;
  Json j = {{"code", HttpCode}, {"status", HttpStatus}, {"error", Error}, {"errorMessage", ErrorMessage}};
  if (!ErrorDetails.empty()) j["errorDetails"] = details;
  return j;
}

namespace {
constexpr const char* kMalformedError = "Malformed error answer";

std::string TextMember(const Json& j, const char* key) {
  const Json* v = read::Member(j, key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}
}  // namespace

BackendError BackendError::FromJson(const Json& j) {
  BackendError e;
  if (!j.is_object()) {
    e.Error = "ServiceUnavailable";
    e.ErrorMessage = kMalformedError;
    return e;
  }
  // A code that does not read as a 32-bit integer, such as 1e300, becomes 0 without affecting the
  // other members.
  if (const Json* code = read::Member(j, "code")) e.HttpCode = read::Int32(*code).value_or(0);
  e.HttpStatus = TextMember(j, "status");
  e.Error = TextMember(j, "error");
  e.ErrorMessage = TextMember(j, "errorMessage");
  // An error name that did arrive is kept; only a missing one is filled in.
  if (e.ErrorMessage.empty()) {
    if (e.Error.empty()) e.Error = "ServiceUnavailable";
    e.ErrorMessage = kMalformedError;
  }
  if (const Json* details = read::Member(j, "errorDetails"); details && details->is_object()) {
    for (const auto& [key, values] : details->items()) {
      std::vector<std::string> texts;
      if (values.is_array())
        for (const auto& v : values)
          if (v.is_string()) texts.push_back(v.get<std::string>());
      // The reason is kept even with no texts, since a ban without an expiry arrives that way.
      e.ErrorDetails.emplace_back(key, std::move(texts));
    }
  }
  return e;
}

BackendError BackendError::Malformed(const std::string& api) {
  BackendError e;
  e.Error = "ServiceUnavailable";
  e.ErrorMessage = "Malformed answer to " + api;
  return e;
}

std::optional<LoginResult> LoginResult::FromJson(const Json& j) {
  const Json* ticket = read::Member(j, "SessionTicket");
  const Json* id = read::Member(j, "PlayFabId");
  // Both texts are checked before either is read, so no half-filled result leaves here.
  if (!ticket || !ticket->is_string() || !id || !id->is_string()) return std::nullopt;
  LoginResult r;
  r.PlayFabId = id->get<std::string>();
  r.SessionTicket = ticket->get<std::string>();
  if (const Json* created = read::Member(j, "NewlyCreated")) r.NewlyCreated = read::Bool(*created).value_or(false);
  r.LastLoginTime = TextMember(j, "LastLoginTime");
  return r;
}

}  // namespace platform::backend
