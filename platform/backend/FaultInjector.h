#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"

namespace platform::backend {

enum class FaultKind {
  DropAnswer,   // the service handles the call, its answer is lost
  DropRequest,  // the call never reaches the service
  Error,        // the call fails at once with `message`, without reaching the service
  Delay,        // the answer arrives no sooner than `seconds` of unscaled time later
};

// A fault for tests. A lost call is reported to the caller as a receive
// failure `seconds` of unscaled time later, as a client library's time-out would.
struct Fault {
  FaultKind kind = FaultKind::DropAnswer;
  std::string match;  // API name or cloud-script name; empty matches every call
  int times = 1;      // how many calls it applies to; -1 for every call
  float seconds = 0;
  std::string message = errors::kFailedToReceive;
};

class FaultInjector {
 public:
  void Add(Fault fault) { faults_.push_back(std::move(fault)); }
  void Clear() { faults_.clear(); }
  bool empty() const { return faults_.empty(); }
  // The first fault matching this call, counted as used.
  std::optional<Fault> Take(const std::string& api, const std::string& functionName);

 private:
  std::vector<Fault> faults_;
};

}  // namespace platform::backend
