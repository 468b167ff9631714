// Names the player types: the naming rules of each language and the banned-word
// masking. A masked text keeps its UTF-16 length, holds no listed word and masks
// to itself; the rules agree with their own definitions.
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "lobby/BlockTextManager.h"
#include "platform/backend/NameRules.h"

namespace {
const char* const kLanguages[] = {"Chinese", "Chinese (Taiwan)", "English", "Spanish (Mexico)", "Portuguese (Brazil)"};

bool WellFormed(const std::string& s) {
  try {
    (void)nlohmann::json(s).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}
}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  for (const char* name : {"Ace", "Al Bo", "a.b", "\xE5\xBC\xA0\xE4\xB8\x89", "\xE7\xAC\xA8\xE8\x9B\x8B!",
                           "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "aaaaaaaaaaaaaaaaaaaa"})
    for (char lang : {'\0', '\1', '\2'}) fuzz::WriteSeed(dir, std::string(1, lang) + name);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::string language = kLanguages[in.Byte() % 5];
  const std::string name = in.Rest();
  namespace names = platform::backend::names;
  const std::size_t units = names::Utf16Length(name);
  fuzz::Check(units <= name.size(), "more UTF-16 units than bytes");
  const auto range = names::LengthRule(language);
  fuzz::Check(names::LengthFits(name, language) == (units >= range.min && units <= range.max), "length rule");
  if (names::IsChinese(language) && name.find(' ') != std::string::npos)
    fuzz::Check(names::HasForbiddenCharacter(name, language), "a space passed in Chinese");
  for (const auto& list : {BlockTextManager::kSimplifiedWords, BlockTextManager::kTraditionalWords}) {
    const auto words = BlockTextManager::SplitWords(list);
    const std::string masked = BlockTextManager::Masked(name, words);
    if (WellFormed(name)) fuzz::Check(names::Utf16Length(masked) == units, "masking changed the length");
    for (const auto& w : words) fuzz::Check(masked.find(w) == std::string::npos, "a listed word survived masking");
    fuzz::Check(BlockTextManager::Masked(masked, words) == masked, "masking twice changed the text");
  }
  // Any list text splits into non-empty words.
  for (const auto& w : BlockTextManager::SplitWords(name)) fuzz::Check(!w.empty(), "an empty word from a list");
  return 0;
}
