/*
 * Builds a hero bag from a five-row hero table and checks its heads, hero grants, taps and weapon
 * removal. Grants go through static actions on UI_ChBag: a new hero gets its starting records,
 * while a duplicate turns into star chips, soul chips or gold, depending on how far the hero has
 * come. The results land in SaveManager and on the head together, so the tests read both. The bag
 * reads the player state while it is being built, so that state has to be ready first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/TankDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tests/EngineFixture.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_HandBook.h"
#include "heroes/UI_RoleSet.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"
#include "store/NormalModeGaChaRole.h"

namespace {

using Active = UI_HandBook::Active;

// Heroes 0 (Q0), 1 (Q3), 2 (Q4), 3 (a summon row), 4 (Q0); weapon rows 0..4.
constexpr int kQ0 = 0, kQ3 = 1, kQ4 = 2, kSummon = 3, kQ0b = 4;

// Setting up the player and building the bag are separate steps, so that a test can change the
// player state in between.
class ChBagTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetUpPlayer();
    BuildBag();
  }
  void SetUpPlayer() {
    s_ = SaveManager::EnsureHolder();
    auto heroes = std::make_shared<std::vector<TankDataClass>>(5);
    const Quality q[] = {Quality::Q0, Quality::Q3, Quality::Q4, Quality::Q0, Quality::Q0};
    for (int i = 0; i < 5; ++i) {
      (*heroes)[i].quality = q[i];
      (*heroes)[i].weaponLine = i;
    }
    (*heroes)[kSummon].iAmSummon = true;
    s_->dataTankM = std::make_shared<TankDataClassObject>();
    s_->dataTankM->Table = std::make_shared<TankDataClassTable>();
    s_->dataTankM->Table->Rows = heroes;
    s_->dataWeaponM = std::make_shared<WeaponDataClassObject>();
    s_->dataWeaponM->Table = std::make_shared<WeaponDataClassTable>();
    s_->dataWeaponM->Table->Rows = std::make_shared<std::vector<WeaponDataClass>>(5);
    // Hero 4 is the one owned from the start, at level 4 and soul level 1; the others begin
    // locked.
    s_->haveChList = {kQ0b};
    s_->dic_ChKey_Level[kQ0b] = 4;
    s_->dic_ChKey_SoulLevel[kQ0b] = 1;
  }
  // The bag as the lobby builds it, on the player state as it stands.
  void BuildBag() {
    auto* go = engine::GameObject::Create("UI_ChBag");
    bag_ = go->AddComponent<UI_ChBag>();
    // Goes over the addresses of the five grid fields, so that they are filled in the bag itself
    // and are set before the frames below run.
    for (auto* grid : {&bag_->grid_q0, &bag_->grid_q1, &bag_->grid_q2, &bag_->grid_q3, &bag_->grid_q4})
      *grid = engine::GameObject::Create("grid", go->transform())->transform();
    Frames(2);
  }
  // Gives null for a key without a head, such as the summon row.
  UI_ChHead* Head(int key) {
    const auto* h = UI_ChBag::chHeadDic.Find(key);
    return h ? h->get() : nullptr;
  }
  bool Owned(int key) const {
    return std::find(s_->haveChList.begin(), s_->haveChList.end(), key) != s_->haveChList.end();
  }
  std::string SliderText(int key) {
    return Head(key)->slider_star->gameObject()->GetComponentInChildren<engine::Text>(true)->text();
  }

  SaveManager* s_ = nullptr;
  UI_ChBag* bag_ = nullptr;
};

TEST_F(ChBagTest, TheBagHoldsAHeadPerCollectableHeroByRowQualityLockedUntilOwned) {
  ASSERT_EQ(UI_ChBag::chHeadDic.size(), 4u) << "no head for the summon row";
  EXPECT_EQ(Head(kSummon), nullptr);
  EXPECT_EQ(Head(kQ0)->transform()->parent(), bag_->grid_q0.get());
  EXPECT_EQ(Head(kQ3)->transform()->parent(), bag_->grid_q3.get());
  EXPECT_EQ(Head(kQ4)->transform()->parent(), bag_->grid_q4.get());
  EXPECT_FLOAT_EQ(Head(kQ0)->transform()->localScale.x, 1.08f);
  EXPECT_EQ(Head(kQ0)->status, "inCHBag");
  EXPECT_TRUE(Head(kQ0)->Locked());
  EXPECT_FALSE(Head(kQ0b)->Locked());
  // A Q0 hero at soul 1 stays in its row's grid but wears the Q3 frame.
  EXPECT_EQ(Head(kQ0b)->transform()->parent(), bag_->grid_q0.get());
  EXPECT_EQ(Head(kQ0b)->tx_qualityName->text(), "L_name_q3");
  EXPECT_EQ(Head(kQ0b)->tx_level->text(), "4");
  EXPECT_TRUE(Head(kQ0b)->soulLevel->activeSelf());
  EXPECT_FALSE(Head(kQ0)->soulLevel->activeSelf());
  EXPECT_EQ(SliderText(kQ0), "0/8");
}

TEST_F(ChBagTest, AGrantCreatesANewHeroOrConvertsADuplicate) {
  struct Case {
    const char* what;
    int key;
    std::function<void(SaveManager&)> before;
    // What a duplicate gives depends on the hero's progress: one star chip while the stars can
    // rise, ten soul chips at full stars, and gold once the soul level is 3.
    int chips, star, soulChips, gold;  // star -1: no entry
    // A new hero is entered with star 1. Among the duplicates that reach star 2, the Q4 hero is
    // entered again and the Q3 hero is not.
    std::vector<Active> handbook;
    const char* slider;
  } cases[] = {
      {"new hero", kQ3, nullptr, 0, -1, 0, 0, {{"role", kQ3, 1}}, "0/1"},
      {"first Q3 copy without a star entry", kQ3, [](SaveManager& s) { s.haveChList.push_back(kQ3); }, 1, 2, 0, 0,
       {}, "0/2"},
      {"first Q4 copy at star 1", kQ4,
       [](SaveManager& s) {
         s.haveChList.push_back(kQ4);
         // Star chips are a running total. The one chip lifts the hero from star 1 to 2 and stays
         // stored as 1, while the slider shows what is left towards the next star: 0 of 2. The Q0
         // hero below needs 8 chips, so the same chip leaves it at star 1 with "1/8".
         s.dic_ChKey_Star[kQ4] = 1;
       },
       1, 2, 0, 0, {{"role", kQ4, 2}}, "0/2"},
      {"first Q0 copy stays at star 1", kQ0,
       [](SaveManager& s) {
         s.haveChList.push_back(kQ0);
         s.dic_ChKey_Star[kQ0] = 1;
       },
       1, 1, 0, 0, {}, "1/8"},
      {"star 9, soul 2: soul chips", kQ3,
       [](SaveManager& s) {
         s.haveChList.push_back(kQ3);
         s.dic_ChKey_Star[kQ3] = 9;
         s.dic_ChKey_StarChips[kQ3] = 36;
         // Full stars with soul level 2: the 36 star chips stay as they are and the soul chips go
         // from 5 to 15, which the slider shows as "15/60".
         s.dic_ChKey_SoulLevel[kQ3] = 2;
         s.dic_ChKey_SoulChips[kQ3] = 5;
       },
       36, 9, 15, 0, {}, "15/60"},
      {"star 999 counts as full", kQ4,
       [](SaveManager& s) {
         s.haveChList.push_back(kQ4);
         s.dic_ChKey_Star[kQ4] = 999;
         s.dic_ChKey_StarChips[kQ4] = 40;
       },
       40, 999, 10, 0, {}, "10/60"},
      {"star 9, soul 3: gold by quality", kQ4,
       [](SaveManager& s) {
         s.haveChList.push_back(kQ4);
         s.dic_ChKey_Star[kQ4] = 9;
         s.dic_ChKey_StarChips[kQ4] = 36;
         // Nothing is left to raise at soul level 3, so the copy pays 15000 gold, which is item 1,
         // and the slider reads "Max".
         s.dic_ChKey_SoulLevel[kQ4] = 3;
       },
       36, 9, 0, 15000, {}, "Max"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Names the engine fixture's SetUp and not this class's own, which would build the bag before
    // the case has changed the player state.
    EngineTest::SetUp();
    SetUpPlayer();
    if (c.before) c.before(*s_);
    BuildBag();
    // Read before the grant, because afterwards the hero is owned in all the cases and the badge
    // check could not tell a new one from a duplicate.
    const bool wasOwned = Owned(c.key);
    ASSERT_TRUE(UI_ChBag::Action_CreatNewRole);
    UI_ChBag::Action_CreatNewRole(c.key);
    EXPECT_TRUE(Owned(c.key));
    EXPECT_EQ(s_->Get_ChKey_StarChips(c.key), c.chips);
    // Find tells a missing entry, shown as -1, from a stored star.
    const int* star = s_->dic_ChKey_Star.Find(c.key);
    EXPECT_EQ(star ? *star : -1, c.star);
    EXPECT_EQ(s_->RemainSoul(c.key), c.soulChips);
    EXPECT_EQ(s_->dic_HaveItems[1], c.gold);
    EXPECT_EQ(UI_HandBook::activated, c.handbook);
    EXPECT_EQ(SliderText(c.key), c.slider);
    EXPECT_FALSE(Head(c.key)->Locked());
    EXPECT_EQ(Head(c.key)->redPoint->activeSelf(), !wasOwned) << "the badge marks a new hero only";
    TearDown();
  }
}

TEST_F(ChBagTest, ANewHeroGetsLevelOneItsDefaultWeaponAndEmptyTalentSlots) {
  UI_ChBag::Action_CreatNewRole(kQ3);
  EXPECT_EQ(s_->dic_ChKey_Level[kQ3], 1);
  EXPECT_EQ(s_->dic_chKey_WeaKey[kQ3], "1|0|0");
  EXPECT_TRUE(s_->dic_WeaKey_Att.contains("1|0|0"));
  // Three talent slots, 0 to 2, with -1 for an empty one.
  const SaveManager::Dic<int, int> empty{{0, -1}, {1, -1}, {2, -1}};
  EXPECT_EQ(s_->dic_ChKey_TalentIDs[kQ3], empty);
  // A new hero stores no star entry, as the first grant case shows, yet its star reads as 1.
  EXPECT_EQ(s_->Get_ChKey_Star(kQ3), 1);
  EXPECT_FALSE(s_->dic_ChKey_StarChips.contains(kQ3));
}

TEST_F(ChBagTest, AGrantedKeyWithoutAHeadIsRefusedAndChangesNothing) {
  auto* role = engine::GameObject::Create("gacha")->AddComponent<NormalModeGaChaRole>();
  role->normalModeGaChaShowCard = role->gameObject()->AddComponent<NormalModeGaChaShowCard>();
  // The summon row is in the table but has no head; 5 and -1 lie just outside the five rows.
  for (int key : {kSummon, 5, -1}) {
    SCOPED_TRACE(key);
    // Cleared per key, so that a message left by the key before cannot satisfy the check.
    Log().Clear();
    UI_ChBag::Action_CreatRoleAndShow(key);
    EXPECT_TRUE(Log().Contains("has no head; nothing granted"));
  }
  EXPECT_EQ(s_->haveChList, std::vector<int>{kQ0b});
  EXPECT_TRUE(s_->dic_ChKey_TalentIDs.empty());
  EXPECT_TRUE(UI_HandBook::activated.empty());
  EXPECT_TRUE(NormalModeGaChaShowCard::newRoleBoxes.empty()) << "no new-hero box for a refused grant";
  // The same action with an owned hero goes through and adds one star chip, so the refusals above
  // come from the missing heads.
  UI_ChBag::Action_CreatRoleAndShow(kQ0b);
  EXPECT_EQ(s_->Get_ChKey_StarChips(kQ0b), 1);
  EXPECT_EQ(NormalModeGaChaShowCard::newRoleBoxes, (std::vector<NormalModeGaChaShowCard::NewRoleBox>{{kQ0b, 2, true}}))
      << "a duplicate shows the box too";
}

TEST_F(ChBagTest, TappingAHeadSelectsTheHeroOnlyWhenUnlocked) {
  // The head is not handed these two screens; a tap reaches them by itself, so they only have to
  // exist in the scene.
  auto* hub = engine::GameObject::Create("hub");
  auto* edit = hub->AddComponent<UI_TeamEdit>();
  auto* roleSet = hub->AddComponent<UI_RoleSet>();
  Head(kQ0)->DownPointer();
  EXPECT_EQ(edit->selectChKey, -1) << "a locked head does nothing";
  EXPECT_FALSE(roleSet->iAmOpen);

  UI_ChBag::Action_CreatNewRole(kQ3);
  // With the choice view open a tap reports the hero to Ac_SetLeftDetail and leaves the role
  // screen closed.
  edit->b_ChChoiceIsOpen = true;
  int chosen = -1;
  UI_ChHead::Ac_SetLeftDetail = [&chosen](int key) { chosen = key; };
  Head(kQ3)->DownPointer();
  EXPECT_EQ(chosen, kQ3);
  EXPECT_FALSE(Head(kQ3)->redPoint->activeSelf()) << "the badge goes even in the choice view";
  EXPECT_FALSE(roleSet->iAmOpen);

  // With the choice view closed the same tap goes to Ac_SelectHead, stores the selected key and
  // opens the role screen.
  edit->b_ChChoiceIsOpen = false;
  std::string status;
  UI_ChHead::Ac_SelectHead = [&status](const UI_ChHead& h) { status = h.status; };
  Head(kQ3)->DownPointer();
  EXPECT_EQ(status, "inCHBag");
  EXPECT_EQ(edit->selectChKey, kQ3);
  EXPECT_TRUE(roleSet->iAmOpen);
}

TEST_F(ChBagTest, RemovingAWeaponDropsItsKeyEvenWhenItsRecordIsMissing) {
  s_->dic_WeaKey_Att["7|1|0"] = {};
  // "8|0|0" is listed without a record in dic_WeaKey_Att. It still has to leave the list, and the
  // missing record is logged.
  s_->list_BagHaveWeapons = {"7|1|0", "8|0|0"};
  auto* cell = engine::GameObject::Create("weaponHead");
  // The reference turns false once the object is destroyed, so it can be asked after the frame,
  // when the plain pointer no longer may be used.
  engine::Ref<engine::GameObject> cellRef(cell);
  UI_ChBag::RemoveWeapon("7|1|0", cell);
  UI_ChBag::RemoveWeapon("8|0|0", nullptr);
  Frames(1);
  EXPECT_TRUE(s_->list_BagHaveWeapons.empty());
  EXPECT_FALSE(s_->dic_WeaKey_Att.contains("7|1|0"));
  EXPECT_FALSE(cellRef);
  EXPECT_TRUE(Log().Contains("要删除的武器Key不存在,key:8|0|0"));
}

TEST_F(ChBagTest, AGrantAfterTheBagIsGoneIsLogged) {
  // Destroy takes effect with the next frame. The static action outlives the bag, so a late call
  // has to log the loss and leave the player state alone.
  engine::Object::Destroy(bag_->gameObject());
  Frames(1);
  UI_ChBag::Action_CreatNewRole(kQ3);
  EXPECT_TRUE(Log().Contains("no hero bag to apply the granted hero 1"));
  EXPECT_FALSE(Owned(kQ3));
}

}  // namespace
