#pragma once
#include <string>
#include <string_view>

namespace engine {
class TextBase;
}

// Texts other players typed (comments, names, mail authored on the server) must
// show as typed: their markup is wrapped in a span the label's parser leaves alone.
namespace LiteralText {

// The text inside a noparse span; a closing tag inside it is split so it cannot end the span.
std::string Wrap(std::string_view typed);
// Sets the label to show the text as typed, wrapped only where the label parses markup.
void Show(engine::TextBase* label, std::string_view typed);

}  // namespace LiteralText
