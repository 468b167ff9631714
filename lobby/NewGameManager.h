#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}
class MapCube;
class TankStatus;

// The scripted moments of a new player's first battles ("1|0" to "1|9"): the battle
// screen's reveal, scripted heroes on fixed cells, drag hints, picture tips and the
// new-hero card, paced by the story dialogue's row counter. Elsewhere it removes itself.
class NewGameManager : public engine::Component {
 public:
  inline static NewGameManager* me = nullptr;
  static constexpr float kRevealDelay = 9.0f;
  static constexpr float kTableHeroGap = 0.5f;
  static constexpr float kLateHintDelay = 2.0f;
  static constexpr int kFirstHero = 16, kCardHero = 0, kTableHero14 = 2, kGroundHintHero = 26;
  static constexpr int kInfoTipID = 99;

  // ---- scene data ----
  engine::Ref<MapCube> targetMapcube;
  std::vector<engine::Ref<MapCube>> npc_tableMaps, npc_groundMaps;
  bool b_creatBattleUI_over = false;
  // ---- state ----
  bool setp0_over = false, setp1_over = false, setp2_over = false;
  std::string levelID;
  engine::Ref<engine::GameObject> battleUI;

  // The guide hand from the battle head of the hero row to target, or to the
  // first table cell when there is none.
  void ShowGuideHandAction(int heroRow, engine::Transform* target);
  engine::Routine ShowGuideHandActionIE(int heroRow, float delay, engine::Ref<engine::Transform> target);
  static TankStatus* GetChHead(int tankLine);
  void NewRoleAddTeam(int tankLine);
  void ShowNewGameAudio(int childIndex);
  void BtnCancelPause();
  // The story dialogue's row counter; -1 without a dialogue box.
  static int DialogueWave();

 protected:
  void Awake() override {
    (void)kResetRegistered;
    me = this;
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine RevealIE();
  engine::Routine TableHeroes13IE();
  engine::Routine TableHeroes14IE();
  void HideTableCellsButOne();
  bool inFirstBattles_ = false;
  bool lateHintStarted_ = false;

  inline static const bool kResetRegistered = engine::ProcessState::Register([] { me = nullptr; });
};
