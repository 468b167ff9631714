#pragma once
#include <functional>
#include <string>

#include "platform/backend/BackendTypes.h"

namespace platform::backend {

// One answer of the service: the call's data, or its error.
struct Reply {
  bool ok = false;
  Json data = Json::object();
  BackendError error;

  static Reply Ok(Json data) { return Reply{true, std::move(data), {}}; }
  static Reply Fail(BackendError e) { return Reply{false, Json::object(), std::move(e)}; }
};

// Carries one call (API name, session ticket, JSON body) to the service.
// `done` runs exactly once, on any thread; the client hands the reply to the
// main thread itself.
class Transport {
 public:
  virtual ~Transport() = default;
  virtual void Exchange(const std::string& api, const std::string& ticket, const Json& body,
                        std::function<void(Reply)> done) = 0;
  virtual const char* Name() const = 0;
};

}  // namespace platform::backend
