/*
 * Finds asset files below Application::dataPath() whatever the letter case, decodes them as the
 * type asked for and caches the results for the whole process. A single load goes through Resolve
 * and then Decode; a folder load walks to the directory itself and decodes the files listed there.
 * Both share the cache behind S(), keyed by file path and type, so one file read as two types has
 * two entries. Entries leave it through UnloadUnusedAssets or the process reset.
 */
#include "engine/assets/Resources.h"

#include <filesystem>

#include "engine/assets/AssetBundle.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct State {
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> cache;
  std::shared_ptr<LifeToken> life = std::make_shared<LifeToken>();
};

State& S() {
  static State s;
  return s;
}

// The order matters: the assignment installs a State with a new token, so clearing the flag
// afterwards would hit the new token and leave the old handles alive.
const bool kRegistered = ProcessState::Register([] {
  S().life->alive = false;  // handles from an earlier test read as null
  S() = State{};
});

// Finds "folder/name" or "folder/name.ext" case-insensitively, walking the
// path one segment at a time. Refuses paths that leave the folder.
std::optional<fs::path> Resolve(const std::string& relative) {
  if (!SafePath::IsSafeRelative(relative) || Application::dataPath().empty()) return std::nullopt;
  fs::path at = Application::dataPath();
  std::vector<std::string> segs;
  for (std::size_t start = 0; start <= relative.size();) {
    auto end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    if (end > start) segs.push_back(relative.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const bool last = i + 1 == segs.size();
    const std::string want = text::Lower(segs[i]);
    std::optional<fs::path> exact, stem;
    std::error_code ec;
    for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
      std::string n = text::Lower(it->path().filename().string());
      if (n == want) exact = it->path();
      // Among files that share a stem the smallest file name wins, so lv1.asset comes before
      // lv1.json in whatever order the directory is listed.
      if (last && it->is_regular_file(ec) && text::Lower(detail::AssetStem(it->path().filename().string())) == want &&
          (!stem || it->path().filename() < stem->filename()))
        stem = it->path();
    }
    if (last) {
      // A full file name beats a stem match. A directory of that name does not count: with a
      // folder Data beside Data.json, "Data" gives the file.
      if (exact && fs::is_regular_file(*exact, ec)) return exact;
      return stem;
    }
    if (!exact || !fs::is_directory(*exact, ec)) return std::nullopt;
    at = *exact;
  }
  return std::nullopt;
}

std::shared_ptr<void> Decode(const fs::path& file, std::type_index type) {
  auto key = std::make_pair(file.string(), type);
  auto& cache = S().cache;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto bytes = Files::ReadAllBytes(file.string());
  if (!bytes) {
    Debug::LogError("Resources: cannot read " + file.string());
    return nullptr;
  }
  auto value = detail::DecodeAsset(type, file.filename().string(), *bytes);
  // A failed decode is not stored, so the next load reads the file again.
  if (value) cache[key] = value;
  return value;
}

}  // namespace

const std::shared_ptr<LifeToken>& Resources::Life() { return S().life; }

std::shared_ptr<void> Resources::LoadRaw(const std::string& path, std::type_index type) {
  auto file = Resolve(path);
  return file ? Decode(*file, type) : nullptr;
}

std::vector<std::shared_ptr<void>> Resources::LoadAllRaw(const std::string& folder, std::type_index type) {
  std::vector<std::shared_ptr<void>> out;
  std::optional<fs::path> dir;
  if (folder.empty())
    dir = fs::path(Application::dataPath());
  else if (SafePath::IsSafeRelative(folder)) {
    // Resolve the folder itself (a directory, not a file).
    fs::path at = Application::dataPath();
    bool found = true;
    // A non-empty segment clears found until a directory matches it, so the walk stops at the
    // first segment without a match. An empty piece, as after a trailing slash, is skipped and
    // leaves the result as it was.
    for (std::size_t start = 0; found && start <= folder.size();) {
      auto end = folder.find('/', start);
      if (end == std::string::npos) end = folder.size();
      std::string seg = text::Lower(folder.substr(start, end - start));
      start = end + 1;
      if (seg.empty()) continue;
      found = false;
      std::error_code ec;
      for (fs::directory_iterator it(at, ec), e; !ec && it != e; it.increment(ec))
        if (it->is_directory(ec) && text::Lower(it->path().filename().string()) == seg) {
          at = it->path();
          found = true;
          break;
        }
    }
    if (found) dir = at;
  }
  if (!dir) return out;
  // Files that give null for this type are left out, so the result can be shorter than the
  // listing.
  for (const auto& name : Files::GetFiles(dir->string()))
    if (auto v = Decode(*dir / name, type)) out.push_back(std::move(v));
  return out;
}

void Resources::UnloadUnusedAssets() {
  auto& cache = S().cache;
  // A count of 1 means that the cache holds the last reference.
  for (auto it = cache.begin(); it != cache.end();) it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
}

}  // namespace engine
