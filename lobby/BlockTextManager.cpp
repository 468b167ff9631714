/*
 * Replaces listed words in an input field each time its text changes. Start hooks the field's
 * change event, OnValueChanged splits the list of the current language, and Masked does the
 * replacing. The split list is kept once loaded, so the language is not read again after that.
 */
#include "lobby/BlockTextManager.h"

#include "backend/PlayFabManager.h"
#include "engine/core/TextUtil.h"
#include "platform/backend/NameRules.h"

namespace {
constexpr std::string_view kComma = "\xE3\x80\x81";  // U+3001
}  // namespace

// Short demo lists; a release build supplies its own.
const std::string_view BlockTextManager::kSimplifiedWords =
    "\xE5\x9D\x8F\xE8\x9B\x8B\xE3\x80\x81\xE7\xAC\xA8\xE8\x9B\x8B\xE3\x80\x81\xE5\x82\xBB\xE7\x93\x9C";
const std::string_view BlockTextManager::kTraditionalWords =
    "\xE5\xA3\x9E\xE8\x9B\x8B\xE3\x80\x81\xE7\xAC\xA8\xE8\x9B\x8B\xE3\x80\x81\xE3\x80\x81\xE5\x82\xBB\xE7\x93\x9C";

std::vector<std::string> BlockTextManager::SplitWords(std::string_view list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // A trailing separator leaves start equal to the size, which substr still accepts and returns as
  // empty; the loop then breaks.
  while (start <= list.size()) {
    const std::size_t at = list.find(kComma, start);
    const std::string_view word = list.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!word.empty()) out.emplace_back(word);
    if (at == std::string_view::npos) break;
    start = at + kComma.size();
  }
  return out;
}

void BlockTextManager::Start() {
  field_ = GetComponent<engine::InputField>();
  if (!field_) return;
  engine::Ref<BlockTextManager> self(this);
  field_->onValueChanged.AddListener([self](const std::string& t) {
    if (self) self->OnValueChanged(t);
  });
}

void BlockTextManager::OnValueChanged(const std::string& t) {
  if (!b_wordsIsHave) {
    if (PlayFabManager::language == "Chinese") words = SplitWords(kSimplifiedWords);
    else if (PlayFabManager::language == "Chinese (Taiwan)") words = SplitWords(kTraditionalWords);
    else return;
    // Set only after a list was found, so with another language each change tests the language
    // again.
    b_wordsIsHave = true;
  }
  if (!words || !field_) return;
  // Setting the text raises the change again; that pass finds nothing left.
  const std::string masked = Masked(t, *words);
  if (masked != t) field_->SetText(Masked(field_->text(), *words));
}

std::string BlockTextManager::Masked(std::string text, const std::vector<std::string>& list) {
  // Words apply in list order, each to the result of the one before. A word of two three-byte
  // characters becomes "**", not six asterisks.
  for (const std::string& word : list)
    if (!word.empty() && text.find(word) != std::string::npos)
      text = engine::text::ReplaceAll(text, word, std::string(platform::backend::names::Utf16Length(word), '*'));
  return text;
}
