/*
 * Drives one level point from refresh to press. AwakeSet starts a routine that waits for a running
 * save, decides open or locked, draws that state and then loads the table row of its mode; a later
 * press uses openLevel and that row to fill the pop-up. Normal points share the difficulty,
 * lastKey and single next-level light of UI_Level. Normal and Challenge points rely on an outside
 * AwakeSet call once their inputs are set, while the other modes refresh themselves on their first
 * enable.
 */
#include "levels/UI_LevelBtnSelect.h"

#include "data/ListText.h"
#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_JinJiMoWuPoint.h"
#include "levels/UI_Level.h"
#include "levels/UI_LevelPop.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

constexpr int kChallengeBase = 10000;
constexpr int kChallengeOneLower = 9999;
constexpr int kThreeStarLines = 4;
constexpr int kPerHourMark = 777;
constexpr int kAutoSlots = 2;
constexpr float kSaveWaitStep = 0.5f, kSaveWaitMost = 5.5f;
const engine::Vector3 kStarAt{0, 52, 0};

// Also rejects negative lines, so callers may pass the -1 that an empty table produces.
template <class Holder>
bool HasRow(const Holder& h, int line) {
  return h && h->Table && line >= 0 && line < h->Count();
}

void Show(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

engine::GameObject* Descendant(engine::Transform* under, const std::string& name) {
  engine::Transform* t = UIManager::GetChild(under, name);
  return t ? t->gameObject() : nullptr;
}

// Builds a dic_levelOpen key: Id(2, 15) gives "2|15".
std::string Id(int d, int n) { return std::to_string(d) + "|" + std::to_string(n); }

void Prompt(const char* term) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), 0);
}

}  // namespace

void UI_LevelBtnSelect::Awake() {
  _haveStar = -1;
  if (auto* button = GetComponent<engine::Button>()) {
    engine::Ref<UI_LevelBtnSelect> self(this);
    button->onClick.AddListener([self] {
      if (self) self->DoPointer();
    });
  }
}

void UI_LevelBtnSelect::OnEnable() {
  if (!firstEnable_) return;
  firstEnable_ = false;
  // Normal and Challenge points are left out because their state depends on lastKey or
  // _chllLevelLine, which have to be set before AwakeSet is called.
  if (!NotSpecialMode()) AwakeSet();
}

// Stops a refresh that is still waiting, so two runs do not draw over each other when the
// difficulty changes in between.
void UI_LevelBtnSelect::AwakeSet() {
  if (co_awakeSet.running()) StopCoroutine(co_awakeSet);
  co_awakeSet = StartCoroutine(SetLevelStatusIE());
}

engine::Routine UI_LevelBtnSelect::SetLevelStatusIE() {
  bool masked = false;
  // Polls up to eleven times, 5.5 seconds in total, then goes on with what the save holds so that
  // a stuck save does not block the map.
  for (float waited = 0; waited < kSaveWaitMost; waited += kSaveWaitStep) {
    const SaveManager* s = SaveManager::me;
    if (!s || !s->getWave || !SaveManager::saveLevelDataDoing) break;
    UIManager::openWait = masked = true;
    co_await engine::WaitForSeconds(kSaveWaitStep);
  }
  // Cleared by a run that set it, so a button that did not wait leaves the flag of another one
  // alone.
  if (masked) UIManager::openWait = false;
  // More than a query: for a Normal point ThisCanOpen also pulls the next-level light here when
  // this is the next line.
  if (ThisCanOpen())
    ShowOpen();
  else
    ShowLocked();
  // Has to come after the open state is set, because ShowAutoItem reads openLevel.
  SetMeDetail();
  co_awakeSet = {};
  // Set as soon as one button finishes, so it does not mean that the whole map has been refreshed.
  if (LobbyManager::me) LobbyManager::me->b_levelBtnAwakeOver = true;
}

void UI_LevelBtnSelect::ShowOpen() {
  openLevel = true;
  if (frontLine) Show(frontLine->gameObject(), true);
  auto* image = GetComponent<engine::Image>();
  if (UIManager::uiManager) UIManager::uiManager->SetImageGray(image, false);
  if (NotSpecialMode()) {
    Show(Descendant(transform(), "tx_lv"), true);
    // Undoes the gray tint that ShowLocked may have left from an earlier refresh.
    if (image) image->color = engine::Color::white();
  }
  if (levelMode == LevelMode::Normal) ShowStar();
}

void UI_LevelBtnSelect::ShowLocked() {
  openLevel = false;
  if (frontLine) Show(frontLine->gameObject(), false);
  if (NotSpecialMode()) {
    saveScale = transform()->localScale;
    Show(Descendant(transform(), "tx_lv"), false);
    if (auto* image = GetComponent<engine::Image>()) image->color = UIManager::color_lvBtnGray;
  }
  // The same point serves several difficulties, so stars from one where it was open have to go.
  HideStar();
}

bool UI_LevelBtnSelect::ChallCanOpen() const {
  const SaveManager* s = SaveManager::me;
  // The first Challenge line has no line below it: open, as the first Normal line is.
  if (_chllLevelLine <= 0) return true;
  return s && s->dic_levelOpen.contains(Id(1, _chllLevelLine + kChallengeOneLower));
}

bool UI_LevelBtnSelect::ThisCanOpen() {
  switch (levelMode) {
    case LevelMode::Challenge: return ChallCanOpen();
    case LevelMode::PaTa:
    case LevelMode::Season:
    case LevelMode::JinJi: return true;
    default: break;
  }
  if (_dataLevelLine <= 0) return true;
  NowLightToThis();
  const SaveManager* s = SaveManager::me;
  return s && s->dic_levelOpen.contains(Id(UI_Level::_selectDifficulty, _dataLevelLine - 1));
}

void UI_LevelBtnSelect::NowLightToThis() {
  if (levelMode != LevelMode::Normal) return;
  const UI_Level* map = UI_Level::me;
  if (map && map->lastKey && *map->lastKey == Id(UI_Level::_selectDifficulty, _dataLevelLine - 1)) CreatLightToMe();
}

// The map owns one light. The first call creates it, and later calls move it here, so the point
// that had it before loses it.
void UI_LevelBtnSelect::CreatLightToMe() {
  UI_Level* map = UI_Level::me;
  if (!map) return;
  if (!map->selectLight) {
    engine::GameObject* light = map->nowLight ? engine::Templates::Instantiate(map->nowLight, transform()) : nullptr;
    if (!light) return;
    map->selectLight = light;
    light->SetActive(true);
  } else {
    map->selectLight->transform()->SetParent(transform(), false);
  }
  engine::Transform* t = map->selectLight->transform();
  t->localPosition = {0, 0, 0};
  t->localScale = engine::Vector3::one();
  t->SetAsFirstSibling();
}

// Copies the row of this point into levelData; a line outside the table gives a default row
// instead.
void UI_LevelBtnSelect::SetMeDetail() {
  const SaveManager* s = SaveManager::me;
  if (!s) return;
  auto rowOf = [](const std::shared_ptr<LevelDataClassObject>& table, int line) {
    return HasRow(table, line) ? (*table)[line] : LevelDataClass{};
  };
  switch (levelMode) {
    case LevelMode::Challenge:
      levelData = rowOf(s->dataLevelChallengeM, _chllLevelLine);
      ShowAutoItem();
      break;
    case LevelMode::ChongTu: break;
    case LevelMode::PaTa: {
      const int rows = s->dataLevelPataM && s->dataLevelPataM->Table ? s->dataLevelPataM->Count() : 0;
      // Past the top layer the last row stays in use: with 100 rows, a next layer of 100 gives 99.
      // An empty table gives -1, which rowOf turns into a default row.
      _dataLevelLine = s->_pataNextLayer < rows ? s->_pataNextLayer : rows - 1;
      levelData = rowOf(s->dataLevelPataM, _dataLevelLine);
      break;
    }
    case LevelMode::XunHuan:
      _dataLevelLine = s->_xunhuanNextLayer;
      // _dataLevelLine keeps the real layer number for the pop-up, while CycleLine picks the table
      // row for it.
      levelData = rowOf(s->dataLevelXunHuanM, UI_LevelPop::CycleLine(_dataLevelLine));
      break;
    case LevelMode::Season:
      _dataLevelLine = s->_seasonNextLayer;
      levelData = rowOf(s->dataLevelSeasonM, UI_LevelPop::CycleLine(_dataLevelLine));
      break;
    case LevelMode::JinJi: levelData = rowOf(s->dataLevelJinJiMoWuM, _dataLevelLine); break;
    default: levelData = rowOf(s->dataLevelM, _dataLevelLine); break;
  }
}

// Previews up to two items on a locked point, taken from entries whose third field is 777. An
// entry "12|30|777" shows the icon of item 12 and puts 30 into the text.
void UI_LevelBtnSelect::ShowAutoItem() {
  engine::GameObject* box = Descendant(transform(), "autoItemBox");
  if (!box) return;
  int shown = 0;
  const SaveManager* s = SaveManager::me;
  if (!openLevel && s) {
    for (const std::string& entry : SaveManager::GetLevelItemsData(levelData)) {
      if (entry.empty()) continue;
      const auto parts = ListText::Split(entry, '|');
      if (parts.size() <= 2 || ListText::IntOr0(parts[2]) != kPerHourMark) continue;
      const int item = ListText::IntOr0(parts[0]);
      const std::string j = std::to_string(shown);
      if (engine::GameObject* im = Descendant(box->transform(), "im_item" + j))
        if (auto* image = im->GetComponent<engine::Image>(); image && HasRow(s->dataItemM, item)) {
          const auto& icon = (*s->dataItemM)[item].icon;
          image->sprite = engine::Sprite{icon.name, icon.name, 0, 0};
        }
      if (engine::GameObject* tx = Descendant(box->transform(), "tx_item" + j))
        if (auto* text = tx->GetComponent<engine::TextBase>())
          text->SetText(UIManager::ReplaceF1(LG::St("L_timeonexiaos"), parts[1]));
      // Advances on accepted entries alone, so the slots fill from im_item0 without gaps.
      if (++shown >= kAutoSlots) break;
    }
  }
  Show(box, shown > 0);
}

void UI_LevelBtnSelect::ShowStar() {
  const std::string levelKey = Id(UI_Level::_selectDifficulty, _dataLevelLine);
  _haveStar = GetStar(levelKey);
  UI_Level* map = UI_Level::me;
  if (!starGroupRef_) {
    engine::GameObject* group =
        map && map->pannel_Star ? engine::Templates::Instantiate(map->pannel_Star, transform()) : nullptr;
    if (!group) return;
    group->transform()->localPosition = kStarAt;
    starGroupRef_ = group;
    starIcons.clear();
    for (engine::Image* image : group->GetComponentsInChildren<engine::Image>(true)) starIcons.emplace_back(image);
  } else {
    Show(starGroupRef_.get(), true);
  }
  // Start with everything hidden: a group reused for a line not cleared at this difficulty must
  // not keep its earlier stars.
  for (const auto& icon : starIcons)
    if (icon) Show(icon->gameObject(), false);
  const SaveManager* s = SaveManager::me;
  if (s && s->dic_levelOpen.contains(levelKey)) SetStarImage(_haveStar);
}

int UI_LevelBtnSelect::GetStar(const std::string& levelKey) const {
  const int line = levelMode == LevelMode::Challenge ? kChallengeBase + _chllLevelLine : _dataLevelLine;
  if (line <= kThreeStarLines && UI_Level::_selectDifficulty == 1) return 3;
  const SaveManager* s = SaveManager::me;
  const int* stars = s ? s->dic_levelOpen.Find(levelKey) : nullptr;
  return stars ? *stars : 0;
}

void UI_LevelBtnSelect::SetStarImage(int _getStar) {
  const UI_Level* map = UI_Level::me;
  // Icon 0 is the frame, so stars use 1 to 3. A result of 2 lights icons 1 and 2 and darkens 3.
  for (int k = 1; k <= 3 && k < static_cast<int>(starIcons.size()); ++k)
    if (starIcons[static_cast<std::size_t>(k)] && map)
      starIcons[static_cast<std::size_t>(k)]->sprite = _getStar >= k ? map->spr_star : map->spr_starDark;
  SetStarActive();
}

void UI_LevelBtnSelect::SetStarActive() {
  if (starIcons.size() < 4) return;
  auto show = [this](int k, bool on) {
    if (starIcons[static_cast<std::size_t>(k)]) Show(starIcons[static_cast<std::size_t>(k)]->gameObject(), on);
  };
  show(0, true);
  // Hard and nightmare show a single lit star. This runs after SetStarImage and overrides the
  // sprite it gave icon 3; icons 1 and 2 stay hidden from ShowStar.
  if (UI_Level::_selectDifficulty == 2 || UI_Level::_selectDifficulty == 3) {
    show(3, true);
    if (const UI_Level* map = UI_Level::me; map && starIcons[3]) starIcons[3]->sprite = map->spr_star;
    return;
  }
  for (int k = 1; k <= 3; ++k) show(k, true);
}

void UI_LevelBtnSelect::HideStar() {
  if (starGroupRef_) Show(starGroupRef_.get(), false);
}

// On true the pop-up's own page button has taken over the choice, so DoPointer drops its panel and
// does not fill the pop-up again.
bool UI_LevelBtnSelect::SelectLastPage(engine::GameObject* popLevelPannle) {
  UI_LevelPop* pop = popLevelPannle ? popLevelPannle->GetComponentInChildren<UI_LevelPop>(true) : nullptr;
  engine::Button* last = pop ? pop->btn_selectLevelPage.get() : nullptr;
  if (!last) return false;
  last->onClick.Invoke();
  return true;
}

// The switch picks panel, line, difficulty and row by mode, and the shared end hands them to the
// pop-up. A null panel skips that filling but still reaches SaveLevelButton.
void UI_LevelBtnSelect::DoPointer() {
  if (!openLevel) {
    Prompt("L_gknotopen");
    return;
  }
  UIManager* hub = UIManager::uiManager;
  LobbyManager* lobby = LobbyManager::me;
  UI_Level* map = UI_Level::me;
  SaveManager* s = SaveManager::me;
  engine::GameObject* panel = nullptr;
  int line = _dataLevelLine, difficulty = 1;
  LevelDataClass row = levelData;
  auto open = [hub](engine::GameObject* p, bool onTop) {
    if (!hub || !p) return;
    if (onTop)
      hub->SetOpenPannel_LastSibling(p);
    else
      hub->SetOpenPannel(p);
  };
  switch (levelMode) {
    case LevelMode::Challenge:
      line = _chllLevelLine;
      panel = map ? map->pannel_PopLevel.get() : nullptr;
      open(panel, true);
      break;
    case LevelMode::ChongTu:
      panel = lobby ? lobby->lv_chongTuPannel.get() : nullptr;
      open(panel, false);
      break;
    case LevelMode::PaTa:
      panel = lobby ? lobby->lv_paTaPannel.get() : nullptr;
      if (hub && panel) hub->SetChildOpenPannel(panel);
      if (SelectLastPage(panel)) panel = nullptr;
      break;
    case LevelMode::Season:
      panel = lobby ? lobby->lv_seasonPannel.get() : nullptr;
      open(panel, false);
      if (SelectLastPage(panel)) panel = nullptr;
      break;
    case LevelMode::XunHuan: return;
    case LevelMode::JinJi: {
      UI_JinJiMoWu* jinji = UI_JinJiMoWu::me;
      if (!jinji) return;
      if (jinji->b_isFailure || jinji->b_isWin) {
        Prompt("L_zhanyijieshu");
        return;
      }
      // This press ends with a refresh instead of opening the panel; saveDopoint records which
      // point was pressed.
      if (jinji->CanReGet()) {
        jinji->saveDopoint = this;
        jinji->ForceRefresh();
        return;
      }
      auto* point = GetComponent<UI_JinJiMoWuPoint>();
      if (point) {
        jinji->selectJinJiPoint = point;
        jinji->TriggerToPoint(point->_myID);
        // The line of the JinJi point replaces _dataLevelLine, so the row has to be looked up
        // again below.
        line = point->_levelLine;
      }
      row = s && HasRow(s->dataLevelJinJiMoWuM, line) ? (*s->dataLevelJinJiMoWuM)[line] : LevelDataClass{};
      panel = lobby ? lobby->lv_jinjiMoWuPannel.get() : nullptr;
      open(panel, true);
      break;
    }
    default:
      panel = map ? map->pannel_PopLevel.get() : nullptr;
      open(panel, true);
      difficulty = UI_Level::_selectDifficulty;
      if (s && HasRow(s->dataLevelM, line)) levelData = row = (*s->dataLevelM)[line];
      break;
  }
  if (UI_LevelPop* pop = panel ? panel->GetComponentInChildren<UI_LevelPop>(true) : nullptr) {
    pop->SetPopPannel(row, line, difficulty, levelMode);
    pop->ResetButtonStatus();
    if (pop->im_levelPointImg)
      if (auto* mine = GetComponent<engine::Image>()) pop->im_levelPointImg->sprite = mine->sprite;
  }
  // Challenge is left out because UI_LevelChallPoint::OpenSet has already saved the button of the
  // group's point, which a level inside the group would overwrite.
  if (levelMode != LevelMode::Challenge && lobby) lobby->SaveLevelButton(GetComponent<engine::Button>());
}
