// The toolkit's readers of outside text, one per first byte: table cells of
// vectors, rectangles and colours (a value read prints back to the same value;
// a refused cell gives the kind's failure value), the UTF-16 codecs (any bytes
// decode to UTF-8 that survives the round trip; UTF-8 survives encoding), the
// cryptographer (what it encrypts decrypts to the same bytes; foreign cipher
// text and XML raise only their documented exceptions), array dimension texts
// (read back from their own text), every collection's stored form (restoring
// never throws and the restored object stores the same form twice) and schema
// files (only FormatException).
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/Exceptions.h"
#include "engine/core/TextUtil.h"
#include "fuzz/FuzzSupport.h"
#include "toolkit/codegen/DataSchemaReader.h"
#include "toolkit/collections/CollectionCatalogue.h"
#include "toolkit/crypto/TavuCryptographer.h"
#include "toolkit/editor/CollectionUtility.h"
#include "toolkit/parsing/TDTParser.h"

namespace {

using TavuEngine::TDTParser;

// Compares the bits and not the values, so -0.0 and 0.0 differ, while a NaN equals another NaN
// with the same bits. CheckCell needs this to notice a lost minus sign.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A cell of the given numbers, each written with a "." the way the tables do.
std::string Cell(std::initializer_list<float> values) {
  std::string out = "(";
  for (float v : values) {
    char buf[64];
    // Without a precision, to_chars writes the shortest digits that read back to the same float,
    // whatever the locale. Even tiny numbers with their long run of zeros stay well under 64
    // characters, so ec is not looked at.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string text(buf, end);
    // A whole number comes out without a point: 2 gives "2", which becomes "2.0".
    if (text.find('.') == std::string::npos) text += ".0";
    if (out.size() > 1) out += ", ";
    out += text;
  }
  return out + ")";
}

// Parses the text and follows one of two paths: a refusal must have left the failure value in v,
// while an accepted value is printed by Cell and parsed again. The components function flattens T
// into an array of floats, so one template serves all the kinds and the comparison runs number by
// number.
template <class T, class Parse, class Components>
void CheckCell(const std::string& text, Parse parse, Components components, T failure, const char* kind) {
  T v;
  const bool ok = parse(text, v);
  const auto parts = components(v);
  if (!ok) {
    const auto want = components(failure);
    for (std::size_t i = 0; i < parts.size(); ++i)
      fuzz::Check(SameFloat(parts[i], want[i]), std::string(kind) + " refused without its failure value");
    return;
  }
  // This comes before Cell, which would write an infinity as "inf.0", not a number to read back.
  for (float f : parts) fuzz::Check(std::isfinite(f), std::string(kind) + " read a non-finite number from " + text);
  T back;
  // An initializer list needs its length spelled out, so the array size picks the branch at
  // compile time. The last branch expects exactly four numbers.
  const std::string again = [&] {
    if constexpr (std::tuple_size_v<decltype(parts)> == 2) return Cell({parts[0], parts[1]});
    else if constexpr (std::tuple_size_v<decltype(parts)> == 3) return Cell({parts[0], parts[1], parts[2]});
    else return Cell({parts[0], parts[1], parts[2], parts[3]});
  }();
  fuzz::Check(parse(again, back), std::string(kind) + " refused its own text " + again);
  const auto backParts = components(back);
  for (std::size_t i = 0; i < parts.size(); ++i)
    fuzz::Check(SameFloat(parts[i], backParts[i]), std::string(kind) + " read " + again + " differently");
}

// The same text goes through every parser, so a cell meant for one kind also shows how the others
// refuse or read it.
void CheckCells(const std::string& text) {
  using A2 = std::array<float, 2>;
  using A3 = std::array<float, 3>;
  using A4 = std::array<float, 4>;
  CheckCell<engine::Vector2>(
      text, TDTParser::TryParseVector2, [](const engine::Vector2& v) { return A2{v.x, v.y}; }, engine::Vector2(0, 0),
      "Vector2");
  CheckCell<engine::Vector3>(
      text, TDTParser::TryParseVector3, [](const engine::Vector3& v) { return A3{v.x, v.y, v.z}; },
      engine::Vector3(0, 0, 0), "Vector3");
  CheckCell<engine::Vector4>(
      text, TDTParser::TryParseVector4, [](const engine::Vector4& v) { return A4{v.x, v.y, v.z, v.w}; },
      engine::Vector4(0, 0, 0, 0), "Vector4");
  CheckCell<engine::Rect>(
      text, TDTParser::TryParseRect, [](const engine::Rect& r) { return A4{r.x, r.y, r.width, r.height}; },
      engine::Rect(0, 0, 0, 0), "Rect");
  // A refused colour must come back as opaque white, unlike the other kinds, whose failure value
  // is all zeros.
  CheckCell<engine::Color>(
      text, TDTParser::TryParseColor, [](const engine::Color& c) { return A4{c.r, c.g, c.b, c.a}; },
      engine::Color(1, 1, 1, 1), "Color");
}

// Well-formed UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  // At the top of each turn i stands on a lead byte. Its high bits give the number of continuation
  // bytes, and its low bits start the code point.
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra;
    std::uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      // A continuation byte in lead position, or a byte from F8 up, cannot start a sequence.
      return false;
    }
    // The index i + extra is that of the sequence's last byte. A lone C3 gives 0 + 1 >= 1 and is
    // refused before s[i + k] could read past the end.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // The smallest code point allowed for each count of continuation bytes; anything lower has a
    // shorter form. C0 80 gives 0, below 0x80, and ED A0 80 gives 0xD800, a surrogate, so both are
    // refused. Entry 0 only keeps the index equal to extra.
    static constexpr std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Uses the same bytes twice, first as UTF-16 to decode and then as UTF-8 to encode.
void CheckUtf16(const std::string& bytes) {
  const std::string decoded = engine::text::Utf16LeToUtf8(bytes);
  fuzz::Check(ValidUtf8(decoded), "Utf16LeToUtf8 gave malformed UTF-8");
  // The round trip starts from the decoded text, not from the input, because malformed UTF-16 need
  // not come back as the bytes it was.
  fuzz::Check(engine::text::Utf16LeToUtf8(engine::text::Utf8ToUtf16Le(decoded)) == decoded,
              "decoded UTF-16 does not survive encoding again");
  const std::string encoded = engine::text::Utf8ToUtf16Le(bytes);
  fuzz::Check(encoded.size() % 2 == 0, "Utf8ToUtf16Le gave an odd byte count");
  // Malformed UTF-8 has no exact UTF-16 counterpart, so only well-formed input has to return
  // unchanged.
  if (ValidUtf8(bytes))
    fuzz::Check(engine::text::Utf16LeToUtf8(encoded) == bytes, "UTF-8 does not survive the UTF-16 round trip");
}

void CheckXmlLoad(const std::string& bytes) {
  TavuEngine::XmlDocument doc;
  // Gives the document known content, so that a refused load can be shown to have left it alone.
  doc.Load("<root>kept</root>");
  const std::string before = doc.Save();
  try {
    doc.Load(bytes);
  } catch (const engine::FormatException&) {
    fuzz::Check(doc.Save() == before, "a refused XML load changed the document");
    return;
  }
  const std::string saved = doc.Save();
  if (saved.empty()) return;
  TavuEngine::XmlDocument again;
  // Outside the try on purpose: text that Save wrote has to load, so an exception here ends the
  // run as a failure.
  again.Load(saved);
  fuzz::Check(again.Save() == saved, "a saved XML document does not load back the same");
}

void CheckCrypto(fuzz::Input& in) {
  using TavuEngine::TavuCryptographer;
  // The input is laid out as password, zero byte, choice byte and data, the order in which
  // MakeSeeds writes it. The three reads must keep that order.
  const std::string password = in.Until('\0');
  const std::uint8_t what = in.Byte();
  const std::string data = in.Rest();
  if (password.empty()) return;  // refused before any work, covered by the unit tests
  switch (what % 4) {
    case 0: {
      const auto cipher = TavuCryptographer::Encrypt(data, password);
      fuzz::Check(cipher.has_value(), "Encrypt gave no array");
      fuzz::Check(TavuCryptographer::Decrypt(*cipher, password) == data, "Decrypt(Encrypt(x)) differs from x");
      // The raw input now stands in for foreign cipher text. The byte form may raise only
      // CryptographicException, so anything else escapes and fails the run.
      try {
        (void)TavuCryptographer::Decrypt(data, password);
      } catch (const engine::CryptographicException&) {
      }
      break;
    }
    case 1: {
      // The string form may also raise FormatException, which the byte form in case 0 may not.
      try {
        (void)TavuCryptographer::DecryptString(data, password);
      } catch (const engine::FormatException&) {
      } catch (const engine::CryptographicException&) {
      }
      // The string calls carry text, so the round trip is demanded only of well-formed UTF-8.
      if (ValidUtf8(data))
        fuzz::Check(TavuCryptographer::DecryptString(TavuCryptographer::EncryptString(data, password), password) == data,
                    "DecryptString(EncryptString(x)) differs from x");
      break;
    }
    case 2: {
      const std::string path = (fuzz::WorkFolder() / "doc.xml").string();
      // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
      // file before the next call opens it. Binary mode keeps the input's line endings as they
      // are.
      std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
      (void)TavuCryptographer::IsFileEncrypted(path);
      try {
        (void)TavuCryptographer::DecryptAndLoadXmlDocument(path, password);
      } catch (const engine::FormatException&) {
      } catch (const engine::CryptographicException&) {
      }
      break;
    }
    default: {
      TavuEngine::XmlDocument doc;
      // Only data that loads as XML can go through the encrypted file; a refusal ends the case.
      try {
        doc.Load(data);
      } catch (const engine::FormatException&) {
        return;
      }
      const std::string path = (fuzz::WorkFolder() / "doc.xml").string();
      TavuCryptographer::EncryptAndSaveXmlDocument(doc, path, password);
      fuzz::Check(TavuCryptographer::IsFileEncrypted(path), "a saved encrypted file is not marked");
      fuzz::Check(TavuCryptographer::DecryptAndLoadXmlDocument(path, password).Save() == doc.Save(),
                  "an encrypted XML file does not load back the same");
      break;
    }
  }
}

// Reads the lengths, writes them out as one bracketed list and reads that again. Either caught
// exception is an accepted refusal, but only for the first read: the rewritten text must be taken.
void CheckDimensions(const std::string& text) {
  std::vector<int> lengths;
  try {
    lengths = TavuEngine::CollectionUtility::GetArrayDimensionLength(text);
  } catch (const engine::FormatException&) {
    return;
  } catch (const engine::OverflowException&) {
    return;
  }
  std::string again = "[";
  // The comma goes before every length but the first, so 3 and 4 give "[3,4]". No lengths at all
  // give "[]", which must read back as an empty list.
  for (std::size_t i = 0; i < lengths.size(); ++i) again += (i ? "," : "") + std::to_string(lengths[i]);
  again += "]";
  fuzz::Check(TavuEngine::CollectionUtility::GetArrayDimensionLength(again) == lengths,
              "dimension lengths do not read back from " + again);
}

void CheckStoredForm(fuzz::Input& in) {
  using namespace TavuEngine::Collections;
  const auto& entries = CollectionCatalogue::Entries();
  // The modulo maps any 32-bit number to an existing entry, so no input is wasted on a bad index.
  // It needs a catalogue with at least one entry.
  const auto& entry = entries[in.U32() % entries.size()];
  // With exceptions turned off, a syntax error yields a discarded value, and the next line drops
  // it.
  const auto stored = nlohmann::json::parse(in.Rest(), nullptr, false);
  if (stored.is_discarded()) return;
  const ReferenceTable ids;
  auto first = entry.make();
  first->Restore(stored, ids);
  const auto once = first->Store(ids);
  auto second = entry.make();
  // Going through dump and parse makes the second object restore from text, so a value that JSON
  // text cannot carry shows up as a difference. The first stored form may differ from the fuzzed
  // input; only the two stored forms have to agree.
  second->Restore(nlohmann::json::parse(once.dump()), ids);
  const auto twice = second->Store(ids);
  fuzz::Check(once == twice, std::string(entry.type->Name) + " does not restore its own stored form: " + once.dump() +
                                 " then " + twice.dump());
}

// The parsed schema is thrown away, since the check is only about which exceptions come out.
void CheckSchema(const std::string& text) {
  try {
    (void)TavuEngine::DataSchemaReader::Read(text, "FuzzSchema.json");
  } catch (const engine::FormatException&) {
  }
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  // The first byte is the check's number in LLVMFuzzerTestOneInput. The (1, mode) constructor
  // keeps mode 0 as a real zero byte.
  auto seed = [&](char mode, const std::string& body) { fuzz::WriteSeed(dir, std::string(1, mode) + body); };
  for (const char* cell : {"(1.5, 2.0)", "1.5 2.0 3.0", "x:1.5 y:-2.25", "(0.1, 0.2, 0.3, 1.0)", "RGBA(1.0, 0.5, 0.0)",
                           "-0.0", "3.4e38", "99999999999999999999999999999999999999999.0", "1.0,2.0,3.0,4.0,5.0"})
    seed(0, cell);
  for (const char* text : {"Mirtavol", "caf\xc3\xa9", "\xf0\x9f\x98\x80", "\xed\xa0\x80", "\xff\xfe"}) {
    seed(1, text);
    // Each text is seeded in both encodings, because CheckUtf16 reads its bytes both ways.
    seed(1, engine::text::Utf8ToUtf16Le(text));
  }
  // In little-endian order this is the high surrogate D800 followed by "A", so the pair is left
  // incomplete. The literal holds zero bytes, at which a plain C string would end.
  seed(1, fuzz::Bytes("\x00\xd8\x41\x00"));
  for (char what = 0; what < 4; ++what) {
    seed(2, std::string("pass") + '\0' + what + "<save><gold>10</gold></save>");
    // Cipher text made here with the same password gets the decrypting cases past input that is
    // plainly foreign.
    seed(2, std::string("pass") + '\0' + what + *TavuEngine::TavuCryptographer::Encrypt("<a/>", "pass"));
  }
  seed(2, std::string("pass") + '\0' + '\1' + TavuEngine::TavuCryptographer::EncryptString("hello", "pass"));
  seed(3, "[3,4]");
  seed(3, "[[2]]");
  seed(3, " -1 , +7 ");
  const auto& entries = TavuEngine::Collections::CollectionCatalogue::Entries();
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    // The index is written high byte first, so 258 would be 0, 0, 1, 2.
    const std::string index{char(i >> 24), char(i >> 16), char(i >> 8), char(i)};
    auto made = entries[i].make();
    seed(4, index + made->Store({}).dump());
    // One object with members of several stored forms goes to every entry, so each also meets
    // members that are not its own, a null and a number given as text.
    seed(4, index + R"({"_keys":[1,2],"_values":["a",null],"_innerList":[1.5,"NaN"],"Array":[{"x":1,"y":2}]})");
  }
  for (const auto& file : fuzz::FilesUnder(fuzz::SourceDir() / "toolkit", ".json"))
    if (auto text = fuzz::ReadFile(file); text && text->find("\"Contents\"") != std::string::npos) seed(5, *text);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  // The modulo gives every first byte a check: 9 leads to 2, the cryptographer. A new case needs a
  // larger divisor, and changing the numbers makes the existing seeds reach other checks.
  switch (in.Byte() % 7) {
    case 0:
      CheckCells(in.Rest());
      break;
    case 1:
      CheckUtf16(in.Rest());
      break;
    case 2:
      CheckCrypto(in);
      break;
    case 3:
      CheckDimensions(in.Rest());
      break;
    case 4:
      CheckStoredForm(in);
      break;
    case 5:
      CheckSchema(in.Rest());
      break;
    default:
      CheckXmlLoad(in.Rest());
      break;
  }
  return 0;
}
