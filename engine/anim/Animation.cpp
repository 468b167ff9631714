/*
 * Plays one named clip at a time by moving a clock; no pose is computed here. The engine hook
 * visits enabled components and calls Advance, which wraps or stops the clock that Play started.
 * The playing clip is remembered by name and looked up again on each advance, so replacing a clip
 * through AddClip takes effect during playback.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<Animation*>& Registry() {
  // Never destroyed: components still alive when the engine is torn down at
  // exit unregister after other statics are gone.
  static auto* all = new std::vector<Animation*>;
  return *all;
}

// Enabled animations: the per-frame pass visits only these. Never destroyed,
// like the registry.
EnabledList<Animation>& Enabled() {
  static auto* list = new EnabledList<Animation>;
  return *list;
}

const int kHook = Engine::Get().AddHook(
    FramePhase::Animation,
    [] {
      Enabled().Pass([](Animation* a) {
        if (a->isActiveAndEnabled()) a->Advance(Time::deltaTime());
      });
    },
    true);
}  // namespace

Animation::Animation() {
  receivesFrameCallbacks_ = false;
  Registry().push_back(this);
}
Animation::~Animation() {
  std::erase(Registry(), this);
  Enabled().Remove(this);
}

// A clip with a known name is overwritten in place; a new one is appended, which may move the
// vector and invalidate pointers from GetClip. The first clip added becomes the default if none
// was set.
void Animation::AddClip(const AnimationClip& c) {
  if (AnimationClip* existing = GetClip(c.name))
    *existing = c;
  else
    clips.push_back(c);
  if (clip.empty()) clip = c.name;
}

AnimationClip* Animation::GetClip(const std::string& name) {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(const std::string& name) {
  // An unknown name leaves the current clip running. Playing the clip that already runs restarts
  // it from 0.
  if (!GetClip(name)) return false;
  current_ = name;
  time_ = 0;
  return true;
}

void Animation::Stop() {
  current_.clear();
  time_ = 0;
}

void Animation::Advance(float dt) {
  AnimationClip* c = current_.empty() ? nullptr : GetClip(current_);
  if (!c) return;
  time_ += dt;
  if (time_ < c->length) return;
  // With length 1, a clock at 1.2 wraps to 0.2. A looping clip of length 0 stops instead, since
  // fmod by zero gives NaN.
  if (c->loop && c->length > 0)
    time_ = std::fmod(time_, c->length);
  else
    Stop();
}

void Animation::OnDisable() {
  Enabled().Remove(this);
  Stop();
}

void Animation::OnEnable() {
  Enabled().Add(this);
  if (playAutomatically) Play();
}

}  // namespace engine
