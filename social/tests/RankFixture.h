/*
 * Gives social tests a player state with small hero, talent and item tables, plus a helper for
 * making UI nodes. SetUp builds the tables anew for each test, so changes to their rows do not
 * carry over.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/tests/ScriptedManagerTest.h"
#include "data/ItemDataClass.h"
#include "data/MyDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "engine/ui/RectTransform.h"

namespace social_testing {

// Wraps plain rows in the holder and table layers the game data uses. Rows come in by value, so
// the caller's vector stays independent of the table.
template <class Holder, class Row>
std::shared_ptr<Holder> TableOf(std::vector<Row> rows) {
  auto h = std::make_shared<Holder>();
  h->Table = std::make_shared<typename Holder::TableType>();
  h->Table->Rows = std::make_shared<std::vector<Row>>(std::move(rows));
  return h;
}

// A logged-in player with 20 hero rows, 40 talent rows (line 35 quality 1) and 30 item rows.
class SocialTest : public backend_testing::ScriptedManagerTest {
 protected:
  using Json = platform::backend::Json;
  void SetUp() override {
    // The base setup has to come first, since the tables are attached to inherited state.
    ScriptedManagerTest::SetUp();
    std::vector<TankDataClass> heroes(20);
    for (std::size_t i = 0; i < heroes.size(); ++i) heroes[i].headCath = "head" + std::to_string(i);
    s->dataTankM = TableOf<TankDataClassObject>(heroes);
    std::vector<TalentDataClass> talents(40);
    talents[35].quality = Quality::Q1;
    s->dataTalent = TableOf<TalentDataClassObject>(talents);
    s->dataItemM = TableOf<ItemDataClassObject>(std::vector<ItemDataClass>(30));
  }
  static engine::GameObject* Node(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create<engine::RectTransform>(name, parent);
  }
};

}  // namespace social_testing
