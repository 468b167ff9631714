#pragma once
#include <string>
#include <vector>

#include "platform/backend_local/CloudScriptRegistry.h"

namespace platform::local {

// The entries of a list argument; a flagged queue flushed empty sends "['']", no entry.
inline std::vector<std::string> ListEntries(const CloudArgs& args, const std::string& name) {
  std::vector<std::string> entries = args.List(name);
  if (entries.size() == 1 && entries[0].empty()) entries.clear();
  return entries;
}

}  // namespace platform::local
