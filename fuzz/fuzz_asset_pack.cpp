// The asset-pack index: any index text and pack bytes give a ready pack or an
// error; a location the pack answers is a real range (no negative or
// overflowing offset and size), and opening every indexed bundle ends.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetPack.h"
#include "engine/core/Engine.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace engine;

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  // A pack of two packed demo bundles: its index, a NUL, the pack bytes.
  AssetPackWriter writer;
  // Counts accepted bundles, not files visited: index files, unreadable files and those over 32
  // KiB are passed over without using up one of the two places.
  int added = 0;
  for (const auto& file : fuzz::FilesUnder(fuzz::PackedDir() / "streaming")) {
    auto bytes = fuzz::ReadFile(file);
    if (file.extension() == ".json" || !bytes || bytes->size() > 32 * 1024 || added == 2) continue;
    writer.Add(file.filename().string(), *bytes);
    ++added;
  }
  const std::string folder = (fuzz::WorkFolder() / "seedpack").string();
  if (writer.Write(folder, "p")) {
    auto index = fuzz::ReadFile(folder + "/p.pack.json");
    auto pack = fuzz::ReadFile(folder + "/p.pack");
    // The NUL is the separator the fuzz target splits on, so the seed replays as the same index
    // and pack.
    if (index && pack) fuzz::WriteSeed(dir, *index + std::string(1, '\0') + *pack);
  }
  // Overlapping ranges over a four-byte pack: "a" covers bytes 0 to 3 and "b" bytes 2 to 3.
  fuzz::WriteSeed(dir, std::string(R"({"a":{"offset":0,"size":4},"b":{"offset":2,"size":2}})") + '\0' + "PK\3\4");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  // Only the first NUL splits the input; later ones stay in the pack bytes.
  const std::string index = in.Until('\0');
  const std::string pack = in.Rest();
  const std::string root = (fuzz::WorkFolder() / "packs").string();
  std::filesystem::create_directories(root);
  // Each temporary stream closes at the end of its statement, so both files are complete before
  // the retrieval starts.
  std::ofstream(root + "/p.pack", std::ios::binary | std::ios::trunc) << pack;
  std::ofstream(root + "/p.pack.json", std::ios::binary | std::ios::trunc) << index;
  AssetPacks::SetRoot(root);

  auto request = AssetPacks::RetrieveAssetPackAsync("p");
  for (int i = 0; i < 4 && !request->isDone; ++i) Engine::Get().Step(1.0f / 60.0f);
  fuzz::Check(request->isDone, "a pack retrieval did not finish");
  // Parsed again here to list the keys; with exceptions off, malformed text gives a discarded
  // value, which is not an object.
  const auto j = nlohmann::json::parse(index, nullptr, false);
  if (request->error != 0 || !j.is_object()) return 0;

  std::vector<std::shared_ptr<AssetBundleCreateRequest>> opens;
  for (auto it = j.begin(); it != j.end() && opens.size() < 8; ++it) {
    auto where = request->GetAssetLocation(it.key());
    fuzz::Check(where.has_value(), "an indexed bundle has no location: " + it.key());
    // Subtracting from the maximum avoids overflowing offset + size, and is itself safe because
    // size was already found non-negative.
    fuzz::Check(where->offset >= 0 && where->size >= 0 && where->offset <= INT64_MAX - where->size,
                "bundle " + it.key() + " lies at offset " + std::to_string(where->offset) + " size " +
                    std::to_string(where->size));
    // Opens are only collected here, so up to eight are pending together when the frames below
    // run.
    opens.push_back(request->LoadAssetBundleAsync(it.key()));
  }
  for (int i = 0; i < 64; ++i) {
    bool done = true;
    for (const auto& o : opens) done = done && o->isDone;
    if (done) break;
    Engine::Get().Step(1.0f / 60.0f);
  }
  for (const auto& o : opens) fuzz::Check(o->isDone, "a bundle open from the pack did not finish");
  AssetBundle::UnloadAllAssetBundles(true);
  return 0;
}
