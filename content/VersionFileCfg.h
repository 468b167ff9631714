#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/OrderedMap.h"

// One file of a file list.
struct FileInFoForUpdate {
  std::int64_t size = 0;
  std::string md5;
  // Sub-folder that holds the file; empty, absent or "null" mean none.
  std::string fatherFolder;
};

// A file list: the server's, the local one, the files to fetch and the update
// record all share this form. Stored as compact JSON, members in this order,
// an absent text written as null.
class VersionFileCfg {
 public:
  std::optional<std::string> app_version;
  std::optional<std::string> files_version;
  // Keyed by the bare file name, in the list's order.
  engine::OrderedMap<std::string, FileInFoForUpdate> files;

  std::string ToJson() const;
  // nullopt (with a log line) for text that is not a file list.
  static std::optional<VersionFileCfg> Parse(const std::string& text);

  // The file's path below the update folder ("folder/name" or "name"), or
  // nullopt when the name or its folder would lead outside it.
  static std::optional<std::string> RelativePath(const std::string& name, const FileInFoForUpdate& info);

  // Application versions part by part as numbers ("1.55.10" > "1.55.9",
  // "1.55" = "1.55.0"); a part that is not a number compares as text.
  static int CompareAppVersions(const std::string& a, const std::string& b);
  // File-set versions as date-times ("yyyy/MM/dd HH:mm:ss", "-" also);
  // text equality when either does not read as one.
  static bool SameFilesVersion(const std::optional<std::string>& a, const std::optional<std::string>& b);
};
