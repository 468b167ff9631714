#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// The simple clip player: named clips, one playing at a time, advanced on scaled time.
class Animation : public Component {
 public:
  Animation();
  ~Animation() override;

  std::vector<AnimationClip> clips;
  std::string clip;  // the default clip
  bool playAutomatically = true;

  void AddClip(const AnimationClip& c);
  AnimationClip* GetClip(const std::string& name);
  bool Play();
  bool Play(const std::string& name);
  void Stop();
  bool isPlaying() const { return !current_.empty(); }
  bool IsPlaying(const std::string& name) const { return current_ == name; }
  float time() const { return time_; }

  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string current_;
  float time_ = 0;
};

}  // namespace engine
