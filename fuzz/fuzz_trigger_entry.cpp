// Skill-trigger entries of the hero table's transfer points ("=12", "7", each
// the row of a trigger table) as the skill slots read them. A read entry names
// a row in 0..32767 and its plain form reads back the same; an entry of blanks,
// digits and one leading "=" is read exactly when its digits are in range.
#include <string>

#include "data/TankDataClass.h"
#include "fuzz/FuzzSupport.h"

void MakeSeeds(const std::filesystem::path& dir) {
  for (const char* seed : {"=12", "7", " = 1 2", "x", "", "=", "-3", "40000", "32767", "32768", "1=2", "007", "+5"})
    fuzz::WriteSeed(dir, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto entry = ReadTriggerEntry(text);
  if (entry) {
    fuzz::Check(entry->line >= 0 && entry->line <= 32767, "entry '" + text + "' names row " + std::to_string(entry->line));
    const auto again = ReadTriggerEntry((entry->heroTable ? "=" : "") + std::to_string(entry->line));
    fuzz::Check(again && again->line == entry->line && again->heroTable == entry->heroTable,
                "the plain form of '" + text + "' reads differently");
  }
  std::string digits;
  bool plain = true, marked = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c == '=' && digits.empty() && !marked) {
      marked = true;
    } else if (c >= '0' && c <= '9') {
      digits += c;
    } else {
      plain = false;
    }
  }
  if (plain && (marked || !text.empty())) {
    const bool inRange = !digits.empty() && digits.size() <= 5 && std::stoi(digits) <= 32767;
    fuzz::Check(entry.has_value() == inRange, "entry '" + text + "' read as " + (entry ? "a row" : "none"));
    if (entry) fuzz::Check(entry->heroTable == marked && entry->line == std::stoi(digits), "entry '" + text + "' misread");
  }
  return 0;
}
