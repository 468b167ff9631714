#include "battle/hud/TextBloodManager.h"

#include <cmath>

#include "battle/flow/GameManager.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "state/SaveManager.h"

namespace {

constexpr std::size_t kKeep = 256;
const engine::Color32 kDamageRed{150, 0, 0, 255};
std::vector<TextBloodManager::Shown> g_shown;
const bool kRegistered = engine::ProcessState::Register([] { g_shown.clear(); });

// "12,345": the number with thousands separators.
std::string Thousands(long long v) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  return v < 0 ? "-" + digits : digits;
}

void Record(TextBloodManager::Shown s) {
  (void)kRegistered;
  if (g_shown.size() >= kKeep) g_shown.erase(g_shown.begin());
  g_shown.push_back(std::move(s));
}

}  // namespace

void TextBloodManager::AtkTankTextAni(float damage, const engine::Vector3& position) {
  if (damage <= 2 || SaveManager::b_fpsIsLow || !GameManager::B_BattleDoingToNextNewLevel()) return;
  Record({Thousands(static_cast<long long>(std::floor(damage))), position, kDamageRed,
          engine::Time::timeScale()});
}

void TextBloodManager::TextAni(const std::string& text, const engine::Vector3& position, const engine::Color32& color,
                               float life) {
  if (!GameManager::B_BattleDoingToNextNewLevel()) return;
  Record({text, position, color, life});
}

const std::vector<TextBloodManager::Shown>& TextBloodManager::shown() { return g_shown; }

void TextBloodManager::Clear() { g_shown.clear(); }
