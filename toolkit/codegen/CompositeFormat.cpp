#include "toolkit/codegen/CompositeFormat.h"

#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/TextUtil.h"

namespace TavuEngine {

namespace {
constexpr const char* kMalformed = "Input string was not in a correct format.";
constexpr const char* kMissing =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
}  // namespace

FormatArgument::FormatArgument(float value) : text_(engine::text::FloatToText(value)) {}

std::string CompositeFormat::Format(std::string_view format, std::initializer_list<FormatArgument> arguments) {
  const std::vector<const FormatArgument*> args = [&] {
    std::vector<const FormatArgument*> out;
    for (const FormatArgument& a : arguments) out.push_back(&a);
    return out;
  }();
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw engine::FormatException(kMalformed);
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    std::size_t index = 0;
    bool digits = false;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
      index = index * 10 + static_cast<std::size_t>(format[j] - '0');
      if (index > 1000000) throw engine::FormatException(kMalformed);
      digits = true;
      ++j;
    }
    if (!digits || j >= format.size() || format[j] != '}') throw engine::FormatException(kMalformed);
    if (index >= args.size()) throw engine::FormatException(kMissing);
    out += args[index]->text();
    i = j;
  }
  return out;
}

}  // namespace TavuEngine
