/*
 * Checks the hub's transient overlays: text prompts, waiting and fade masks, the blurred panel
 * background, pointer queries and the picture tip. CallPrompt clones promptPanel under a canvas or
 * the grid, and engine time decides when the clone goes, so tests step time to just before and
 * just after a limit. A blurred open waits for a snapshot and holds the time scale at 1, so those
 * tests add a camera, a shader and a running battle. Masks are driven by direct calls or, for the
 * waiting mask, by the static openWait flag.
 */
#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "content/BundleManager.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "ui/InfoImageTip.h"
#include "ui/UI_InfoImageSet.h"
#include <filesystem>
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/ui/LayoutGroup.h"
#include "store/UI_ADBusinessman.h"
#include "ui/UIBlurSet.h"

namespace {

// Supplies a hub whose prompt template is a small known tree: Prompt, then Body, then Label. The
// tests reach into it, since the portrait scale applies to Body and Prompts reads the text below
// it.
class PromptTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Templates::Register("test-prompt", [](const engine::Template&, engine::Transform* parent) {
      auto* go = engine::GameObject::Create<engine::RectTransform>("Prompt", parent);
      auto* body = engine::GameObject::Create<engine::RectTransform>("Body", go->transform());
      engine::GameObject::Create<engine::RectTransform>("Label", body->transform())->AddComponent<engine::Text>();
      return go;
    });
    BuildHub();
    hub->promptPanel = engine::Templates::Make("Prompt", "test-prompt");
  }

  // Texts of the prompts now under a parent.
  static std::vector<std::string> Prompts(engine::Transform* parent) {
    std::vector<std::string> out;
    // A clone whose removal is queued is still a child until the engine destroys it, so it has to
    // be skipped. The name filter leaves out other objects on the same canvas.
    for (auto* t : parent->children())
      if (t->gameObject()->name() == "Prompt(Clone)" && !t->gameObject()->destroyQueued())
        out.push_back(t->gameObject()->GetComponentInChildren<engine::TextBase>(true)->text());
    return out;
  }
};

TEST_F(PromptTest, EachKindShowsItsTextForItsTime) {
  struct Case {
    int kind;
    float life;
  } cases[] = {{0, 1}, {2, 1}, {3, 4}, {5, 1}, {1, 2}};  // kind 1 without a grid stays under the default canvas
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    hub->CallPrompt("hello", c.kind);
    engine::Transform* parent = c.kind == 1 ? UIManager::canvas->transform() : hub->trendCanvas->transform();
    EXPECT_EQ(Prompts(parent), (std::vector<std::string>{"hello"}));
    // The lifetime is bracketed by 0.1 s: kind 3 with 4 s is still there at 3.9 s and gone at 4.1
    // s.
    engine::Engine::Get().StepSeconds(c.life - 0.1f);
    EXPECT_EQ(Prompts(parent).size(), 1u);
    engine::Engine::Get().StepSeconds(0.2f);
    EXPECT_TRUE(Prompts(parent).empty());
  }
}

TEST_F(PromptTest, PortraitEnlargesThePromptAndGameTimeCountsItsLife) {
  UIManager::b_saveFlipIsPortrait = true;
  hub->CallPrompt("big", 0);
  auto* prompt = hub->trendCanvas->transform()->children().back();
  EXPECT_FLOAT_EQ(prompt->GetChild(0)->localScale.x, 2.7f);
  // At time scale 0, three seconds pass without using up the prompt's one second. Once the scale
  // is 1 again, 1.1 s is enough to remove it.
  engine::Time::SetTimeScale(0);
  engine::Engine::Get().StepSeconds(3);
  EXPECT_EQ(Prompts(hub->trendCanvas->transform()).size(), 1u);
  engine::Time::SetTimeScale(1);
  engine::Engine::Get().StepSeconds(1.1f);
  EXPECT_TRUE(Prompts(hub->trendCanvas->transform()).empty());
}

TEST_F(PromptTest, ItemGainsStackInTheGridAndALateOneStartsAfresh) {
  auto* grid = engine::GameObject::Create<engine::RectTransform>("promptGrid", hub->staticCanvas->transform(), false);
  auto* layout = grid->AddComponent<engine::VerticalLayoutGroup>();
  hub->promptGridPanel = grid;
  for (const char* t : {"a", "b", "c"}) hub->CallPrompt(t, 1);
  EXPECT_TRUE(grid->activeSelf());
  EXPECT_EQ(grid->transform()->parent(), hub->trendCanvas->transform());
  EXPECT_EQ(Prompts(grid->transform()), (std::vector<std::string>{"a", "b", "c"}));
  Frames(3);  // past 0.03 s: the fan-out moves
  EXPECT_TRUE(hub->prGridRuning);
  EXPECT_GT(layout->spacing, -760);
  // Once the fan-out runs, a new gain does not join the old ones: a, b and c are dropped and d
  // begins a fresh list. Prompts omits them at once because their removal is queued, while
  // childCount needs one more frame to fall to 1.
  hub->CallPrompt("d", 1);
  EXPECT_EQ(Prompts(grid->transform()), (std::vector<std::string>{"d"}));
  Frames(1);
  EXPECT_EQ(grid->transform()->childCount(), 1);
  engine::Engine::Get().StepSeconds(2.2f);
  EXPECT_FALSE(grid->activeSelf());
  EXPECT_FALSE(hub->prGridRuning);
}

// One prompt: c = 3, so L = 0.2 and T = 6 fast steps of L x 14.8, then steps of L x 0.6.
TEST_F(PromptTest, FanOutStepsFollowThePromptCount) {
  auto* grid = engine::GameObject::Create<engine::RectTransform>("promptGrid", hub->staticCanvas->transform(), false);
  auto* layout = grid->AddComponent<engine::VerticalLayoutGroup>();
  hub->promptGridPanel = grid;
  hub->CallPrompt("one", 1);
  while (!hub->prGridRuning) Frames(1);
  // The frame that raises the flag has already taken the first step, so spacing[0] is -760 + 0.2 x
  // 14.8 = -757.04.
  std::vector<float> spacing{layout->spacing};
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    spacing.push_back(layout->spacing);
  }
  EXPECT_NEAR(spacing[0], -760 + 2.96f, 1e-3);
  // The first fast step is in spacing[0], so the differences up to index 5 complete the six. From
  // index 6 on a step is 0.2 x 0.6 = 0.12.
  for (int i = 1; i < 6; ++i) EXPECT_NEAR(spacing[i] - spacing[i - 1], 2.96f, 1e-3) << i;
  for (int i = 6; i < 9; ++i) EXPECT_NEAR(spacing[i] - spacing[i - 1], 0.12f, 1e-3) << i;
}

TEST_F(PromptTest, WaitingMaskFollowsTheFlagOncePerFrame) {
  auto* mask = engine::GameObject::Create<engine::RectTransform>("wait", nullptr, false);
  auto* anim = mask->AddComponent<engine::Animator>();
  engine::RuntimeAnimatorController c;
  c.data = nlohmann::json::parse(R"({"defaultState": "Spin", "parameters": [{"name": "CSpeed", "type": "Float"}],
    "clips": [{"name": "spin", "length": 1, "loop": true}], "states": [{"name": "Spin", "clip": "spin"}]})");
  anim->SetController(c);
  hub->waitPannle = mask;
  engine::Time::SetTimeScale(2.5f);
  // On and off within one frame: the hub acts on the value it finds when it updates, so the mask
  // does not appear.
  UIManager::openWait = true;
  UIManager::openWait = false;
  Frames(2);
  EXPECT_FALSE(mask->activeSelf());
  UIManager::b_saveFlipIsPortrait = true;
  UIManager::openWait = true;
  Frames(1);
  EXPECT_TRUE(mask->activeSelf());
  EXPECT_EQ(mask->transform()->parent(), hub->staticCanvas->transform());
  EXPECT_FLOAT_EQ(mask->transform()->localScale.x, 2.7f);
  // 1 / 2.5 = 0.4 cancels the time scale set above.
  EXPECT_FLOAT_EQ(anim->GetFloat("CSpeed"), 0.4f);  // its animation runs at real-time speed
  UIManager::openWait = false;
  Frames(1);
  EXPECT_FALSE(mask->activeSelf());

  // A missing mask is logged once, not once per frame, and waitIsNull stays set. The count depends
  // on the exact log text.
  hub->waitPannle = nullptr;
  Frames(3);
  EXPECT_TRUE(hub->waitIsNull);
  EXPECT_EQ(Log().Count("waitPannle == null，会导致黑屏不结束"), 1u);
}

TEST_F(PromptTest, PurchaseMaskStaysItsMinimumTime) {
  auto* mask = engine::GameObject::Create<engine::RectTransform>("waitBuy", nullptr, false);
  engine::GameObject::Create<engine::RectTransform>("Label", mask->transform())->AddComponent<engine::Text>();
  hub->waitBuyPannle = mask;
  hub->CallWaitBuyPannle(true, "buying");
  // The close follows straight after the open but is held back: the mask is still up at 1.8 s and
  // gone by 2.0 s. The empty text sent with the close does not replace the shown one.
  hub->CallWaitBuyPannle(false, "");
  EXPECT_EQ(mask->GetComponentInChildren<engine::TextBase>(true)->text(), "buying");
  engine::Engine::Get().StepSeconds(1.8f);
  EXPECT_TRUE(mask->activeSelf());
  engine::Engine::Get().StepSeconds(0.2f);
  EXPECT_FALSE(mask->activeSelf());

  hub->CallWaitBuyPannle(true, "again");
  Frames(1);
  // The forced close skips that minimum: one frame after opening, the mask goes at once.
  hub->ForceCloseWaitBuy();
  EXPECT_FALSE(mask->activeSelf());
}

TEST_F(PromptTest, FreezeAndBlackMasks) {
  auto* freeze = engine::GameObject::Create<engine::RectTransform>("freeze", hub->staticCanvas->transform(), false);
  hub->maskCanvas = freeze;
  hub->ShowCanvasFreezeMask();
  hub->ShowCanvasFreezeMask();
  EXPECT_TRUE(freeze->activeSelf());
  hub->HideCanvasFreezeMask();  // one hide ends any number of shows
  EXPECT_FALSE(freeze->activeSelf());

  auto* black = engine::GameObject::Create<engine::RectTransform>("black", nullptr, false);
  hub->black = black;
  hub->ShowCanvasBlackMask();
  hub->ShowCanvasBlackMask();
  // The hide does not cut the running fade-in short but follows it. Together they take 1.0 s, so
  // the mask is active at 0.9 s and gone at 1.1 s. The second show neither lengthens this nor
  // needs a hide of its own.
  hub->HideCanvasBlackMask();
  EXPECT_TRUE(black->activeSelf());
  engine::Engine::Get().StepSeconds(0.9f);  // fade-in 0.5 s, then fade-out 0.5 s
  EXPECT_TRUE(black->activeSelf());
  engine::Engine::Get().StepSeconds(0.2f);
  EXPECT_FALSE(black->activeSelf());
}

// Adds what a blurred open needs during a battle at speed 2.3. SetUp closes the panel last, so
// that a test starts from a parked one.
class BlurTest : public PromptTest {
 protected:
  void SetUp() override {
    PromptTest::SetUp();
    auto* cam = engine::GameObject::Create("BlurCamera")->AddComponent<engine::Camera>();
    blur = cam->gameObject()->AddComponent<UIBlurSet>();
    blur->shader = engine::Shader::Register("UI/Blur");
    blur->SetEnabled(false);
    hub->Camera_Blure = cam;
    auto* raw = engine::GameObject::Create<engine::RectTransform>("rawBG", nullptr, false);
    hub->rawBG = raw->AddComponent<engine::RawImage>();
    blur->im_BG = hub->rawBG;
    engine::GameObject::Create("Idle")->AddComponent<IdleModeManager>();
    engine::GameObject::Create("Battle")->AddComponent<GameManager>();
    IdleModeManager::b_inBattle = true;
    // Saved and current speed agree, so a later return to 2.3 restores the speed from before the
    // blur.
    GameManager::_saveTimeScale = 2.3f;
    engine::Time::SetTimeScale(2.3f);
    panel = Panel("Blurred");
    // The blurred picture is hung under the panel's child named BG.
    engine::GameObject::Create<engine::RectTransform>("BG", panel->transform());
    hub->SetClosePannel(panel);
  }
  UIBlurSet* blur = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(BlurTest, ABlurredPanelHoldsTimeAtOneAndClosingRestoresTheBattleSpeed) {
  hub->SetOpenPannel_LastSibling_ShowBlur(panel);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(Parked(panel));  // shown only once the snapshot exists
  Frames(2);
  EXPECT_TRUE(Shown(panel));
  ASSERT_TRUE(blur->buffer0.has_value());
  EXPECT_EQ(blur->buffer0->width, 960);
  EXPECT_EQ(blur->buffer0->height, 540);
  // The blur size grows by 0.6 from pass to pass.
  EXPECT_EQ(blur->lastPassSizes, (std::vector<float>{1.0f, 1.6f, 2.2f}));
  EXPECT_FALSE(blur->enabled());
  EXPECT_TRUE(hub->rawBG->gameObject()->activeSelf());
  EXPECT_EQ(hub->rawBG->transform()->parent()->gameObject()->name(), "BG");
  EXPECT_EQ(hub->rawBG->texture, blur->buffer0->name);

  hub->RebackTimeScale();  // a screen asks for the battle speed back: the blur holds it at 1
  Frames(30);
  EXPECT_EQ(engine::Time::timeScale(), 1);

  hub->ClearBlur();
  hub->SetClosePannel(panel);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.3f);
  EXPECT_FALSE(blur->buffer0.has_value());
  EXPECT_FALSE(hub->rawBG->gameObject()->activeSelf());
}

TEST_F(BlurTest, TheAdMerchantKeepsTimeAtOne) {
  auto* merchant = engine::GameObject::Create("Ad")->AddComponent<UI_ADBusinessman>();
  merchant->b_isOpen = true;
  hub->SetOpenPannel_LastSibling_ShowBlur(panel);
  Frames(2);
  // An open merchant holds time at 1 on its own, so clearing the blur does not bring 2.3 back.
  // With its flag down, an explicit RebackTimeScale does.
  hub->ClearBlur();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  merchant->b_isOpen = false;
  hub->RebackTimeScale();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.3f);
}

TEST_F(BlurTest, WithoutASnapshotThePanelStillOpens) {
  // An unsupported shader yields no snapshot. The panel must not go on waiting for one, so it
  // opens with the raw image left hidden.
  engine::Shader::SetSupported("UI/Blur", false);
  hub->SetOpenPannel_LastSibling_ShowBlur(panel);
  Frames(2);
  EXPECT_TRUE(Shown(panel));
  EXPECT_FALSE(hub->rawBG->gameObject()->activeSelf());

  auto* noBG = Panel("NoBG");
  hub->ShowBlur(noBG);
  EXPECT_TRUE(Log().Contains("bg == NULL"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace

namespace {

TEST_F(PromptTest, TheStockPromptTemplate) {
  // Swaps the test template for the hub's own builder, whose prompt must also carry a text
  // component.
  hub->promptPanel = engine::Templates::Make("Prompt", UIManager::kPromptBuilder);
  hub->CallPrompt("stock", 2);
  EXPECT_EQ(Prompts(hub->trendCanvas->transform()), (std::vector<std::string>{"stock"}));
}

TEST_F(PromptTest, PointerTests) {
  // Covers the point (960, 540) but not (10, 10), which the pointer visits below.
  auto* img = Widget<engine::Image>("hit", hub->staticCanvas->transform(), {0, 0}, {200, 200});
  engine::InputFeed::MouseMove({960, 540});
  Frames(1);
  EXPECT_TRUE(UIManager::b_TouchUI());  // widgets live on the UI layer
  img->gameObject()->layer = 0;
  EXPECT_FALSE(UIManager::b_TouchUI());
  engine::InputFeed::MouseMove({10, 10});
  Frames(1);
  EXPECT_FALSE(UIManager::b_TouchUI());

  engine::InputFeed::MouseDown(0, {10, 10});
  Frames(1);
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_FALSE(UIManager::B_Click());  // no touch
  engine::InputFeed::MouseUp(0);
  Frames(1);
  engine::InputFeed::FingerDown(0, {10, 10});
  Frames(1);
  EXPECT_TRUE(UIManager::B_Click());
  Frames(1);
  EXPECT_FALSE(UIManager::B_Click());  // held, no longer beginning
}

}  // namespace

namespace {

TEST_F(PromptTest, PictureTipTakesItsPagesFromTheTipTemplate) {
  hub->CallInfoImageTip("UI/Guide_Lobby_1", 3, "click");
  EXPECT_TRUE(Log().Contains("infoImageTip == null"));

  // Turns the template's deses array into pages. sprites gets the same length, so a page index is
  // valid in both.
  engine::Templates::Register("test-info", [](const engine::Template& t, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(t.name, parent);
    auto* set = go->AddComponent<UI_InfoImageSet>();
    for (const auto& d : t.data["deses"]) set->deses.push_back(d.get<std::string>());
    set->sprites.resize(set->deses.size());
    return go;
  });
  // The bundle holds guide_lobby_1 in lower case while the call asks for UI/Guide_Lobby_1, so the
  // match drops the folder and ignores case. The file is written under streamingAssets before the
  // BundleManager is created.
  engine::AssetBundleWriter w("icon/info_lobby");
  w.AddTemplate("guide_lobby_1.prefab", "test-info", {{"deses", {"L_guide_1", "L_guide_2"}}});
  const std::string folder = engine::Application::streamingAssetsPath() + "/icon";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(w.WriteFile(folder + "/info_lobby"));
  engine::GameObject::Create("BundleManager")->AddComponent<BundleManager>();

  auto* tipGo = engine::GameObject::Create<engine::RectTransform>("tip", hub->staticCanvas->transform(), false);
  hub->infoImageTip = tipGo->AddComponent<InfoImageTip>();
  hub->CallInfoImageTip("UI/Guide_Lobby_1", 3, "click");
  EXPECT_TRUE(tipGo->activeSelf());
  EXPECT_EQ(hub->infoImageTip->deses, (std::vector<std::string>{"L_guide_1", "L_guide_2"}));
  EXPECT_EQ(hub->infoImageTip->getID(), 3);
  EXPECT_EQ(hub->infoImageTip->clickAction(), "click");

  // Hidden first, because the tip is still active from the call that worked.
  tipGo->SetActive(false);
  hub->CallInfoImageTip("UI/Guide_Lobby_9", 4, "");  // no such template: nothing shows
  EXPECT_FALSE(tipGo->activeSelf());
}

}  // namespace
