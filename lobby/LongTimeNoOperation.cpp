/*
 * Lowers the frame-rate target after a long stretch without input and restores it on the next
 * touch. Update does both, but only while OpenCheck has left isOpenCheck set.
 */
#include "lobby/LongTimeNoOperation.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "state/SaveManager.h"

bool LongTimeNoOperation::OnPhone() {
  const auto p = engine::Application::platform();
  return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhonePlayer;
}

void LongTimeNoOperation::OpenCheck() {
  lasterTime = engine::Time::time();
  isOpenCheck = OnPhone() || IsEditorOpen;
}

bool LongTimeNoOperation::Touched() const {
  // A finger held down counts on every frame; off the phone only the frame of the press does.
  return OnPhone() ? engine::Input::touchCount() > 0 : engine::Input::GetMouseButtonDown(0);
}

void LongTimeNoOperation::Update() {
  if (!isOpenCheck) return;
  const float now = engine::Time::time();
  int& target = engine::Application::info().targetFrameRate;
  if (Touched()) {
    lasterTime = now;
    if (target != kFullRate) target = kFullRate;
  }
  const float idle = std::fabs(now - lasterTime);
  if (idle <= maxTimeOffset) return;
  engine::Debug::Log("长时间无操作" + engine::text::FloatToText(idle) + "自动降帧");
  // Restarting the clock makes the log and the lowering repeat once per idle stretch, not every
  // frame.
  lasterTime = now;
  _closeTime = 0;
  LowerRate();
}

void LongTimeNoOperation::LowerRate() {
  int& target = engine::Application::info().targetFrameRate;
  // The rate is only ever lowered: 60 becomes 20 when saving power, otherwise 25.
  if (SaveManager::me && SaveManager::me->b_isPowerSaveMode) {
    if (target > kIdleRateSaving) target = kIdleRateSaving;
  } else if (target >= kIdleRate + 1) {
    target = kIdleRate;
  }
}
