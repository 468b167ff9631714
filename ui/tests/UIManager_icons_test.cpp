/*
 * Checks that UIManager's picture getters build the right sprite names and fall back sensibly. The
 * fixture writes small picture bundles, the getters load from them, and a sprite with an empty
 * name means nothing was found. A last case swaps in the packed demo content and asks for the
 * pictures named by its table rows. The log takes part as well, since a real miss must be reported
 * and an input that asks for nothing must not.
 */
#include "RewardFixture.h"
#include "data/RowEnums.h"
#include "ui/UI_PopRoleDes.h"

namespace {

// The picture lists leave some names out on purpose, such as rankType_4 and itembg_q6, so that
// fallbacks and misses can be reached. The files are written before Bundles() starts the loading
// side.
class IconTest : public ui_testing::RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    BuildPlayer();
    WritePictures("icon/icon_markcom",
                  {"bar_c_star2.png", "bar_d_star2.png", "rank_qizhi_0.png", "rankType_7.png", "rankType_2.png",
                   "itembg_q1.png", "itembg_q5.png", "talentstar_q2.png", "talentstar_q3.png",
                   "bg_leveltop_hard0.png", "bg_leveltop_hard2.png", "rolemark_all.png", "campd.png"});
    WritePictures("icon/head_hero", {"s_abc.png", "c_abc.png", "abc.png", "s_hero3.png"});
    WritePictures("icon/icon_weapon", {"weapon_3.png"}, true);
    Bundles();
  }
  static std::string Name(const engine::Sprite& s) { return s.name; }
};

TEST_F(IconTest, NamesFollowEachKindsPatternAndFallback) {
  // Numbers do not map straight to file names. GetQualityBgFrID adds one, so 4 asks for itembg_q5
  // and 5 for the missing q6. The talent star also adds one but starts at q2, so 0 and 1 share a
  // picture. Hero paths lose their folder, become lower case and get a prefix per picture kind:
  // "UIImage/Abc" gives s_abc, c_abc or plain abc.
  struct Case {
    engine::Sprite got;
    const char* want;
  } cases[] = {
      {UIManager::GetCampBarSprite(Camp::C, 2), "bar_c_star2"},
      {UIManager::GetCampBarSprite(static_cast<Camp>(7), 2), "bar_d_star2"},  // any other camp reads D
      {UIManager::GetCampSprite(static_cast<Camp>(9)), "campd"},
      {UIManager::GetRankQiZhiSprite(0), "rank_qizhi_0"},
      {UIManager::GetRankTypeSprite(2), "rankType_2"},
      {UIManager::GetRankTypeSprite(4), "rankType_7"},  // missing: the picture of type 7
      {UIManager::GetQualityBg(ItemQuality::Q1_Wh), "itembg_q1"},
      {UIManager::GetQualityBgFrID(4), "itembg_q5"},
      {UIManager::GetTalentQualityStar(0), "talentstar_q2"},
      {UIManager::GetTalentQualityStar(1), "talentstar_q2"},
      {UIManager::GetTalentQualityStar(2), "talentstar_q3"},
      {UIManager::GetLevelDifficultBG(0), "bg_leveltop_hard0"},
      {UIManager::GetLevelDifficultBG(7), "bg_leveltop_hard2"},
      {UIManager::ReturnRoleDingWeiSprite(static_cast<DingWei>(42)), "rolemark_all"},
      {UIManager::GetRoleSmallSprite("UIImage/Abc"), "s_abc"},
      {UIManager::GetRoleCardSprite("UIImage/Abc"), "c_abc"},
      {UIManager::GetRoleSprite("UIImage/Abc"), "abc"},
      {UIManager::GetRoleSprite_ChKey(3), "s_hero3"},  // the row's headCath
      {UIManager::GetWeaponSprite("Weapon_3"), "weapon_3"},
      {UIManager::GetQualityBg(ItemQuality::Q6_Red), ""},
      {UIManager::GetQualityBgFrID(5), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Name(c.got), c.want);
}

TEST_F(IconTest, OutOfRangeInputsAskNothing) {
  // Cleared so that the error check below sees just the three calls that follow.
  Log().Clear();
  EXPECT_EQ(Name(UIManager::GetRankQiZhiSprite(3)), "");
  EXPECT_EQ(Name(UIManager::GetTansferSprite("0")), "");
  EXPECT_EQ(Name(UIManager::GetTansferSprite("")), "");
  // An empty name alone would also come from a failed load. That the bundles were never opened
  // shows the getters returned early.
  EXPECT_FALSE(BundleManager::me->dic_bundle.contains(UIManager::kMarkcomBundle));
  EXPECT_FALSE(BundleManager::me->dic_bundle.contains("icon/icon_skill"));
  EXPECT_TRUE(Log().Texts(engine::LogLevel::Error).empty());

  // This has to come last, because it opens the skill bundle and logs an error, both of which the
  // checks above rule out.
  EXPECT_EQ(Name(UIManager::GetTansferSprite("Nope")), "");  // a real miss is reported
  EXPECT_TRUE(Log().Contains("找不到图标"));
}

TEST_F(IconTest, ATappableHeadOpensTheHeroOfTheLastCall) {
  BuildHub(false);
  auto* popGo = engine::GameObject::Create<engine::RectTransform>("PopRoleDes", hub->falseCanvas->transform());
  auto* pop = popGo->AddComponent<UI_PopRoleDes>();
  auto* head = Widget<engine::Image>("head", hub->staticCanvas->transform(), {0, 0}, {100, 100});
  // Starts off so that the call has to switch it on; without it, the tap would pass through the
  // image.
  head->raycastTarget = false;
  UIManager::HeroHeadScriptsCanClickDes(head, 2);
  // Calling again for the same image replaces the hero instead of adding a second button or
  // listener, so heads can be reused for another hero. The tap then opens hero 5, not 2.
  UIManager::HeroHeadScriptsCanClickDes(head, 5);
  EXPECT_TRUE(head->raycastTarget);
  EXPECT_EQ(head->gameObject()->GetComponents<engine::Button>().size(), 1u);
  Tap(head);
  EXPECT_EQ(pop->tx_roleName, "L_hero_5");
  EXPECT_TRUE(Shown(popGo));
}

}  // namespace

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/PackedContent.h"

namespace {

// Reads one demo table as JSON. With exceptions turned off in the parser, a missing or broken file
// gives a discarded value instead of a throw.
nlohmann::json DemoTable(const std::string& name) {
  std::ifstream in(std::string(VARO_ASSETS_DIR) + "/tables/" + name + ".json");
  return nlohmann::json::parse(in, nullptr, false);
}

// The packed demo content holds every picture the getters name for its rows.
TEST_F(IconTest, DemoRowsFindTheirPictures) {
  ASSERT_TRUE(PackedContent::UseCopy((root_ / "demo").string()));
  // The manager made in SetUp belongs to the small test pictures. It is removed at once, so that
  // the next call starts a new one on the demo content.
  engine::Object::DestroyImmediate(BundleManager::me->gameObject());
  Bundles();
  Log().Clear();
  // Collects the usable entries of one column, skipping values that are not strings as well as ""
  // and "0", which stand for no picture. An empty result fails, or else the loops below would pass
  // without checking anything.
  auto column = [](const char* table, const char* col) {
    std::vector<std::string> out;
    for (const auto& row : DemoTable(table))
      if (row[col].is_string() && row[col] != "0" && row[col] != "") out.push_back(row[col]);
    EXPECT_FALSE(out.empty()) << table;
    return out;
  };
  for (const std::string& head : column("DataTank(RO)(Cloud)", "headCath")) {
    EXPECT_NE(Name(UIManager::GetRoleSmallSprite(head)), "") << head;
    EXPECT_NE(Name(UIManager::GetRoleCardSprite(head)), "") << head;
    EXPECT_NE(Name(UIManager::GetRoleSprite(head)), "") << head;
  }
  for (const std::string& w : column("DataWeapon(Cloud)", "headCath"))
    EXPECT_NE(Name(UIManager::GetWeaponSprite(w)), "") << w;
  for (const std::string& d : column("DataDevice(Cloud)", "icon")) EXPECT_NE(Name(UIManager::GetDeviceSprite(d)), "") << d;
  for (const std::string& g : column("DataGenius", "head")) EXPECT_NE(Name(UIManager::GetGeniusSprite(g)), "") << g;
  for (const std::string& t : column("DataTraits", "icon")) EXPECT_NE(Name(UIManager::GetTraitsSprite(t)), "") << t;
  for (const std::string& e : column("DataEnemy(RO)", "icon")) EXPECT_NE(Name(UIManager::GetMonsterSprite(e)), "") << e;
  for (const std::string& s : column("DataSkill_TriggerTransfer", "icon"))
    EXPECT_NE(Name(UIManager::GetTansferSprite(s)), "") << s;
  for (int q = 0; q < 5; ++q) {
    EXPECT_NE(Name(UIManager::GetQualityBgFrID(q)), "");
    EXPECT_NE(Name(UIManager::GetRoleQuality_A_Sprite(q)), "");
    EXPECT_NE(Name(UIManager::GetRoleQualityBGSprite(q)), "");
    EXPECT_NE(Name(UIManager::GetRoleQuality_C_Sprite(q)), "");
    EXPECT_NE(Name(UIManager::GetTalentQualityBG(q)), "");
    EXPECT_NE(Name(UIManager::GetTalentQualityStar(q)), "");
    EXPECT_NE(Name(UIManager::ReturnRoleDingWeiSprite(static_cast<DingWei>(q))), "");
  }
  for (int camp = 0; camp < 4; ++camp) EXPECT_NE(Name(UIManager::GetCampBarSprite(static_cast<Camp>(camp), 3)), "");
  // Holds for all the calls since the log was cleared, so a getter that found a picture only after
  // reporting an error would fail here too.
  EXPECT_EQ(Log().Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
