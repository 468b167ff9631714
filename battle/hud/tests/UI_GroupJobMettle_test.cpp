/*
 * Drives the synergy bar, its open/close toggle and the details panel in a battle interface built
 * from small group tables. SynergyTest fills the tables, starts the battle, attaches the interface
 * and looks up the parts; SynergyPanelTest adds a sound and swaps the panel's entries for three of
 * its own. The tests call the parts directly and read the result from the object tree: parents,
 * sprites, texts and active flags. The static IdleModeManager::b_inBattle and the game manager's
 * idJobIndexDic carry battle state, so a test sets them before the call that depends on them.
 */
#include "battle/flow/IdleModeManager.h"
#include "battle/flow/tests/FlowFixture.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SynergyHud.h"
#include "battle/hud/UI_GroupJobMettle.h"
#include "battle/hud/UI_GroupJobMettleOpen.h"
#include "battle/hud/UI_JobMetDes.h"
#include "battle/hud/UI_JobMetDesIcon.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "ui/AudioControl.h"
#include "ui/UI_ActivationAwakeCheck.h"
#include "ui/UI_Description.h"
#include "ui/UIManager.h"

namespace {

using battle_flow_testing::Holder;

// Writes 1 into the first members job slots and leaves the rest at their default, so a row's size
// is the number of filled slots: the row made with 4 gives the "/4" in the detail count. members
// must lie in 0 to 7, because the pointer array has seven entries and the loop does not check.
JobDataClass JobGroup(const std::string& type, const std::string& des, int members) {
  JobDataClass g;
  g.type = type;
  g.description = des;
  int* ids[] = {&g.idJob1, &g.idJob2, &g.idJob3, &g.idJob4, &g.idJob5, &g.idJob6, &g.idJob7};
  for (int i = 0; i < members; ++i) *ids[i] = 1;
  return g;
}

// The battle interface's synergy parts over fixture group tables: jobs 0 ("1|2")
// and 1 ("2|2") with a level-2 row 2 ("1|4") for job 0; camps 0 ("0|3") and 1 ("1|3").
class SynergyTest : public battle_flow_testing::FlowTest {
 protected:
  // The tables go in before Begin() so that the battle starts with them. bar and toggle can be
  // read only after AttachToBattleUi(), which puts the interface under hud; one frame then runs
  // before a test touches them.
  void SetUp() override {
    FlowTest::SetUp();
    save_->dataJobGroupM = Holder<JobDataClassObject>(
        {JobGroup("1|2", "L_job_a", 2), JobGroup("2|2", "L_job_b", 2), JobGroup("1|4", "L_job_a2", 4)});
    save_->dataMettleGroupM = Holder<JobDataClassObject>({JobGroup("0|3", "L_camp_a", 3), JobGroup("1|3", "L_camp_b", 3)});
    Begin();
    SynergyHud::Register();
    hud = engine::GameObject::Create("hud")->AddComponent<engine::Canvas>()->transform();
    SynergyHud::AttachToBattleUi(hud);
    bar = UI_GroupJobMettle::me;
    toggle = hud->Find("UI_GroupJobMettle/btn_openJobMettle")->gameObject()->GetComponent<UI_GroupJobMettleOpen>();
    Frames(1);
  }
  // b_inBattle is static and outlives the fixture, so it is put back to false whether or not the
  // test set it.
  void TearDown() override {
    IdleModeManager::b_inBattle = false;
    FlowTest::TearDown();
  }
  // Gives null when the job map has no such id, so tests assert on the result before using it.
  engine::GameObject* Icon(int id) {
    auto* r = bar->dicJobIcon.Find(id);
    return r ? r->get() : nullptr;
  }
  static std::string Text(engine::GameObject* icon, const char* name) {
    return UIManager::GetChild(icon->transform(), name)->gameObject()->GetComponent<engine::TextBase>()->text();
  }
  static engine::Transform* Ball(engine::GameObject* icon) { return UIManager::GetChild(icon->transform(), "AwakeBall"); }
  // The toggle moves hidden icons under this transform instead of destroying them, so a test
  // recognises a parked icon by its parent.
  engine::Transform* Parked() { return bar->UnshowPannel->transform()->GetChild(0); }

  engine::Transform* hud = nullptr;
  UI_GroupJobMettle* bar = nullptr;
  UI_GroupJobMettleOpen* toggle = nullptr;
};

TEST_F(SynergyTest, IconsByKindWithCountsAndLights) {
  const engine::Sprite picture{"job_shield", "icons"};
  // A kind that is neither "job" nor "mettle" still overwrites bar->type but makes no icon in
  // either map.
  bar->SetIcon(3, 7, 2, 1, "hero", picture, true, 1);
  EXPECT_TRUE(bar->dicJobIcon.empty());
  EXPECT_TRUE(bar->dicMettleIcon.empty());
  EXPECT_EQ(bar->type, "hero");

  bar->SetIcon(3, 7, 2, 1, "job", picture, true, 1);
  engine::GameObject* icon = Icon(7);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->transform()->parent(), bar->transform());
  EXPECT_EQ(icon->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->spriteName(), "job_shield");
  EXPECT_EQ(icon->GetComponent<UI_Description>()->_line, 3);
  EXPECT_EQ(icon->GetComponent<UI_Description>()->type, "job");
  EXPECT_EQ(Text(icon, "TextCount1"), "1");
  EXPECT_EQ(Text(icon, "TextCount2"), "/2");
  EXPECT_TRUE(icon->GetComponent<UI_ActivationAwakeCheck>()->iAmAwake);

  struct Light {
    int level;
    bool shown;
    const char* second;
  };
  // Level 0 hides the whole ball, so its two lights are not looked at. Level 1 lights the first
  // and leaves the second on its background; level 2 lights both.
  for (const Light& l : {Light{0, false, ""}, Light{1, true, "acicon_bg"}, Light{2, true, "acicon_light"}}) {
    bar->SetIconLight(icon, l.level);
    engine::Transform* ball = Ball(icon);
    EXPECT_EQ(ball->gameObject()->activeSelf(), l.shown) << l.level;
    if (!l.shown) continue;
    EXPECT_EQ(ball->GetChild(0)->gameObject()->GetComponent<engine::Image>()->spriteName(), "acicon_light");
    EXPECT_EQ(ball->GetChild(1)->gameObject()->GetComponent<engine::Image>()->spriteName(), l.second);
  }

  // The same synergy again is the same icon; a camp has its own map.
  bar->SetIcon(3, 7, 2, 2, "job", picture, true, 2);
  EXPECT_EQ(Icon(7), icon);
  EXPECT_EQ(Text(icon, "TextCount1"), "2");
  bar->SetIcon(0, 7, 3, 1, "mettle", picture, true, 1);
  EXPECT_EQ(bar->dicMettleIcon.size(), 1u);

  // A count of 0 removes the icon; a later SetIcon makes a new one.
  bar->ResetIcon(7, 4, 3, "job", 1, false);
  EXPECT_EQ(Text(icon, "TextCount2"), "/4");
  bar->ResetIcon(7, 4, 0, "job", 1, false);
  EXPECT_FALSE(bar->dicJobIcon.Find(7));
  Frames(1);
  bar->SetIcon(3, 7, 2, 1, "job", picture, true, 1);
  ASSERT_TRUE(Icon(7));
  EXPECT_NE(Icon(7)->GetComponent<UI_ActivationAwakeCheck>(), nullptr);
}

TEST_F(SynergyTest, AMissingLightIsLogged) {
  auto* bare = engine::GameObject::Create("bare");
  // The bare object has no AwakeBall child, so the light has nothing to switch; the call must log
  // this and return.
  bar->SetIconLight(bare, 1);
  EXPECT_TRUE(engine::LogSink::Get().Contains("找不到子物体AwakeBall"));
}

TEST_F(SynergyTest, TheToggleParksAndRestoresIconsAndTheHeroBadges) {
  auto* heroObject = engine::GameObject::Create("hero");
  auto* hero = heroObject->AddComponent<TankAI>();
  // The hero is disabled because it serves here only as the owner of a badge, reached through its
  // entry in dicTank.
  hero->SetEnabled(false);
  hero->jobMettlePanel = engine::GameObject::Create("badge", heroObject->transform())->AddComponent<engine::Image>();
  gm_->dicTank[1] = engine::Ref<engine::GameObject>(heroObject);

  // Icon 1 is awake with 2 of 2 members and icon 2 is not with 1 of 2, so closing the bar has one
  // icon to keep and one to park.
  bar->SetIcon(0, 1, 2, 2, "job", {}, true, 1);
  bar->SetIcon(1, 2, 2, 1, "job", {}, false, 0);
  // While the bar is open, a parked icon stays on it.
  ASSERT_TRUE(toggle->Opening);
  EXPECT_EQ(Icon(2)->transform()->parent(), bar->transform());
  EXPECT_FALSE(Icon(2)->GetComponent<UI_ActivationAwakeCheck>()->iAmAwake);

  // The first press closes the bar, since it starts open. Only the icon that is not awake moves
  // away, and the hero's badge is hidden along with it.
  toggle->OpenPannel();
  EXPECT_FALSE(toggle->Opening);
  EXPECT_EQ(Icon(1)->transform()->parent(), bar->transform());
  EXPECT_EQ(Icon(2)->transform()->parent(), Parked());
  EXPECT_EQ(toggle->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->sprite.name, "jobmettle_close");
  EXPECT_FALSE(hero->jobMettlePanel->gameObject()->activeSelf());

  // The red point is lit by hand so that its being off after the second press shows that opening
  // clears it.
  toggle->redPoint->SetActive(true);
  toggle->OpenPannel();
  EXPECT_TRUE(toggle->Opening);
  EXPECT_EQ(Icon(2)->transform()->parent(), bar->transform());
  EXPECT_EQ(Parked()->childCount(), 0);
  EXPECT_TRUE(hero->jobMettlePanel->gameObject()->activeSelf());
  EXPECT_FALSE(toggle->redPoint->activeSelf());
}

TEST_F(SynergyTest, InBattleANewIconMarksTheClosedBar) {
  // The flag is set before the icon is made, and the bar is closed first: the mark tells of an
  // icon added while the player cannot see the full bar.
  IdleModeManager::b_inBattle = true;
  toggle->OpenPannel();  // closed
  bar->SetIcon(0, 1, 2, 2, "job", {}, true, 1);
  EXPECT_TRUE(bar->redPoint->activeSelf());
  // Icon 1 was the one awake icon, so parking it also takes the red point away.
  bar->FreezeToUnShow(Icon(1));
  EXPECT_EQ(Icon(1)->transform()->parent(), Parked());
  EXPECT_FALSE(bar->redPoint->activeSelf()) << "no active icon left";
}

class SynergyPanelTest : public SynergyTest {
 protected:
  // Runs after the base SetUp, which creates the panel searched here. The panel's own entries are
  // destroyed over a copy of the child list, because DestroyImmediate changes that list during the
  // loop.
  void SetUp() override {
    SynergyTest::SetUp();
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioControl>();
    audio->guiAudios.resize(5);
    auto* sound = engine::GameObject::Create("select", audio->transform(), false);
    auto* source = sound->AddComponent<engine::AudioSource>();
    // Turned off while the object is still inactive, so activating it below does not play the clip
    // and the later count of exactly one play belongs to the selection.
    source->playOnAwake = false;
    source->clip.name = "select";
    sound->SetActive(true);
    audio->guiAudios[4] = engine::Ref<engine::GameObject>(sound);
    panel = hud->Find("UI_JobMetDes")->gameObject()->GetComponent<UI_JobMetDes>();
    // Fixture entries: job 0 with its level-2 row, job 1, camp 0.
    for (engine::Transform* t : std::vector<engine::Transform*>(panel->icons->children()))
      engine::Object::DestroyImmediate(t->gameObject());
    // Creation order gives the indexes used by At(). "0|2" names table row 0 for level 1 and row 2
    // for level 2; "1" and "0" have no level-2 row.
    Entry("0|2", true);
    Entry("1", true);
    Entry("0", false);
  }
  // The entries share one frame and one detail area. Call this before any selection: the frame is
  // looked up directly under the panel, and selecting moves it beneath an entry. The sprite name
  // repeats inLine so that the detail icon can be traced to its entry.
  UI_JobMetDesIcon* Entry(const char* inLine, bool job) {
    auto* go = engine::GameObject::Create(inLine, panel->icons.get());
    go->AddComponent<engine::Image>()->sprite.name = std::string("pic_") + inLine;
    auto* e = go->AddComponent<UI_JobMetDesIcon>();
    e->iAmJob = job;
    e->inLine = inLine;
    e->selecLight = panel->transform()->Find("selecLight")->gameObject()->GetComponent<engine::Image>();
    e->downDetailPannel = panel->transform()->Find("downDetailPannel");
    return e;
  }
  UI_JobMetDesIcon* At(int i) { return panel->icons->GetChild(i)->gameObject()->GetComponent<UI_JobMetDesIcon>(); }
  engine::TextBase* Detail(const char* name) {
    return panel->transform()->Find(std::string("downDetailPannel/") + name)->gameObject()->GetComponent<engine::TextBase>();
  }

  AudioControl* audio = nullptr;
  UI_JobMetDes* panel = nullptr;
};

TEST_F(SynergyPanelTest, StatusesFromTheBattleManagersMaps) {
  IdleModeManager::b_inBattle = true;
  gm_->idJobIndexDic[1] = 2;   // job 0 woken at its row's level
  gm_->idJobIndexDic[2] = 4;   // job 1 woken at another level
  // The map is keyed by the first number of a row's type and its value is compared with the
  // second. Row 0 is "1|2" and key 1 holds 2, so awakeInt is 1; row 1 is "2|2" but key 2 holds 4,
  // so it is 2.
  panel->SetPannelIcons(true, 0);
  EXPECT_EQ(At(0)->awakeInt, 1);
  EXPECT_EQ(At(1)->awakeInt, 2);
  EXPECT_EQ(At(2)->awakeInt, 0) << "camp 0 is in no map";
  EXPECT_EQ(At(0)->GetComponent<engine::Image>()->color, engine::Color::white());
  EXPECT_EQ(At(2)->GetComponent<engine::Image>()->color, engine::Color::gray());
  // Job row 0 has type "1|2" and gives myJobID 1; camp row 0 has type "0|3" and gives myCampID 1,
  // one above its first number.
  EXPECT_EQ(At(0)->myJobID, 1);
  EXPECT_EQ(At(2)->myCampID, 1);
}

TEST_F(SynergyPanelTest, SelectionShowsBothLevelsAndTheCount) {
  IdleModeManager::b_inBattle = true;
  // The value 4 matches row 2, "1|4", and not row 0, "1|2", so the level-2 text is white, the
  // level-1 text gray, and the count uses row 2's four members.
  gm_->idJobIndexDic[1] = 4;  // level 2 of job 0
  panel->BtnSelectFirst();
  const engine::Transform* frame = panel->transform()->Find("icons/0|2/selecLight");
  EXPECT_NE(frame, nullptr) << "the frame sits on the selected entry";
  EXPECT_EQ(engine::AudioLog::Get().PlayCount("select"), 1);
  EXPECT_EQ(Detail("lv1Des")->text(), "L_job_a");
  EXPECT_EQ(Detail("lv2Des")->text(), "L_job_a2");
  EXPECT_EQ(Detail("lv1Des")->color, At(0)->colorGray);
  EXPECT_EQ(Detail("lv2Des")->color, At(0)->colorWhite);
  EXPECT_EQ(Detail("count")->text(), "0/4");
  EXPECT_EQ(panel->transform()->Find("downDetailPannel/icon")->gameObject()->GetComponent<engine::Image>()->sprite.name,
            "pic_0|2");

  // An entry without a level-2 row: an empty level-2 text, the level-1 row's size.
  engine::PointerEventData tap;
  At(1)->OnPointerDown(tap);
  EXPECT_EQ(Detail("lv1Des")->text(), "L_job_b");
  EXPECT_EQ(Detail("lv2Des")->text(), "");
  EXPECT_EQ(Detail("count")->text(), "0/2");
}

}  // namespace
