/*
 * Runs the transfer page against a scripted backend and checks which points it offers, what they
 * cost and what is sent. SetUp installs the transport, fills the hero, trigger and cost tables,
 * and builds the page from the lobby scene kit. A test selects a hero through Show, opens the cost
 * dialog with CheckToUp and confirms it on UI_PopComNeedItem. Scripted answers must be queued
 * before the confirmation, and frames must run before results are read. Progress is kept per hero
 * in dic_ChKey_tansfer, as a branch and step such as "At2".
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedTransport.h"
#include "battle/flow/EnemyOpen.h"
#include "data/SkillTriggerDataClass.h"
#include "data/TankDataClass.h"
#include "data/TansferNeedDataClass.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/tests/EngineFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TeamEdit.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/LobbySceneParts.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/FaultInjector.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopComNeedItem.h"

namespace {

using backend_testing::ScriptedTransport;
using platform::backend::BackendClient;
using Json = platform::backend::Json;

// Wraps rows into the table object the SaveManager expects. Both template arguments have to be
// written out, because Object appears only in the return type.
template <class Row, class Object>
std::shared_ptr<Object> Table(std::vector<Row> rows) {
  auto o = std::make_shared<Object>();
  o->Table = std::make_shared<typename Object::TableType>();
  o->Table->Rows = std::make_shared<std::vector<Row>>(std::move(rows));
  return o;
}

// Heroes 0 and 3 (job 1) have all six points; hero 1's A1 names only normal
// triggers; hero 2 (job 1) has branch A only; hero 4's job has no cost row.
// Job 1's A2 costs 58|15 and 100 gold.
class TansferTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto t = std::make_unique<ScriptedTransport>();
    // The raw pointer is taken before ownership moves to BackendClient. It stays valid until
    // TearDown replaces the transport.
    net = t.get();
    BackendClient::Get().SetTransport(std::move(t));
    engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    s = SaveManager::EnsureHolder();
    std::vector<TankDataClass> heroes(5);
    for (int i : {0, 3, 4}) {
      heroes[i].At1 = "1|=1|=1", heroes[i].At2 = "=1|2|=1", heroes[i].At3 = "=1|=1|3";
      heroes[i].Bt1 = "4|=1|=1", heroes[i].Bt2 = "=1|5|=1", heroes[i].Bt3 = "=1|=1|6";
      heroes[i]._idJob = 1;
    }
    heroes[1].At1 = "=1|=2|=3";
    heroes[2].At1 = "1|=1|=1", heroes[2].At2 = "=1|2|=1", heroes[2]._idJob = 1;
    heroes[4]._idJob = 9;
    s->dataTankM = Table<TankDataClass, TankDataClassObject>(heroes);
    s->dataSkillTriggerTansfer = Table<SkillTriggerDataClass, SkillTriggerDataClassObject>(
        std::vector<SkillTriggerDataClass>(7));
    TansferNeedDataClass need;
    // One cost row can serve several jobs. Job 1 is found as the second entry here, while hero 4's
    // job 9 matches nothing.
    need.jobsID = "2|1";
    need.At1_need = need.Bt1_need = "58|5";
    // Costs are separated by "=", each as item|count: 15 of item 58 and 100 of item 1. At3_need
    // stays unset, which the diamond test relies on.
    need.At2_need = "58|15=1|100";
    need.Bt2_need = "1|100";
    s->dataTanferNeedM = Table<TansferNeedDataClass, TansferNeedDataClassObject>({need, need});
    hub = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    // Prompts are made from this template, which is why Prompted looks for objects named
    // "Prompt(Clone)".
    hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
    edit = engine::GameObject::Create("UI_TeamEdit")->AddComponent<UI_TeamEdit>();
    engine::GameObject::Create("UI_PopComNeedItem")->AddComponent<UI_PopComNeedItem>();
    root = engine::GameObject::Create<engine::RectTransform>("Lobby")->transform();
    auto* set = LobbySceneKit::ClosedPanel("UI_RoleSet", LobbySceneKit::PageCanvas(root));
    LobbySceneKit::ClosedPanel("UI_Tansfer", set->transform())->AddComponent<UI_Tansfer>();
    LobbySceneBuilder::BuildTransferPage(root);
    // UI_Tansfer::me is read only after the page has had a frame to run.
    Frames(1);
    page = UI_Tansfer::me;
    // A fatal failure in SetUp keeps the test body from running, so no test uses a null page.
    ASSERT_TRUE(page);
  }
  void TearDown() override {
    // BackendClient is shared by all tests, so the scripted transport must not stay behind. The
    // net pointer is dead from here on.
    BackendClient::Get().SetTransport(nullptr);
    EngineTest::TearDown();
  }
  // The page takes its hero from the editor's selection, so the key must be set before ResetMe.
  void Show(int chKey) {
    edit->selectChKey = chKey;
    page->ResetMe();
  }
  // Searches all live objects, including inactive texts. A prompt raised earlier in the same test
  // counts as long as it exists.
  bool Prompted(const std::string& text) {
    for (engine::GameObject* go : engine::Engine::Get().AllObjects())
      if (go->name() == "Prompt(Clone)")
        if (auto* tx = go->GetComponentInChildren<engine::TextBase>(true); tx && tx->text() == text) return true;
    return false;
  }
  // "A1 B1" etc.: the points offered for activation.
  std::string Offered() {
    // Indices 0 to 2 are branch A and 3 to 5 branch B. On the way it also checks that each point's
    // marker object is active exactly when the point is offered.
    std::string out;
    for (int i = 0; i < 6; ++i) {
      UI_TansferPoint* p = (i < 3 ? page->atPoints[i] : page->btPoints[i - 3]).get();
      if (p->b_showBtn) out += std::string(out.empty() ? "" : " ") + (i < 3 ? "A" : "B") + std::to_string(i % 3 + 1);
      EXPECT_EQ(p->canAcMe->activeSelf(), p->b_showBtn) << p->myType;
    }
    return out;
  }

  ScriptedTransport* net = nullptr;
  SaveManager* s = nullptr;
  UIManager* hub = nullptr;
  UI_TeamEdit* edit = nullptr;
  engine::Transform* root = nullptr;
  UI_Tansfer* page = nullptr;
};

TEST(TansferRules, ThePointLineIsItsFirstPlainEntryAndThePriceTwoDiamondsAnItem) {
  struct Line {
    const char* column;
    int line;
  } lines[] = {{"=101|2005|=103", 2005}, {"=101|=102|=103", 0}, {"0", 0}, {"", 0}, {"0|7|=1", 7}};
  // Entries with "=" and zeros are skipped, so "0|7|=1" gives 7. Without a plain number the result
  // is 0, meaning no point.
  for (const Line& c : lines) EXPECT_EQ(UI_Tansfer::GetTansferDataLine(c.column), c.line) << c.column;
  struct Price {
    std::vector<std::string> need;
    int diamonds;
  } prices[] = {{{"58|15", "1|100", "", "", ""}, 30}, {{"1|100", "", "", "", ""}, 9999}, {{"", "1|5", "61|3"}, 6}};
  // Item 1 is gold and is not priced: "58|15" with "1|100" costs 15 x 2 = 30. When no other item
  // is needed the price is 9999.
  for (const Price& c : prices) EXPECT_EQ(UI_Tansfer::NeedDiamond(c.need), c.diamonds) << c.need[0];
}

TEST_F(TansferTest, OnlyTheNextPointOfTheHerosBranchIsOffered) {
  struct Case {
    const char* tansfer;
    const char* offered;
  } cases[] = {{nullptr, "A1 B1"}, {"At1", "A2"}, {"At3", ""}, {"Bt1", "B2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tansfer ? c.tansfer : "none");
    // The first case leaves hero 3 without an entry, which is how a hero with no activated point
    // looks. Once a branch is begun, the other branch's first point is no longer offered.
    if (c.tansfer) s->dic_ChKey_tansfer[3] = c.tansfer;
    Show(3);
    EXPECT_FALSE(page->mask_Lock->gameObject()->activeSelf());
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_EQ(page->btn_resetToAT->interactable(), c.tansfer != nullptr);
  }
  // The loop ended with "Bt1", so only the button leading back to branch A may be visible.
  EXPECT_EQ(page->btn_resetToAT->transform()->localScale.x, 1) << "on branch B the switch leads to A";
  EXPECT_EQ(page->btn_resetToBT->transform()->localScale.x, 0);
  Show(1);
  EXPECT_TRUE(page->mask_Lock->gameObject()->activeSelf()) << "an A1 of normal triggers only has no points";
  page->mask_Lock->onClick.Invoke();
  EXPECT_TRUE(Prompted("L_jingqingqd"));
  Show(2);
  EXPECT_EQ(page->btPoints[0]->transform()->localScale.x, 0) << "a point without a line is hidden";
}

TEST_F(TansferTest, AnActivationGoesOutAfterTheItemUploadAndSpendsOnTrue) {
  s->dic_ChKey_tansfer[3] = "At1";
  s->dic_HaveItems[58] = 15;
  s->dic_HaveItems[1] = 100;
  // An item change still waiting for upload. It makes the page send UpLoadCoins before the
  // activation.
  s->dic_readyUpServerItems[7] = 2;
  Show(3);
  page->CheckToUp("des", page->atPoints[1].get());
  EXPECT_EQ(page->_needDiamond, 30);
  // The first request gets no answer and the second gets true, so two requests are expected.
  net->Fail("Tansfer", 1);
  net->Answer("Tansfer", true);
  UI_PopComNeedItem::me->buttonOK.onClick.Invoke();
  // Long enough for the upload, the lost request and its repeat.
  Frames(240);
  ASSERT_EQ(net->Of("Tansfer").size(), 2u);
  std::vector<std::string> order;
  for (const auto& [name, body] : net->sent)
    if (name == "UpLoadCoins" || name == "Tansfer") order.push_back(name);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "UpLoadCoins") << "the pending item upload goes first";
  const Json sent = net->Of("Tansfer")[0];
  EXPECT_EQ(sent["FunctionParameter"], Json({{"rc_chKey", 3}, {"rc_tansferID", "At2"}, {"rc_useDiamond", false}}));
  EXPECT_EQ(net->Of("Tansfer")[1]["RequestId"], sent["RequestId"]) << "a lost answer is asked again, not paid again";
  EXPECT_EQ(s->dic_ChKey_tansfer.at(3), "At2");
  // Exactly the price is gone, 15 of item 58 and 100 of item 1, although the request went out
  // twice.
  EXPECT_EQ(s->dic_HaveItems.at(58), 0);
  EXPECT_EQ(s->dic_HaveItems.at(1), 0);
  EXPECT_EQ(Offered(), "A3");

  // Hero 0 stands at A2, so the next point is A3, whose cost column is empty.
  s->dic_ChKey_tansfer[0] = "At2";
  Show(0);
  page->CheckToUp("des", page->atPoints[2].get());
  UI_PopComNeedItem::me->buttonDiamondOK.onClick.Invoke();
  Frames(10);
  EXPECT_TRUE(Prompted("L_tip_no20")) << "A3 has no transfer item: 9999 diamonds";
  // The count is still the two requests for hero 3: too few diamonds is decided on the client and
  // nothing is sent.
  EXPECT_EQ(net->Of("Tansfer").size(), 2u);
  Show(4);
  page->CheckToUp("des", page->atPoints[0].get());
  EXPECT_TRUE(page->needItems.empty()) << "a job without a cost row opens no dialog";
}

TEST_F(TansferTest, AnAnswerIsAppliedToTheHeroItWasSentForWhateverIsSelectedNow) {
  s->dic_ChKey_tansfer[3] = "At1";
  s->dic_HaveItems[58] = 15;
  s->dic_HaveItems[1] = 100;
  Show(3);
  page->CheckToUp("des", page->atPoints[1].get());
  // Holds back the answer to one request. It must be in place before the dialog is confirmed.
  BackendClient::Get().faults().Add(platform::backend::Fault{platform::backend::FaultKind::Delay, "Tansfer", 1, 1.0f});
  net->Answer("Tansfer", true);
  UI_PopComNeedItem::me->buttonOK.onClick.Invoke();
  Frames(10);
  // The request is already out while its answer is still pending, which is the moment the
  // selection changes.
  ASSERT_EQ(net->Of("Tansfer").size(), 1u);
  Show(0);  // another hero selected before the answer
  // Runs past the delay so that the answer arrives with hero 0 selected.
  Frames(120);
  EXPECT_EQ(s->dic_ChKey_tansfer.at(3), "At2");
  EXPECT_FALSE(s->dic_ChKey_tansfer.contains(0));
  EXPECT_EQ(s->dic_HaveItems.at(58), 0) << "hero 3's price";
  EXPECT_EQ(s->dic_HaveItems.at(1), 0);
}

TEST_F(TansferTest, SwitchesAreFreeAndEveryHerosIsSentAtTheClose) {
  Show(3);
  // Hero 3 has no activated point yet, so there is nothing to switch and only a prompt appears.
  page->TranferRestToOther();
  EXPECT_TRUE(Prompted("L_tip_needjihuo"));
  s->dic_ChKey_tansfer[3] = "At2";
  s->dic_ChKey_tansfer[2] = "At1";
  s->dic_ChKey_tansfer[0] = "Bt3";
  s->dic_HaveItems[1] = 100;
  // A switch keeps the step and changes the branch: At2 becomes Bt2, and the next point offered is
  // B3.
  page->GoToOther();
  EXPECT_EQ(s->dic_ChKey_tansfer.at(3), "Bt2");
  EXPECT_EQ(Offered(), "B3");
  Show(2);
  page->GoToOther();
  EXPECT_TRUE(Prompted("L_tip_wufacaozuo")) << "hero 2 has no branch B";
  EXPECT_EQ(s->dic_ChKey_tansfer.at(2), "At1");
  Show(0);
  page->GoToOther();
  EXPECT_EQ(s->dic_ChKey_tansfer.at(0), "At3");
  // Two switches have been made and the gold is untouched.
  EXPECT_EQ(s->dic_HaveItems.at(1), 100);
  ASSERT_TRUE(page->b_tansferChange);
  // The answers are used in the order of the requests: true for hero 3, false for hero 0.
  net->Answer("TansferToOther", true);
  net->Answer("TansferToOther", false);
  page->Server_TansferRest();
  Frames(5);
  ASSERT_EQ(net->Of("TansferToOther").size(), 2u) << "both switched heroes go out at one close";
  EXPECT_EQ(net->Arg("TansferToOther", 0, "rc_target"), "Bt2");
  EXPECT_EQ(net->Of("TansferToOther")[1]["FunctionParameter"], Json({{"rc_chKey", 0}, {"rc_target", "At3"}}));
  EXPECT_TRUE(page->b_tansferChange) << "the refused one waits for the next close";
  net->Answer("TansferToOther", true);
  // Only the refused hero is sent again, as the third request overall. Once it is accepted the
  // change flag is cleared.
  page->Server_TansferRest();
  Frames(5);
  EXPECT_EQ(net->Arg("TansferToOther", 2, "rc_target"), "At3");
  EXPECT_FALSE(page->b_tansferChange);

  // While an EnemyOpen exists the switch is refused with a prompt, and hero 3 stays at Bt2.
  auto* enemies = engine::GameObject::Create("EnemyOpen")->AddComponent<EnemyOpen>();
  ASSERT_TRUE(enemies);
  Show(3);
  page->TranferRestToOther();
  EXPECT_EQ(s->dic_ChKey_tansfer.at(3), "Bt2");
  EXPECT_TRUE(Prompted("L_tip_wufacaozuo"));
}

TEST_F(TansferTest, AnActivationAnsweredFalseKeepsThePointAndTheItems) {
  s->dic_ChKey_tansfer[3] = "At1";
  s->dic_HaveItems[58] = 15;
  s->dic_HaveItems[1] = 100;
  Show(3);
  page->CheckToUp("des", page->atPoints[1].get());
  // An answer of false differs from a lost one. It settles the request, so there is no repeat and
  // neither the point nor the items change.
  net->Answer("Tansfer", false);
  UI_PopComNeedItem::me->buttonOK.onClick.Invoke();
  // The same wait as in the test with the lost answer, so a repeat would have shown up by now.
  Frames(240);
  ASSERT_EQ(net->Of("Tansfer").size(), 1u) << "a refusal is an answer: not sent again";
  EXPECT_EQ(s->dic_ChKey_tansfer.at(3), "At1");
  EXPECT_EQ(s->dic_HaveItems.at(58), 15);
  EXPECT_EQ(s->dic_HaveItems.at(1), 100);
  EXPECT_EQ(Offered(), "A2") << "the point is still to be activated";
}

}  // namespace
