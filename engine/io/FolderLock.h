#pragma once
#include <string>

namespace engine {

// An advisory lock on a data folder (flock on "<folder>/.lock"), held for the
// rest of the process: a second client on the same folder would write the
// same preference and save files under the first one.
class FolderLock {
 public:
  // True when this process holds the folder's lock (also when it already
  // did); false with a message naming the folder when another one holds it.
  static bool Acquire(const std::string& folder, std::string& error);
  static void ReleaseAll();
};

}  // namespace engine
