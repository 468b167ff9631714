// List texts of table cells and cloud-script list arguments. Each piece the
// number readers accept is a well-formed number of that value; canonical
// number texts always read back; the lists agree with their pieces; and a
// cloud-script list reads back from its encoding. The XunHuan box reads its
// bar lists from such texts too.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "battle/hud/SeasonBox.h"
#include "data/ListText.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberText.h"
#include "platform/backend/ListText.h"

namespace {

constexpr char kSeparators[] = {'|', '=', '_', ':', '&', ','};

void CheckNumberPiece(const std::string& piece) {
  const std::string_view t = fuzz::TrimBlanks(piece);
  if (auto v = ListText::ParseInt(piece)) {
    auto ref = fuzz::ReferenceWhole<int>(t);
    fuzz::Check(ref && *ref == *v, "ParseInt read '" + piece + "' as " + std::to_string(*v));
  }
  fuzz::Check(ListText::IntOr0(piece) == ListText::ParseInt(piece).value_or(0), "IntOr0 differs from ParseInt");
  if (auto v = ListText::ParseFloat(piece)) {
    fuzz::Check(std::isfinite(*v) && fuzz::WellFormedDecimal(t) && *v == fuzz::ReferenceFloat(t),
                "ParseFloat read '" + piece + "' as " + std::to_string(*v));
  }
  if (auto v = ListText::ParseDouble(piece)) {
    fuzz::Check(std::isfinite(*v) && fuzz::WellFormedDecimal(t) && *v == fuzz::ReferenceDouble(t),
                "ParseDouble read '" + piece + "' as " + std::to_string(*v));
  }
}

// Canonical texts of numbers taken from the input read back exactly.
void CheckCanonical(std::uint32_t bits) {
  const int i = static_cast<int>(bits);
  fuzz::Check(ListText::ParseInt(std::to_string(i)) == i, "ParseInt does not read " + std::to_string(i));
  float f;
  std::memcpy(&f, &bits, sizeof f);
  if (!std::isfinite(f)) return;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  const std::string text(buf, r.ptr);
  fuzz::Check(ListText::ParseFloat(text) == f, "ParseFloat does not read back " + text);
  fuzz::Check(ListText::ParseDouble(text) == static_cast<double>(std::strtod(text.c_str(), nullptr)),
              "ParseDouble does not read " + text);
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  // Every text cell of the demo tables that holds a separator.
  for (const auto& file : fuzz::FilesUnder(fuzz::SourceDir() / "assets" / "tables", ".json")) {
    auto text = fuzz::ReadFile(file);
    if (!text) continue;
    std::size_t at = 0;
    int taken = 0;
    while (taken < 20 && (at = text->find('"', at)) != std::string::npos) {
      const std::size_t end = text->find('"', at + 1);
      if (end == std::string::npos) break;
      const std::string cell = text->substr(at + 1, end - at - 1);
      at = end + 1;
      for (std::size_t s = 0; s < sizeof kSeparators; ++s)
        if (cell.find(kSeparators[s]) != std::string::npos) {
          fuzz::WriteSeed(dir, std::string(4, '\0') + static_cast<char>(s) + cell);
          ++taken;
          break;
        }
    }
  }
  fuzz::WriteSeed(dir, std::string(4, '\0') + '\0' + "['1|2','3|-4']");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  CheckCanonical(in.U32());
  const char sep = kSeparators[in.Byte() % sizeof kSeparators];
  const std::string text = in.Rest();

  const auto pieces = ListText::Split(text, sep);
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) joined += (i ? std::string(1, sep) : "") + pieces[i];
  fuzz::Check(joined == text, "Split pieces do not join back to the text");

  std::vector<int> ints;
  std::vector<float> floats;
  for (const auto& p : pieces) {
    CheckNumberPiece(p);
    if (!p.empty()) ints.push_back(ListText::IntOr0(p)), floats.push_back(ListText::FloatOr0(p));
  }
  if (text.empty()) ints.clear(), floats.clear();
  fuzz::Check(ListText::IntList(text, sep) == ints, "IntList differs from its pieces");
  const auto fl = ListText::FloatList(text, sep);
  fuzz::Check(fl.size() == floats.size() && std::equal(fl.begin(), fl.end(), floats.begin(),
                                                       [](float a, float b) { return a == b || (a != a && b != b); }),
              "FloatList differs from its pieces");

  // Strict: every piece (a trailing empty one aside) is a number, else none.
  auto strictPieces = pieces;
  if (strictPieces.size() > 1 && strictPieces.back().empty()) strictPieces.pop_back();
  std::optional<std::vector<int>> strict = std::vector<int>{};
  if (!text.empty())
    for (const auto& p : strictPieces) {
      auto v = ListText::ParseInt(p);
      if (!v) {
        strict.reset();
        break;
      }
      strict->push_back(*v);
    }
  fuzz::Check(ListText::StrictIntList(text, sep) == strict, "StrictIntList differs from its pieces");

  // Cloud-script list texts.
  if (auto list = platform::backend::ParseListText(text)) {
    fuzz::Check(platform::backend::ParseListText(platform::backend::EncodeListText(*list)) == list,
                "a read list does not read back from its encoding");
  }
  if (!(pieces.size() == 1 && pieces[0].empty()))
    fuzz::Check(platform::backend::ParseListText(platform::backend::EncodeListText(pieces)) == pieces,
                "an encoded list does not read back");

  // XunHuan box bars: never more entries than pieces, camps 0-3, stars >= 0.
  const auto bars = SeasonBox::ReadBarIDs(text);
  fuzz::Check(bars.size() <= ListText::Split(text, '=').size(), "more bars than entries");
  for (const auto& [camp, star] : bars)
    fuzz::Check(camp >= 0 && camp < SeasonBox::_maxCampCount && star >= 0, "a bar out of range");
  return 0;
}
