#include "content/StagedInstall.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "content/VersionFileCfg.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

int StagedInstall::stopAfterRenames = -1;

namespace {
const bool kRegistered = engine::ProcessState::Register([] { StagedInstall::stopAfterRenames = -1; });
}

StagedInstall::StagedInstall(std::string updateFolder) : folder_(std::move(updateFolder)) { (void)kRegistered; }

std::string StagedInstall::StagingFolder() const { return folder_ + "/" + kStagingFolder; }
std::string StagedInstall::StagedPath(const std::string& rel) const { return StagingFolder() + "/" + rel; }
std::string StagedInstall::LivePath(const std::string& rel) const { return folder_ + "/" + rel; }

std::string StagedInstall::JournalJson(const Journal& j) {
  nlohmann::ordered_json doc = {{"files", j.files}, {kLocalList, j.localList}, {kRecord, j.record}};
  return doc.dump();
}

std::optional<StagedInstall::Journal> StagedInstall::ParseJournal(const std::string& text) {
  auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("files") || !doc["files"].is_array() ||
      !doc.contains(kLocalList) || !doc[kLocalList].is_string() || !doc.contains(kRecord) || !doc[kRecord].is_string())
    return std::nullopt;
  Journal j;
  for (const auto& f : doc["files"]) {
    if (!f.is_string() || !engine::SafePath::IsSafeRelative(f.get<std::string>())) return std::nullopt;
    j.files.push_back(f.get<std::string>());
  }
  j.localList = doc[kLocalList].get<std::string>();
  j.record = doc[kRecord].get<std::string>();
  if (!VersionFileCfg::Parse(j.localList) || !VersionFileCfg::Parse(j.record)) return std::nullopt;
  return j;
}

bool StagedInstall::Switch(const std::vector<std::string>& files, const std::string& localList,
                           const std::string& record) {
  Journal j;
  for (const std::string& rel : files) {
    if (!engine::SafePath::IsSafeRelative(rel)) {
      engine::Debug::LogError("install refused a path: " + rel);
      return false;
    }
    if (engine::Files::Exists(StagedPath(rel))) j.files.push_back(rel);
  }
  j.localList = localList;
  j.record = record;
  if (!engine::Files::WriteAllBytes(folder_ + "/" + kJournal, JournalJson(j))) {
    engine::Debug::LogError("install: cannot write the journal");
    return false;
  }
  return Complete(j);
}

bool StagedInstall::Complete(const Journal& j) {
  int renames = 0;
  for (const std::string& rel : j.files) {
    const std::string from = StagedPath(rel);
    if (!engine::Files::Exists(from)) continue;  // renamed before the stop
    if (stopAfterRenames >= 0 && renames >= stopAfterRenames) return false;
    const std::string to = LivePath(rel);
    std::error_code ec;
    fs::create_directories(fs::path(to).parent_path(), ec);
    fs::rename(from, to, ec);
    if (ec) {
      engine::Debug::LogError("install: cannot move " + rel + ": " + ec.message());
      return false;
    }
    ++renames;
  }
  if (!engine::Files::WriteAllBytes(folder_ + "/" + kLocalList, j.localList) ||
      !engine::Files::WriteAllBytes(folder_ + "/" + kRecord, j.record)) {
    engine::Debug::LogError("install: cannot write the file lists");
    return false;
  }
  engine::Files::Delete(folder_ + "/" + kJournal);
  return true;
}

bool StagedInstall::Recover() {
  const std::string path = folder_ + "/" + kJournal;
  if (!engine::Files::Exists(path)) return false;
  auto text = engine::Files::ReadAllBytes(path);
  auto j = text ? ParseJournal(*text) : std::nullopt;
  if (!j) {
    // Written whole by a rename, so a broken one was not ours: the old lists stand.
    engine::Debug::LogError("install journal unreadable; removed");
    engine::Files::Delete(path);
    return false;
  }
  engine::Debug::Log("completing an interrupted install of " + std::to_string(j->files.size()) + " files");
  return Complete(*j);
}
