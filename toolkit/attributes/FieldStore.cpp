/*
 * Logs an error naming the class, the field and the JSON found, for FieldStore's Restore template.
 */
#include "toolkit/attributes/FieldStore.h"

#include "engine/core/Log.h"

namespace TavuEngine {

void FieldStore::logWrongKind(const std::string& cls, const std::string& field, const nlohmann::json& got) {
  engine::Debug::LogError(cls + "." + field + ": expected an object, got " + got.dump());
}

}  // namespace TavuEngine
