/*
 * Checks the byte and string methods of the cryptographer: block sizes, fixed reference ciphers,
 * the kind of error for each sort of bad input, and the empty password. The reference ciphers hold
 * only under the default salt, so the fixture resets process state before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "toolkit/crypto/TavuCryptographer.h"

namespace TavuEngine {
namespace {

using engine::LogLevel;
using engine::LogSink;

class TavuCryptographerTextTest : public ::testing::Test {
 protected:
  // One test changes the salt setting; without this reset the tests after it in the same process
  // would derive other keys.
  void SetUp() override { engine::ProcessState::ResetAll(); }
};

TEST_F(TavuCryptographerTextTest, CipherIsWholeBlocksAndRepeatable) {
  // Padding adds 1 to 16 bytes, so a text that already fills its blocks gets a whole extra one: 15
  // bytes become 16, but 16 become 32.
  const std::pair<std::size_t, std::size_t> sizes[] = {{0, 16}, {15, 16}, {16, 32}, {33, 48}};
  for (auto [plain, cipher] : sizes) {
    const std::string data(plain, 'x');
    const auto once = TavuCryptographer::Encrypt(data, "secret");
    ASSERT_TRUE(once);
    EXPECT_EQ(once->size(), cipher) << plain;
    // Key and iv depend on password and salt alone, with no random part, so equal input gives an
    // equal cipher.
    EXPECT_EQ(TavuCryptographer::Encrypt(data, "secret"), once);
    EXPECT_EQ(TavuCryptographer::Decrypt(*once, "secret"), data);
  }
}

// Reference ciphers from the command line:
//   openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:secret
//     -kdfopt hexsalt:4d00690072007400610076006f006c00 -kdfopt iter:1000 PBKDF2
//   (key: the first 32 bytes, iv: the next 16)
//   printf 'Hi' | iconv -t UTF-16LE | openssl enc -aes-256-cbc -K <key> -iv <iv> | base64
TEST_F(TavuCryptographerTextTest, StringsMatchTheReferenceCipher) {
  EXPECT_EQ(TavuCryptographer::EncryptString("", "secret"), "D+0LBV2HRf8pMMzDuOUpBE==");
  EXPECT_EQ(TavuCryptographer::EncryptString("Hi", "secret"), "Fgm5vI5V089H+xhC5JisFI==");
  EXPECT_EQ(TavuCryptographer::DecryptString("Fgm5vI5V089H+xhC5JisFI==", "secret"), "Hi");
  // Covers characters of two, three and four UTF-8 bytes; the last one needs a surrogate pair in
  // UTF-16. The password goes beyond ASCII as well.
  const std::string wide = "Größe 数据 😀";
  EXPECT_EQ(TavuCryptographer::DecryptString(TavuCryptographer::EncryptString(wide, "pässwörd"), "pässwörd"), wide);

  // The salt is a setting: another salt gives another cipher.
  TavuCryptographer::settings().saltText = "other";
  EXPECT_NE(TavuCryptographer::EncryptString("Hi", "secret"), "Fgm5vI5V089H+xhC5JisFI==");
}

TEST_F(TavuCryptographerTextTest, BadCipherAndBase64AreRefusedByKind) {
  const auto cipher = *TavuCryptographer::Encrypt("hello", "secret");
  try {
    // A wrong key turns the last block into noise, which shows up as bad padding. Input and
    // passwords are fixed, so the outcome is the same on each run.
    TavuCryptographer::Decrypt(cipher, "wrong");
    FAIL() << "wrong password decrypted";
  } catch (const engine::CryptographicException& e) {
    EXPECT_NE(std::string(e.what()).find("Padding"), std::string::npos);
  }
  try {
    // One block and one byte, so the length is refused and the message must differ from the
    // padding one.
    TavuCryptographer::Decrypt(std::string(17, 'a'), "secret");
    FAIL() << "17 bytes decrypted";
  } catch (const engine::CryptographicException& e) {
    EXPECT_NE(std::string(e.what()).find("complete block"), std::string::npos);
  }
  // Three ways to be malformed: too much padding, padding in the middle, and characters outside
  // the alphabet.
  for (const char* text : {"A===", "AB=C", "not base64!"})
    EXPECT_THROW(TavuCryptographer::DecryptString(text, "secret"), engine::FormatException) << text;
  EXPECT_THROW(TavuCryptographer::DecryptString("Fgm5vI5V089H+xhC5JisFI==", "wrong"),
               engine::CryptographicException);
}

TEST_F(TavuCryptographerTextTest, DecryptLeavesTheCallersBytesAlone) {
  const auto cipher = *TavuCryptographer::Encrypt("hello", "secret");
  std::string input = cipher;
  EXPECT_EQ(TavuCryptographer::Decrypt(input, "secret"), "hello");
  EXPECT_EQ(input, cipher);
}

TEST_F(TavuCryptographerTextTest, EmptyPasswordLogsOnceAndGivesNoArray) {
  EXPECT_EQ(TavuCryptographer::Encrypt("data", ""), std::nullopt);
  EXPECT_EQ(LogSink::Get().Texts(LogLevel::Error), std::vector<std::string>{"Password is empty."});
  // Sixteen bytes are a complete block, so the length gives no reason for refusal and the password
  // decides.
  EXPECT_EQ(TavuCryptographer::Decrypt(std::string(16, 'a'), ""), std::nullopt);
  // The log was not cleared in between, so the count covers both calls.
  EXPECT_EQ(LogSink::Get().Texts(LogLevel::Error).size(), 2u);

  // Starts the count again, so the single entry below shows that EncryptString does not log a
  // second time.
  LogSink::Get().Clear();
  EXPECT_THROW(TavuCryptographer::EncryptString("x", ""), engine::ArgumentNullException);
  EXPECT_EQ(LogSink::Get().Texts(LogLevel::Error), std::vector<std::string>{"Password is empty."});
  EXPECT_THROW(TavuCryptographer::DecryptString("Fgm5vI5V089H+xhC5JisFI==", ""), engine::ArgumentNullException);
}

}  // namespace
}  // namespace TavuEngine
