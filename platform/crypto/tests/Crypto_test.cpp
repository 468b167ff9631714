#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/crypto/Crypto.h"

namespace platform {
namespace {

TEST(CryptoTest, KnownDigestsAndSignatures) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {Crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e"},
      {Crypto::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6"},
      {Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {Crypto::ToHex(Crypto::HmacSha1("key", "The quick brown fox jumps over the lazy dog")),
       "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9"},
      {Crypto::Base64Encode("foobar"), "Zm9vYmFy"},
      {Crypto::Base64Encode("fo"), "Zm8="},
      {*Crypto::Base64Decode("Zm9vYg=="), "foob"},
      {Crypto::ToHex(Crypto::Pbkdf2("password", "salt", 2, 20)), "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_FALSE(Crypto::Base64Decode("Zm9v!").has_value());
  EXPECT_FALSE(Crypto::Base64Decode("Zm9").has_value());
  // Only canonical texts decode: each byte string has exactly one.
  for (const char* text : {"A===", "AB=C", "====", "Zg=a", "Zh==", "Zm9=", "Zm8=Zm8="}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Crypto::Base64Decode(text).has_value());
  }
  EXPECT_EQ(*Crypto::Base64Decode(""), "");
  EXPECT_EQ(*Crypto::Base64Decode("Zg=="), "f");
  EXPECT_EQ(*Crypto::Base64Decode("Zm8="), "fo");
}

TEST(CryptoTest, FileDigestStreamsAndMatchesBytes) {
  auto path = std::filesystem::temp_directory_path() / ("varo-md5-" + std::to_string(::getpid()));
  std::string bytes(300000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
  { std::ofstream(path, std::ios::binary) << bytes; }
  EXPECT_EQ(*Crypto::Md5FileHex(path.string()), Crypto::Md5Hex(bytes));
  std::filesystem::remove(path);
  EXPECT_FALSE(Crypto::Md5FileHex(path.string()).has_value());
}

TEST(CryptoTest, AesRoundTripAndRejectsWrongKeyOrCutText) {
  for (std::string plain : {std::string(), std::string("x"), std::string(16, 'a'), std::string(1000, '\x01')}) {
    auto c = Crypto::EncryptWithPassword(plain, "pw", "salty", 1000);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->size() % 16, 0u);
    EXPECT_EQ(*Crypto::DecryptWithPassword(*c, "pw", "salty", 1000), plain);
    auto wrong = Crypto::DecryptWithPassword(*c, "other", "salty", 1000);
    EXPECT_TRUE(!wrong || *wrong != plain);
    EXPECT_FALSE(Crypto::DecryptWithPassword(c->substr(0, c->size() - 1), "pw", "salty", 1000).has_value());
  }
  EXPECT_FALSE(Crypto::AesCbcEncrypt("short", std::string(16, '0'), "x").has_value());
  auto r1 = Crypto::RandomBytes(32), r2 = Crypto::RandomBytes(32);
  EXPECT_EQ(r1.size(), 32u);
  EXPECT_NE(r1, r2);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(CryptoTest, Base64DecodeTakesOnlyCanonicalPadding) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"", std::string()},          {"AA==", std::string(1, '\0')}, {"Zm8=", "fo"},
      {"Zm9v\r\nYmFy", "foobar"},  {" Zm 8= ", "fo"},               {"A===", std::nullopt},
      {"AB=C", std::nullopt},       {"AB=", std::nullopt},           {"Zm9v=", std::nullopt},
      {"====", std::nullopt},       {"Zm8==", std::nullopt},         {"Zm-8", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(Crypto::Base64Decode(text), want) << text;
}

TEST(CryptoTest, Base64UrlHasNoPaddingAndOnlyItsAlphabet) {
  EXPECT_EQ(Crypto::Base64UrlEncode("\xfb\xff"), "-_8");
  EXPECT_EQ(Crypto::Base64UrlDecode("-_8"), std::string("\xfb\xff"));
  for (const char* bad : {"+/8", "-_8=", "Zm 8", "A", "Zm8-="}) EXPECT_EQ(Crypto::Base64UrlDecode(bad), std::nullopt) << bad;
}

TEST(CryptoTest, Ed25519MatchesTheKnownVectorAndRefusesChanges) {
  const std::string seed = *Crypto::Base64UrlDecode("nWGxne_9WmC6hEr0kuwsxERJxWl7MmkZcDusAxyuf2A");
  const auto pub = Crypto::Ed25519PublicKey(seed);
  ASSERT_TRUE(pub);
  EXPECT_EQ(Crypto::ToHex(*pub), "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
  const auto sig = Crypto::Ed25519Sign(seed, "");
  ASSERT_TRUE(sig);
  EXPECT_EQ(Crypto::ToHex(*sig),
            "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b");
  EXPECT_TRUE(Crypto::Ed25519Verify(*pub, "", *sig));
  std::string flipped = *sig;
  flipped[5] ^= 1;
  EXPECT_FALSE(Crypto::Ed25519Verify(*pub, "", flipped));
  EXPECT_FALSE(Crypto::Ed25519Verify(*pub, "x", *sig));
  EXPECT_FALSE(Crypto::Ed25519Verify(pub->substr(1), "", *sig));
  EXPECT_FALSE(Crypto::Ed25519Sign("short", "m"));
}

TEST(CryptoTest, PasswordDecryptionSaysWhyItFailed) {
  const std::string cipher = *Crypto::EncryptWithPassword("plain", "pw", "salt");
  Crypto::CipherFailure why = Crypto::CipherFailure::None;
  EXPECT_EQ(Crypto::DecryptWithPassword(cipher, "pw", "salt", 1000, why), "plain");
  EXPECT_EQ(why, Crypto::CipherFailure::None);
  EXPECT_FALSE(Crypto::DecryptWithPassword(cipher + "x", "pw", "salt", 1000, why));
  EXPECT_EQ(why, Crypto::CipherFailure::Length);
  // A wrong password nearly always leaves a last block without valid padding;
  // these two passwords are checked to do so.
  EXPECT_FALSE(Crypto::DecryptWithPassword(cipher, "other", "salt", 1000, why));
  EXPECT_EQ(why, Crypto::CipherFailure::Padding);
}

}  // namespace
}  // namespace platform
