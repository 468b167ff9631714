/*
 * Turns battle events into floating numbers and status words. Each public call drops what should
 * not appear, then builds a Shown value with text, colour, life, trigger and canvas position and
 * passes it to Show. Show dresses a pooled item when the text layer and the pool exist, then
 * appends the value to a bounded log. The log is file-level state, so recording works without a
 * component instance; the instance only supplies the item template, its parent box and the offset.
 */
#include "battle/hud/TextBloodManager.h"

#include <cmath>
#include <cstdint>

#include "battle/flow/GameManager.h"
#include "battle/hud/BloodText.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/pool/SpawnPool.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

constexpr std::size_t kKeep = 256;
constexpr const char* kBattlePool = "battlePool";
constexpr const char* kHeroDamageText = "BloodTextInt";
std::vector<TextBloodManager::Shown> g_shown;
const bool kRegistered = engine::ProcessState::Register([] {
  g_shown.clear();
  TextBloodManager::me = nullptr;
});

void Record(TextBloodManager::Shown s) {
  (void)kRegistered;
  if (g_shown.size() >= kKeep) g_shown.erase(g_shown.begin());
  g_shown.push_back(std::move(s));
}

// Truncated toward zero, saturating: a number text never wraps.
std::string Whole(float v) {
  // The range test is negated so that NaN fails it as well and gives 0. Infinity or 1e19 gives
  // INT64_MAX, while -1e19 gives 0. The bounds lie just inside the 64-bit range because casting a
  // float beyond it is undefined.
  if (!(v > -9.2e18f && v < 9.2e18f)) return UIManager::ToThousand(v > 0 ? INT64_MAX : 0);
  return UIManager::ToThousand(static_cast<std::int64_t>(v));
}

engine::Vector2 Offset(bool withOffset) {
  if (!withOffset) return {};
  // The fallback equals the default of v2NomralAdd, so records made without an instance carry the
  // usual offset.
  return TextBloodManager::me ? TextBloodManager::me->v2NomralAdd : engine::Vector2(0, 30);
}

// Depth-first search that tests a node before its children. A node with the right name but no Text
// ends its own branch, and the search goes on with its siblings.
engine::Text* FindText(engine::Transform* t, const std::string& name) {
  if (!t) return nullptr;
  if (t->gameObject()->name() == name) return t->gameObject()->GetComponent<engine::Text>();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::Text* found = FindText(t->GetChild(i), name)) return found;
  return nullptr;
}

}  // namespace

void TextBloodManager::Awake() {
  (void)kRegistered;
  me = this;
}

void TextBloodManager::OnDestroy() {
  // Only the current holder clears the pointer, so an old instance destroyed late does not unhook
  // its replacement.
  if (me == this) me = nullptr;
}

bool TextBloodManager::NumbersOff() { return SaveManager::me && SaveManager::me->b_isPowerSaveMode; }

engine::Vector2 TextBloodManager::WorldToCanvasPosition(const engine::Vector3& position) {
  GameManager* gm = GameManager::gameManager;
  // Without a game manager the world x and y stand in for the canvas position, so a record still
  // gets one.
  return gm ? gm->WorldToUGUIPosition(position) : engine::Vector2(position.x, position.y);
}

void TextBloodManager::Show(Shown s, Picture picture, bool animateFirstChild) {
  TextBloodManager* m = me;
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  // A missing layer or pool skips only the drawing and the value is still recorded; a failed spawn
  // below returns before the record.
  if (m && m->bloodText && pool) {
    engine::Transform* item = pool->Spawn(m->bloodText, m->textAniBox.get());
    if (!item) return;
    auto* text = item->gameObject()->GetComponent<BloodText>();
    // Texts over heroes find their label by object name, since their animated part is the first
    // child; the others use the label the item refers to.
    engine::Text* label = animateFirstChild ? FindText(item, kHeroDamageText) : (text ? text->damageText.get() : nullptr);
    if (label) {
      label->SetText(s.text);
      label->color = s.color;
    }
    const bool heal = s.action == acHealAction;
    // A reused item can still have the scale of its last use, so Shown and Hidden both set it.
    // Unchanged leaves it alone.
    if (text && text->ts_image && picture != Picture::Unchanged) {
      const float want = picture == Picture::Shown ? 1.0f : 0.0f;
      if (text->ts_image->localScale.x != want) text->ts_image->localScale = engine::Vector3(want, want, want);
    }
    engine::Animator* ani = nullptr;
    if (animateFirstChild) {
      if (item->childCount() > 0) ani = item->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
    } else if (text) {
      ani = text->texAni.get();
    }
    if (ani) {
      // Heals skip the reset trigger and fire only their own.
      if (!heal) ani->SetTrigger(acEmpty);
      ani->SetTrigger(s.action);
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(item)) rect->SetAnchoredPosition(s.canvasPosition);
    if (UIManager::uiManager) UIManager::uiManager->SetTextOrHpSliderScale(item, kItemScale);
    pool->Despawn(item, s.life);
  }
  // Recording comes last because the move gives up s, which the code above still reads.
  Record(std::move(s));
}

void TextBloodManager::BloodTextAni(float damage, const std::optional<std::string>& skillName,
                                    const engine::Vector3& position) {
  BloodTextAni(damage, skillName, position, skillName ? colorWhite : colorCrit);
}

void TextBloodManager::BloodTextAni(float damage, const std::optional<std::string>& skillName,
                                    const engine::Vector3& position, const engine::Color32& color) {
  if (damage <= 2 || NumbersOff()) return;
  const bool crit = !skillName.has_value();
  const float scale = engine::Time::timeScale();
  // Life is in scaled seconds, so multiplying by the time scale keeps the real duration steady: at
  // scale 2 a plain number gets 2 and a critical one 3, which is 1 and 1.5 real seconds.
  Show({Whole(damage), position, color, crit ? scale * kCritLifeShare : scale, crit,
        crit ? acCritAction : acAttackAction, WorldToCanvasPosition(position) + Offset(true)},
       crit ? Picture::Shown : Picture::Hidden, false);
}

void TextBloodManager::HealTextAni(float minusHeal, const engine::Vector3& position) {
  // The negated test also rejects NaN, besides zero and positive input. For example, -7.6 becomes
  // 7 and shows "+7", while -0.4 truncates to 0 and is dropped below.
  if (!(minusHeal < 0) || NumbersOff() || !GameManager::B_BattleDoingToNextNewLevel()) return;
  const float heal = std::trunc(-minusHeal);
  if (heal < 1) return;
  Show({"+" + Whole(heal), position, colorGreen, engine::Time::timeScale() * kHealLifeShare, false, acHealAction,
        WorldToCanvasPosition(position) + Offset(true)},
       Picture::Hidden, false);
}

void TextBloodManager::AtkTankTextAni(float damage, const engine::Vector3& position) {
  if (damage <= 2 || NumbersOff() || !GameManager::B_BattleDoingToNextNewLevel()) return;
  Show({Whole(damage), position, colorRedDeep, engine::Time::timeScale(), false, acAttackAction,
        WorldToCanvasPosition(position)},
       Picture::Unchanged, true);
}

void TextBloodManager::TextAni(const std::string& text, const engine::Vector3& position, const engine::Color32& color,
                               float life) {
  if (!GameManager::B_BattleDoingToNextNewLevel()) return;
  Show({text, position, color, life, false, acAttackAction, WorldToCanvasPosition(position)}, Picture::Unchanged, false);
}

const std::vector<TextBloodManager::Shown>& TextBloodManager::shown() { return g_shown; }

void TextBloodManager::Clear() { g_shown.clear(); }
