/*
 * Spawns copies of effect templates by index and decides how long they live. Each spawning call
 * first passes B_IsNull, then one of two helpers makes the copy: CreatEF under a given parent,
 * CreatInCanvas on the hub's static canvas. The offset pos is added to the position in both cases.
 * The caller then either sets a timed destruction or stores the copy in saveUIEffectList, which
 * DestroyAllUIEffect empties.
 */
#include "ui/UIEffectManager.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "ui/UIManager.h"

// Also guards the unchecked indexing in CreatEF and CreatInCanvas, so it must be called before
// them.
bool UIEffectManager::B_IsNull(int _child) const {
  return _child < 0 || _child >= static_cast<int>(uiEffects.size()) || !uiEffects[static_cast<std::size_t>(_child)];
}

engine::GameObject* UIEffectManager::CreatEF(int _child, engine::Transform* parent) {
  engine::GameObject* copy = engine::Templates::Instantiate(uiEffects[static_cast<std::size_t>(_child)], parent);
  if (!copy) return nullptr;
  copy->SetActive(true);
  copy->transform()->localScale = engine::Vector3::one();
  return copy;
}

void UIEffectManager::CallUIEffectFrmChild(int _child, engine::Transform* parent, float _life) {
  if (B_IsNull(_child)) return;
  engine::GameObject* copy = CreatEF(_child, parent);
  if (!copy) return;
  copy->transform()->localPosition = pos;
  // A retained copy gets no timer and stays until DestroyAllUIEffect.
  if (_life == kRetained) saveUIEffectList.emplace_back(copy);
  else engine::Object::Destroy(copy, _life);
}

void UIEffectManager::CallUIEffectFrmChild(int _child, engine::Transform* parent, const engine::Vector3& fixPos,
                                           float _life) {
  if (B_IsNull(_child)) return;
  engine::GameObject* copy = CreatEF(_child, parent);
  if (!copy) return;
  copy->transform()->localPosition = pos + fixPos;
  // Here kRetained is not special: a life of 99 destroys the copy after 99 s.
  engine::Object::Destroy(copy, _life);
}

void UIEffectManager::CallUIEffectFrmChild(int _child, engine::Transform* parent, const engine::Vector3& fixPos,
                                           float _localScale, float _life) {
  if (B_IsNull(_child)) return;
  engine::GameObject* copy = CreatEF(_child, parent);
  if (!copy) return;
  copy->transform()->localPosition = pos + fixPos;
  // CreatEF has set the scale to one, so the copy ends at _localScale on each axis.
  copy->transform()->localScale = copy->transform()->localScale * _localScale;
  engine::Object::Destroy(copy, _life);
}

void UIEffectManager::CallUIEffectFrmChildDelay(int _child, engine::Transform* parent, const engine::Vector3& fixPos,
                                                float _life, float _delay) {
  if (B_IsNull(_child)) return;
  StartCoroutine(DelayCreat(_child, parent, fixPos, _life, _delay));
}

engine::Routine UIEffectManager::DelayCreat(int _child, engine::Ref<engine::Transform> parent, engine::Vector3 fixPos,
                                            float _life, float _delay) {
  co_await engine::WaitForSeconds(_delay);
  // A parent that went away meanwhile gets nothing, rather than a stray copy at the root.
  if (!parent) co_return;
  // Goes through the public form again, so the index is checked a second time after the wait.
  CallUIEffectFrmChild(_child, parent.get(), fixPos, _life);
}

engine::GameObject* UIEffectManager::CreatInCanvas(int _child, const engine::Vector3& inPos) {
  UIManager* hub = UIManager::uiManager;
  engine::Transform* canvas = hub && hub->staticCanvas ? hub->staticCanvas->transform() : nullptr;
  engine::GameObject* copy = engine::Templates::Instantiate(uiEffects[static_cast<std::size_t>(_child)], canvas);
  if (!copy) return nullptr;
  copy->transform()->SetAsLastSibling();
  // A world position, unlike the local one in the parent forms: inPos (10, 20, 0) becomes (10, 20,
  // 500).
  copy->transform()->SetPosition(inPos + pos);
  copy->SetActive(true);
  copy->transform()->localScale = engine::Vector3::one();
  return copy;
}

void UIEffectManager::CallUIEffectFrmChild(int _child, const engine::Vector3& inPos, float _life) {
  if (B_IsNull(_child)) return;
  if (engine::GameObject* copy = CreatInCanvas(_child, inPos)) engine::Object::Destroy(copy, _life);
}

void UIEffectManager::CallUIEffectFrmChild(int _child, const engine::Vector3& inPos) {
  if (B_IsNull(_child)) return;
  if (engine::GameObject* copy = CreatInCanvas(_child, inPos)) saveUIEffectList.emplace_back(copy);
}

void UIEffectManager::DestroyAllUIEffect() {
  // Copies destroyed elsewhere leave empty Refs, which are skipped before the list is cleared.
  for (const auto& copy : saveUIEffectList)
    if (copy) engine::Object::Destroy(copy.get());
  saveUIEffectList.clear();
}
