#pragma once
#include <gtest/gtest.h>

#include "battle/enemies/EnemyAI.h"
#include "battle/flow/BattleSceneBuilder.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/testing/HeadlessBattle.h"
#include "battle/flow/testing/HeroOnCell.h"
#include "battle/heroes/TankAI.h"
#include "content/PackedContent.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "growth/UI_TalentHome.h"
#include "engine/audio/AudioSource.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"

namespace heroes_testing {

// The packed demo content with its tables, a battle interface and the talent
// screen's recommendation map: ready to build heroes on cells.
class HeroTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(PackedContent::UseCopy(root_.string())) << "build the varo-content target";
    ASSERT_TRUE(battle_testing::HeadlessBattle::BootTables());
    save_ = SaveManager::me;
    BattleSceneBuilder::RegisterScenes();
    engine::Templates::Instantiate(engine::Templates::Make("battleui", "ui.battleui"));
    gm_ = GameManager::gameManager;
    ASSERT_NE(gm_, nullptr);
    engine::GameObject::Create("UI_TalentHome")->AddComponent<UI_TalentHome>();
    audio_ = engine::GameObject::Create("Audio")->AddComponent<AudioControl>();
    audio_->placeTank = Sound("placeTank");
    for (int i = 0; i < 26; ++i) audio_->guiAudios.push_back(Sound("gui_" + std::to_string(i)));
  }

  // A sound object under the audio service playing the clip of its name.
  engine::GameObject* Sound(const std::string& clip) {
    auto* go = engine::GameObject::Create(clip, audio_->transform());
    auto* s = go->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->clip.name = clip;
    return go;
  }
  static int Plays(const std::string& clip) { return engine::AudioLog::Get().PlayCount(clip); }

  // A hero of a hero-table line on a new cell.
  TankAI* Hero(int line, const std::string& tag = "InGround", bool enemyBase = false) {
    const int n = cells_++;
    MapCube* cell = battle_testing::MakeCell("G=" + std::to_string(n), engine::Vector3(2.0f * n, 0, 0), tag, enemyBase);
    return battle_testing::BuildHeroOnCell(cell, line);
  }

  // An enemy body at a position, shown (targetable), with hp.
  static EnemyAI* EnemyAt(const engine::Vector3& p, float hp) {
    auto* go = engine::GameObject::Create("enemy");
    go->layer = BattleSceneBuilder::kLayerEnemy;
    go->transform()->SetPosition(p);
    auto* e = go->AddComponent<EnemyAI>();
    e->myBox = go->AddComponent<engine::BoxCollider>();
    e->_hp = e->_allhp = hp;
    e->b_iAmHide = false;
    return e;
  }

  SaveManager* save_ = nullptr;
  GameManager* gm_ = nullptr;
  AudioControl* audio_ = nullptr;
  int cells_ = 0;
};

}  // namespace heroes_testing
