#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/backend/BackendTypes.h"

// Strict readers for the post-login load's answers, on top of the shared
// tolerant readers: a value that breaks the answer's layout throws
// LoadLayout::Break, whose text names the function and the position or member.
class LoadLayout {
 public:
  using Json = platform::backend::Json;

  class Break : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // A required member; `where` names the object it belongs to.
  static const Json& Need(const Json& object, const std::string& member, const std::string& where);
  // Nullptr when absent.
  static const Json* Optional(const Json& object, const std::string& member);
  static const Json& Object(const Json& value, const std::string& where);
  static const Json& Array(const Json& value, const std::string& where);
  static std::int16_t Int16(const Json& value, const std::string& where);
  static std::int32_t Int32(const Json& value, const std::string& where);
  // A decimal text of a member name, as a 16-bit or 32-bit value.
  static std::int16_t KeyInt16(const std::string& name, const std::string& where);
  static std::int32_t KeyInt32(const std::string& name, const std::string& where);
  // A text, number or boolean as text; other kinds break.
  static std::string Text(const Json& value, const std::string& where);
  // A JSON text only.
  static std::string StrictText(const Json& value, const std::string& where);
  // Any value as text: scalars as Text, objects and arrays as their JSON.
  static std::string AnyText(const Json& value);
  // A decimal number (JSON number or decimal text).
  static double Number(const Json& value, const std::string& where);

  [[noreturn]] static void Fail(const std::string& where, const std::string& what);
};
