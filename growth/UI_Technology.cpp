/*
 * Drives the technology nodes under the grid: fills them from the saved levels, locks or opens
 * them by their conditions, and shows the tips for a raised level. Start loads the growth factors
 * before it fills and checks the nodes. Closing the screen is what sends changed levels, after any
 * changed hero levels. ShowWait and HideWait bracket a save and share a counter with Update, which
 * keeps the wait marks up longer once three saves have been counted.
 */
#include "growth/UI_Technology.h"

#include "backend/PlayFabManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SkillButton.h"
#include "data/ItemDataClass.h"
#include "data/RowEnums.h"
#include "data/TankDataClass.h"
#include "data/TechnologyCost.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "growth/UI_TechnologyChild.h"
#include "lobby/LobbyManager.h"
#include "platform/tween/Tween.h"
#include "state/ItemManager.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_GoldExpPannel.h"

namespace {
UI_GoldExpPannel* Bar() { return ItemManager::me ? ItemManager::me->goldExpCom.get() : nullptr; }
}  // namespace

// A line with no entry counts as level 0, so an unraised technology needs no stored record.
int UI_Technology::_InDataLevel(int _dataLine) {
  if (!SaveManager::me) return 0;
  const int* level = SaveManager::me->dic_TechnologyLine_Level.Find(_dataLine);
  return level ? *level : 0;
}

void UI_Technology::Start() {
  AwakeSetNeedCountDic();
  Creat();
  LockAndOpen();
}

void UI_Technology::AwakeSetNeedCountDic() {
  // The map is static and outlives the screen, so a second screen finds it filled and returns
  // here. If the table is not ready the map stays empty and the next call tries again.
  if (!dic_dataLine_needUps.empty()) return;
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTechnologyM || !s->dataTechnologyM->Table) return;
  // Every line gets its factors; a missing one is 0.
  for (int line = 0; line < s->dataTechnologyM->Count(); ++line) {
    const technology::Factors f = technology::ReadFactors((*s->dataTechnologyM)[line]);
    dic_dataLine_needUps[line] = std::vector<float>(f.begin(), f.end());
  }
}

std::vector<UI_TechnologyChild*> UI_Technology::AllChilds() const {
  if (!grid) return {};
  return grid->gameObject()->GetComponentsInChildren<UI_TechnologyChild>(true);
}

void UI_Technology::Creat() {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTechnologyM || !s->dataTechnologyM->Table) {
    engine::Debug::LogError("请把Data文件放入Resource文件夹!!!!!!!!!!!!!!!!!!!");
    return;
  }
  // Hidden nodes are filled too: an unlock shows them.
  for (UI_TechnologyChild* c : AllChilds()) c->SetMe(_InDataLevel(c->_dataLine));
}

void UI_Technology::LockAndOpen() {
  // The node list is collected on the first call and reused; later calls only judge the same nodes
  // again.
  if (childs.empty())
    for (UI_TechnologyChild* c : AllChilds()) childs.emplace_back(c);
  for (auto& c : childs)
    if (c) CheckOneChildOpen(c.get());
}

// Decides from the condition in techData. Role needs one hero, whichever it is, at the level;
// Level compares the highest layer reached; Technology compares another line's saved level. With a
// required level of 10, a saved 9 keeps the node locked and 10 opens it. Any other kind leaves the
// node open.
void UI_Technology::CheckOneChildOpen(UI_TechnologyChild* node) {
  SaveManager* s = SaveManager::me;
  const TechUnlock u = ParseTechFactor(node->techData);
  bool open = true;
  if (u.kind == TechUnlock::Kind::Role) {
    open = false;
    if (s)
      for (const auto& [chKey, level] : s->dic_ChKey_Level)
        if (level >= u.level) open = true;
  } else if (u.kind == TechUnlock::Kind::Level) {
    open = s && s->GetNowXHMyMaxLayer() >= u.level;
  } else if (u.kind == TechUnlock::Kind::Technology) {
    open = _InDataLevel(u.line) >= u.level;
  }
  if (open) Open(node);
  else Hide(node);
}

void UI_Technology::Open(UI_TechnologyChild* node) {
  if (!node->gameObject()->activeSelf()) node->gameObject()->SetActive(true);
  // Only a change from locked to open lights the red point and selects the node, so repeated
  // checks of an open node do not bring the point back.
  if (node->b_lock) {
    if (obj_redPoint && !obj_redPoint->activeSelf()) obj_redPoint->SetActive(true);
    node->b_lock = false;
    node->SelectMe();
  }
}

// Sets the lock only and leaves the object's active state alone. The next Open then treats the
// node as newly unlocked.
void UI_Technology::Hide(UI_TechnologyChild* node) { node->b_lock = true; }

void UI_Technology::HideAllRedPoint() {
  if (obj_redPoint) obj_redPoint->SetActive(false);
}

void UI_Technology::RefreshAllChildNeedCountColor() {
  for (UI_TechnologyChild* c : AllChilds()) c->RefreshNeedCountColor();
}

void UI_Technology::SelectLight_SelectOne(UI_TechnologyChild*) {}

void UI_Technology::DGAction_LevelUp(engine::TextBase* label) {
  if (!label) return;
  // All zeros means no colour is stored yet. The first label's colour is kept for good, so a flash
  // started while an earlier one is still fading returns to that colour and not to a half-yellow
  // one. The one stored colour serves every label passed in.
  if (saveCo.r == 0 && saveCo.g == 0 && saveCo.b == 0 && saveCo.a == 0) saveCo = engine::Color32(label->color);
  label->color = engine::Color(UIManager::color_yellow);
  engine::Ref<engine::TextBase> ref(label);
  const engine::Color back(saveCo);
  // The tween can outlast the label, so both callbacks test the Ref on each step.
  platform::DOTween::To([ref] { return ref ? ref->color : engine::Color{}; },
                        [ref](engine::Color c) {
                          if (ref) ref->color = c;
                        },
                        back, 0.5f);
}

// Kind 4 shows one number in the skill box and returns. Other kinds list the placed heroes, with
// kind 2 showing the health gain in green and kind 0 the damage gain in yellow.
void UI_Technology::ShowLevelUpTip(int _attType, int _level) {
  lastTipKind = _attType;
  lastTipLevel = _level;
  if (mp_Tip) {
    mp_Tip->transform()->localPosition = engine::Vector3::zero();
    if (auto* a = mp_Tip->GetComponent<engine::Animator>()) a->SetTrigger("Awake");
  }
  if (_attType == 4) {
    if (tip_roleUpBox) tip_roleUpBox->SetActive(false);
    if (tip_skillUpBox) {
      tip_skillUpBox->SetActive(true);
      if (auto* tx = tip_skillUpBox->GetComponentInChildren<engine::TextBase>(true))
        tx->SetText(UIManager::FloatToText(GameManager::TechnologyNowLevelAdd(_level)));
    }
    return;
  }
  if (tip_roleUpBox) tip_roleUpBox->SetActive(true);
  if (tip_skillUpBox) tip_skillUpBox->SetActive(false);
  // The head slots are the direct children of the box, collected once. In each, child 0 holds the
  // portrait and child 1 the number.
  if (tip_heds.empty() && tip_roleUpBox)
    for (int i = 0; i < tip_roleUpBox->transform()->childCount(); ++i)
      tip_heds.emplace_back(tip_roleUpBox->transform()->GetChild(i));
  // Counts the head slots used, not the cubes visited; a skipped cube leaves it unchanged.
  int i = 0;
  SaveManager* s = SaveManager::me;
  GameManager* gm = GameManager::gameManager;
  if (gm && s && s->dataTankM) {
    for (const auto& cube : gm->mapCubeList) {
      // The cast keeps the arithmetic signed: with no heads the limit is -1 and the loop stops at
      // once, where an unsigned size would wrap to a huge number.
      if (i > static_cast<int>(tip_heds.size()) - 1) break;
      if (!cube || !cube->tankAI) continue;
      const int line = cube->tankAI->_myLine;
      if (line < 0 || line >= s->dataTankM->Count()) continue;
      const TankDataClass row = (*s->dataTankM)[line];
      engine::Transform* head = tip_heds[static_cast<std::size_t>(i)].get();
      if (!head) continue;
      engine::Image* image = head->childCount() > 0 ? head->GetChild(0)->gameObject()->GetComponent<engine::Image>() : nullptr;
      engine::TextBase* label = head->childCount() > 1 ? head->GetChild(1)->gameObject()->GetComponent<engine::TextBase>() : nullptr;
      if (image) image->sprite = UIManager::GetRoleSmallSprite(row.headCath);
      if (_attType == 2) {
        // Leaves the slot to the next hero. With three heroes and the second on Table, heads 0 and
        // 1 show the first and third. The portrait already set here is overwritten by that next
        // hero, or hidden by the loop at the end.
        if (row.place == Place::Table) continue;
        if (label) {
          label->SetText(UIManager::FloatToText(s->GetTechLevelUpNowOneAtt(_level, row.growing_Hp_Tech)));
          label->color = engine::Color(UIManager::color_green);
        }
      } else if (_attType == 0 && label) {
        label->SetText(UIManager::FloatToText(s->GetTechLevelUpNowOneAtt(_level, row.growing_Dmg_Tech)));
        label->color = engine::Color(UIManager::color_yellow);
      }
      ++i;
    }
  }
  // Shows the slots that were filled and hides the rest, among the first ten at most.
  for (int j = 0; j < static_cast<int>(tip_heds.size()) && j < 10; ++j)
    if (tip_heds[static_cast<std::size_t>(j)]) tip_heds[static_cast<std::size_t>(j)]->gameObject()->SetActive(j < i);
}

void UI_Technology::BtnOpenSet() {
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  if (UI_GoldExpPannel* bar = Bar()) bar->Show_Gold_Diamond_Technology(true);
  RefreshAllChildNeedCountColor();
}

void UI_Technology::BtnCloseSet() {
  if (UIManager* hub = UIManager::uiManager) {
    hub->ClearBlur();
    hub->SetClosePannel(gameObject());
  }
  if (UI_GoldExpPannel* bar = Bar()) bar->Show_Gold_Diamond(false);
  HideAllRedPoint();
  // Zero means no level is waiting to be reported to the main task; resetting it keeps the next
  // close from reporting the same level again.
  if (_readySaveMaxLevel > 0) {
    if (SaveManager::me) SaveManager::me->AddTaskMainAndSave(TaskType::techLevelTo, "replace", _readySaveMaxLevel);
    _readySaveMaxLevel = 0;
  }
  PlayFabManager* m = PlayFabManager::me;
  if (m && m->technology_LevelIsEditChge) {
    // A node opened by a hero level is judged on the stored levels: they go first.
    if (m->ch_LevelIsEditChge) {
      m->Reset_InBattleTankAtt(false);
      m->SaveToServer_ChLevel();
    }
    // While hero levels are still on their way the technology save is handed to a coroutine;
    // otherwise it starts right here. Either way the return to battle below does not wait for it.
    if (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::ChLevel)) {
      StartCoroutine(CloseSave());
    } else {
      m->Reset_InBattleTechnologyAtt();
      m->SaveToServer_TechnologyLevel();
    }
  }
  if (LobbyManager::me) LobbyManager::me->BtnCheckBackToBattle();
}

engine::Routine UI_Technology::CloseSave() {
  while (PlayFabManager::Flushing(PlayFabManager::ChangeQueue::ChLevel)) co_await engine::NextFrame{};
  // Tested again after the wait, since the changed levels may have been saved in the meantime and
  // would then need no second call.
  if (PlayFabManager* m = PlayFabManager::me; m && m->technology_LevelIsEditChge) {
    m->Reset_InBattleTechnologyAtt();
    m->SaveToServer_TechnologyLevel();
  }
}

void UI_Technology::SetWaitMarks(bool on) {
  for (UI_TechnologyChild* c : AllChilds())
    if (c->obj_wait) c->obj_wait->SetActive(on);
}

void UI_Technology::ShowWait() {
  waiting_ = true;
  SetWaitMarks(true);
  _toServerCount += 1;
}

void UI_Technology::HideWait() {
  // The first two saves release the marks at once. At the third the count is 3, which is the
  // limit, so the marks stay until Update sets the count back to 0.
  if (B_APICountIsMax()) {
    StartCoroutine(HideWaitLater());
    return;
  }
  waiting_ = false;
  SetWaitMarks(false);
}

// Ends only through the reset in Update, as nothing else lowers the count.
engine::Routine UI_Technology::HideWaitLater() {
  while (_toServerCount > 0) co_await engine::NextFrame{};
  waiting_ = false;
  SetWaitMarks(false);
}

void UI_Technology::Update() {
  // Time runs only at a count of 3 or more; one or two saves stay counted however long ago they
  // were. After more than five seconds at the limit, both timer and count start over.
  if (_toServerCount <= _toServerMAXCount - 1) return;
  // Real seconds: the time scale can be 0.
  _toServerTime += engine::Time::unscaledDeltaTime();
  if (_toServerTime > 5.0f) {
    _toServerTime = 0;
    _toServerCount = 0;
  }
}

void UI_Technology::ResetSkillFloat() {
  // Counts the calls themselves, so it rises even when there is no game manager and no button to
  // refresh.
  skillRefreshes_ += 1;
  if (GameManager::gameManager)
    for (auto& b : GameManager::gameManager->skillButtons)
      if (b) b->RefreshLockTimeAndCount();
}
