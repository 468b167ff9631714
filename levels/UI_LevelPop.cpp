/*
 * Fills the details panel for one level and prepares its go-battle button. SetPopPannel is the
 * entry: its switch turns mode, table line and difficulty into sceneID, _getDataLine and levelID,
 * and the steps for difficulty buttons, drops and the battle button read those fields, so the
 * switch must come first. Picking another difficulty goes back through SetPopPannel with the same
 * line. The drops are collected in the panel's own getLevelItems and reach SaveManager when a
 * battle click passes the ticket check in SetSaveManagerLevelData. In JinJi mode the panel also
 * copies the selected map point, its damage ranking and its reward button.
 */
#include "levels/UI_LevelPop.h"

#include <algorithm>

#include "battle/flow/IdleModeManager.h"
#include "data/ListText.h"
#include "data/SeasonLayerBonus.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_Level.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/LiteralText.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"
#include "ui/UI_PopCom.h"
#include "ui/UI_WidthManager.h"

namespace rd = platform::backend::read;
using Json = platform::backend::Json;

const engine::Color32 UI_LevelPop::kLit{53, 80, 100, 255};
const engine::Color32 UI_LevelPop::kGrey{36, 50, 75, 255};
const engine::Color32 UI_LevelPop::kHardText{130, 210, 250, 255};
const engine::Color32 UI_LevelPop::kMareText{240, 160, 255, 255};
const engine::Color32 UI_LevelPop::kLockedText{75, 90, 123, 255};

namespace {

constexpr int kChallengeBase = 10000;
constexpr int kPataBase = 20000;
constexpr int kXunHuanBase = 40000;
constexpr int kSeasonBase = 50000;
constexpr int kJinJiBase = 60000;
constexpr int kHardNormalScene = 16;
constexpr int kDropIcons = 5;
constexpr int kTeamPoints = 10;
constexpr int kJinJiUserLevel = 6;
// Values of a drop entry's third piece that select the first-clear mark or the per-hour text in
// SetIconSprite.
constexpr int kFirstClearMark = 888;
constexpr int kPerHourMark = 777;
constexpr float kRankRowHeight = 60;

std::string Id(int difficulty, int n) { return std::to_string(difficulty) + "|" + std::to_string(n); }

// Returns null for a missing parent or an index out of range, and the helpers Show, SetText and
// SetSprite accept null, so calls can be nested without tests.
engine::GameObject* Child(engine::GameObject* go, int index) {
  if (!go || index < 0 || index >= static_cast<int>(go->transform()->childCount())) return nullptr;
  return go->transform()->GetChild(index)->gameObject();
}

engine::GameObject* Named(engine::GameObject* go, const std::string& name) {
  engine::Transform* t = go ? UIManager::GetChild(go->transform(), name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void Show(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetText(engine::GameObject* go, const std::string& text) {
  if (auto* t = go ? go->GetComponentInChildren<engine::TextBase>(true) : nullptr) t->SetText(text);
}

void SetSprite(engine::GameObject* go, const engine::Sprite& sprite) {
  if (auto* img = go ? go->GetComponent<engine::Image>() : nullptr) img->sprite = sprite;
}

// Adds the component when it is missing. Unlike the helpers above it needs a non-null object.
UI_Description* DescriptionOf(engine::GameObject* go) {
  auto* d = go->GetComponent<UI_Description>();
  return d ? d : go->AddComponent<UI_Description>();
}

template <class Holder>
bool HasRow(const Holder& h, int line) {
  return h && h->Table && line >= 0 && line < h->Count();
}

}  // namespace

void UI_LevelPop::SetPopPannel(const LevelDataClass& levelData, int _dataLine, int _difficulty, LevelMode selectMode) {
  myMode = selectMode;
  getLevelItems.clear();
  // Season assigns no id in the switch, so without this the id of the level shown before would
  // remain.
  levelID.clear();
  switch (myMode) {
    case LevelMode::Challenge:
      sceneID = levelData.sceneID;
      _getDataLine = _dataLine + kChallengeBase;
      levelID = Id(_difficulty, _getDataLine);
      break;
    case LevelMode::ChongTu:
      sceneID = levelData.sceneID;
      UIManager::openWait = true;
      // The opponent page fills itself over the next frames; a newer fill replaces it.
      if (co_chongTu.running()) StopCoroutine(co_chongTu);
      co_chongTu = StartCoroutine(GetSetChongTuData());
      levelID = "0|0";
      break;
    case LevelMode::PaTa:
      sceneID = levelData.sceneID;
      _getDataLine = _dataLine + kPataBase;
      levelID = Id(_difficulty, _getDataLine);
      break;
    case LevelMode::XunHuan:
      _xhLayer = _dataLine;
      _getDataLine = _dataLine + kXunHuanBase;
      sceneID = 0;
      levelID = Id(_difficulty, _getDataLine);
      break;
    case LevelMode::Season: sceneID = 0; break;
    case LevelMode::JinJi: {
      // The scene comes from the map here, not from levelData, and the selected point's id and
      // level are copied to SaveManager. With no map or no selected point those SaveManager fields
      // keep their values.
      UI_JinJiMoWu* map = UI_JinJiMoWu::me;
      sceneID = map ? map->_sceneLine : 0;
      _getDataLine = _dataLine + kJinJiBase;
      levelID = Id(_difficulty, _getDataLine);
      if (SaveManager* s = SaveManager::me; s && map && map->selectJinJiPoint) {
        s->_jinjiMode_EnemyPointID = map->selectJinJiPoint->_myID;
        s->_jinjiMode_EnemyLevel = s->_jinji_monsterLevel = map->selectJinJiPoint->_monsterLevel;
        s->_jinji_sceneType = map->_sceneType;
      }
      break;
    }
    default:
      _getDataLine = _dataLine;
      levelID = Id(_difficulty, _dataLine);
      // The first Normal line uses its own scene at difficulties 2 and 3; at difficulty 1 it takes
      // the scene from the table like the other lines.
      sceneID = levelID == "2|0" || levelID == "3|0" ? kHardNormalScene : levelData.sceneID;
      break;
  }
  DiffBtnReset();
  if (myMode == LevelMode::JinJi && UI_JinJiMoWu::me && UI_JinJiMoWu::me->selectJinJiPoint)
    SetJijiMoWuShow(*UI_JinJiMoWu::me->selectJinJiPoint);
  SetStarFactor();
  SetEnemyHead(levelData);
  SetEditTeamMark();
  if (tx_levelPointName) tx_levelPointName->SetText(LG::St(levelData.name));
  if (miniMap) {
    const int scene = myMode == LevelMode::JinJi ? sceneID : levelData.sceneID;
    miniMap->sprite = UIManager::GetMiniMapSprite("id" + std::to_string(scene) + (levelData.reverse ? "_1" : ""));
  }
  GetSetItem(iconGrid.get(), levelData, FirstPer(levelID, myMode));
  SetNeedTicket(levelData);
  SetGoBattleButtton(levelData, levelID, _difficulty, _dataLine, sceneID);
  // The tower's grid stands from its first showing on, however the panel was opened.
  if (settingMode == LevelMode::PaTa) OpenTower();
}

void UI_LevelPop::ResetButtonStatus() {
  if (btn_diffs.size() < 3) return;
  for (std::size_t i = 0; i < btn_diffs.size(); ++i)
    if (auto* img = btn_diffs[i] ? btn_diffs[i]->gameObject()->GetComponent<engine::Image>() : nullptr)
      img->color = i == 0 ? kLit : kGrey;
}

void UI_LevelPop::DiffBtnReset() {
  if (btn_diffs.size() < 3) return;
  // Normal lines 0 to 4 have no difficulty choice.
  const bool choice = _getDataLine > 4;
  for (const auto& b : btn_diffs)
    if (b) Show(b->gameObject(), choice);
  if (!choice) return;
  CheckFenButtonStatus(2, btn_diffs[1].get());
  CheckFenButtonStatus(3, btn_diffs[2].get());
}

void UI_LevelPop::CheckFenButtonStatus(int _difficulty, engine::Button* button) {
  if (!button || !SaveManager::me) return;
  const bool open = _difficulty == 1 || SaveManager::me->dic_levelOpen.contains(Id(_difficulty - 1, _getDataLine));
  Show(Child(button->gameObject(), 1), !open);
  auto* text = button->gameObject()->GetComponentInChildren<engine::TextBase>(true);
  if (!text) return;
  if (!open)
    text->color = kLockedText;
  else
    text->color = _difficulty == 2 ? engine::Color(kHardText) : _difficulty == 3 ? engine::Color(kMareText) : engine::Color::white();
}

void UI_LevelPop::SelectHighMode(int _difficulty, engine::Button* button) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  // A locked difficulty is still shown by DiffBtnReset, so the press repeats the test and answers
  // with a prompt.
  if (_difficulty > 1 && !s->dic_levelOpen.contains(Id(_difficulty - 1, _getDataLine))) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_tip_weidatiaojian"), 0);
    return;
  }
  for (const auto& b : btn_diffs)
    if (auto* img = b ? b->gameObject()->GetComponent<engine::Image>() : nullptr)
      img->color = b.get() == button ? kLit : kGrey;
  int line = _getDataLine;
  LevelMode mode = LevelMode::Normal;
  std::shared_ptr<LevelDataClassObject> table = s->dataLevelM;
  if (myMode == LevelMode::PaTa) {
    // SetPopPannel adds the base itself, so it has to come off first: 20012 gives row 12 of the
    // PaTa table.
    line = _getDataLine - kPataBase;
    mode = LevelMode::PaTa;
    table = s->dataLevelPataM;
  } else if (myMode == LevelMode::Challenge) {
    line = _getDataLine - kChallengeBase;
    mode = LevelMode::Challenge;
    table = s->dataLevelChallengeM;
  }
  if (!HasRow(table, line)) return;
  // Refills the panel for the new difficulty. DiffBtnReset leaves the image tint alone, so the
  // highlight set above survives the refill.
  SetPopPannel((*table)[line], line, _difficulty, mode);
}

void UI_LevelPop::SetStarFactor() {
  if (starFactors.size() < 3) return;
  // The second object shows b and the third shows a: Normal gets 5 and 9, JinJi 5 and 1, the other
  // modes 6 and 2.
  const int a = myMode == LevelMode::Normal ? 9 : myMode == LevelMode::JinJi ? 1 : 2;
  const int b = myMode == LevelMode::Normal ? 5 : myMode == LevelMode::JinJi ? 5 : 6;
  engine::GameObject* first = starFactors[0].get();
  Show(first, true);
  if (myMode == LevelMode::Challenge || UI_Level::_selectDifficulty != 1) {
    Show(starFactors[1].get(), false);
    Show(starFactors[2].get(), false);
    if (auto* img = first ? first->GetComponentInChildren<engine::Image>(true) : nullptr)
      img->color = myMode == LevelMode::Challenge ? engine::Color(1, 1, 1, 0) : engine::Color::white();
    return;
  }
  Show(starFactors[1].get(), true);
  SetText(starFactors[1].get(), std::to_string(b));
  Show(starFactors[2].get(), true);
  SetText(starFactors[2].get(), std::to_string(a));
}

// Collects distinct enemy lines in the order in which they first appear and stops at
// kMostEnemyHeads. Child lists of 3, 5 and 5, 8 give 3, 5, 8.
std::vector<int> UI_LevelPop::EnemyLinesOf(const WaveDataClassObject& wave) {
  std::vector<int> lines;
  if (!wave.Table) return lines;
  for (const WaveDataClass& row : *wave.Table->Rows) {
    if (!row.waveChildData || !row.waveChildData->Table) continue;
    for (const WaveChildDataClass& child : *row.waveChildData->Table->Rows) {
      if (child._enemyLines.empty()) continue;
      for (int line : UIManager::StringToIntList(child._enemyLines).value_or(std::vector<int>{})) {
        if (std::find(lines.begin(), lines.end(), line) != lines.end()) continue;
        lines.push_back(line);
        if (static_cast<int>(lines.size()) >= kMostEnemyHeads) return lines;
      }
    }
  }
  return lines;
}

void UI_LevelPop::SetEnemyHead(const LevelDataClass& levelData) {
  if (!enemyHeadCach || !gridEnemyHeads) return;
  // Cleared before the wave lookup, so a level without wave data shows no heads left from the
  // previous one. Inactive children stay in the grid.
  for (engine::Transform* t : gridEnemyHeads->transform()->children())
    if (t->gameObject()->activeSelf()) engine::Object::Destroy(t->gameObject());
  const auto wave = UIManager::GetLevelWaveData(levelData.waveData);
  if (!wave) {
    engine::Debug::Log("waveData == null");
    return;
  }
  const SaveManager* s = SaveManager::me;
  for (int line : EnemyLinesOf(*wave)) {
    engine::GameObject* head = engine::Templates::Instantiate(enemyHeadCach, gridEnemyHeads->transform());
    if (!head || !s || !HasRow(s->dataEnemyM, line)) continue;
    const auto enemy = (*s->dataEnemyM)[line];
    if (auto* img = head->GetComponentInChildren<engine::Image>(true)) img->sprite = UIManager::GetMonsterSprite(enemy.icon);
    if (auto* d = head->GetComponentInChildren<UI_Description>(true)) d->des = LG::St(enemy.des);
  }
  if (auto* width = gridEnemyHeads->GetComponent<UI_WidthManager>()) width->SetWidth();
}

void UI_LevelPop::SetEditTeamMark() {
  Show(mark_canUpRole.get(), false);
  Show(mark_downPop.get(), false);
  const SaveManager* s = SaveManager::me;
  if (!s || !mark_canUpRole) return;
  // One free point is enough for the mark. A point is free when it has no entry for the selected
  // team or a negative key.
  for (int point = 0; point < kTeamPoints; ++point) {
    const auto* teams = s->dic_ChPoint_teamIDOrChKey.Find(point);
    const int* key = teams ? teams->Find(s->_selectTeamID) : nullptr;
    if (!key || *key < 0) {
      Show(mark_canUpRole.get(), true);
      return;
    }
  }
}

// Gives the factor for the drop counts and also records in SaveManager whether this is a first
// clear. Exactly 1 stands for a level not yet in dic_levelOpen; GetSetItem and
// ShowWeaponAndTalentIcon both test for that exact value.
float UI_LevelPop::FirstPer(const std::string& levelID, LevelMode selectMode) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dic_levelOpen.contains(levelID)) {
    if (s) s->firstLevel = true;
    return 1.0f;
  }
  s->firstLevel = false;
  // For modes 2 to 7 the change disappears in rounding on small counts, 100 giving 100.2 and then
  // 100; other modes halve the count.
  const int m = static_cast<int>(selectMode);
  // Not 1: a cleared level must still lose its first-clear items.
  return m >= 2 && m <= 7 ? 1.002f : 0.5f;
}

// Hands back two parts of a bonus: d is added to the table's count, e multiplies the sum.
void UI_LevelPop::DropBonus(int item, int& d, float& e) const {
  d = 0;
  e = 1.0f;
  switch (settingMode) {
    case LevelMode::ChongTu:
      // One per cent for each team level above 1: level 11 gives 1.1. Without SaveManager the
      // factor is 1.
      e = static_cast<float>(SaveManager::me ? SaveManager::me->_teamLevel - 1 : 0) * 0.01f + 1.0f;
      break;
    case LevelMode::Season:
      d = static_cast<int>(SeasonLayerBonus(item, _xhLayer));
      break;
    case LevelMode::XunHuan:
      // At layer 10, items 1 and 2 gain 50 and item 45 gains 30.
      if (item == 1 || item == 2) d = _xhLayer * 5;
      if (item == 45) d = _xhLayer * 3;
      break;
    default: break;
  }
}

// An entry is text split at the bar: two pieces are item and count, a third piece selects a mark,
// and more than three mean a weapon or talent. The entry's index is also its icon's index, so a
// skipped entry leaves a hidden icon and does not shift the rest.
void UI_LevelPop::GetSetItem(engine::GameObject* grid, const LevelDataClass& levelData, float _firstPer) {
  for (int i = 0; i < kDropIcons; ++i) Show(Child(grid, i), false);
  getLevelItems.clear();
  b_havePerItem = false;
  const std::vector<std::string> entries = SaveManager::GetLevelItemsData(levelData);
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const std::string& entry = entries[static_cast<std::size_t>(i)];
    const std::vector<std::string> pieces = ListText::Split(entry, '|');
    if (pieces.size() < 2) {
      engine::Debug::LogError("Level表格里该掉落物品的格式填写有误");
      continue;
    }
    if (pieces.size() > 3) {
      // Weapons and talents are only shown; they do not enter getLevelItems.
      ShowWeaponAndTalentIcon(pieces, i, _firstPer);
      b_havePerItem = true;
      continue;
    }
    const bool first = SaveManager::B_ItemIsFirstItem(pieces);
    if (pieces.size() == 3 && !first) b_havePerItem = true;
    // Once the level is cleared, first-clear items are neither shown nor collected.
    if (_firstPer != 1.0f && first) continue;
    const int item = rd::Int16(Json(pieces[0])).value_or(0);
    const int base = rd::Int32(Json(pieces[1])).value_or(0);
    int d = 0;
    float e = 1.0f;
    DropBonus(item, d, e);
    // In XunHuan at layer 10, item 1 with a table count of 100 gives 50 + 100 = 150 on a first
    // clear.
    const float raw = e * (static_cast<float>(d + base) * _firstPer);
    const int count = engine::Mathf::RoundToInt(raw);
    SetIconSprite(grid, i, item, count, pieces.size() == 3 ? ListText::IntOr0(pieces[2]) : 0);
    // The whole entry text is the key, so identical entries add up. The rounded count is stored,
    // the same number the icon shows.
    getLevelItems[entry] += count;
  }
}

void UI_LevelPop::SetIconSprite(engine::GameObject* grid, int _child, int _itemID, int _count, int _perID) {
  engine::GameObject* icon = Child(grid, _child);
  if (_count <= 0 || !icon) return;
  const SaveManager* s = SaveManager::me;
  UI_Description* d = DescriptionOf(icon);
  d->_line = _itemID;
  d->type = "item";
  Show(icon, true);
  if (s && HasRow(s->dataItemM, _itemID)) {
    const auto row = (*s->dataItemM)[_itemID];
    d->des = LG::St(row.des);
    SetSprite(Child(icon, 0), UIManager::GetQualityBg(row.quality));
    SetSprite(Child(icon, 2), engine::Sprite{row.icon.name, row.icon.name, 0, 0});
  }
  auto* text = icon->GetComponentInChildren<engine::TextBase>(true);
  if (text) text->SetText(std::to_string(_count));
  engine::GameObject* firstMark = Named(icon, "firstMark");
  engine::GameObject* autoMark = Named(icon, "autoItemMark");
  engine::GameObject* perMark = Named(icon, "perMark");
  Show(firstMark, _perID == kFirstClearMark);
  if (_perID == kFirstClearMark) return;
  Show(autoMark, _perID == kPerHourMark);
  if (_perID == kPerHourMark) {
    if (text) text->SetText("+" + std::to_string(_count) + "/小时");
    return;
  }
  // Any other positive third piece shows this mark; an entry of two pieces arrives as 0 and hides
  // it.
  Show(perMark, _perID > 0);
}

// Needs at least four pieces, which GetSetItem checks before the call: the first is the table
// line, the second the quality, and the fourth tells a weapon, w, from a talent. Nothing is shown
// unless the factor is exactly 1, so these icons disappear once the level is cleared.
void UI_LevelPop::ShowWeaponAndTalentIcon(const std::vector<std::string>& itemKeyList, int _child, float _firstPer) {
  engine::GameObject* icon = Child(iconGrid.get(), _child);
  if (_firstPer != 1.0f || !icon) return;
  Show(icon, true);
  UI_Description* d = DescriptionOf(icon);
  const int line = ListText::IntOr0(itemKeyList[0]);
  const int quality = ListText::IntOr0(itemKeyList[1]);
  Show(Named(icon, "firstMark"), true);
  SetSprite(Named(icon, "iconBG"), UIManager::GetQualityBgFrID(quality));
  SetText(Named(icon, "count"), "");
  const SaveManager* s = SaveManager::me;
  if (itemKeyList[3] == "w") {
    d->type = "weapon";
    d->_line = line;
    if (s && HasRow(s->dataWeaponM, line)) {
      const auto row = (*s->dataWeaponM)[line];
      SetSprite(Named(icon, "icon"), UIManager::GetWeaponSprite(row.headCath));
      d->des = UIManager::ReplaceF1(LG::St("L_huodedweais"), LG::St(row.name));
    }
    return;
  }
  // Shown at level 1 and star 1; without a talent slot it reads as a talent book.
  d->SetTalentDes(line, 1, quality, 1, "", nullptr);
  if (s && HasRow(s->dataTalent, line)) {
    const auto row = (*s->dataTalent)[line];
    SetSprite(Named(icon, "icon"), engine::Sprite{row.icon.name, row.icon.name, 0, 0});
  }
}

void UI_LevelPop::SetNeedTicket(const LevelDataClass& levelData) {
  const SaveManager* s = SaveManager::me;
  if (tx_needTicket) {
    int need = levelData._ticketNeed;
    // From layer 30 on the price stays at that of row 29, the thirtieth row.
    if (settingMode == LevelMode::XunHuan && _xhLayer >= 30 && s && HasRow(s->dataLevelXunHuanM, 29))
      need = (*s->dataLevelXunHuanM)[29]._ticketNeed;
    tx_needTicket->SetText(std::to_string(need));
  }
  if (settingMode == LevelMode::PaTa && LobbyManager::me) LobbyManager::me->MathPataTicket();
}

void UI_LevelPop::SetGoBattleButtton(const LevelDataClass& levelData, const std::string& levelID, int _difficulty,
                                     int _dataLine, int _scenceID) {
  if (!btn_goBattle) return;
  if (iconGrid) {
    if (myMode == LevelMode::Normal)
      SetText(Named(btn_goBattle.get(), "needCount"), std::to_string(levelData._ticketNeed));
    else
      Show(Named(btn_goBattle.get(), "icon"), !iconGrid->activeSelf());
  }
  auto* button = btn_goBattle->GetComponent<engine::Button>();
  if (!button) return;
  // SetPopPannel runs again for each level opened on the same button; old listeners left in place
  // would start earlier levels as well.
  button->onClick.RemoveAllListeners();
  const SaveManager* s = SaveManager::me;
  if (myMode == LevelMode::JinJi && s && s->_userLevel < kJinJiUserLevel) {
    button->onClick.AddListener([] { UIManager::CallOverPop(LG::St("L_jinji_tiaojian"), LG::St("L_queding")); });
    return;
  }
  if (myMode == LevelMode::XunHuan) {
    // A XunHuan layer is played by the idle loop behind the lobby, moved in place.
    engine::Ref<UI_LevelPop> self(this);
    button->onClick.AddListener([self, _dataLine] {
      if (self) self->ChooseXunHuanLayer(_dataLine);
    });
    return;
  }
  if (myMode == LevelMode::Season) {
    // A Season battle is played on the battle field behind the lobby: the level switch
    // takes it there in place (line-up first), at the layer the Season panel chose.
    button->onClick.AddListener([] {
      // Read at the click, so a page turned after the panel was filled still counts; layer 4 goes
      // out as 50004.
      const SaveManager* save = SaveManager::me;
      if (IdleModeManager::me && save)
        IdleModeManager::me->BtnGoToOtherDiffXunHuan(1, kSeasonBase + save->_seasonNextLayer, LevelMode::Season, false);
    });
    return;
  }
  engine::Ref<UI_LevelPop> self(this);
  // The listeners run after this call has returned, so they hold copies and not references to the
  // caller's data.
  const LevelDataClass row = levelData;
  const std::string id = levelID;
  // Keep this ahead of the listener that enters the battle, because this one puts the level, wave
  // and drops into SaveManager.
  button->onClick.AddListener([self, row, id] {
    if (self) self->SetSaveManagerLevelData(row, id);
  });
  button->onClick.AddListener([self, row, _scenceID, _difficulty, _dataLine] {
    if (self && LobbyManager::me) LobbyManager::me->CheckTicAndGoBattle(_scenceID, self->myMode, row, _difficulty, _dataLine);
  });
}

void UI_LevelPop::SetSaveManagerLevelData(const LevelDataClass& levelData, const std::string& levelID) {
  SaveManager* s = SaveManager::me;
  // Without enough tickets nothing is stored, and the battle data in SaveManager stays as it was.
  if (!s || !LobbyManager::me || !LobbyManager::me->TicktEnough(myMode, levelData, true)) return;
  s->levelMode = myMode;
  s->_getLevelID = levelID;
  const auto parts = ListText::Split(levelID, '|');
  s->_difficult = parts.empty() ? 0 : ListText::IntOr0(parts[0]);
  s->_getLevelData = levelData;
  s->getWave = UIManager::GetLevelWaveData(levelData.waveData);
  // The preview becomes the battle's drops only now: the idle battle behind the lobby
  // keeps its own until a lobby battle is really entered.
  s->getLevelItems = getLevelItems;
  s->b_levelHavePerItem = b_havePerItem;
  if (myMode != LevelMode::XunHuan) IdleModeManager::b_firstCreatToPlaceOver = false;
  engine::Debug::Log("[SetSaveManagerLevelData] 进入的关卡" + levelID);
}

// Copies what the map point shows at this moment; later changes of the point do not reach these
// fields until the method runs again.
void UI_LevelPop::SetJijiMoWuShow(UI_JinJiMoWuPoint& p) {
  if (im_monster && p.im_mosterHead) im_monster->sprite = p.im_mosterHead->sprite;
  if (tx_remainHp && p.tx_remainHP) tx_remainHp->SetText(p.tx_remainHP->text());
  if (tx_remainTime) tx_remainTime->SetText(p.remainTimes);
  if (tx_tipdes) tx_tipdes->SetText(p.tipdes);
  if (slider_monHp && p.slider_hp) slider_monHp->SetValue(p.slider_hp->value());
  if (engine::Transform* box = tx_remainHp ? tx_remainHp->transform()->parent() : nullptr)
    if (engine::GameObject* lv = Named(box->gameObject(), "tx_lv"); lv && p.tx_level) SetText(lv, p.tx_level->text());
  if (tx_mapDes && UI_JinJiMoWu::me) tx_mapDes->SetText(UI_JinJiMoWu::me->GetMapDes());
  if (tx_pointName) tx_pointName->SetText(UIManager::ReplaceF1(LG::St("L_jinji_pointname"), std::to_string(p._myID)));
  ShowJinJiOneMonsterDamageRank(p);
  if (!btn_callDeadReward) return;
  btn_callDeadReward->onClick.RemoveAllListeners();
  const int id = p._myID;
  // The id is captured by value and the point through a Ref, so a click after the point is gone
  // passes null, which ShowJinJiDeadReward refuses.
  engine::Ref<UI_JinJiMoWuPoint> point(&p);
  btn_callDeadReward->onClick.AddListener([id, point] { ShowJinJiDeadReward(id, point.get()); });
}

void UI_LevelPop::ShowJinJiDeadReward(int _pointID, const UI_JinJiMoWuPoint* p) {
  const SaveManager* s = SaveManager::me;
  const auto& table = s ? s->dataJinJiMoWu_DeadBoxReward : nullptr;
  const int rows = table && table->Table ? table->Count() : 0;
  // An id past the reward table, a missing point or a deadbox that is not a JSON object ends the
  // call with no popup.
  if (_pointID >= rows || !p || !p->deadbox.is_object() || !UI_PopCom::me) return;
  std::vector<std::string> items;
  for (const auto& [key, value] : p->deadbox.items()) {
    // Each member becomes key|count, and a count that cannot be read is listed as 0.
    const auto count = rd::Int32(value);
    items.push_back(key + "|" + std::to_string(count.value_or(0)));
  }
  UI_PopCom::me->CallItemShow(items, LG::St("L_tongjigongxun"), LG::St("L_queding"), LG::St("L_jishajiangjin"), true);
}

int UI_LevelPop::RankPercent(long long damage, float allHp) {
  // Written as a negated test so that NaN is caught together with 0 and negative values.
  if (!(allHp > 0)) return 0;
  // 250 damage against 1000 gives 25.
  return engine::Mathf::RoundToInt(static_cast<float>(damage) / allHp * 100.0f);
}

void UI_LevelPop::ShowJinJiOneMonsterDamageRank(const UI_JinJiMoWuPoint& p) {
  if (!rankGrid) return;
  const auto& rows = rankGrid->transform()->children();
  const bool has = p.rankHas.is_object();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    engine::GameObject* row = rows[k]->gameObject();
    // The rows already exist in the grid; those past the last ranked user are hidden, and all of
    // them are when rankHas is not an object.
    const bool shown = has && k < p.rank_userIDs.size();
    Show(row, shown);
    if (!shown) continue;
    // The order comes from rank_userIDs and the data from rankHas. A user missing from rankHas
    // keeps the row, with an empty name and 0 damage.
    const Json* entry = rd::Member(p.rankHas, p.rank_userIDs[k]);
    const Json* name = entry ? rd::Member(*entry, "username") : nullptr;
    const Json* dmg = entry ? rd::Member(*entry, "allDamage") : nullptr;
    const long long damage = dmg ? rd::Int64(*dmg).value_or(0) : 0;
    SetText(Child(row, 0), std::to_string(k + 1));
    engine::GameObject* nameCell = Child(row, 1);
    LiteralText::Show(nameCell ? nameCell->GetComponentInChildren<engine::TextBase>(true) : nullptr,
                      name ? rd::Text(*name).value_or("") : "");
    SetText(Child(row, 2), std::to_string(damage) + "[" + std::to_string(RankPercent(damage, p._allHp)) + "%]");
  }
  if (!has) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(rankGrid->transform())) {
    // The height follows the number of ranked users, 60 each, so three give 180.
    rect->SetSizeDelta({rect->sizeDelta().x, kRankRowHeight * static_cast<float>(p.rank_userIDs.size())});
    rect->localPosition = {0, 0, 0};
  }
}
