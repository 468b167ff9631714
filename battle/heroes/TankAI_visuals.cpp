// Hero tints, the jump-in entrance, the self effect, pooled effects and voices.
#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/TexturesManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "platform/tween/Tween.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

namespace {

constexpr float kJumpStartHeight = 8;
constexpr float kJumpRestHeight = 1;
constexpr float kJumpSeconds = 0.3f;

// Empty renderer and material slots are skipped. With a null texture only the mix is written, so a
// detail map set by an earlier tint stays assigned to the material.
template <class R>
void Tint(const std::vector<engine::Ref<R>>& renderers, const engine::Texture2D* texture, float mix) {
  for (const auto& r : renderers) {
    if (!r) continue;
    for (const auto& m : r->materials()) {
      if (!m) continue;
      if (texture) m->SetTexture("_DetailMap", texture->name);
      m->SetFloat("_DetailMix", mix);
    }
  }
}

}  // namespace

void TankAI::ResetColor() {
  Tint(skinnedMeshRenderers, nullptr, 0);
  Tint(meshRenderers, nullptr, 0);
}

void TankAI::ChangeColorMethod(const engine::Texture2D* texture) {
  Tint(skinnedMeshRenderers, texture, 0.5f);
  Tint(meshRenderers, texture, 0.5f);
}

// Low hp outranks the requested name: asking for "ice" at _hp 0 still gives the dead tint. A
// living hero with some other name keeps its materials as they are. The name is taken by value so
// that the coroutine owns its copy.
engine::Routine TankAI::ChangeColor(std::string name) {
  TexturesManager* textures = TexturesManager::me;
  if (name == "dead" || _hp <= 0) {
    if (textures) ChangeColorMethod(textures->dead.get());
  } else if (name == "ice") {
    if (textures) ChangeColorMethod(textures->buff_Ice.get());
  }
  corot_ColorChange = {};
  co_return;
}

void TankAI::DeadColor() {
  StopCoroutine(corot_ColorChange);
  corot_ColorChange = StartCoroutine(ChangeColor("dead"));
}

// b_OFFAudio cancels one whole entrance, not just its sound, and is used up by doing so. The
// firstCreat exit comes first and leaves that flag set for a later call.
void TankAI::PlayJunmIn() {
  if (firstCreat) return;
  if (b_OFFAudio) {
    b_OFFAudio = false;
    return;
  }
  StartCoroutine(JumpInIE());
}

engine::Routine TankAI::JumpInIE() {
  b_jumpInDoing = true;
  engine::Transform* node = model ? model->transform()->parent() : nullptr;
  // The drop moves the node between the hero and its model, so the hero's own transform keeps its
  // place. If the model hangs directly on the hero there is no drop, but the wait below still
  // runs.
  if (node && node != transform()) {
    node->localPosition = engine::Vector3(0, kJumpStartHeight, 0);
    platform::DOLocalMoveY(node, kJumpRestHeight, kJumpSeconds);
  }
  co_await engine::WaitForSeconds(kJumpSeconds);
  engine::Ref<engine::Animator> animator = model ? model->GetComponentInChildren<engine::Animator>(true) : nullptr;
  // Play needs an initialized animator, so this polls once per frame and looks the animator up
  // again if it was not found. The warning is logged on the first miss only, and b_jumpInDoing
  // stays true for as long as the wait lasts.
  while (!animator || !animator->isInitialized()) {
    if (!jumpWaitLogged_) engine::Debug::LogWarning("!animator.isInitialized");
    jumpWaitLogged_ = true;
    co_await engine::NextFrame{};
    if (!animator && model) animator = model->GetComponentInChildren<engine::Animator>(true);
  }
  animator->Play("JumpIn");
  if (AudioControl::me) {
    // audioStop silences the hero's spoken line only; the placing sound is requested either way.
    if (!SaveManager::audioStop) AudioControl::me->GoAuodio(tankTalkAudio.get());
    AudioControl::me->GoGUIAudio("placeTank");
  }
  if (model) CreatEffect("Effect/EF_ready_JumpInBattle", 2, model->transform()->position());
  // The hero counts as jumping in for waif05f more seconds after the clip has started.
  co_await engine::WaitForSeconds(waif05f);
  b_jumpInDoing = false;
}

engine::Routine TankAI::SelfEffect() {
  if (SaveManager::b_fpsIsLow || !selfEffect) co_return;
  if (_scalePer > 0) {
    // A saved radius of 2 with _scalePer 0.5 gives a scale of 1 on each axis; a _scalePer of zero
    // or less keeps the current scale.
    const float s = _radiusSave * _scalePer;
    selfEffect->transform()->localScale = engine::Vector3(s, s, s);
  }
  const float life = _selfEffectLife > 0 ? _selfEffectLife : 0.5f;
  // Switching off before on makes an effect that is still showing from an earlier call start over.
  selfEffect->SetActive(false);
  selfEffect->SetActive(true);
  co_await engine::WaitForSeconds(life);
  // Checked again because the object can be destroyed during the wait.
  if (selfEffect) selfEffect->SetActive(false);
  corot_selfEffect = {};
}

// Returns null at a low frame rate, for an unknown path or when the pool gives nothing, so callers
// must test the result. The object is only on loan: its return to the pool is already scheduled
// when the pointer is handed out.
engine::GameObject* TankAI::CreatEffect(const std::string& path, float life, const engine::Vector3& position) {
  if (SaveManager::b_fpsIsLow) return nullptr;
  auto tmpl = UIManager::GetBattleEffectPrefab(path);
  if (!tmpl) return nullptr;
  engine::GameObject* go = GameManager::InstantiatePool(poolDic, poolGetID, tmpl, position, nullptr);
  if (!go) return nullptr;
  if (readyEfPosition) go->transform()->SetRotation(readyEfPosition->rotation());
  Play_ObjAudio(go);
  GameManager::ReturnPool(go, life * GameManager::orginTimeScale);
  return go;
}

engine::GameObject* TankAI::CreatEffect(const std::string& path, float life, engine::Transform* parent) {
  std::string name = path;
  // Drops the seven characters of a leading "Effect/", so "Effect/EF_x" is looked up as "EF_x".
  // Names with another prefix or none pass unchanged.
  if (name.find('/') != std::string::npos && name.rfind("Effect/", 0) == 0) name = name.substr(7);
  return CreatEffect(UIManager::GetBattleEffectPrefab(name), life, parent);
}

// This overload has no low frame rate exit, unlike the one that takes a position. The effect is
// placed at the hero's position even when a parent is given.
engine::GameObject* TankAI::CreatEffect(const engine::Asset<engine::Template>& tmpl, float life,
                                        engine::Transform* parent) {
  if (!tmpl) return nullptr;
  engine::GameObject* go = GameManager::InstantiatePool(poolDic, poolGetID, tmpl, transform()->position(), parent);
  if (!go) return nullptr;
  Play_ObjAudio(go);
  GameManager::ReturnPool(go, life * GameManager::orginTimeScale);
  return go;
}

void TankAI::Play_ObjAudio(engine::GameObject* obj) { GameManager::Play_ObjAudio(obj); }

void TankAI::ObjLookAtTank(engine::GameObject* obj) {
  if (obj) GameManager::LookAtTarget(obj->transform(), transform(), false);
}

void TankAI::CallRoleChat(RoleChatTrigger trigger) {
  if (!AudioControl::me) return;
  if (trigger == RoleChatTrigger::WaveStart) AudioControl::me->GoAuodioTalk(waveStartTallk.get(), _myLine);
  if (trigger == RoleChatTrigger::WaveOver) AudioControl::me->GoAuodioTalk(waveOverTallk.get(), _myLine);
}

void TankAI::ShowJobMettleIcon(bool show) {
  if (jobMettlePanel) jobMettlePanel->gameObject()->SetActive(show);
}
