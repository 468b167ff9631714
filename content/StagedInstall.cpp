/*
 * Installs downloaded files by moving them from the staging folder to their live places, with a
 * journal that lets an interrupted install be finished later. Switch writes the journal and the
 * new lists, then Complete moves the files, puts the lists in place and deletes the journal last.
 * Recover reads a journal left behind and runs the same Complete, this time checking each file.
 */
#include "content/StagedInstall.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/VersionFileCfg.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "platform/crypto/Crypto.h"

// A negative value means no limit. With 2, Complete returns false before a third move and leaves
// the journal in place, as an interrupted install would.
int StagedInstall::stopAfterRenames = -1;

namespace {

const bool kRegistered = engine::ProcessState::Register([] { StagedInstall::stopAfterRenames = -1; });

bool Matches(const std::string& path, const StagedInstall::File& f) {
  // The size is compared first, so a file of the wrong length is not hashed.
  return engine::Files::Length(path) == f.size && platform::Crypto::Md5FileHex(path).value_or("") == f.md5;
}

}  // namespace

StagedInstall::StagedInstall(std::string updateFolder) : folder_(std::move(updateFolder)) { (void)kRegistered; }

std::string StagedInstall::StagingFolder() const { return folder_ + "/" + kStagingFolder; }
std::string StagedInstall::StagedPath(const std::string& rel) const { return StagingFolder() + "/" + rel; }
std::string StagedInstall::LivePath(const std::string& rel) const { return folder_ + "/" + rel; }
std::string StagedInstall::ListPath(const char* name) const { return folder_ + "/" + kListsFolder + "/" + name; }
bool StagedInstall::HasJournal() const { return engine::Files::Exists(folder_ + "/" + kJournal); }

std::string StagedInstall::JournalJson(const Journal& j) {
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const File& f : j.files) files.push_back({{"path", f.path}, {"size", f.size}, {"md5", f.md5}});
  // Both lists are stored as text inside the journal, so Recover can write them back without any
  // other source.
  nlohmann::ordered_json doc = {{"files", files}, {kLocalList, j.localList}, {kRecord, j.record}};
  return doc.dump();
}

// Accepts a journal as a whole or not at all: one bad entry or an unreadable list gives nullopt,
// so Recover never works from half a journal.
std::optional<StagedInstall::Journal> StagedInstall::ParseJournal(const std::string& text) {
  auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("files") || !doc["files"].is_array() ||
      !doc.contains(kLocalList) || !doc[kLocalList].is_string() || !doc.contains(kRecord) || !doc[kRecord].is_string())
    return std::nullopt;
  Journal j;
  j.localList = doc[kLocalList].get<std::string>();
  j.record = doc[kRecord].get<std::string>();
  auto list = VersionFileCfg::Parse(j.localList);
  if (!list || !VersionFileCfg::Parse(j.record)) return std::nullopt;
  for (const auto& e : doc["files"]) {
    File f;
    if (e.is_string()) {
      // A journal of an older client names only the path: the new list has its size and MD5.
      f.path = e.get<std::string>();
      // The list is keyed by bare name, so each entry's relative path has to be built and
      // compared.
      auto it = std::find_if(list->files.begin(), list->files.end(), [&](const auto& entry) {
        return VersionFileCfg::RelativePath(entry.first, entry.second) == f.path;
      });
      if (it == list->files.end()) return std::nullopt;
      f.size = it->second.size;
      f.md5 = it->second.md5;
    } else if (e.is_object() && e.contains("path") && e["path"].is_string() && e.contains("size") &&
               e["size"].is_number_integer() && e.contains("md5") && e["md5"].is_string()) {
      f.path = e["path"].get<std::string>();
      f.size = e["size"].get<std::int64_t>();
      f.md5 = e["md5"].get<std::string>();
    } else {
      return std::nullopt;
    }
    // These paths come from disk and are joined to the update folder, so each is checked again
    // here, as Switch does before writing them.
    if (!engine::SafePath::IsSafeRelative(f.path) || f.size < 0) return std::nullopt;
    j.files.push_back(std::move(f));
  }
  return j;
}

// The contents are not checked here, so the caller must have verified the staged files already. A
// false result before the first move leaves the live files as they were.
bool StagedInstall::Switch(const std::vector<File>& files, const std::string& localList, const std::string& record) {
  Journal j;
  for (const File& f : files) {
    if (!engine::SafePath::IsSafeRelative(f.path)) {
      engine::Debug::LogError("install refused a path: " + f.path);
      return false;
    }
    // A file with no staged copy is left out of the journal and does not fail the install.
    if (engine::Files::Exists(StagedPath(f.path))) j.files.push_back(f);
  }
  j.localList = localList;
  j.record = record;
  const std::string journal = folder_ + "/" + kJournal;
  // The journal must be on disk before the first move, because it is all Recover has to go by.
  if (!engine::Files::WriteAllBytes(journal, JournalJson(j))) {
    engine::Debug::LogError("install: cannot write the journal");
    return false;
  }
  // The lists take their room now: once the first file moves, only renames are left.
  if (!engine::Files::WriteAllBytes(ListPath(kLocalList), localList) ||
      !engine::Files::WriteAllBytes(ListPath(kRecord), record)) {
    engine::Debug::LogError("install: no room for the file lists; nothing was moved");
    engine::Files::DeleteDirectory(folder_ + "/" + kListsFolder, true);
    // Without this, the next Recover would carry out an install that was reported as failed.
    engine::Files::Delete(journal);
    return false;
  }
  return Complete(j, false);
}

// Can be run again after a stop. If one of three files was moved before it, the second run finds
// no staged copy of that one and checks the live copy instead, then moves the other two. Each
// false return keeps the journal for the next try.
bool StagedInstall::Complete(const Journal& j, bool verify) {
  int renames = 0;
  std::vector<std::string> notWhole;
  for (const File& f : j.files) {
    const std::string from = StagedPath(f.path);
    const std::string to = LivePath(f.path);
    if (engine::Files::Exists(from)) {
      if (!verify || Matches(from, f)) {
        if (stopAfterRenames >= 0 && renames >= stopAfterRenames) return false;
        if (!engine::Files::Move(from, to)) {
          engine::Debug::LogError("install: cannot move " + f.path);
          return false;
        }
        ++renames;
        continue;
      }
      engine::Debug::LogError("install: dropped the staged " + f.path + ", its size or MD5 is not the journal's");
      engine::Files::Delete(from);
    }
    // Moved before the stop, or dropped: the live copy has to be the new one.
    if (verify && !Matches(to, f)) notWhole.push_back(f.path);
  }
  // The lists go in after the files, so a stop during the moves leaves the old lists standing
  // beside the journal.
  if (!WriteLists(j, notWhole)) {
    engine::Debug::LogError("install: cannot write the file lists");
    return false;
  }
  // Deleted only once files and lists are in place; any earlier, and a stop in between could no
  // longer be repaired.
  engine::Files::Delete(folder_ + "/" + kJournal);
  engine::Files::DeleteDirectory(folder_ + "/" + kListsFolder, true);
  return true;
}

bool StagedInstall::WriteLists(const Journal& j, const std::vector<std::string>& notWhole) {
  std::string localList = j.localList;
  if (!notWhole.empty()) {
    // Files that are not the new ones leave the local list, and its version
    // goes, so the update that follows fetches them again.
    auto list = VersionFileCfg::Parse(j.localList);
    if (!list) return false;
    VersionFileCfg kept = *list;
    kept.files_version.reset();
    kept.files = {};
    for (const auto& [name, info] : list->files) {
      auto rel = VersionFileCfg::RelativePath(name, info);
      // An entry with no valid relative path cannot be among the failed ones and is kept.
      if (!rel || std::find(notWhole.begin(), notWhole.end(), *rel) == notWhole.end()) kept.files[name] = info;
    }
    localList = kept.ToJson();
    engine::Debug::LogError("install: " + std::to_string(notWhole.size()) + " files are not whole and are fetched again");
  }
  const std::pair<const char*, const std::string*> lists[] = {{kLocalList, &localList}, {kRecord, &j.record}};
  for (const auto& [name, text] : lists) {
    const std::string staged = ListPath(name);
    // The reserved copy is used only if it holds exactly this text. It differs when the local list
    // was cut down above, and is missing when an earlier run already moved it; then the text is
    // written directly.
    const bool reserved = engine::Files::ReadAllBytes(staged) == std::optional<std::string>(*text);
    if (!(reserved ? engine::Files::Move(staged, folder_ + "/" + name)
                   : engine::Files::WriteAllBytes(folder_ + "/" + name, *text)))
      return false;
  }
  return true;
}

// True only when an install was completed now; no journal, a broken one and a failed completion
// all give false.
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
  // Verification is on because the state of the files after an interruption is not known.
  return Complete(*j, true);
}
