#pragma once
#include <optional>
#include <string>
#include <vector>

// The switch from the old set of downloaded files to the new one. Downloads
// land in a staging folder inside the update folder (never listed by the
// bundle manager); once all are verified, a journal naming the files and both
// lists is written, the staged files are renamed over the live ones, the two
// lists are written, and the journal is removed. A journal found at start-up
// is completed first, so the live set is never a mix of two updates.
class StagedInstall {
 public:
  static constexpr const char* kStagingFolder = ".staging";
  static constexpr const char* kJournal = "InstallJournal.json";
  static constexpr const char* kLocalList = "FileCfg.json";
  static constexpr const char* kRecord = "UpdateRecordCfg.json";

  struct Journal {
    std::vector<std::string> files;  // relative paths below the update folder
    std::string localList;           // text of the new local list
    std::string record;              // text of the new update record
  };

  explicit StagedInstall(std::string updateFolder);

  std::string StagingFolder() const;
  std::string StagedPath(const std::string& relativePath) const;
  std::string LivePath(const std::string& relativePath) const;

  // Installs the staged files (those of `files` that are staged) and writes
  // both lists; false (with a log line) when a step failed: the journal then
  // stays and the next start completes it.
  bool Switch(const std::vector<std::string>& files, const std::string& localList, const std::string& record);
  // Completes a switch that a stop interrupted; true when one was completed.
  bool Recover();

  static std::string JournalJson(const Journal& j);
  // nullopt for a journal that is not whole (a path leaving the folder, a
  // list that does not parse).
  static std::optional<Journal> ParseJournal(const std::string& text);

  // Tests: stop (as a crash would) after this many renames; -1 never.
  static int stopAfterRenames;

 private:
  bool Complete(const Journal& j);
  std::string folder_;
};
