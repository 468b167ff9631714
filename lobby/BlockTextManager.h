#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ScrollRect.h"

// Masks banned words with asterisks while the player types into its input field. The
// word list of the player's language loads on the first change; other languages mask nothing.
class BlockTextManager : public engine::Component {
 public:
  // The built-in lists: words separated by U+3001 (an empty entry is skipped).
  static const std::string_view kSimplifiedWords;
  static const std::string_view kTraditionalWords;

  std::optional<std::vector<std::string>> words;
  bool b_wordsIsHave = false;

  void OnValueChanged(const std::string& t);
  static std::vector<std::string> SplitWords(std::string_view list);
  // text with every listed word replaced by as many "*" as it has UTF-16 units.
  static std::string Masked(std::string text, const std::vector<std::string>& list);

 protected:
  void Start() override;

 private:
  engine::InputField* field_ = nullptr;
};
