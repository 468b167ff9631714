#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Cloud-script calls of the player state: a function name and one argument
// record; the answer and the error arrive later on the main thread.
namespace CloudCall {

using Json = nlohmann::ordered_json;
using ResultFn = std::function<void(const std::optional<Json>& result)>;
using ErrorFn = std::function<void(const std::string& errorMessage)>;

// A resend of the same call passes the same requestId, so the backend answers
// it from its first result instead of applying it twice.
void Execute(const std::string& functionName, Json args, ResultFn ok, ErrorFn err, const std::string& requestId = {});

// A fresh id for a call that may be resent.
std::string NewRequestId();

// The result as text (a JSON text's content); nullopt when the script answered nothing.
std::optional<std::string> ResultText(const std::optional<Json>& result);

}  // namespace CloudCall
