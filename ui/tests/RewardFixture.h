/*
 * Provides a fixture that fills the save with small made-up data tables, so that reward tests can
 * look up names, icons and qualities without real content. Nothing is built on its own: a derived
 * fixture calls BuildPlayer() after the base SetUp, and save is null until then. The texts and
 * icons are derived from the row number, so a test can predict them from an id.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "data/ItemDataClass.h"
#include "data/Rune_GemAddSetDataClass.h"
#include "data/Rune_GemDataClass.h"
#include "data/Rune_SetDataClass.h"
#include "data/SkillTriggerDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "data/WeaponDataClass.h"
#include "state/SaveManager.h"

namespace ui_testing {

// A logged-in player with a few rows of every table the reward texts name.
class RewardTest : public UiTest {
 protected:
  // Works for any holder type H that names its RowType and TableType and keeps its rows behind two
  // shared pointers, Table and Rows. All rows are default-constructed first, then fill gets each
  // one with its index; fields it leaves alone keep their defaults.
  template <class H>
  static std::shared_ptr<H> Table(int rows, const std::function<void(typename H::RowType&, int)>& fill) {
    auto h = std::make_shared<H>();
    h->Table = std::make_shared<typename H::TableType>();
    h->Table->Rows = std::make_shared<std::vector<typename H::RowType>>(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) fill((*h->Table->Rows)[static_cast<std::size_t>(i)], i);
    return h;
  }

  void BuildPlayer() {
    save = engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    const std::string n = "";
    // Sixty rows cover ids 0 to 59, enough for the highest item id the flight tests use, 56. Row
    // 14, for example, gets the icon icon_item14 and quality 14 % 5 = 4.
    save->dataItemM = Table<ItemDataClassObject>(60, [](ItemDataClass& r, int i) {
      r.icon.name = "icon_item" + std::to_string(i);
      r.name = "L_item_" + std::to_string(i);
      r.des = "L_item_des_" + std::to_string(i);
      r.quality = static_cast<ItemQuality>(i % 5);
    });
    save->dataTankM = Table<TankDataClassObject>(8, [](TankDataClass& r, int i) {
      r.name = "L_hero_" + std::to_string(i);
      r.description = "L_hero_des_" + std::to_string(i);
      r.headCath = "UIImage/Hero" + std::to_string(i);
      r.quality = static_cast<Quality>(i % 5);
      r.trigger1_ID = i;
      // Six values are cycled over eight rows, so heroes 6 and 7 repeat those of 0 and 1.
      r.DingWei = static_cast<DingWei>(i % 6);
    });
    save->dataSkillTriggerM = Table<SkillTriggerDataClassObject>(8, [](SkillTriggerDataClass& r, int i) {
      r.description = "L_skill_" + std::to_string(i);
      r.icon = "Skill_" + std::to_string(i);
    });
    save->dataWeaponM = Table<WeaponDataClassObject>(8, [](WeaponDataClass& r, int i) {
      r.name = "L_weapon_" + std::to_string(i);
      r.headCath = "Weapon_" + std::to_string(i);
    });
    save->dataTalent = Table<TalentDataClassObject>(10, [](TalentDataClass& r, int i) {
      r.name = "L_talent_" + std::to_string(i);
      r.des = "L_talent_des_" + std::to_string(i);
      r.icon.name = "icon_talent" + std::to_string(i);
      r.quality = static_cast<Quality>(i % 5);
    });
    save->dataGemAddSetM = Table<Rune_GemAddSetDataClassObject>(
        4, [](Rune_GemAddSetDataClass& r, int i) { r.name = "L_gemset_" + std::to_string(i); });
    save->dataGemM = Table<Rune_GemDataClassObject>(10, [](Rune_GemDataClass& r, int i) {
      // Levels run against the row order, from 9 in row 0 down to 0 in row 9. No row's level
      // equals its index, so code that confuses the two gets a wrong icon.
      r._level = 9 - i;
      r.icon.name = "icon_gem" + std::to_string(i);
    });
    save->dataSetM = Table<Rune_SetDataClassObject>(
        6, [](Rune_SetDataClass& r, int i) { r.icon.name = "icon_set" + std::to_string(i); });
  }

  SaveManager* save = nullptr;
};

}  // namespace ui_testing
