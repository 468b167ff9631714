#include "lobby/LobbySceneParts.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/hud/UI_InfoSkill.h"
#include "battle/hud/UI_WaveTips.h"
#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "levels/UI_LevelMode_Challenge.h"
#include "lobby/BlockTextManager.h"
#include "lobby/LobbyGuidePoint.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/UI_Dialogue.h"
#include "lobby/UI_DialogueGuide.h"
#include "lobby/UI_NewGameMask.h"
#include "store/UI_Store.h"
#include "social/UI_TipBillboard.h"
#include "ui/UIManager.h"
#include "ui/UITargetToModelPos.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

constexpr const char* kForcedButtonBuilder = "lobby.forcedbutton";
constexpr const char* kRingBuilder = "lobby.guidering";

// The first level button of Challenge types 1 and 2 and the level that opens the type.
struct ChallengeTypeLock {
  std::size_t line;
  const char* key;
};
constexpr ChallengeTypeLock kChallengeTypeLocks[] = {{3, "1|4"}, {6, "1|9"}};

// The forced button covers the screen around its one button.
const bool kForcedRegistered =
    engine::Templates::Register(kForcedButtonBuilder, [](const engine::Template& t, engine::Transform* parent) {
      auto* root = Node(t.name, parent);
      Widget<engine::Button>("btn_forci", root->transform());
      return root;
    });
const bool kRingRegistered = engine::Templates::Register(kRingBuilder, [](const engine::Template& t, engine::Transform* parent) {
  auto* ring = Node(t.name, parent);
  ring->AddComponent<engine::Image>()->raycastTarget = false;
  return ring;
});

void BuildSkillPanelButton(LobbyGuidePoint* guide);

void BuildGuide(engine::Transform* root, LobbyManager* lobby) {
  (void)kForcedRegistered;
  (void)kRingRegistered;
  engine::Transform* canvas = PageCanvas(root);
  lobby->m_tipsImage = engine::Templates::Make("m_tipsImage", kRingBuilder);
  auto* guide = Node("LobbyGuidePoint", root)->AddComponent<LobbyGuidePoint>();
  guide->forciButton = engine::Templates::Make("forciButton", kForcedButtonBuilder);
  auto* bubble = ClosedPanel("forciGuanJiaTip", canvas);
  guide->forciGuanJiaTip = bubble;
  guide->tx_guanJiaDes = Text("tx_guanJiaDes", bubble->transform());
  guide->obj_showUserSkillPannel = Node("obj_showUserSkillPannel", canvas, false);
  BuildSkillPanelButton(guide);
  guide->obj_seasonPop = ClosedPanel("obj_seasonPop", canvas);
  Widget<engine::Image>("im_role", guide->obj_seasonPop->transform());
  guide->des_guide[2] = {"L_guide2_1", "L_guide2_2", "L_guide2_3"};
  // Step 2 walks a new player over the idle battle's counters and heroes before the
  // first hero goes on the field; none of them acts when pressed. The battle
  // interface stands before the lobby in the main scene and is found by its name.
  engine::GameObject* ui = engine::GameObject::Find("BattleUI(Clone)");
  if (GameManager* gm = ui ? ui->GetComponent<GameManager>() : GameManager::gameManager) {
    engine::Text* wave = gm->uI_WaveTip ? gm->uI_WaveTip->tx_waveInBattle.get() : nullptr;
    for (engine::GameObject* at : {wave ? wave->gameObject() : nullptr,
                                   gm->point_GoldEndPoint ? gm->point_GoldEndPoint->gameObject() : nullptr,
                                   gm->dragHeadBox ? gm->dragHeadBox->gameObject() : nullptr})
      if (at) guide->guide[2].emplace_back(at);
    if (engine::Transform* box = UIManager::GetChild(gm->transform(), "skillBox")) guide->obj_skillBox = box->gameObject();
  }
  guide->des_guide[3] = {"L_guide3_1"};
  guide->des_guide[14] = {"L_guide14_1"};
  // Step 3 points at the hero editor's level-up button (a forced one over it runs its action).
  if (engine::Transform* box = UIManager::GetChild(root, "levelUpBox"))
    if (engine::Transform* up = UIManager::GetChild(box, "btn_levelUp")) guide->guide[3] = {up->gameObject()};
}

void BuildDialogue(engine::Transform* root, LobbyManager* lobby) {
  engine::Transform* canvas = PageCanvas(root);
  auto* panel = ClosedPanel("ui_Dialogue", canvas);
  auto* box = panel->AddComponent<UI_Dialogue>();
  box->inLobbyCanOpen = true;
  box->ch = Widget<engine::Image>("ch", panel->transform());
  box->des = Text("des", panel->transform());
  box->btn_next = Widget<engine::Button>("btn_next", panel->transform());
  lobby->ui_Dialogue = box;
  auto* guide = panel->AddComponent<UI_DialogueGuide>();
  guide->levelIDs = {"new", "1|5&1|4"};
  guide->dialogueDataNames = {"Dialogue_Lobby_New", "Dialogue_Lobby_XH3"};
  guide->levelIDs_B = {"new", "1|9>"};
  guide->dialogueDataNames_B = {"Dialogue_Lobby_New", "Dialogue_XH_Intro"};
}

void BuildNamingPanel(engine::Transform* root, LobbyManager* lobby) {
  engine::Transform* canvas = PageCanvas(root);
  auto* panel = ClosedPanel("setUserNamePannel", canvas);
  lobby->setUserNamePannel = panel;
  Text("des", panel->transform());
  Widget<engine::Button>("btn_setOver", panel->transform());
  auto* input = Widget<engine::InputField>("inputUserName", panel->transform());
  input->gameObject()->AddComponent<BlockTextManager>();
  lobby->inputUserName = input;
  CloseButton("btn_close", panel);
  DoorButton("btn_rename", canvas, panel)->onClick.AddPersistentListener([] {
    if (LobbyManager::me) LobbyManager::me->CallSetName(1);
  });
}

void BuildTipBillboard(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  auto* board = Node("UI_TipBillboard", root)->AddComponent<UI_TipBillboard>();
  board->obj_billboard = ClosedPanel("obj_billboard", canvas);
  board->middleTip = ClosedPanel("middleTip", board->obj_billboard->transform());
  board->tx_miContent = Text("tx_miContent", board->middleTip->transform());
  board->tx_miSmallTitle = Text("tx_miSmallTitle", board->middleTip->transform());
  board->animator_mi = board->middleTip->AddComponent<engine::Animator>();
  board->upTip = ClosedPanel("upTip", board->obj_billboard->transform());
  board->tx_upContent = Text("tx_upContent", board->upTip->transform());
  board->animator_up = board->upTip->AddComponent<engine::Animator>();
}

// The player-skill panel's button: the skill box plays in, the story goes on, and the
// battle's skill tutorial opens at its first page.
void BuildSkillPanelButton(LobbyGuidePoint* guide) {
  auto* button = Widget<engine::Button>("btn_showUserSkill", guide->obj_showUserSkillPannel->transform());
  engine::Ref<LobbyGuidePoint> self(guide);
  button->onClick.AddPersistentListener([self] {
    if (!self) return;
    self->BtnFirstGameShowUserSkill();
    GameManager* gm = GameManager::gameManager;
    engine::Transform* at = gm ? UIManager::GetChild(gm->transform(), "UI_InfoSkill") : nullptr;
    if (auto* info = at ? at->gameObject()->GetComponent<UI_InfoSkill>() : nullptr) {
      info->transform()->localScale = engine::Vector3(1, 1, 1);
      info->gameObject()->SetActive(true);
      info->StartInfoSkill();
    }
  });
}

// A lock over a lobby button: it opens once its level is cleared.
engine::GameObject* Mask(engine::Transform* over, const char* key, const char* keyB, const char* mode, int guideID) {
  if (!over) return nullptr;
  auto* go = Node("newGameMask", over, false);
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>();
  auto* mask = go->AddComponent<UI_NewGameMask>();
  mask->levelID = key;
  mask->levelID_BTEST = keyB;
  mask->modeName = mode;
  mask->_guideID = guideID;
  go->SetActive(true);
  return go;
}

// The first-battle hero button, over the idle battle field's first table cell;
// hidden until the new-player dialogue set shows it.
void BuildFirstGameButton(LobbyGuidePoint* guide, engine::Transform* canvas) {
  engine::GameObject* cells = engine::GameObject::Find("MapCubeParent");
  auto* parent = cells ? cells->GetComponent<MapCubeParent>() : nullptr;
  engine::Transform* tables = parent ? parent->tableMapCubeParent.get() : nullptr;
  engine::Transform* first = tables ? tables->Find("P=1") : nullptr;
  auto* cube = first ? first->gameObject()->GetComponent<MapCube>() : nullptr;
  if (!cube) return;
  auto* button = Widget<engine::Button>("btn_firstGameBtn", canvas);
  auto* follow = button->gameObject()->AddComponent<UITargetToModelPos>();
  follow->targetModel = cube->transform();
  if (engine::GameObject* cam = engine::GameObject::Find("Main Camera"))
    follow->target3DCamera = cam->GetComponent<engine::Camera>();
  follow->targetCanvas = static_cast<engine::RectTransform*>(canvas);
  button->gameObject()->SetActive(false);
  guide->btn_firstGameBtn = button;
  guide->firstGameCube = cube;
}

}  // namespace

void BuildNewPlayerGuide(engine::Transform* root) {
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  BuildGuide(root, lobby);
  BuildDialogue(root, lobby);
  BuildNamingPanel(root, lobby);
  BuildTipBillboard(root);
  engine::Transform* canvas = PageCanvas(root);
  Mask(UIManager::GetChild(canvas, "btn_talentHome"), "1|3", "", "L_mode_talent", 0);
  Mask(UIManager::GetChild(canvas, "btn_rename"), "1|1:1|2", "1|4", "", 0);
  // The hero bag opens with story level "1|2" cleared; its first opening tips it and asks for the team's name.
  Mask(UIManager::GetChild(canvas, "btn_inChBag"), "1|2", "", "L_mode_herobag", 14);
  // The mode chooser's Challenge door: the idle loop rechecks it after each win.
  Mask(UIManager::GetChild(root, "btn_goChallenge"), "1|1", "", "", 0);
  // Challenge types 1 and 2 open later than the mode; the panel reads each type's
  // lock from the mask under the type's first level button.
  if (auto* chall = root->gameObject()->GetComponentInChildren<UI_LevelMode_Challenge>(true))
    for (const auto& [line, key] : kChallengeTypeLocks)
      if (line < chall->btns.size() && chall->btns[line]) Mask(chall->btns[line]->transform(), key, "", "", 0);
}

// Built after every other part: the guide's step 5 and the summon button's lock
// need the summon button, which its own part makes later than the guide.
void BuildGuideLocks(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  engine::Transform* summon = UIManager::GetChild(canvas, "Btn_GaChaRole");
  if (!summon) return;
  if (engine::Transform* at = root->Find("LobbyGuidePoint"))
    if (auto* guide = at->gameObject()->GetComponent<LobbyGuidePoint>()) {
      guide->obj_Btn_GaChaRole = summon->gameObject();
      guide->guide[5] = {summon->gameObject()};
      BuildFirstGameButton(guide, canvas);
    }
  Mask(summon, "1|0", "", "L_mode_summon", 0);
  // The shop's talent boxes open with the talents; until then the shop's talent dot stays off.
  if (engine::Transform* shop = canvas->Find("UI_Store"))
    if (auto* store = shop->gameObject()->GetComponent<UI_Store>())
      if (engine::Transform* page = shop->Find("talentBoxPage"))
        store->myNewGameMask = Mask(page, "1|3", "", "L_mode_talent", 0);
}

}  // namespace LobbySceneBuilder
