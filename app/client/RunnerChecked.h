#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/client/RunnerIdle.h"
#include "app/client/RunnerKit.h"
#include "app/client/RunnerLobby.h"

namespace app::runner {

// A lobby action whose line ends with the server's word on the items it touched:
// the client's changes, then "GetUserItems" asked once the action is over and its
// counts set against the client's.
struct CheckedStep : RunnerLobby::Step {
  static constexpr int kServerFrames = 1200;

  // Remembers an item's count before the action changes it.
  void Note(int item) {
    for (const auto& [id, n] : before_)
      if (id == item) return;
    before_.emplace_back(item, Held(item));
  }
  // ", 1 +10000, 20 -100" for the noted items that changed.
  std::string Changes() const {
    std::string out;
    for (const auto& [id, n] : before_)
      if (const int delta = Held(id) - n; delta != 0) {
        char buf[48];
        std::snprintf(buf, sizeof buf, ", %d %+d", id, delta);
        out += buf;
      }
    return out;
  }
  // Asks the server's items once the action is over; true once it answered (or gave up).
  bool ServerAnswered() {
    if (!server_) server_ = RunnerIdle::AskServerItems();
    return server_->answered || ++waited_ >= kServerFrames;
  }
  // A record of the answer's element (1 weapons, 7 devices) by its key; null when none.
  const PlayFabManager::Json* ServerRecord(std::size_t element, const std::string& key) const {
    if (!server_ || !server_->answered || server_->failed || !server_->list.is_array() ||
        server_->list.size() <= element || !server_->list[element].is_object() || !server_->list[element].contains(key))
      return nullptr;
    return &server_->list[element][key];
  }
  // Called each frame once the action is over: true when the line is printed.
  bool PrintChecked(const std::string& line) {
    if (!ServerAnswered()) return false;
    std::string word;
    if (!server_->answered || server_->failed) {
      word = "the server did not tell its counts";
    } else {
      for (const auto& [id, n] : before_) {
        const auto it = server_->counts.find(id);
        const int held = it == server_->counts.end() ? 0 : it->second;
        if (held != Held(id))
          word += (word.empty() ? "" : ", ") + std::to_string(id) + " client " + std::to_string(Held(id)) +
                  " server " + std::to_string(held);
      }
      word = word.empty() ? "the server's counts match" : "the server's counts differ: " + word;
    }
    std::printf("lobby %s: %s; %s\n", action.c_str(), line.c_str(), word.c_str());
    return true;
  }

 private:
  std::vector<std::pair<int, int>> before_;
  std::shared_ptr<RunnerIdle::ServerItems> server_;
  int waited_ = 0;
};

}  // namespace app::runner
