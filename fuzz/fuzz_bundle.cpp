// Bundles: any bytes open as a bundle or are refused, plain or scrambled as
// data bundles are stored; every entry loads as every asset kind or as null.
// Bundles written from the input read back: their name and every entry's bytes.
#include <algorithm>
#include <map>
#include <set>

#include "content/EncryptSys.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/TextUtil.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace engine;
using fuzz::Input;

void Exercise(const std::shared_ptr<AssetBundle>& bundle) {
  if (!bundle) return;
  (void)bundle->GetAllScenePaths();
  for (const std::string& name : bundle->GetAllAssetNames()) {
    fuzz::Check(bundle->Contains(name), "a listed entry is not contained: " + name);
    auto text = bundle->LoadAsset<TextAsset>(name);
    (void)bundle->LoadAsset<JsonAsset>(name);
    (void)bundle->LoadAsset<Sprite>(name);
    (void)bundle->LoadAsset<Texture2D>(name);
    (void)bundle->LoadAsset<AudioClip>(name);
    (void)bundle->LoadAsset<RuntimeAnimatorController>(name);
    (void)bundle->LoadAsset<Template>(name);
    if (text) fuzz::Check(bundle->LoadAsset<TextAsset>(name) == text, "a repeated load gave another asset");
  }
  (void)bundle->LoadAllAssets<TextAsset>();
  (void)bundle->LoadAllAssets<JsonAsset>();
  bundle->Unload(true);
}

// Names the packer writes are printable: keep those bytes only.
std::string Printable(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c < 0x20 || c > 0x7e; }), s.end());
  return s;
}

void RoundTrip(Input& in) {
  const std::string name = Printable(in.Until('\0'));
  AssetBundleWriter writer(name);
  std::vector<std::pair<std::string, std::string>> entries;
  while (!in.empty() && entries.size() < 16) {
    std::string path = Printable(in.Until('\0'));
    std::string bytes = in.Until('\0');
    writer.Add(path, bytes);
    entries.emplace_back(std::move(path), std::move(bytes));
  }
  auto bytes = writer.ToBytes();
  if (!bytes) return;
  auto bundle = AssetBundle::LoadFromMemory(*bytes);
  fuzz::Check(bundle != nullptr, "a written bundle does not open");
  fuzz::Check(bundle->name() == name, "a written bundle's name reads back as " + bundle->name());
  // An entry is found by its path unless an earlier one answers to that name.
  // The writer keeps the last bytes given for one path.
  std::map<std::string, std::string> last;
  for (const auto& [path, content] : entries) last[path] = content;
  std::set<std::string> taken, checked;
  for (const auto& [path, given] : entries) {
    if (!checked.insert(path).second) continue;
    const std::string& content = last[path];
    const std::string lower = text::Lower(path);
    const bool shadowed = taken.count(lower) > 0;
    const std::size_t slash = lower.rfind('/');
    const std::string base = slash == std::string::npos ? lower : lower.substr(slash + 1);
    auto withoutExt = [](const std::string& s) {
      const std::size_t dot = s.rfind('.');
      const std::size_t cut = s.rfind('/');
      return dot == std::string::npos || (cut != std::string::npos && dot < cut) ? s : s.substr(0, dot);
    };
    for (const std::string& key : {lower, withoutExt(lower), base, withoutExt(base)}) taken.insert(key);
    if (shadowed || path.empty() || path.back() == '/') continue;
    auto asset = bundle->LoadAsset<TextAsset>(path);
    fuzz::Check(asset && asset->bytes == content, "entry '" + path + "' does not read back");
  }
  bundle->Unload(true);
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  // The packed demo bundles as stored (data bundles scrambled), and plain.
  for (const auto& file : fuzz::FilesUnder(fuzz::PackedDir() / "streaming")) {
    if (file.extension() == ".json") continue;
    auto bytes = fuzz::ReadFile(file);
    if (!bytes || bytes->size() > 256 * 1024) continue;
    fuzz::WriteSeed(dir, std::string(1, '\0') + *bytes);
    fuzz::WriteSeed(dir, std::string(1, '\1') + *bytes);
  }
  fuzz::WriteSeed(dir, fuzz::Bytes("\2com/data\0DataMy.json\0[{\"a\":1}]\0Icon.png\0x"));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  Input in(data, size);
  const std::uint8_t mode = in.Byte() % 3;
  if (mode == 2) {
    RoundTrip(in);
  } else {
    std::string bytes = in.Rest();
    if (mode == 1) {
      const std::string stored = bytes;
      EncryptSys::decrypt(bytes);
      std::string again = bytes;
      EncryptSys::decrypt(again);
      fuzz::Check(again == stored, "scrambling twice is not the identity");
    }
    Exercise(AssetBundle::LoadFromMemory(std::move(bytes)));
  }
  AssetBundle::UnloadAllAssetBundles(true);
  return 0;
}
