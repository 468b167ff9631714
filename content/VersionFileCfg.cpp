/*
 * Converts a file list to and from its JSON form, and holds the rules for placing its files on
 * disk and for comparing its versions. Parse catches the faults thrown by itself and by TextOrNull
 * and turns them into one log line and nullopt, so a caller gets a complete list or none. The
 * version comparisons are built on Split and Number, which report unusable text without throwing,
 * so odd version text ends in a plain text comparison.
 */
#include "content/VersionFileCfg.h"

#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// A number is kept as its JSON text, so 1.5 becomes "1.5". A boolean, array or object throws,
// which makes Parse refuse the list.
std::optional<std::string> TextOrNull(const ordered_json& doc, const char* key) {
  if (!doc.contains(key) || doc[key].is_null()) return std::nullopt;
  if (doc[key].is_string()) return doc[key].get<std::string>();
  if (doc[key].is_number()) return doc[key].dump();
  throw std::runtime_error(std::string(key) + " is not a text");
}

// Starts with one empty part, so the result is never empty: "" gives one empty part and "1." gives
// "1" and "".
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == sep) out.emplace_back();
    else out.back().push_back(c);
  }
  return out;
}

// Takes digits only, no sign or space. The limit of 18 digits keeps every accepted value within
// long long, so stoll cannot throw.
std::optional<long long> Number(const std::string& s) {
  if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoll(s);
}

// yyyy MM dd HH mm ss as six comparable parts (as one number they would overflow).
std::optional<std::vector<long long>> TimeKey(const std::string& text) {
  std::string t = text;
  for (char& c : t)
    if (c == '/' || c == '-' || c == ':') c = ' ';
  std::vector<long long> parts;
  for (const std::string& p : Split(t, ' ')) {
    // Repeated separators leave empty parts, which do not count.
    if (p.empty()) continue;
    auto n = Number(p);
    if (!n || *n > 9999) return std::nullopt;
    parts.push_back(*n);
  }
  // A bare date is enough: "2024/01/02" is padded with zeros and equals "2024/01/02 00:00:00".
  if (parts.size() < 3 || parts.size() > 6) return std::nullopt;
  parts.resize(6, 0);
  return parts;
}

}  // namespace

std::string VersionFileCfg::ToJson() const {
  ordered_json doc = ordered_json::object();
  doc["app_version"] = app_version ? ordered_json(*app_version) : ordered_json(nullptr);
  doc["files_version"] = files_version ? ordered_json(*files_version) : ordered_json(nullptr);
  doc["files"] = ordered_json::object();
  for (const auto& [name, f] : files)
    doc["files"][name] = ordered_json{{"size", f.size}, {"md5", f.md5}, {"fatherFolder", f.fatherFolder}};
  return doc.dump();
}

std::optional<VersionFileCfg> VersionFileCfg::Parse(const std::string& text) {
  // With the last argument false a syntax error gives a discarded value instead of an exception.
  ordered_json doc = ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Debug::LogError("file list is not a JSON object");
    return std::nullopt;
  }
  try {
    VersionFileCfg cfg;
    cfg.app_version = TextOrNull(doc, "app_version");
    cfg.files_version = TextOrNull(doc, "files_version");
    if (doc.contains("files") && !doc["files"].is_null()) {
      if (!doc["files"].is_object()) throw std::runtime_error("files is not an object");
      for (const auto& [name, entry] : doc["files"].items()) {
        if (!entry.is_object()) throw std::runtime_error("entry " + name + " is not an object");
        FileInFoForUpdate f;
        if (entry.contains("size")) {
          const auto& s = entry["size"];
          if (s.is_number_integer()) f.size = s.get<std::int64_t>();
          else if (!s.is_null()) throw std::runtime_error("size of " + name + " is not a whole number");
          // An absent or null size stays 0. A whole number from 2^63 to 2^64-1 is held unsigned
          // and turns negative in the conversion to int64, so it is refused here too.
          if (f.size < 0) throw std::runtime_error("size of " + name + " is negative");
        }
        // Unlike a bad size, an md5 or fatherFolder that is not a text does not refuse the list;
        // the field stays empty.
        if (entry.contains("md5") && entry["md5"].is_string()) f.md5 = entry["md5"].get<std::string>();
        if (entry.contains("fatherFolder") && entry["fatherFolder"].is_string())
          f.fatherFolder = entry["fatherFolder"].get<std::string>();
        cfg.files[name] = std::move(f);
      }
    }
    return cfg;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("file list refused: ") + e.what());
    return std::nullopt;
  }
}

std::optional<std::string> VersionFileCfg::RelativePath(const std::string& name, const FileInFoForUpdate& info) {
  if (name.find('/') != std::string::npos) return std::nullopt;
  const bool inFolder = !info.fatherFolder.empty() && info.fatherFolder != "null";
  // The check runs on the joined path, so a bad folder is caught as well as a bad name.
  const std::string rel = inFolder ? info.fatherFolder + "/" + name : name;
  if (!engine::SafePath::IsSafeRelative(rel)) return std::nullopt;
  return rel;
}

int VersionFileCfg::CompareAppVersions(const std::string& a, const std::string& b) {
  auto pa = Split(a, '.'), pb = Split(b, '.');
  const std::size_t n = std::max(pa.size(), pb.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The shorter version is filled up with "0" parts. "1.10" against "1.9" compares 10 with 9 and
    // gives 1.
    const std::string x = i < pa.size() ? pa[i] : "0";
    const std::string y = i < pb.size() ? pb[i] : "0";
    auto nx = Number(x), ny = Number(y);
    // Both parts must be numbers to compare as such, so "07" equals "7". With "5b" against "50"
    // the text decides, and "5b" is the greater.
    if (nx && ny) {
      if (*nx != *ny) return *nx < *ny ? -1 : 1;
    } else if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  return 0;
}

bool VersionFileCfg::SameFilesVersion(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  // Two absent versions are the same; an absent one never equals a present one.
  if (!a || !b) return a == b;
  auto ka = TimeKey(*a), kb = TimeKey(*b);
  if (ka && kb) return *ka == *kb;
  return *a == *b;
}
