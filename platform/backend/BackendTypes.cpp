#include "platform/backend/BackendTypes.h"

namespace platform::backend {

std::string BackendError::GenerateErrorReport() const {
  std::string out = ErrorMessage;
  for (const auto& [key, values] : ErrorDetails) {
    out += "\n" + key + ":";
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

BackendError BackendError::FromJson(const Json& j) {
  BackendError e;
  if (!j.is_object()) {
    e.Error = "ServiceUnavailable";
    e.ErrorMessage = "Malformed error answer";
    return e;
  }
  e.HttpCode = j.value("code", 0);
  e.HttpStatus = j.value("status", std::string());
  e.Error = j.value("error", std::string());
  e.ErrorMessage = j.value("errorMessage", std::string());
  if (auto it = j.find("errorDetails"); it != j.end() && it->is_object()) {
    for (const auto& [key, values] : it->items()) {
      std::vector<std::string> texts;
      if (values.is_array())
        for (const auto& v : values)
          if (v.is_string()) texts.push_back(v.get<std::string>());
      e.ErrorDetails.emplace_back(key, std::move(texts));
    }
  }
  return e;
}

LoginResult LoginResult::FromJson(const Json& j) {
  LoginResult r;
  r.PlayFabId = j.value("PlayFabId", std::string());
  r.SessionTicket = j.value("SessionTicket", std::string());
  r.NewlyCreated = j.value("NewlyCreated", false);
  r.LastLoginTime = j.value("LastLoginTime", std::string());
  return r;
}

}  // namespace platform::backend
