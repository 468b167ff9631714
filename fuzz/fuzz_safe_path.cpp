// The safe path join: a joined path never leaves its base folder (no "..",
// absolute path, backslash, drive letter or NUL gets through), it is the
// base and the name joined, and plain relative names are always accepted.
#include <filesystem>

#include "engine/io/Files.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char* const kBases[] = {"/srv/varo/AssetBundles", "AssetBundles", "/srv/varo/", ""};

bool Plain(const std::string& rel) {
  if (rel.empty() || rel.front() == '/' || rel.back() == '/') return false;
  std::size_t start = 0;
  while (start <= rel.size()) {
    std::size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    const std::string seg = rel.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    for (unsigned char c : seg)
      if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    start = end + 1;
  }
  return !(rel.size() >= 2 && rel[1] == ':');
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  for (const char* s : {"data/data_level1", "com/data", "FileCfg.json", "../x", "a/../../b", "/etc/passwd", "C:\\x",
                        "a\\b", "./a", "a//b", "c:/x", "..", "a/.."})
    fuzz::WriteSeed(dir, std::string(1, '\0') + s);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::ResetProcess();
  const std::string base = kBases[data[0] % 4];
  const std::string rel(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto joined = engine::SafePath::Join(base, rel);
  fuzz::Check(joined.has_value() == engine::SafePath::IsSafeRelative(rel), "Join and IsSafeRelative disagree");
  if (Plain(rel)) fuzz::Check(joined.has_value(), "the plain name '" + rel + "' was refused");
  if (!joined) return 0;
  fuzz::Check(*joined == engine::Files::Combine(base, rel), "the join is not base and name");
  fuzz::Check(rel.find('\0') == std::string::npos && rel.find('\\') == std::string::npos && rel.front() != '/',
              "the join let through '" + rel + "'");
  // Resolved lexically against an absolute base, the path stays inside it.
  const std::filesystem::path root = "/root-of-base";
  const auto inside = (root / rel).lexically_normal().lexically_relative(root);
  fuzz::Check(!inside.empty() && *inside.begin() != "..", "'" + rel + "' leaves its folder");
  return 0;
}
