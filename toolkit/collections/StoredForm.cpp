/*
 * Builds the error lines for values that cannot be stored or restored as they are, and supplies
 * one shared empty JSON object. The log functions only report; falling back to a default or null
 * is left to the templates that call them.
 */
#include "toolkit/collections/StoredForm.h"

#include "engine/core/Log.h"

namespace TavuEngine::Collections {

namespace {
// Saved data can be large; a log line shows only its start.
std::string Excerpt(const nlohmann::json& j) {
  std::string text = j.dump();
  // A dump of 200 bytes is cut to its first 80 plus the three dots, 83 in all.
  constexpr std::size_t kMax = 80;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}
}  // namespace

// Built on first use and kept until the program ends, so Restore can hold a reference to it.
const nlohmann::json& StoredForm::emptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

void StoredForm::logNotAnObject(const std::string& cls, const nlohmann::json& got) {
  engine::Debug::LogError("stored " + cls + ": expected an object, got " + got.type_name() + " " + Excerpt(got) +
                          "; using the defaults");
}

void StoredForm::logWrongKind(const std::string& cls, const std::string& field, const std::string& expected,
                              const nlohmann::json& got) {
  engine::Debug::LogError("stored " + cls + " field " + field + ": expected " + expected + ", got " +
                          got.type_name() + " " + Excerpt(got) + "; using the default");
}

void StoredForm::logUnknownId(const std::string& cls, const std::string& field, const nlohmann::json& id) {
  engine::Debug::LogError("stored " + cls + " field " + field + ": no object with id " + id.dump() +
                          "; using null");
}

void StoredForm::logNotInTable(const std::string& cls, const std::string& field) {
  engine::Debug::LogError("stored " + cls + " field " + field + ": the object has no id in the table; stored as null");
}

}  // namespace TavuEngine::Collections
