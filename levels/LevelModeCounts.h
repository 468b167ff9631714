#pragma once
#include <optional>
#include <string>

#include "platform/backend/BackendTypes.h"

namespace engine {
class Button;
class TextBase;
}  // namespace engine

// What the mode panels share: reading and writing the plays kept in the day
// record's mode entries, the period's time left and the greyed go button.
namespace LevelModeCounts {

// A count of a mode record, read as a 16-bit integer; none for a missing record or key.
std::optional<int> Read(const platform::backend::Json& record, const std::string& key);
// Writes a count back into a mode record, making the record an object when it is not one.
void Write(platform::backend::Json& record, const std::string& key, int value);
// Days and hours from the server's time to a period's end.
void ShowTimeLeft(engine::TextBase* text, const std::string& endTime);
// Grey image, no presses.
void LockBtn(engine::Button* button);

}  // namespace LevelModeCounts
