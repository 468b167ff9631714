// Hero start-up parts: bullet templates, the weapon models and animation set,
// clip lengths and the attack-slot positions.
#include <optional>

#include "battle/heroes/TankAI.h"
#include "battle/heroes/WeaponAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Transform.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// A missing table and a line outside it both come back as nullopt, so the callers need a single
// test.
std::optional<WeaponDataClass> WeaponRow(int weaLine) {
  if (!SaveManager::me || !SaveManager::me->dataWeaponM || !SaveManager::me->dataWeaponM->Table) return std::nullopt;
  if (weaLine < 0 || weaLine >= SaveManager::me->dataWeaponM->Count()) return std::nullopt;
  return (*SaveManager::me->dataWeaponM)[weaLine];
}

// Weapon rows use "0" as well as an empty text for no model.
bool NoModel(const std::string& name) { return name.empty() || name == "0"; }

engine::GameObject* Mount(const std::string& name, engine::Transform* point) {
  auto tmpl = UIManager::GetWeaPrefab(name);
  if (!tmpl) return nullptr;
  engine::GameObject* go = engine::Templates::Instantiate(tmpl, point);
  if (!go) return nullptr;
  // Offset and rotation are cleared so that the model sits exactly on its mount point.
  go->transform()->localPosition = engine::Vector3::zero();
  go->transform()->localRotation = engine::Quaternion::identity();
  return go;
}

}  // namespace

void TankAI::GetSetBullet(int weaLine) {
  // Without a row or a bullet name the present bullet is kept; bulletEmpty is loaded either way.
  if (auto row = WeaponRow(weaLine); row && !NoModel(row->bulletCath)) bullet = UIManager::GetBulletPrefab(row->bulletCath);
  bulletEmpty = UIManager::GetBulletPrefab("Bullet/Bullet_emptyNoAudioGun");
}

void TankAI::GetSetMyWeaponAndAnimator(int weaLine) {
  // A child under the hand point counts as a weapon already mounted, so a second call changes
  // nothing.
  if (!maHandPoint || maHandPoint->childCount() > 0) return;
  auto row = WeaponRow(weaLine);
  if (!row) {
    engine::Debug::LogError(gameObject()->name() + ": no weapon row " + std::to_string(weaLine));
    return;
  }
  engine::GameObject* weapon = Mount(row->maHandCath, maHandPoint.get());
  if (weapon) {
    if (auto* wa = weapon->GetComponentInChildren<WeaponAnimator>(true)) {
      // The hero's own animation set wins only if it is asked for and really has a controller;
      // otherwise the weapon's set takes its place.
      const bool keepOwn = b_useMyAnimator && myAnimator && myAnimator->controller();
      if (!keepOwn) {
        if (!wa->newAnimator) {
          engine::Debug::LogWarning("该角色标记为使用武器动作，但该武器没有挂接动画，导致角色动作为空");
        } else if (myAnimator) {
          myAnimator->SetController(*wa->newAnimator);
          if (!myAnimator->isInitialized()) myAnimator->Rebind();
        }
      }
      // A ready effect that is already set is kept, and then its parent settings stay untouched
      // too.
      if (wa->haveReadyEffect && !wa->weaReadyEffectName.empty() && !weaReadyEffect) {
        weaReadyEffect = UIManager::GetBattleEffectPrefab(wa->weaReadyEffectName);
        if (wa->efNeedParent) {
          b_weEfNeedParent = true;
          weaEFPoint = wa->weaEFPoint;
        }
        b_haveWeReadyEF = true;
      }
    }
  }
  if (!NoModel(row->offHandCath)) {
    if (!offHandPoint) {
      engine::Debug::LogError(gameObject()->name() + "的offHandPoint是需要的，但目前是空,取消角色创建");
      // The main-hand weapon is already mounted at this point and stays.
      return;
    }
    Mount(row->offHandCath, offHandPoint.get());
  }
}

void TankAI::GetAniLength() {
  // The clips come from the current controller, so a weapon that brings its own set has to be
  // mounted before the lengths are read.
  if (!myAnimator || !myAnimator->controller()) {
    engine::Debug::LogWarning("myAnimator == null");
    return;
  }
  const auto clips = myAnimator->animationClips();
  for (const auto& clip : clips) {
    // The first clip with "atk" in its name wins, in upper or lower case. The skill search is
    // separate, so a name with both words can serve for both lengths.
    if (engine::text::Lower(clip.name).find("atk") != std::string::npos) {
      _myAtkClipLength = clip.length;
      break;
    }
  }
  for (const auto& clip : clips) {
    if (engine::text::Lower(clip.name).find("skill") != std::string::npos) {
      _skillRatetime = clip.length;
      break;
    }
  }
  // With no usable skill clip the attack interval stands in, so the length isn't left at zero or
  // below by a missing clip.
  if (!(_skillRatetime > 0)) _skillRatetime = _ratetime;
}

bool TankAI::CheckAnimatorReError() {
  // True means the animator is missing or was only just bound again; false means it was ready
  // before the call.
  if (!myAnimator) return true;
  if (myAnimator->isInitialized()) return false;
  myAnimator->updateMode = engine::AnimatorUpdateMode::AnimatePhysics;
  myAnimator->Rebind();
  return true;
}

void TankAI::AWSaveEnmeyPointV3() {
  // Emptied first because emplace leaves an existing key alone, which would keep an old position
  // for a slot seen before.
  dic_enemyPoint.clear();
  if (!enemyPoint) return;
  for (engine::Transform* slot : enemyPoint->children()) dic_enemyPoint.emplace_back(slot, slot->localPosition);
}

// The saved positions are relative to the slot's parent, so they still fit after the hero has
// moved. Slots that no longer exist are passed over.
void TankAI::RebackEnmeyPoints() {
  for (auto& [slot, local] : dic_enemyPoint)
    if (slot) slot->localPosition = local;
}
