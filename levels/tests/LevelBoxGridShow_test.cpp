/*
 * Tests the strip of eight level points: which numbers it shows, how each is coloured, and how a
 * point treats its item preview. The fixture builds a strip with real child objects, Table
 * supplies a level table of a chosen length, and Strip turns the visible result into one string to
 * compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "levels/LevelBoxGridShow.h"
#include "state/SaveManager.h"

namespace {

class LevelBoxGridShowTest : public engine::testing::EngineTest {
 protected:
  // Child order is part of the setup: under each point "tx" is child 0 and "ShowItem" child 1, and
  // inside that "bg" is 0 and "icon" 1. The preview test reaches the icon by these indexes.
  void SetUp() override {
    EngineTest::SetUp();
    s = SaveManager::EnsureHolder();
    s->_xunhuanTypeMinus = 40000;
    s->_xunhuanSelectBattleDiff = 1;
    strip = engine::GameObject::Create("Strip")->AddComponent<LevelBoxGridShow>();
    for (int i = 0; i < 8; ++i) {
      auto* p = engine::GameObject::Create("p" + std::to_string(i), strip->transform());
      p->AddComponent<engine::Image>();
      engine::GameObject::Create("tx", p->transform())->AddComponent<engine::Text>();
      auto* show = engine::GameObject::Create("ShowItem", p->transform());
      engine::GameObject::Create("bg", show->transform());
      engine::GameObject::Create("icon", show->transform())->AddComponent<engine::Image>();
      strip->points.emplace_back(p);
    }
  }
  void Table(int rows) {
    auto h = std::make_shared<LevelDataClassObject>();
    h->Table = std::make_shared<LevelDataClassTable>();
    h->Table->Rows = std::make_shared<std::vector<LevelDataClass>>(static_cast<std::size_t>(rows));
    // Every row gets "0" here, the value the preview test uses for a row without a special drop.
    for (auto& r : *h->Table->Rows) r.item5 = "0";
    s->dataLevelXunHuanM = h;
  }
  // Each point as its number and state (c cleared, n current, l locked), "-" when hidden.
  std::string Strip() const {
    std::string out;
    for (const auto& p : strip->points) {
      if (!out.empty()) out += " ";
      if (!p->activeSelf()) {
        out += "-";
        continue;
      }
      const engine::Color32 c = p->GetComponent<engine::Image>()->color;
      out += p->GetComponentInChildren<engine::Text>(true)->text();
      // Any colour other than the cleared and current ones reads as "l", so a wrong colour shows
      // up as a locked point.
      out += c == engine::Color32{70, 160, 210, 255} ? "c" : c == engine::Color32{255, 0, 0, 255} ? "n" : "l";
    }
    return out;
  }

  SaveManager* s = nullptr;
  LevelBoxGridShow* strip = nullptr;
};

// With 60 rows the window moves in pages of eight. At next 8 the first page is still shown, fully
// cleared; at 9 it begins with 9, and at 16 with 17. At 60 the last page has only four levels, 57
// to 60, so four points are hidden.
TEST_F(LevelBoxGridShowTest, TheWindowFollowsTheNextLayer) {
  struct Case {
    int rows, next;
    bool currentCleared;
    const char* shown;
  } cases[] = {
      {60, 0, false, "1n 2l 3l 4l 5l 6l 7l 8l"},
      {60, 1, true, "1c 2n 3l 4l 5l 6l 7l 8l"},
      {60, 1, false, "1n 2l 3l 4l 5l 6l 7l 8l"},
      {60, 8, true, "1c 2c 3c 4c 5c 6c 7c 8c"},
      {60, 9, true, "9c 10n 11l 12l 13l 14l 15l 16l"},
      {60, 16, true, "17n 18l 19l 20l 21l 22l 23l 24l"},
      {60, 60, true, "57c 58c 59c 60c - - - -"},
  };
  for (const Case& c : cases) {
    Table(c.rows);
    // The selected level is the one before next: next 9 gives "1|40008", the ninth level counted
    // from 40000. Whether it is cleared decides if the current mark moves on, as the two cases
    // with next 1 show.
    s->_getLevelID = "1|" + std::to_string(40000 + c.next - 1);
    s->dic_levelOpen.clear();
    if (c.currentCleared) s->dic_levelOpen[s->_getLevelID] = 3;
    // Stops the test before an unset hook is called.
    ASSERT_TRUE(LevelBoxGridShow::Ac_Reset);
    LevelBoxGridShow::Ac_Reset();
    EXPECT_EQ(Strip(), c.shown) << "next line " << c.next;
  }
}

TEST_F(LevelBoxGridShowTest, ALockedPointWithoutASpecialDropKeepsItsPreview) {
  engine::GameObject* show = strip->points[3]->transform()->GetChild(1)->gameObject();
  auto* icon = show->transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>();
  LevelDataClass row;
  row.item5 = "0";
  // The preview starts visible with a recognisable sprite, so any change made by the locked state
  // would be noticed. The cleared state, with the same row, must then hide it.
  show->SetActive(true);
  icon->sprite = engine::Sprite{"kept", "kept", 0, 0};
  strip->SetPoint(strip->points[3].get(), LevelBoxGridShow::kLocked, row, 3);
  EXPECT_TRUE(show->activeSelf());
  EXPECT_EQ(icon->sprite.name, "kept");
  strip->SetPoint(strip->points[3].get(), LevelBoxGridShow::kCleared, row, 3);
  EXPECT_FALSE(show->activeSelf());
}

}  // namespace
