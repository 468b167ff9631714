/*
 * Packs a function name and arguments into a backend request and passes the result or error text
 * to the caller's callbacks. A caller that may resend takes one id from NewRequestId and gives it
 * to Execute each time.
 */
#include "state/CloudCall.h"

#include <random>

#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"

namespace CloudCall {

void Execute(const std::string& functionName, Json args, ResultFn ok, ErrorFn err, const std::string& requestId) {
  platform::backend::ExecuteCloudScriptRequest r;
  r.FunctionName = functionName;
  r.FunctionParameter = std::move(args);
  r.GeneratePlayStreamEvent = true;
  r.RequestId = requestId;
  platform::backend::BackendClient::Get().ExecuteCloudScript(
      r,
      [ok = std::move(ok)](const platform::backend::ExecuteCloudScriptResult& res) {
        // Either callback may be empty, and calling an empty std::function would throw.
        if (ok) ok(res.FunctionResult);
      },
      [err = std::move(err)](const platform::backend::BackendError& e) {
        if (err) err(e.ErrorMessage);
      });
}

// Unique across runs: the backend keeps first results in its store.
std::string NewRequestId() {
  static std::random_device device;
  static unsigned long long counter = 0;
  // Two draws fill 64 bits; the counter separates ids within a run even if the draws repeat.
  const unsigned long long a = (static_cast<unsigned long long>(device()) << 32) ^ device();
  return "state-" + std::to_string(a) + "-" + std::to_string(++counter);
}

std::optional<std::string> ResultText(const std::optional<Json>& result) {
  return platform::backend::read::AnswerText(result);
}

}  // namespace CloudCall
