/*
 * Runs the encrypted XML file methods against real files in a temporary folder. Each test starts
 * from reset process state and an empty folder, which is removed again afterwards. Damaged files
 * are put together by hand from marker and cipher, so that each one fails at a chosen stage:
 * length, decryption or XML parsing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "toolkit/crypto/TavuCryptographer.h"

namespace TavuEngine {
namespace {

namespace fs = std::filesystem;

class TavuCryptographerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetAll();
    // The process id keeps test processes that run at the same time apart. Leftovers from an
    // earlier run with the same id are removed before the folder is made.
    dir_ = fs::temp_directory_path() / ("tavu_crypto_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    return PathOf(name);
  }
  // The optional is dereferenced unchecked, so the file must exist and be readable.
  static std::string Read(const std::string& path) { return *engine::Files::ReadAllBytes(path); }
  static XmlDocument Doc(const std::string& xml) {
    XmlDocument d;
    d.Load(xml);
    return d;
  }

  fs::path dir_;
};

TEST_F(TavuCryptographerFilesTest, SavedDocumentReadsBackAndCarriesTheMarker) {
  const auto doc = Doc("<quests><quest id=\"1\">Find the 数据</quest></quests>");
  const auto path = PathOf("quests.xml");
  TavuCryptographer::EncryptAndSaveXmlDocument(doc, path, "secret");

  const std::string bytes = Read(path);
  EXPECT_EQ(bytes.substr(0, 16), TavuCryptographer::FileMarker());
  // After the 16 marker bytes the rest must be whole cipher blocks of 16 bytes.
  EXPECT_EQ((bytes.size() - 16) % 16, 0u);
  EXPECT_TRUE(TavuCryptographer::IsFileEncrypted(path));
  const auto back = TavuCryptographer::DecryptAndLoadXmlDocument(path, "secret");
  // Compares two saved forms, not the source text, because the writer adds a declaration that the
  // source lacks.
  EXPECT_EQ(back.Save(), doc.Save());
  EXPECT_EQ(back.RootName(), "quests");

  EXPECT_THROW(TavuCryptographer::DecryptAndLoadXmlDocument(path, "wrong"), engine::CryptographicException);

  // The marker is not checked on reading: only the cipher after it counts.
  Write("other.bin", std::string(16, 'Z') + bytes.substr(16));
  EXPECT_EQ(TavuCryptographer::DecryptAndLoadXmlDocument(PathOf("other.bin"), "secret").Save(), doc.Save());
}

TEST_F(TavuCryptographerFilesTest, MarkerTestPadsShortFilesWithZeros) {
  const std::string marker(TavuCryptographer::FileMarker());
  EXPECT_FALSE(TavuCryptographer::IsFileEncrypted(Write("plain.xml", "<?xml version=\"1.0\"?><a/>")));
  // The missing sixteenth byte is the high byte of the last letter, which is zero, so the zero
  // padding completes the marker. With 14 bytes the letter itself is missing and the comparison
  // fails.
  EXPECT_TRUE(TavuCryptographer::IsFileEncrypted(Write("m15", marker.substr(0, 15))));
  EXPECT_FALSE(TavuCryptographer::IsFileEncrypted(Write("m14", marker.substr(0, 14))));
  EXPECT_FALSE(TavuCryptographer::IsFileEncrypted(Write("empty", "")));
  EXPECT_THROW(TavuCryptographer::IsFileEncrypted(PathOf("missing")), fs::filesystem_error);
}

TEST_F(TavuCryptographerFilesTest, BrokenFilesRaiseClearErrors) {
  EXPECT_THROW(TavuCryptographer::DecryptAndLoadXmlDocument(PathOf("missing"), "secret"), fs::filesystem_error);
  try {
    // Ten bytes, fewer than the 16 of the marker, so the length check refuses the file before any
    // decryption.
    TavuCryptographer::DecryptAndLoadXmlDocument(Write("short", "0123456789"), "secret");
    FAIL() << "short file loaded";
  } catch (const engine::FormatException& e) {
    // The message has to name the file.
    EXPECT_NE(std::string(e.what()).find(PathOf("short")), std::string::npos);
  }
  // Good cipher, but not XML: the library's message.
  Write("notxml", std::string(TavuCryptographer::FileMarker()) + *TavuCryptographer::Encrypt("<a><b></a>", "pw"));
  EXPECT_THROW(TavuCryptographer::DecryptAndLoadXmlDocument(PathOf("notxml"), "pw"), engine::FormatException);
  // The marker alone passes the length check but leaves an empty cipher. Even an empty text
  // encrypts to one full block, so zero bytes cannot be a valid cipher.
  Write("empty16", std::string(TavuCryptographer::FileMarker()));
  EXPECT_THROW(TavuCryptographer::DecryptAndLoadXmlDocument(PathOf("empty16"), "pw"), engine::CryptographicException);
}

TEST_F(TavuCryptographerFilesTest, FailedSaveKeepsTheOldFile) {
  const auto path = Write("keep.xml", "old content");
  EXPECT_THROW(TavuCryptographer::EncryptAndSaveXmlDocument(Doc("<a/>"), path, ""), engine::ArgumentNullException);
  // One entry: Encrypt logs, and the method that raises adds no second one.
  EXPECT_EQ(engine::LogSink::Get().Count("Password is empty."), 1u);
  EXPECT_EQ(Read(path), "old content");

  // The password is good here, so the failure comes from the folder check, and the next line makes
  // sure that the folder was not created on the way.
  EXPECT_THROW(TavuCryptographer::EncryptAndSaveXmlDocument(Doc("<a/>"), PathOf("nofolder/x.xml"), "pw"),
               fs::filesystem_error);
  EXPECT_FALSE(fs::exists(dir_ / "nofolder"));
}

TEST_F(TavuCryptographerFilesTest, LoadingReadsNoOutsideFile) {
  // The searched text stands only in these two files. Finding it in a loaded document would prove
  // that the parser had opened one of them.
  const auto secret = Write("secret.txt", "TOP-SECRET");
  const auto dtd = Write("outside.dtd", "<!ENTITY y \"TOP-SECRET\">");
  const std::string documents[] = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret + "\">]><r>&x;</r>",  // an external entity
      "<!DOCTYPE r SYSTEM \"file://" + dtd + "\"><r>&y;</r>",                   // an external DTD
  };
  for (const auto& xml : documents) {
    SCOPED_TRACE(xml);
    XmlDocument doc;
    try {
      doc.Load(xml);
    } catch (const engine::FormatException&) {
      // Refusing the document is as safe as loading it without the file.
    }
    // Both views are needed: the saved form may keep a reference as &x; while the root text would
    // show what it expands to. After a refused load both are empty.
    EXPECT_EQ(doc.Save().find("TOP-SECRET"), std::string::npos);
    EXPECT_EQ(doc.RootText().find("TOP-SECRET"), std::string::npos);
  }
}

}  // namespace
}  // namespace TavuEngine
