/*
 * Checks how bundles are opened, read, bounded and unloaded, and how built-in resources are found
 * by path. The tests build archives with AssetBundleWriter, some of them damaged or forged on
 * purpose, and read them back from a file, from memory or at an offset. Failures are judged by
 * null results together with the number and text of logged errors, so the log is cleared just
 * before a step that is measured. Asynchronous opens advance only as the test runs frames.
 */
#include <limits>

#include "EngineFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/io/Files.h"

namespace engine::testing {
namespace {

class AssetBundleTest : public EngineTest {
 protected:
  std::string Dir() const { return Application::persistentDataPath() + "/AssetBundles"; }
  // Eight entries of different kinds with mixed letter case, brackets and one folder path. The
  // expected asset names and counts in the tests below depend on this exact set.
  static AssetBundleWriter Sample(const std::string& name = "com/data") {
    AssetBundleWriter w(name);
    w.AddJson("Assets/Data/DataTank(RO)(Cloud).json", {{"rows", {1, 2, 3}}});
    w.Add("Lv1.asset", "{\"waves\":[]}");
    w.Add("notes.txt", "plain text");
    w.AddSprite("rankType_7.png", "icon_markcom", 64, 32);
    w.AddTexture("bg_bingMall_1.png", 512, 256);
    w.AddAudioClip("click.wav", 0.25f);
    w.AddAnimator("Hero.controller", {{"states", {"Idle", "Attack"}}});
    w.AddTemplate("Tank_01.prefab", "test.unit", {{"hp", 10}});
    return w;
  }
  // The file path and the bundle's own name are independent, which lets a test write one name into
  // two files. EXPECT is used because a gtest ASSERT cannot stand in a function that returns a
  // value.
  std::string WriteSample(const std::string& file, const std::string& name = "com/data") {
    std::string path = Dir() + "/" + file;
    EXPECT_TRUE(Sample(name).WriteFile(path));
    return path;
  }
  // Counts the error lines logged since the last Clear.
  std::size_t Errors() const { return Log().Texts(LogLevel::Error).size(); }
};

TEST_F(AssetBundleTest, AssetsByNameInAnyCaseWithOrWithoutExtension) {
  auto b = AssetBundle::LoadFromFile(WriteSample("com/data"));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->name(), "com/data");
  // The queries vary case, folder and extension, while the expected name keeps the stored case and
  // loses both folder and extension: "datatank(ro)(cloud).JSON" still gives "DataTank(RO)(Cloud)".
  struct Case {
    const char* query;
    const char* stem;
  } cases[] = {
      {"DataTank(RO)(Cloud)", "DataTank(RO)(Cloud)"}, {"datatank(ro)(cloud).JSON", "DataTank(RO)(Cloud)"},
      {"assets/data/datatank(ro)(cloud).json", "DataTank(RO)(Cloud)"}, {"Lv1.asset", "Lv1"},
      {"LV1", "Lv1"}, {"ranktype_7.png", "rankType_7"}, {"RANKTYPE_7", "rankType_7"},
  };
  for (const auto& c : cases) {
    auto t = b->LoadAsset<TextAsset>(c.query);
    ASSERT_TRUE(t) << c.query;
    EXPECT_EQ(t->name, c.stem) << c.query;
  }
  EXPECT_FALSE(b->LoadAsset<TextAsset>("missing"));
  EXPECT_FALSE(b->LoadAsset<TextAsset>("DataTank")) << "no prefix matching";
  EXPECT_EQ(b->LoadAsset<JsonAsset>("datatank(ro)(cloud)")->document["rows"][2], 3);
  EXPECT_EQ(b->LoadAsset<TextAsset>("notes")->text(), "plain text");
  auto sprite = b->LoadAsset<Sprite>("rankType_7.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture, "icon_markcom");
  EXPECT_EQ(sprite->width, 64);
  EXPECT_EQ(b->LoadAsset<Texture2D>("bg_bingmall_1.png")->height, 256);
  EXPECT_EQ(b->LoadAsset<Sprite>("bg_bingMall_1")->texture, "bg_bingMall_1") << "a sprite over a whole texture";
  EXPECT_FLOAT_EQ(b->LoadAsset<AudioClip>("click")->length, 0.25f);
  EXPECT_EQ(b->LoadAsset<RuntimeAnimatorController>("hero")->data["states"][1], "Attack");
  auto tmpl = b->LoadAsset<Template>("tank_01.prefab");
  ASSERT_TRUE(tmpl);
  EXPECT_EQ(tmpl->name, "Tank_01");
  EXPECT_EQ(tmpl->builder, "test.unit");
  EXPECT_EQ(tmpl->data["hp"], 10);
  EXPECT_FALSE(b->LoadAsset<Sprite>("notes")) << "wrong kind gives null";
  EXPECT_FALSE(b->LoadAsset<Template>("rankType_7"));
  EXPECT_TRUE(b->LoadAsset<Template>("tank_01") == tmpl) << "repeated loads give the same asset";
  // The two are the sprite entry rankType_7 and the texture bg_bingMall_1, which also loads as a
  // sprite.
  EXPECT_EQ(b->LoadAllAssets<Sprite>().size(), 2u);
  ASSERT_FALSE(b->GetAllAssetNames().empty());
  // Listed names are lower-cased and keep their folder and extension, unlike the name of a loaded
  // asset.
  EXPECT_EQ(b->GetAllAssetNames().front(), "assets/data/datatank(ro)(cloud).json");
  EXPECT_EQ(b->GetAllAssetNames().size(), 8u);
  EXPECT_TRUE(b->Contains("CLICK.wav"));
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(AssetBundleTest, BrokenArchivesFailWithOneErrorLine) {
  const std::string good = WriteSample("good");
  std::string bytes = *Files::ReadAllBytes(good);
  // A ZIP archive ends with the record that leads to its directory, so losing only the last 10
  // bytes makes it as unreadable as losing half.
  struct Case {
    const char* file;
    std::string content;
  } cases[] = {
      {"truncated", bytes.substr(0, bytes.size() / 2)},
      {"tail-cut", bytes.substr(0, bytes.size() - 10)},
      {"garbage", std::string(4096, 'x')},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the count of 2 covers just the file attempt and the memory attempt
    // below.
    Log().Clear();
    const std::string path = Dir() + "/" + c.file;
    Files::WriteAllBytes(path, c.content);
    EXPECT_FALSE(AssetBundle::LoadFromFile(path)) << c.file;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(c.content)) << c.file;
    EXPECT_EQ(Errors(), 2u) << c.file << ": one line per attempt";
  }
  Log().Clear();
  EXPECT_FALSE(AssetBundle::LoadFromFile(Dir() + "/none"));
  EXPECT_EQ(Errors(), 1u);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

  // Damaged entry data: the archive opens, the asset read fails with a line.
  std::string damaged = bytes;
  auto at = damaged.find("plain text");
  ASSERT_NE(at, std::string::npos) << "short entries are stored, so the text is visible";
  // One changed letter keeps every length and offset as it was, so the archive still opens. Only
  // the entry's checksum no longer matches, and other entries such as Lv1 stay readable.
  damaged[at] = 'P';
  Log().Clear();
  auto b = AssetBundle::LoadFromMemory(damaged);
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->LoadAsset<TextAsset>("notes"));
  EXPECT_EQ(Errors(), 1u);
  EXPECT_TRUE(b->LoadAsset<TextAsset>("Lv1"));
}

// An entry is read only as far as its archive can honestly hold: a forged
// size or a deflate bomb is refused with the bundle's and the entry's names.
TEST_F(AssetBundleTest, EntriesLargerThanTheArchiveCanHoldAreRefused) {
  AssetBundleWriter bomb("com/bomb");
  // 8u << 20 is 8388608 equal characters, which deflate packs into less than 100000 bytes, a ratio
  // above 80 to 1.
  bomb.Add("zeros.txt", std::string(8u << 20, '0'));
  bomb.Add("small.txt", "fine");
  const std::string bombBytes = *bomb.ToBytes();
  ASSERT_LT(bombBytes.size(), 100000u) << "deflated";
  auto b = AssetBundle::LoadFromMemory(bombBytes);
  ASSERT_TRUE(b);
  Log().Clear();
  EXPECT_FALSE(b->LoadAsset<TextAsset>("zeros"));
  ASSERT_EQ(Errors(), 1u);
  const std::string line = Log().Texts(LogLevel::Error)[0];
  EXPECT_NE(line.find("com/bomb"), std::string::npos) << line;
  EXPECT_NE(line.find("zeros.txt"), std::string::npos) << line;
  EXPECT_NE(line.find("declared size"), std::string::npos) << line;
  // The line has to give the reason for the refusal, not a status text that says nothing went
  // wrong.
  EXPECT_EQ(line.find("No error"), std::string::npos) << line;
  // The refusal concerns one entry; its neighbour in the same bundle still loads.
  EXPECT_EQ(b->LoadAsset<TextAsset>("small")->text(), "fine");
  b->Unload(true);

  // A stored entry whose headers claim 100 MiB (within what a bundle may decode).
  AssetBundleWriter liar("com/liar");
  liar.Add("big.txt", "0123456789");
  std::string forged = *liar.ToBytes();
  // A ZIP stores the uncompressed size twice: 22 bytes into the entry's local header and 24 bytes
  // into its directory header. Both are patched so that they agree with each other.
  for (const auto& [signature, sizeAt] : {std::pair<std::string, std::size_t>{"PK\x03\x04", 22},
                                          std::pair<std::string, std::size_t>{"PK\x01\x02", 24}}) {
    const auto at = forged.find(signature);
    ASSERT_NE(at, std::string::npos);
    const std::uint32_t claimed = 100u << 20;
    // ZIP numbers are little-endian. 100u << 20 is 0x06400000, so the bytes written are 00, 00, 40
    // and 06.
    for (int i = 0; i < 4; ++i) forged[at + sizeAt + i] = static_cast<char>((claimed >> (8 * i)) & 0xff);
  }
  auto l = AssetBundle::LoadFromMemory(forged);
  // Opening succeeds because 100 MiB is below the bound on decoded bytes; the claim is refused
  // only when the entry is read.
  ASSERT_TRUE(l);
  Log().Clear();
  EXPECT_FALSE(l->LoadAsset<TextAsset>("big"));
  EXPECT_TRUE(Log().Contains("AssetBundle com/liar (memory): cannot read asset big.txt: its declared size"));

  // A length that would overflow when added to the offset opens nothing.
  const std::string pack = Dir() + "/pack.bin";
  Files::WriteAllBytes(pack, std::string(16, '\7') + *Sample().ToBytes());
  // 1 plus the largest 64-bit value does not fit, so a plain offset + size comparison would
  // overflow.
  EXPECT_FALSE(AssetBundle::LoadFromFile(pack, 1, std::numeric_limits<std::int64_t>::max()));
  // Offset 16 is where the bundle really starts, so the size alone is the reason for this failure.
  auto async = AssetBundle::LoadFromFileAsync(pack, 16, std::numeric_limits<std::int64_t>::max());
  Frames(3);
  EXPECT_TRUE(async->isDone);
  EXPECT_FALSE(async->assetBundle);
}

// Text that deflate hardly shrinks, so that the archive's own size lets each entry through.
std::string Noise(std::size_t bytes, std::uint32_t seed) {
  std::string out(bytes, ' ');
  for (char& c : out) {
    // The unsigned arithmetic wraps by definition, so a seed gives the same text on each run. The
    // letter comes from the top 8 bits because the low bits of such a generator repeat after short
    // cycles.
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>('a' + (seed >> 24) % 26);
  }
  return out;
}

TEST_F(AssetBundleTest, ABundleMayDecodeAtMostItsBoundInAllAndTheCacheKeepsAtMostItsOwn) {
  EXPECT_EQ(AssetBundle::decodeBound(), 256ull << 20);
  EXPECT_EQ(AssetBundle::cacheBound(), 256ull << 20);
  // 300u << 10 is 307200 bytes. One entry fits a bound of 3/2 entries, 460800 bytes, but the two
  // together, 614400 bytes, do not.
  constexpr std::size_t kEntry = 300u << 10;
  AssetBundleWriter two("com/two");
  two.Add("a.txt", Noise(kEntry, 1));
  two.Add("b.txt", Noise(kEntry, 2));
  const std::string path = Dir() + "/two.bundle";
  ASSERT_TRUE(two.WriteFile(path));

  // Each entry alone is within the archive's reach; both together pass the bound.
  AssetBundle::SetDecodeBound(kEntry * 3 / 2);
  Log().Clear();
  // The total is checked when the bundle is opened, before an asset is asked for.
  EXPECT_FALSE(AssetBundle::LoadFromFile(path));
  ASSERT_EQ(Errors(), 1u);
  EXPECT_TRUE(Log().Contains("AssetBundle: " + path + " cannot be loaded: its entries decode to " +
                             std::to_string(2 * kEntry) + " bytes in all, more than the bound of " +
                             std::to_string(kEntry * 3 / 2) + " bytes"))
      << Log().Texts(LogLevel::Error)[0];

  // The decode bound now equals the total exactly, which is allowed. The cache bound of 460800
  // bytes has room for one entry, so loading b must push out a.
  AssetBundle::SetDecodeBound(2 * kEntry);
  AssetBundle::SetCacheBound(kEntry * 3 / 2);
  auto b = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(b);
  auto a1 = b->LoadAsset<TextAsset>("a");
  ASSERT_TRUE(a1);
  EXPECT_EQ(AssetBundle::cachedBytes(), kEntry);
  EXPECT_EQ(b->LoadAsset<TextAsset>("a").get(), a1.get()) << "kept";
  auto b1 = b->LoadAsset<TextAsset>("b");
  ASSERT_TRUE(b1);
  EXPECT_EQ(AssetBundle::cachedBytes(), kEntry) << "the oldest made room";
  auto a2 = b->LoadAsset<TextAsset>("a");
  ASSERT_TRUE(a2);
  // a1 still holds the first object, so its address cannot have been reused and different pointers
  // prove a second decode.
  EXPECT_NE(a2.get(), a1.get()) << "decoded again";
  EXPECT_EQ(a2->text(), a1->text());
  EXPECT_TRUE(a1) << "what was taken stays valid";
  b->Unload(false);
  // Unload(false) leaves taken assets alive but gives back the bundle's share of the cache.
  EXPECT_EQ(AssetBundle::cachedBytes(), 0u);
}

TEST_F(AssetBundleTest, OpensAtAnOffsetAndFromMemory) {
  std::string bytes = *Sample().ToBytes();
  const std::string pack = Dir() + "/pack.bin";
  // The bundle has 1234 bytes in front and 99 behind. The open below passes only the offset, so
  // the reader has to cope with the trailing bytes itself.
  Files::WriteAllBytes(pack, std::string(1234, '\7') + bytes + std::string(99, '\0'));
  auto fromPack = AssetBundle::LoadFromFile(pack, 1234);
  ASSERT_TRUE(fromPack) << "a bundle inside a larger file";
  EXPECT_EQ(fromPack->LoadAsset<TextAsset>("notes")->text(), "plain text");
  fromPack->Unload(false);
  auto fromMemory = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(fromMemory);
  EXPECT_EQ(fromMemory->LoadAsset<Texture2D>("bg_bingMall_1")->width, 512);
  EXPECT_FALSE(AssetBundle::LoadFromFile(pack, 1 << 20)) << "offset past the end";
}

TEST_F(AssetBundleTest, UnloadKeepsOrDropsWhatWasTaken) {
  auto b = AssetBundle::LoadFromFile(WriteSample("a", "battle_com"));
  ASSERT_TRUE(b);
  auto tmpl = b->LoadAsset<Template>("Tank_01");
  auto sprite = b->LoadAsset<Sprite>("rankType_7");
  Log().Clear();
  // The files a and a2 differ; the second load is refused because both carry the bundle name
  // battle_com.
  EXPECT_FALSE(AssetBundle::LoadFromFile(WriteSample("a2", "battle_com"))) << "same bundle loaded twice";
  EXPECT_EQ(Errors(), 1u);
  b->Unload(false);
  EXPECT_FALSE(b->isLoaded());
  EXPECT_TRUE(tmpl && sprite) << "assets taken before stay valid";
  EXPECT_EQ(sprite->texture, "icon_markcom");
  // An unloaded bundle gives null even for an asset that was loaded from it before.
  EXPECT_FALSE(b->LoadAsset<Sprite>("rankType_7"));
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

  auto again = AssetBundle::LoadFromFile(Dir() + "/a");
  ASSERT_TRUE(again) << "loadable again once unloaded";
  // tmpl and tmpl2 come from two loads of the same file. Unload(true) ends only the handles of its
  // own load, so tmpl2 turns null while tmpl lives on.
  auto tmpl2 = again->LoadAsset<Template>("Tank_01");
  again->Unload(true);
  EXPECT_FALSE(tmpl2) << "dropped with its bundle";
  EXPECT_FALSE(tmpl2.get());
  EXPECT_TRUE(tmpl) << "assets of the earlier load are not touched";
}

TEST_F(AssetBundleTest, AsyncOpenReportsProgressThenCompletesInAFrame) {
  AssetBundleWriter w("scene/lobby");
  std::string big(9u << 20, '\0');
  // The generator shifts and xors its own state, so it must start from a value other than zero:
  // zero would stay zero and fill the buffer with equal bytes.
  std::uint32_t x = 2463534242u;  // incompressible, so the archive stays large
  for (char& ch : big) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    ch = static_cast<char>(x);
  }
  w.Add("big.bytes", big);
  w.AddScene("Lobby");
  ASSERT_TRUE(w.WriteFile(Dir() + "/scene/lobby"));
  auto req = AssetBundle::LoadFromFileAsync(Dir() + "/scene/lobby");
  int completedInFrame = 0;
  // Adds 1 only for a call made inside a frame, so the final count of 1 means exactly one such
  // call. It is set before the first frame runs, or the completion could be missed.
  req->completed = [&](AsyncOperation&) { completedInFrame += Engine::Get().inFrame(); };
  EXPECT_FALSE(req->isDone);
  std::vector<float> progress;
  // The limit of 20 frames turns an open that never finishes into a failed check, not an endless
  // loop.
  for (int i = 0; i < 20 && !req->isDone; ++i) {
    Frames(1);
    progress.push_back(req->progress);
  }
  ASSERT_TRUE(req->isDone);
  ASSERT_TRUE(req->assetBundle);
  // At least three samples are needed for the order check to mean something, which is why the
  // archive holds 9 MiB that do not compress.
  ASSERT_GT(progress.size(), 2u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LT(progress.front(), 0.9f);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(completedInFrame, 1);
  EXPECT_TRUE(req->assetBundle->isStreamedSceneAssetBundle());
  EXPECT_EQ(req->assetBundle->GetAllScenePaths(), std::vector<std::string>{"Lobby"});
  EXPECT_EQ(req->assetBundle->LoadAsset<TextAsset>("big")->bytes, big);

  auto bad = AssetBundle::LoadFromFileAsync(Dir() + "/nothing");
  auto mem = AssetBundle::LoadFromMemoryAsync(*Sample("other").ToBytes());
  // A failed open also completes: isDone becomes true and assetBundle stays null.
  Frames(3);
  EXPECT_TRUE(bad->isDone);
  EXPECT_FALSE(bad->assetBundle);
  ASSERT_TRUE(mem->isDone && mem->assetBundle);
  EXPECT_EQ(mem->assetBundle->name(), "other");
}

TEST_F(AssetBundleTest, BuiltInResourcesByPath) {
  const std::string data = Application::dataPath();
  Files::WriteAllBytes(data + "/Data/DataTank.json", "{\"a\":1}");
  Files::WriteAllBytes(data + "/Data/DataHero.json", "{\"b\":2}");
  Files::WriteAllBytes(data + "/Level/lv1.asset", "{\"waves\":[1]}");
  Files::WriteAllBytes(data + "/PlatformManager.json", "{\"platformName\":\"google\"}");
  Files::WriteAllBytes(data + "/UI/CanvasUpdateLoad.prefab", "{\"type\":\"template\",\"builder\":\"ui.update\"}");
  EXPECT_EQ(Resources::Load<JsonAsset>("Data/DataTank")->document["a"], 1);
  // The name comes from the file on disk, so it keeps its capitals although the query has none.
  EXPECT_EQ(Resources::Load<JsonAsset>("data/datatank")->name, "DataTank");
  EXPECT_EQ(Resources::Load<TextAsset>("Level/lv1")->text(), "{\"waves\":[1]}");
  EXPECT_EQ(Resources::Load<JsonAsset>("PlatformManager")->document["platformName"], "google");
  EXPECT_EQ(Resources::Load<Template>("UI/CanvasUpdateLoad")->builder, "ui.update");
  // Only DataTank.json and DataHero.json lie directly in Data; the other files written above are
  // in other folders.
  EXPECT_EQ(Resources::LoadAll<JsonAsset>("Data").size(), 2u);
  // In turn: no such file, a path that climbs out of the folder, an absolute path, and a directory
  // with no file of that name beside it.
  for (const char* bad : {"Data/Missing", "../persistent/x", "/etc/passwd", "Data"})
    EXPECT_FALSE(Resources::Load<TextAsset>(bad)) << bad;
}

}  // namespace
}  // namespace engine::testing
