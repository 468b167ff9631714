#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The switch from the old set of downloaded files to the new one. Downloads
// land in a staging folder inside the update folder (never listed by the
// bundle manager); once all are verified, a journal naming each file with its
// size and MD5, and both lists, is written, the lists are written beside the
// staged files (so a full disk stops the switch before anything moved), the
// staged files are renamed over the live ones, the lists are moved into
// place, and the journal is removed. A journal found at start-up is completed
// first, so the live set is never a mix of two updates.
class StagedInstall {
 public:
  static constexpr const char* kStagingFolder = ".staging";
  static constexpr const char* kListsFolder = ".staging/.lists";
  static constexpr const char* kJournal = "InstallJournal.json";
  static constexpr const char* kLocalList = "FileCfg.json";
  static constexpr const char* kRecord = "UpdateRecordCfg.json";

  struct File {
    std::string path;  // relative path below the update folder
    std::int64_t size = 0;
    std::string md5;
  };
  struct Journal {
    std::vector<File> files;
    std::string localList;  // text of the new local list
    std::string record;     // text of the new update record
  };

  explicit StagedInstall(std::string updateFolder);

  std::string StagingFolder() const;
  std::string StagedPath(const std::string& relativePath) const;
  std::string LivePath(const std::string& relativePath) const;
  bool HasJournal() const;

  // Installs the staged files (those of `files` that are staged, verified by
  // the caller) and writes both lists; false (with a log line) when a step
  // failed: before the first rename the old set stands and the journal goes,
  // after it the journal stays and Recover completes it.
  bool Switch(const std::vector<File>& files, const std::string& localList, const std::string& record);
  // Completes a switch that a stop or a full disk interrupted, moving a staged
  // file only when it matches its journal entry; true when one was completed.
  bool Recover();

  static std::string JournalJson(const Journal& j);
  // nullopt for a journal that is not whole (a path leaving the folder, a
  // list that does not parse, an entry without its size and MD5).
  static std::optional<Journal> ParseJournal(const std::string& text);

  // Tests: stop (as a crash would) after this many renames; -1 never.
  static int stopAfterRenames;

 private:
  bool Complete(const Journal& j, bool verify);
  bool WriteLists(const Journal& j, const std::vector<std::string>& notWhole);
  std::string ListPath(const char* name) const;
  std::string folder_;
};
