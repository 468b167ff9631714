/*
 * Builds the wrapped string in one left-to-right pass and lets the label's rich text setting
 * decide whether it is used.
 */
#include "ui/LiteralText.h"

#include "engine/ui/Graphic.h"

namespace LiteralText {

std::string Wrap(std::string_view typed) {
  static constexpr std::string_view kEnd = "</noparse>";
  std::string out = "<noparse>";
  // The two outer tags take 9 + 10 = 19 characters; each closing tag that gets split adds another
  // 19.
  out.reserve(typed.size() + 20);
  std::size_t from = 0;
  for (std::size_t at = typed.find(kEnd); at != std::string_view::npos; at = typed.find(kEnd, at + 1)) {
    // "<" ends this span; the rest of the tag starts the next one.
    out.append(typed.substr(from, at + 1 - from));
    out.append("</noparse><noparse>");
    from = at + 1;
  }
  out.append(typed.substr(from));
  out.append(kEnd);
  return out;
}

void Show(engine::TextBase* label, std::string_view typed) {
  if (!label) return;
  label->SetText(label->richTextEnabled() ? Wrap(typed) : std::string(typed));
}

}  // namespace LiteralText
