#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientRunner.h"

namespace app {

// The runner's --lobby "ACTION ARGS": screens of scene 1's lobby driven as a
// player would, one action after another once the main scene stands, each
// ending with a line "lobby ACTION: <result>".
class RunnerLobby {
 public:
  // Frames the actions may take when --frames does not cap the run.
  static constexpr int kFrameCap = 36000;

  explicit RunnerLobby(const RunnerOptions& options);
  ~RunnerLobby();
  RunnerLobby(const RunnerLobby&) = delete;
  RunnerLobby& operator=(const RunnerLobby&) = delete;

  // False, with the action named in error, for an unknown action or bad arguments.
  static bool Check(const std::string& actionText, std::string& error);
  // One line per row of the action table: its action with its arguments and
  // what it plays, each line led by indent.
  static std::string Help(const std::string& indent);

  bool requested() const { return !options_.lobbyActions.empty(); }
  bool done() const { return next_ >= options_.lobbyActions.size() && !running_; }
  // Called after each frame once the lobby and the player state are loaded.
  void Frame();
  // False when an action could not be played.
  bool Finish() const;

  // One running action, stepped once a frame: Frame() returns true once its line
  // is printed; failed marks a road that could not be played.
  struct Step {
    virtual ~Step() = default;
    virtual bool Frame() = 0;
    bool failed = false;
    std::string action;
    bool Fail(const std::string& why) {
      std::fprintf(stderr, "varo: lobby %s: %s\n", action.c_str(), why.c_str());
      failed = true;
      return true;
    }
  };

 private:
  const RunnerOptions& options_;
  std::size_t next_ = 0;
  std::unique_ptr<Step> running_;
  bool failed_ = false;
};

}  // namespace app
