/*
 * Turns the shared readers' empty results into exceptions, so code that walks an answer can use
 * each value without testing it. Every failure goes through Fail, which joins the position and the
 * reason into one message. The references handed back point into the caller's JSON and live no
 * longer than it does.
 */
#include "backend/LoadLayout.h"

#include "platform/backend/AnswerReaders.h"

namespace rd = platform::backend::read;

void LoadLayout::Fail(const std::string& where, const std::string& what) { throw Break(where + ": " + what); }

const LoadLayout::Json& LoadLayout::Need(const Json& object, const std::string& member, const std::string& where) {
  const Json* m = rd::Member(object, member);
  if (!m) Fail(where, "缺少成员 " + member);
  return *m;
}

const LoadLayout::Json* LoadLayout::Optional(const Json& object, const std::string& member) {
  return rd::Member(object, member);
}

const LoadLayout::Json& LoadLayout::Object(const Json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "不是对象");
  return value;
}

const LoadLayout::Json& LoadLayout::Array(const Json& value, const std::string& where) {
  if (!value.is_array()) Fail(where, "不是数组");
  return value;
}

// The reader gives an empty result for an unfit value; the message then quotes the value through
// AnyText.
std::int16_t LoadLayout::Int16(const Json& value, const std::string& where) {
  auto v = rd::Int16(value);
  if (!v) Fail(where, "不是16位整数: " + AnyText(value));
  return *v;
}

std::int32_t LoadLayout::Int32(const Json& value, const std::string& where) {
  auto v = rd::Int32(value);
  if (!v) Fail(where, "不是32位整数: " + AnyText(value));
  return *v;
}

// Member names are plain text, so the name is wrapped as a JSON text to reuse Int16. With where
// "f.list" and name "x1", a failure reads "f.list.x1: ...".
std::int16_t LoadLayout::KeyInt16(const std::string& name, const std::string& where) {
  return Int16(Json(name), where + "." + name);
}

std::int32_t LoadLayout::KeyInt32(const std::string& name, const std::string& where) {
  return Int32(Json(name), where + "." + name);
}

std::string LoadLayout::Text(const Json& value, const std::string& where) {
  auto t = rd::Text(value);
  if (!t) Fail(where, "不是文本");
  return *t;
}

std::string LoadLayout::StrictText(const Json& value, const std::string& where) {
  if (!value.is_string()) Fail(where, "不是文本");
  return value.get<std::string>();
}

std::string LoadLayout::AnyText(const Json& value) {
  if (auto t = rd::Text(value)) return *t;
  // Null becomes empty text here instead of the word "null".
  return value.is_null() ? std::string() : value.dump();
}

double LoadLayout::Number(const Json& value, const std::string& where) {
  auto v = rd::Number(value);
  if (!v) Fail(where, "不是数字: " + AnyText(value));
  return *v;
}
