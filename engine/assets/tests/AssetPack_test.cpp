/*
 * Checks that bundles packed one after another into a single file can be located and opened, and
 * that failed retrievals report the right code. The fixture writes a pack of three bundles and
 * points AssetPacks at its folder. A test then starts a retrieval, runs frames until it is done
 * and reads the error and the locations. The failure code and the frame count are static settings
 * that stay in force for later retrievals.
 */
#include "EngineFixture.h"
#include "engine/io/Files.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AssetPack.h"

namespace engine::testing {
namespace {

class AssetPackTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AssetPackWriter pack;
    for (const char* name : {"com/data", "battle_com", "icon/head_hero"}) {
      AssetBundleWriter w(name);
      // Each bundle holds its own name as text, so a test can tell which one was really opened.
      w.Add("which.txt", name);
      pack.Add(name, *w.ToBytes());
    }
    root_ = Application::temporaryCachePath() + "/packs";
    ASSERT_TRUE(pack.Write(root_, "AssetBundles"));
    AssetPacks::SetRoot(root_);
  }
  std::string root_;
};

TEST_F(AssetPackTest, RetrievedPackLocatesEachBundleInsideOneFile) {
  int callbacks = 0;
  auto req = AssetPacks::RetrieveAssetPackAsync("AssetBundles");
  // Adds 1 only when the call reports success, so a count of 1 means one successful completion.
  req->completed = [&](AssetPackRequest& r) { callbacks += r.error == 0; };
  EXPECT_FALSE(req->isDone);
  EXPECT_FALSE(req->GetAssetLocation("com/data"));
  Frames(1);
  ASSERT_TRUE(req->isDone);
  EXPECT_EQ(req->error, 0);
  EXPECT_EQ(callbacks, 1);
  for (const char* name : {"com/data", "battle_com", "icon/head_hero"}) {
    auto at = req->GetAssetLocation(name);
    ASSERT_TRUE(at) << name;
    // The size matters as much as the offset. A ZIP is read from its end, so reading on to the end
    // of the pack would find the last bundle's directory.
    auto b = AssetBundle::LoadFromFile(at->path, at->offset, at->size);
    ASSERT_TRUE(b) << name;
    EXPECT_EQ(b->name(), name);
    EXPECT_EQ(b->LoadAsset<TextAsset>("which")->text(), name) << "the bundle at that place, not a later one";
    // Needed for the asynchronous load below: a bundle name that is still loaded is refused, and
    // battle_com is opened again there.
    b->Unload(false);
  }
  EXPECT_FALSE(req->GetAssetLocation("role/none"));
  auto async = req->LoadAssetBundleAsync("battle_com");
  Frames(3);
  ASSERT_TRUE(async->isDone && async->assetBundle);
  EXPECT_EQ(async->assetBundle->name(), "battle_com");
}

TEST_F(AssetPackTest, FailuresCarryAnErrorCode) {
  struct Case {
    const char* pack;
    int failure;
    int want;
  } cases[] = {
      {"AssetBundles", 0, 0},
      {"Missing", 0, AssetPacks::kErrorPackNotFound},
      {"../AssetBundles", 0, AssetPacks::kErrorPackNotFound},
      {"AssetBundles", -6, -6},
  };
  for (const auto& c : cases) {
    AssetPacks::SetFailure(c.failure);
    // With 3 frames set, the request must still be open after 2 and done after the third, for
    // failures as well as for success.
    AssetPacks::SetRetrievalFrames(3);
    auto req = AssetPacks::RetrieveAssetPackAsync(c.pack);
    Frames(2);
    EXPECT_FALSE(req->isDone) << c.pack;
    Frames(1);
    ASSERT_TRUE(req->isDone) << c.pack;
    EXPECT_EQ(req->error, c.want) << c.pack;
    EXPECT_EQ(req->GetAssetLocation("com/data").has_value(), c.want == 0) << c.pack;
  }
  // The last case left -6 in force, which would hide the index errors expected below.
  AssetPacks::SetFailure(0);
  const std::int64_t packBytes = Files::Length(root_ + "/AssetBundles.pack");
  // Offsets and sizes that do not fit the pack, also where adding them overflows.
  for (const std::string entry :
       {std::string(R"({"offset": "x"})"), std::string(R"({"offset":1,"size":9223372036854775807})"),
        std::string(R"({"offset":9223372036854775807,"size":9223372036854775807})"),
        std::string(R"({"offset":18446744073709551615,"size":1})"), std::string(R"({"offset":-1,"size":1})"),
        std::string(R"({"offset":0,"size":-5})"), std::string(R"({"offset":0,"size":1.5})"),
        R"({"offset":0,"size":)" + std::to_string(packBytes + 1) + "}"}) {
    SCOPED_TRACE(entry);
    // 9223372036854775807 is the largest signed 64-bit value, so adding an offset of 1 overflows.
    // 18446744073709551615 fits only an unsigned number and would turn into -1 if converted to a
    // signed one.
    Files::WriteAllBytes(root_ + "/AssetBundles.pack.json", "{\"com/data\": " + entry + "}");
    auto bad = AssetPacks::RetrieveAssetPackAsync("AssetBundles");
    // The retrieval still takes the 3 frames set in the loop above, so fewer would leave it
    // unfinished.
    Frames(3);
    EXPECT_EQ(bad->error, AssetPacks::kErrorBadIndex);
    EXPECT_FALSE(bad->GetAssetLocation("com/data"));
  }
  // Offset 0 plus packBytes is exactly the file length, one byte less than the last refused entry
  // above.
  Files::WriteAllBytes(root_ + "/AssetBundles.pack.json",
                       R"({"com/data": {"offset":0,"size":)" + std::to_string(packBytes) + "}}");
  auto whole = AssetPacks::RetrieveAssetPackAsync("AssetBundles");
  Frames(3);
  EXPECT_EQ(whole->error, 0) << "a bundle may end exactly at the end of the pack";
}

}  // namespace
}  // namespace engine::testing
