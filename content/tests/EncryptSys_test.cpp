/*
 * Checks the XOR scrambling of content at four levels: a buffer in memory, a file rewritten in
 * place, a stream that transforms what it moves, and the packed bundles. XOR with one key is its
 * own inverse, so the same call scrambles and descrambles, and a second pass gives back the first
 * bytes. The first three tests make their own bytes; the last reads the packed content.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/EncryptSys.h"
#include "content/JStream.h"
#include "content/PackedContent.h"
#include "content/tests/ContentFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/io/Files.h"

namespace content_testing {
namespace {

class EncryptSysTest : public ContentTest {};

TEST_F(EncryptSysTest, TheSamePassScramblesAndDescrambles) {
  // The third sample gives its length, 10, because its leading zero byte would otherwise end the
  // literal at once and leave an empty string.
  for (std::string plain : {std::string(), std::string("a"), std::string("\x00\xff\x7f bundle", 10)}) {
    std::string bytes = plain;
    EncryptSys::decrypt(bytes);
    ASSERT_EQ(bytes.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
      EXPECT_EQ(static_cast<std::uint8_t>(bytes[i]), static_cast<std::uint8_t>(plain[i]) ^ EncryptSys::KEY);
    EncryptSys::decrypt(bytes);
    EXPECT_EQ(bytes, plain);
  }
}

TEST_F(EncryptSysTest, FilesScrambledInPlaceAndReadBack) {
  const std::string path = (root_ / "f.bin").string();
  for (const std::string& plain : {std::string(), std::string("plain bundle bytes")}) {
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, plain));
    ASSERT_TRUE(EncryptSys::Encypt(path));
    EXPECT_EQ(engine::Files::Length(path), static_cast<std::int64_t>(plain.size()));
    EXPECT_EQ(EncryptSys::LoadFile(path), plain);
    // A second pass undoes the first, so a file must be passed through an odd number of times to
    // end up scrambled.
    ASSERT_TRUE(EncryptSys::Encypt(path));
    EXPECT_EQ(engine::Files::ReadAllBytes(path), plain);
  }
  EXPECT_FALSE(EncryptSys::Encypt((root_ / "missing.bin").string()));
  EXPECT_FALSE(EncryptSys::LoadFile((root_ / "missing.bin").string()).has_value());
}

TEST_F(EncryptSysTest, StreamTransformsOnlyTheBytesItMoves) {
  const std::string path = (root_ / "s.bin").string();
  {
    JStream out(path, JStream::Mode::Create);
    std::string buffer = "xxABCDxx";
    // Offset 2 and count 4 pick "ABCD"; the checks cover only the margins, since the stream may
    // change the four bytes it writes.
    ASSERT_TRUE(out.Write(buffer.data(), 2, 4));  // a part of the array
    EXPECT_EQ(buffer.substr(0, 2), "xx");
    EXPECT_EQ(buffer.substr(6), "xx");
  }
  auto stored = *engine::Files::ReadAllBytes(path);
  ASSERT_EQ(stored.size(), 4u);
  EncryptSys::decrypt(stored);
  EXPECT_EQ(stored, "ABCD");

  JStream in(path, JStream::Mode::Open);
  std::string buffer(10, '-');
  // Seven bytes are asked for but four are stored, so indexes 3 to 6 are filled and the dashes
  // after them stay. The next read, at the end, gives 0.
  EXPECT_EQ(in.Read(buffer.data(), 3, 7), 4u);  // fewer bytes than asked
  EXPECT_EQ(buffer, "---ABCD---");
  EXPECT_EQ(in.Read(buffer.data(), 0, 4), 0u);
}

TEST_F(EncryptSysTest, PackedDataBundlesDescrambleToBundlesAndOthersArePlain) {
  const std::string streaming = PackedContent::Root() + "/streaming/";
  struct Case {
    const char* name;
    bool scrambled;
    const char* asset;
  } cases[] = {
      {"com/data", true, "DataTank(RO)(Cloud)"},
      {"data/data_xhwave", true, "xh40000_l00.asset"},
      {"battle_com", false, "b_arrow.prefab"},
      {"role/r_blade", false, "r_blade.prefab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto raw = engine::Files::ReadAllBytes(streaming + c.name);
    ASSERT_TRUE(raw.has_value());
    std::string bytes = *raw;
    if (c.scrambled) {
      // The stored form is no archive; descrambled it is the bundle.
      EXPECT_EQ(engine::AssetBundle::LoadFromMemory(bytes), nullptr);
      EncryptSys::decrypt(bytes);
    }
    auto bundle = engine::AssetBundle::LoadFromMemory(bytes);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), c.name);
    EXPECT_TRUE(bundle->Contains(c.asset));
    bundle->Unload(true);
  }
}

}  // namespace
}  // namespace content_testing
