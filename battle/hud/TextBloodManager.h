#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// Floating battle texts: damage numbers over enemies, heals and damage taken
// over heroes, and free texts (status words, blocks, gold). Each text is one
// pooled BloodText item on the HP canvas; every text shown is also kept as a
// record, so a battle without a scene text layer still reports what it showed.
class TextBloodManager : public engine::Component {
 public:
  inline static TextBloodManager* me = nullptr;

  engine::Asset<engine::Template> bloodText;
  engine::Ref<engine::Transform> textAniBox;
  static constexpr engine::Color32 colorWhite{255, 255, 255, 255};
  static constexpr engine::Color32 colorRedDeep{188, 58, 44, 255};
  static constexpr engine::Color32 colorCrit{255, 100, 53, 255};
  static constexpr engine::Color32 colorGreen{113, 241, 101, 255};
  engine::Vector2 v2NomralAdd{0, 30};

  static constexpr const char* acEmpty = "Empty";
  static constexpr const char* acAttackAction = "AttackAction";
  static constexpr const char* acCritAction = "CritAction";
  static constexpr const char* acHealAction = "HealAction";
  static constexpr float kCritLifeShare = 1.5f;
  static constexpr float kHealLifeShare = 2;
  static constexpr float kItemScale = 2.6f;

  struct Shown {
    std::string text;
    engine::Vector3 position;
    engine::Color32 color;
    // Scaled seconds the item lives.
    float life = 0;
    // Critical-hit picture shown (damage numbers without a skill name).
    bool critPicture = false;
    // The action trigger after "Empty" ("HealAction" alone for heals).
    std::string action;
    // Where the item sits on the HP canvas, offset included.
    engine::Vector2 canvasPosition;
  };

  // A damage number over an enemy: none for 2 or less or in power saving. No
  // skill name is a critical number (its own colour, picture and longer life);
  // a skill name, the empty one too, is a plain number.
  static void BloodTextAni(float damage, const std::optional<std::string>& skillName,
                           const engine::Vector3& position);
  // As above, in the colour of a damage kind.
  static void BloodTextAni(float damage, const std::optional<std::string>& skillName,
                           const engine::Vector3& position, const engine::Color32& color);
  // A heal given as minus the heal: "+" and the whole heal, when it is at least 1.
  static void HealTextAni(float minusHeal, const engine::Vector3& position);
  // A dark-red number over a hero that took damage above 2.
  static void AtkTankTextAni(float damage, const engine::Vector3& position);
  // A free text in a colour for a life (scaled seconds); kept in power saving.
  static void TextAni(const std::string& text, const engine::Vector3& position, const engine::Color32& color,
                      float life);
  static engine::Vector2 WorldToCanvasPosition(const engine::Vector3& position);

  // Texts shown in this process run, oldest first (kept to the last few hundred).
  static const std::vector<Shown>& shown();
  static void Clear();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Picture { Shown, Hidden, Unchanged };
  // Shows one item and records it; nothing when the scene's text layer gives no item.
  static void Show(Shown s, Picture picture, bool animateFirstChild);
  static bool NumbersOff();
};
