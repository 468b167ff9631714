#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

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

const int kHook = Engine::Get().AddHook(
    FramePhase::Animation,
    [] {
      auto all = Registry();
      std::vector<std::shared_ptr<LifeToken>> tokens;
      for (auto* a : all) tokens.push_back(a->lifeToken());
      for (std::size_t i = 0; i < all.size(); ++i)
        if (tokens[i]->alive && all[i]->isActiveAndEnabled()) all[i]->Advance(Time::deltaTime());
    },
    true);
}  // namespace

Animation::Animation() {
  receivesFrameCallbacks_ = false;
  Registry().push_back(this);
}
Animation::~Animation() { std::erase(Registry(), this); }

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
  if (c->loop && c->length > 0)
    time_ = std::fmod(time_, c->length);
  else
    Stop();
}

void Animation::OnEnable() {
  if (playAutomatically) Play();
}

}  // namespace engine
