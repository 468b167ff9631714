#pragma once
// The answer targets' input: its first byte picks the reader (byte % readers)
// and how the answer arrives ((byte / readers) % 3): the rest of the input as
// the script's JSON text, as the JSON value that text holds, or no answer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/backend/BackendTypes.h"

namespace fuzz {

struct AnswerInput {
  std::uint8_t mode = 0;                          // the first byte
  int reader = 0;
  std::string text;                               // the rest
  platform::backend::Json value;                  // the text read as JSON; discarded when it is none
  std::optional<platform::backend::Json> answer;  // what the script answers
};

// nullopt when the text cannot come in the chosen form: not JSON for a value,
// not UTF-8 for any (no answer carries it).
inline std::optional<AnswerInput> ReadAnswerInput(const std::uint8_t* data, std::size_t size, int readers) {
  using platform::backend::Json;
  Input in(data, size);
  AnswerInput a;
  a.mode = in.Byte();
  a.reader = a.mode % readers;
  const int form = (a.mode / readers) % 3;
  a.text = in.Rest();
  a.value = Json::parse(a.text, nullptr, false);
  if (form == 1 && a.value.is_discarded()) return std::nullopt;
  const Json asText = a.text;
  try {
    (void)asText.dump();
  } catch (const Json::type_error&) {
    return std::nullopt;
  }
  if (form == 0) a.answer = asText;
  if (form == 1) a.answer = a.value;
  return a;
}

// The box targets' answer form: with asJson the text read as a JSON value
// (nullopt when it is none: the input is dropped), else the script's text.
inline std::optional<platform::backend::Json> JsonOrText(bool asJson, const std::string& text) {
  if (!asJson) return platform::backend::Json(text);
  auto parsed = platform::backend::Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

// Seeds one answer of a reader as the script's text and as a value.
inline void WriteAnswerSeeds(const std::filesystem::path& dir, int reader, int readers,
                             const platform::backend::Json& answer) {
  WriteSeed(dir, std::string(1, char(reader)) + answer.dump());
  WriteSeed(dir, std::string(1, char(reader + readers)) + answer.dump());
}

}  // namespace fuzz
