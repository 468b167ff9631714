/*
 * Reads loosely typed answers, where a value may come as JSON or as text holding JSON. Object and
 * Array go through Decode, which maps "no data" to an empty container and throws on a wrong shape.
 * The readers of single values return nullopt instead, so a caller can tell a bad value from a
 * real zero or false.
 */
#include "platform/backend/AnswerReaders.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/JsonNumbers.h"

namespace platform::backend::read {

std::optional<std::string> AnswerText(const std::optional<Json>& answer) {
  if (!answer || answer->is_null()) return std::nullopt;
  if (answer->is_string()) return answer->get<std::string>();
  return answer->dump();
}

bool IsEmpty(const std::optional<Json>& answer) {
  auto text = AnswerText(answer);
  // AnswerText gives "0" for both the number 0 and the text "0", so one comparison covers both.
  return !text || *text == "0";
}

namespace {
Json Decode(const std::optional<Json>& answer, bool wantObject) {
  if (IsEmpty(answer)) return wantObject ? Json::object() : Json::array();
  Json value;
  // The text "[1,2]" and the array [1,2] decode to the same value; text is unwrapped only once.
  if (answer->is_string()) {
    value = Json::parse(answer->get<std::string>(), nullptr, false);
    if (value.is_discarded()) throw MalformedAnswer("answer is not JSON text");
  } else {
    value = *answer;
  }
  if (wantObject && !value.is_object()) throw MalformedAnswer("answer is not a JSON object");
  if (!wantObject && !value.is_array()) throw MalformedAnswer("answer is not a JSON array");
  return value;
}

std::optional<std::int64_t> WholeNumber(const Json& v) {
  if (v.is_number_integer()) return engine::json_number::Int64(v);
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 3.0 passes as 3, while 3.5 is refused. The limit lies just under 2^53, up to which a double
    // holds every whole number exactly, and it keeps the cast in range.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    std::int64_t out = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // from_chars does not take a leading '+', so it is skipped here: "+5" reads as 5, while "+-5"
    // is refused by the next check.
    if (b != e && *b == '+') ++b;
    if (b != e && (*b == '-' || *b == '+') && b != s.data()) return std::nullopt;  // one sign only
    auto [p, ec] = std::from_chars(b, e, out);
    // p != e refuses trailing characters, as in "12x"; a number too large for 64 bits sets ec.
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return out;
  }
  return std::nullopt;
}

template <class T>
std::optional<T> Fit(const Json& v) {
  auto n = WholeNumber(v);
  // The range is checked on the 64-bit value before narrowing: as an int16, 40000 gives nullopt
  // instead of wrapping to a negative number.
  if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(*n);
}
}  // namespace

Json Object(const std::optional<Json>& answer) { return Decode(answer, true); }
Json Array(const std::optional<Json>& answer) { return Decode(answer, false); }

std::optional<std::string> Text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return std::nullopt;
}

std::optional<std::int16_t> Int16(const Json& value) { return Fit<std::int16_t>(value); }
std::optional<std::int32_t> Int32(const Json& value) { return Fit<std::int32_t>(value); }
std::optional<std::int64_t> Int64(const Json& value) { return WholeNumber(value); }

std::optional<double> Number(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty() || !std::isfinite(d)) return std::nullopt;
    return d;
  }
  return std::nullopt;
}

std::optional<bool> Bool(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) {
    std::string s = value.get<std::string>();
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true") return true;
    if (s == "false") return false;
  }
  return std::nullopt;
}

// The pointer leads into `object`, so it must not outlive it. A member that is present but null
// gives a pointer to a JSON null, not nullptr.
const Json* Member(const Json& object, const std::string& name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace platform::backend::read
