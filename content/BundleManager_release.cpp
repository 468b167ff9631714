// Releasing bundles: the drop routine, the drop-all, timed single drops.
#include "battle/flow/GameManager.h"
#include "content/BundleManager.h"
#include "engine/core/Log.h"
#include "state/SaveManager.h"

namespace {
bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

// "_audio" and "com" match anywhere in the key, the other names only as a whole. So
// "battle_audio", "com/ui" and "icon/icon_itemcom" stay, while "icon/icon_skill" and both scene
// keys go.
bool BundleManager::KeptByBreakAB(const std::string& key) {
  return Has(key, "_audio") || key == "lobby/lobby_notbreak" || key == "battle_ani" || key == "data/data_xhwave" ||
         Has(key, "com");
}

// Keeps less than KeptByBreakAB: "battle_audio", "battle_ani" and "lobby/lobby_notbreak" go here,
// but "com/audio" stays because of its "com".
bool BundleManager::KeptByBreakABALL(const std::string& key) { return Has(key, "com") || key == "data/data_xhwave"; }

// Removes the entry even if unloading throws. An entry without a bundle is just erased, so the
// next request goes to the source again.
void BundleManager::Drop(const std::string& key) {
  Bundle* entry = dic_bundle.Find(key);
  if (!entry) return;
  if (*entry) {
    try {
      // The assets already taken stay valid.
      (*entry)->Unload(false);
    } catch (const std::exception&) {
      engine::Debug::LogError("dic_bundle[key].Unload(false)失败, key = " + key);
    }
  }
  dic_bundle.erase(key);
}

void BundleManager::BreakAB() {
  engine::Debug::Log("BREAKAB!!!!!!!!");
  if (co_breakAB.running()) return;
  co_breakAB = StartCoroutine(BreakABIE());
}

engine::Routine BundleManager::BreakABIE() {
  // Example: routine 1 is waiting, BreakABALL clears the handle and BreakAB starts routine 2. When
  // routine 1 ends, 1 differs from 2 and the handle of routine 2 survives.
  const int generation = ++breakGeneration_;
  // The keys are copied because the cache can change during the waits below; walking the map
  // itself across frames would not survive that.
  std::vector<std::string> keys;
  for (const auto& [key, bundle] : dic_bundle) keys.push_back(key);
  co_await engine::WaitForSeconds(0.1f);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    if (KeptByBreakAB(*it)) continue;
    // At most one bundle per frame.
    co_await engine::NextFrame{};
    // Another release may have removed the entry during the frame just waited.
    if (!dic_bundle.contains(*it)) continue;
    Drop(*it);
    engine::Debug::Log("卸载AssetBundle：" + *it);
  }
  // A drop-all may have let a newer routine start meanwhile: leave its handle alone.
  if (generation == breakGeneration_) co_breakAB = {};
}

void BundleManager::BreakABALL() {
  std::vector<std::string> keys;
  for (const auto& [key, bundle] : dic_bundle) keys.push_back(key);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it)
    if (!KeptByBreakABALL(*it) && dic_bundle.contains(*it)) Drop(*it);
  co_breakAB = {};
}

// Only the name is carried to the end of the delay, so whatever entry then has that name is
// dropped. The keep rules are not consulted.
void BundleManager::BreakAB_Path(const std::string& abName, float _delay) {
  if (!dic_bundle.contains(abName)) return;
  StartCoroutine(BreakABIE_Path(abName, _delay));
}

engine::Routine BundleManager::BreakABIE_Path(std::string abName, float _delay) {
  if (_delay > 0) co_await engine::WaitForSeconds(_delay);
  Drop(abName);
}

void BundleManager::FirstInBattleBreakAB(float _delay) {
  // A new call restarts the delay, so at most one battle drop is pending.
  if (co_breakBattleAB.running()) StopCoroutine(co_breakBattleAB);
  co_breakBattleAB = StartCoroutine(FirstInBattleBreakABIE(_delay));
}

engine::Routine BundleManager::FirstInBattleBreakABIE(float _delay) {
  co_await engine::WaitForSeconds(_delay);
  // Checked after the delay, as the battle may have ended or been left meanwhile; the drop is then
  // skipped.
  if (GameManager::gameManager && SaveManager::me && SaveManager::me->inBattle && GameManager::_victoryID <= 0)
    BreakAB();
  co_breakBattleAB = {};
}
