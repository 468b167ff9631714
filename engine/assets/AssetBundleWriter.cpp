/*
 * Collects entries in memory and writes them as a zip archive with the bundle's name and scenes as
 * JSON in the archive comment. The typed add methods build small reference objects and pass them
 * down to Add, which only stores path and bytes. Nothing touches the disk until WriteFile, and
 * ToBytes goes through WriteFile with a temporary file.
 */
#include "engine/assets/AssetBundleWriter.h"

#include <cstdio>
#include <filesystem>

#include <unistd.h>
#include <zip.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {
constexpr time_t kFixedTime = 315532800;  // 1980-01-01, the earliest zip time: stable digests
}

void AssetBundleWriter::Add(std::string path, std::string bytes) { entries_.emplace_back(std::move(path), std::move(bytes)); }

void AssetBundleWriter::AddJson(std::string path, const nlohmann::ordered_json& document) {
  Add(std::move(path), document.dump());
}

void AssetBundleWriter::AddSprite(std::string path, const std::string& texture, float width, float height) {
  AddJson(std::move(path), {{"type", "sprite"}, {"texture", texture}, {"width", width}, {"height", height}});
}

void AssetBundleWriter::AddTexture(std::string path, float width, float height) {
  AddJson(std::move(path), {{"type", "texture"}, {"width", width}, {"height", height}});
}

void AssetBundleWriter::AddAudioClip(std::string path, float lengthSeconds) {
  AddJson(std::move(path), {{"type", "audio"}, {"length", lengthSeconds}});
}

void AssetBundleWriter::AddAnimator(std::string path, const nlohmann::json& data) {
  nlohmann::ordered_json j;
  j["type"] = "animator";
  // json and ordered_json are different types, so the value is converted by way of its text.
  j["data"] = nlohmann::ordered_json::parse(data.dump());
  AddJson(std::move(path), j);
}

void AssetBundleWriter::AddTemplate(std::string path, const std::string& builder, const nlohmann::ordered_json& data) {
  nlohmann::ordered_json j;
  j["type"] = "template";
  j["builder"] = builder;
  // The default argument is a null value; it is stored as an empty object, so "data" is an object
  // for the reader even when none was given.
  j["data"] = data.is_null() ? nlohmann::ordered_json::object() : data;
  AddJson(std::move(path), j);
}

bool AssetBundleWriter::WriteFile(const std::string& path) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string tmp = path + ".tmp";
  int err = 0;
  zip_t* za = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) {
    Debug::LogError("AssetBundleWriter: cannot create " + tmp);
    return false;
  }
  bool ok = true;
  for (const auto& [name, bytes] : entries_) {
    // The 0 means libzip neither copies nor frees the bytes. It reads them as late as zip_close,
    // so entries_ must not change before then.
    zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    // With the overwrite flag, a path added twice keeps the later bytes. A successful add takes
    // over the source; after a failed one it must be freed here.
    zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (idx < 0) {
      if (src) zip_source_free(src);
      ok = false;
      break;
    }
    // Without a fixed time the output would change with the moment of writing.
    zip_file_set_mtime(za, static_cast<zip_uint64_t>(idx), kFixedTime, 0);
  }
  nlohmann::ordered_json meta = nlohmann::ordered_json::object();
  if (!name_.empty()) meta["name"] = name_;
  if (!scenes_.empty()) meta["scenes"] = scenes_;
  const std::string comment = meta.dump();
  if (ok) ok = zip_set_archive_comment(za, comment.data(), static_cast<zip_uint16_t>(comment.size())) == 0;
  // zip_close does the actual writing. When it fails the archive remains open, so its error can
  // still be read and it must be discarded.
  if (!ok || zip_close(za) != 0) {
    Debug::LogError(std::string("AssetBundleWriter: cannot write ") + path + ": " + zip_strerror(za));
    zip_discard(za);
    ::unlink(tmp.c_str());
    return false;
  }
  // The temporary file lies in the target's folder, so the rename replaces the target in one step
  // and a failed write leaves the old file in place.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    Debug::LogError("AssetBundleWriter: cannot replace " + path);
    return false;
  }
  return true;
}

std::optional<std::string> AssetBundleWriter::ToBytes() const {
  char tmpl[] = "/tmp/varo-bundle-XXXXXX";
  // mkstemp creates the file to reserve a unique name. Only the name is needed, so the descriptor
  // is closed and WriteFile puts its own file there.
  int fd = ::mkstemp(tmpl);
  if (fd < 0) return std::nullopt;
  ::close(fd);
  const std::string path = tmpl;
  std::optional<std::string> out;
  if (WriteFile(path)) out = Files::ReadAllBytes(path);
  ::unlink(path.c_str());
  return out;
}

}  // namespace engine
