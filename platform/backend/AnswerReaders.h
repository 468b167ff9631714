#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/backend/BackendTypes.h"

namespace platform::backend {

// An answer that does not have the shape its reader needs.
class MalformedAnswer : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The tolerant readers shared by the client and the local backend.
namespace read {

// Text form of an answer: a JSON text's content, any other value as JSON text;
// nullopt when the answer is missing or null.
std::optional<std::string> AnswerText(const std::optional<Json>& answer);
// Missing, null, or the text "0": the functions' "no data".
bool IsEmpty(const std::optional<Json>& answer);
// The answer decoded as a JSON object / array; an empty answer gives an empty
// container. Throws MalformedAnswer when the text is not JSON of that kind.
Json Object(const std::optional<Json>& answer);
Json Array(const std::optional<Json>& answer);

// A value as text: a JSON text's content, a number or boolean in JSON form;
// nullopt for null, objects and arrays.
std::optional<std::string> Text(const Json& value);
// Range-checked integers from a whole number or a decimal text; nullopt when the
// value is not a whole number or does not fit.
std::optional<std::int16_t> Int16(const Json& value);
std::optional<std::int32_t> Int32(const Json& value);
std::optional<std::int64_t> Int64(const Json& value);
// A number or a decimal text.
std::optional<double> Number(const Json& value);
// A JSON boolean, or the texts "true"/"false" (any case).
std::optional<bool> Bool(const Json& value);

// Member of an object, or nullptr when absent (never throws).
const Json* Member(const Json& object, const std::string& name);

}  // namespace read
}  // namespace platform::backend
