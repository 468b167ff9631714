/*
 * Checks the packed content on disk against its own file lists. The built-in list is read first
 * and serves as the reference: the server list and the installed list must equal it, and the
 * update record must carry the same files. The files it names are then looked up in the three
 * places and compared by length and MD5.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/PackedContent.h"
#include "engine/core/Application.h"
#include "engine/io/Files.h"
#include "platform/crypto/Crypto.h"

namespace {

// A missing file is recorded as a failure and read as an empty object, so the caller goes on.
// Malformed text gives a discarded value rather than an exception, because exceptions are switched
// off in the parse call.
nlohmann::ordered_json ReadList(const std::string& path) {
  auto text = engine::Files::ReadAllBytes(path);
  EXPECT_TRUE(text.has_value()) << path;
  return nlohmann::ordered_json::parse(text.value_or("{}"), nullptr, false);
}

TEST(PackedContentLayout, FileListsNameEveryFileWithItsSizeAndDigest) {
  const std::string root = PackedContent::Root();
  const auto builtIn = ReadList(root + "/streaming/FileCfg.json");
  // Stops the test here, since the lookups below index into the list as an object.
  ASSERT_TRUE(builtIn.is_object());
  EXPECT_EQ(builtIn["app_version"], engine::ApplicationInfo::kDefaultVersion);
  EXPECT_EQ(builtIn["files_version"].get<std::string>().find(' '), 10u);  // date, blank, time
  EXPECT_EQ(ReadList(root + "/server/Android/FileCfg.json"), builtIn);
  EXPECT_EQ(ReadList(root + "/persistent/AssetBundles/FileCfg.json"), builtIn);
  const auto record = ReadList(root + "/persistent/AssetBundles/UpdateRecordCfg.json");
  EXPECT_TRUE(record["app_version"].is_null());
  EXPECT_EQ(record["files"], builtIn["files"]);

  const auto& files = builtIn["files"];
  EXPECT_TRUE(files.contains("data"));  // "com/data", keyed by its bare name
  EXPECT_EQ(files["data"]["fatherFolder"], "com");
  EXPECT_EQ(files["battle_com"]["fatherFolder"], "");
  for (const auto& [name, info] : files.items()) {
    SCOPED_TRACE(name);
    const std::string folder = info["fatherFolder"].get<std::string>();
    // The key is the bare name, so "data" in folder "com" is looked for at "com/data", while
    // "battle_com" has an empty folder and stays as it is.
    const std::string rel = folder.empty() ? name : folder + "/" + name;
    for (const std::string& place : {"/streaming/", "/server/Android/", "/persistent/AssetBundles/"}) {
      const std::string file = root + place + rel;
      EXPECT_EQ(engine::Files::Length(file), info["size"].get<std::int64_t>()) << file;
      EXPECT_EQ(platform::Crypto::Md5FileHex(file).value_or(""), info["md5"]) << file;
    }
  }
  // The built-in resources for the development mode.
  for (const char* res : {"/data/Data/DataTank(RO)(Cloud).json", "/data/Data/Reward/DataStoreMoney(Cloud).json",
                          "/data/Level/xhwave/xh40000_l00.json", "/data/Scenes/battlefield.json"})
    EXPECT_TRUE(engine::Files::Exists(root + res)) << res;
}

}  // namespace
