/*
 * Runs the chapter map for one difficulty at a time. Setup wires the buttons, then either replays
 * the button of the saved difficulty or refreshes directly; both paths run SetLastKey, SetAllPoint
 * and GoToLastLevel in that order. The order matters because the level buttons compare themselves
 * with lastKey while they refresh, and GoToLastLevel picks the chapter to open after SetAllPoint
 * has closed them. The buttons share the static _selectDifficulty, lastKey and the save's
 * dic_levelOpen, whose keys read "difficulty|line".
 */
#include "levels/UI_Level.h"

#include <algorithm>

#include "data/ListText.h"
#include "engine/core/Transform.h"
#include "levels/UI_LevelBtnSelect.h"
#include "levels/UI_XunHuanToLevelBtn.h"
#include "lobby/LobbyManager.h"
#include "platform/tween/Tween.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

// Normal, Hard and Nightmare identifiers use numbers up to this; the other modes lie above.
constexpr int kNormalLast = 9999;
constexpr float kDiffMaskSeconds = 0.35f;
constexpr float kTurnOut = 50, kTurnOutSeconds = 0.01f, kTurnBackSeconds = 0.45f;

void Show(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void ShowButton(const engine::Ref<engine::Button>& b, bool on) {
  if (b) Show(b->gameObject(), on);
}

// The search includes inactive objects because a closed chapter still has to be counted and
// refreshed. activeSelf then drops buttons that are switched off themselves, whatever the state of
// their chapter.
std::vector<UI_LevelBtnSelect*> ButtonsOf(engine::GameObject* chapter) {
  std::vector<UI_LevelBtnSelect*> out;
  if (!chapter) return out;
  for (UI_LevelBtnSelect* b : chapter->GetComponentsInChildren<UI_LevelBtnSelect>(true))
    if (b->gameObject()->activeSelf()) out.push_back(b);
  return out;
}

}  // namespace

// The flag stops a second setup when AwakeSet_NormalMode was already called from outside, which
// would add a second listener to the wired buttons.
void UI_Level::Start() {
  if (!b_awakeSetOver) AwakeSet_NormalMode();
}

int UI_Level::ActiveButtons(engine::GameObject* chapter) { return static_cast<int>(ButtonsOf(chapter).size()); }

void UI_Level::Wire(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

void UI_Level::AwakeSet_NormalMode() {
  b_awakeSetOver = true;
  UIManager* hub = UIManager::uiManager;
  if (hub) hub->SetClosePannel(gameObject());
  SetChapterStatusDic();
  engine::Ref<UI_Level> self(this);
  Wire(btn_previous, [self] {
    if (self) self->BtnTurnPage(false);
  });
  Wire(btn_next, [self] {
    if (self) self->BtnTurnPage(true);
  });
  const std::pair<const engine::Ref<engine::Button>*, int> diffs[] = {
      {&btn_diffNormal, 1}, {&btn_diffHard, 2}, {&btn_diffMare, 3}};
  for (const auto& entry : diffs) {
    const int d = entry.second;
    Wire(*entry.first, [self, d] {
      if (self) self->BtnSelectDiff(d);
    });
  }
  // A saved hard or nightmare choice goes through its button, so it takes the masked path of
  // BtnSelectDiff. Normal refreshes directly, since BtnSelectDiff(1) returns at once while
  // _selectDifficulty is already 1.
  const SaveManager* s = SaveManager::me;
  const int last = s ? s->_difficult : 0;
  if (last == 3 && btn_diffMare) {
    btn_diffMare->onClick.Invoke();
  } else if (last == 2 && btn_diffHard) {
    btn_diffHard->onClick.Invoke();
  } else {
    SetLastKey();
    SetAllPoint();
    GoToLastLevel();
  }
  if (s && !s->_lastGetLevelID.empty() && LobbyManager::me)
    LobbyManager::me->StartCoroutine(LobbyManager::me->GuideToPreviousLevel(s->lastSelectLevelMode));
}

void UI_Level::SetChapterStatusDic() {
  dic_chapterID_NeedLevelLine.clear();
  const SaveManager* s = SaveManager::me;
  if (!s || !s->dataLevelM || !s->dataLevelM->Table) return;
  int chapter = 0;
  for (int line = 0; line < s->dataLevelM->Count(); ++line)
    if ((*s->dataLevelM)[line].chaterEnd) dic_chapterID_NeedLevelLine[chapter++] = line;
}

void UI_Level::SetLastKey() {
  lastKey.reset();
  const SaveManager* s = SaveManager::me;
  if (!s) return;
  const std::string prefix = std::to_string(_selectDifficulty) + "|";
  // Every mode's keys share the difficulty prefix; only the map's own numbers count.
  for (const auto& [key, star] : s->dic_levelOpen) {
    (void)star;
    // The prefix has to sit at position 0: "2|" accepts "2|15" but not "12|15".
    if (key.rfind(prefix, 0) != 0) continue;
    const auto parts = ListText::Split(key, '|');
    if (parts.size() < 2) continue;
    const std::string& n = parts[1];
    // Four digits at most keeps the number within kNormalLast, so "1|10003" is passed over.
    if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos) continue;
    // There is no early exit: the last match in the iteration order of dic_levelOpen wins, without
    // comparing numbers.
    lastKey = key;
  }
}

// Leaves the chapters closed; GoToLastLevel has to follow to open the one to show.
void UI_Level::SetAllPoint() {
  for (const auto& chapter : levels) {
    if (!chapter) continue;
    for (UI_LevelBtnSelect* b : ButtonsOf(chapter.get())) b->AwakeSet();
    if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(chapter.get());
  }
}

void UI_Level::GoToLastLevel() {
  _chapterID = 0;
  int last = 0;
  if (const SaveManager* s = SaveManager::me) {
    for (const auto& [key, star] : s->dic_levelOpen) {
      (void)star;
      const auto parts = ListText::Split(key, '|');
      if (parts.size() < 2 || ListText::IntOr0(parts[0]) != _selectDifficulty) continue;
      const int n = ListText::IntOr0(parts[1]);
      if (n <= kNormalLast) last = std::max(last, n);
    }
  }
  UIManager* hub = UIManager::uiManager;
  int total = 0;
  const int chapters = static_cast<int>(levels.size());
  for (int k = 0; k < chapters; ++k) {
    engine::GameObject* chapter = levels[static_cast<std::size_t>(k)].get();
    total += ActiveButtons(chapter);
    // Lines count from 0, so the next level is line last + 1 and needs last + 2 buttons to be
    // reached. With ten buttons in the first chapter, last = 8 stays there (10 >= 10), while last
    // = 9 moves on to the second. The final chapter is taken whatever the total.
    if (total >= last + 2 || k == chapters - 1) {
      if (hub) hub->SetChildOpenPannel(chapter);
      break;
    }
    if (hub) hub->SetChildClosePannel(chapter);
    _chapterID = std::min(_chapterID + 1, chapters - 1);
  }
  SetChapterName();
  CheckBtnActive();
}

void UI_Level::SetChapterName() {
  if (tx_chapterName) tx_chapterName->SetText(UIManager::ReplaceF1(LG::St("L_zangjief1"), std::to_string(_chapterID + 1)));
}

void UI_Level::CheckBtnActive() {
  const int lastChapter = static_cast<int>(levels.size()) - 1;
  if (_chapterID < lastChapter) {
    ShowButton(btn_previous, _chapterID > 0);
    ShowButton(btn_next, ChapterIsOpen());
  } else {
    ShowButton(btn_previous, true);
    ShowButton(btn_next, false);
  }
}

bool UI_Level::ChapterIsOpen() const {
  const SaveManager* s = SaveManager::me;
  const int* line = dic_chapterID_NeedLevelLine.Find(_chapterID);
  return s && line && s->dic_levelOpen.contains(std::to_string(_selectDifficulty) + "|" + std::to_string(*line));
}

void UI_Level::BtnTurnPage(bool next) {
  const int chapters = static_cast<int>(levels.size());
  const int to = _chapterID + (next ? 1 : -1);
  // Checked before anything is closed, so a turn past either end leaves the current chapter as it
  // is.
  if (to < 0 || to >= chapters) return;
  UIManager* hub = UIManager::uiManager;
  if (hub) hub->SetChildClosePannel(levels[static_cast<std::size_t>(_chapterID)].get());
  _chapterID = to;
  SetChapterName();
  engine::GameObject* chapter = levels[static_cast<std::size_t>(_chapterID)].get();
  if (hub) hub->SetChildOpenPannel(chapter);
  // The page first jumps 50 to one side, then slides back to 0. Going forward it comes in from the
  // negative side, going back from the positive side.
  const float out = next ? -kTurnOut : kTurnOut;
  std::vector<engine::Transform*> moved;
  if (bigBg_level) moved.push_back(bigBg_level->transform());
  if (chapter && chapter->transform()->childCount() > 0) moved.push_back(chapter->transform()->GetChild(0));
  for (engine::Transform* t : moved) {
    // The tween finishes later, so the callback holds a Ref and checks that the transform still
    // exists.
    engine::Ref<engine::Transform> keep(t);
    platform::DOLocalMoveX(t, out, kTurnOutSeconds).OnComplete([keep] {
      if (keep) platform::DOLocalMoveX(keep.get(), 0, kTurnBackSeconds);
    });
  }
  CheckBtnActive();
}

void UI_Level::BtnSelectDiff(int _diff) {
  if (_diff == _selectDifficulty) return;
  // Set before the routine starts, because SetLastKey and the refreshed buttons read it.
  _selectDifficulty = _diff;
  co_selectDiff = StartCoroutine(SelectDiffIE());
}

engine::Routine UI_Level::SelectDiffIE() {
  if (UIManager::uiManager) UIManager::uiManager->ShowCanvasBlackMask();
  // Gives the black mask time to appear before the buttons change state under it.
  co_await engine::WaitForSeconds(kDiffMaskSeconds);
  SetLastKey();
  SetAllPoint();
  if (UIManager::uiManager) UIManager::uiManager->HideCanvasBlackMask();
  GoToLastLevel();
  if (!tip_diffHard || !tip_diffMare) co_return;
  if (_selectDifficulty == 3) {
    Show(tip_diffHard.get(), false);
    Show(tip_diffMare.get(), true);
  } else {
    Show(tip_diffHard.get(), _selectDifficulty == 2);
    Show(tip_diffMare.get(), false);
  }
}

// Moves the marker onto the first mode button that has the current level's difficulty and covers
// its number.
void UI_Level::BtnMarkNowLevel() {
  const SaveManager* s = SaveManager::me;
  if (!s || !pannel_goMode || !mark_nowLevel) return;
  const auto parts = ListText::Split(s->_getLevelID, '|');
  if (parts.size() < 2) return;
  const int d = ListText::IntOr0(parts[0]);
  const int n = ListText::IntOr0(parts[1]);
  for (UI_XunHuanToLevelBtn* b : pannel_goMode->GetComponentsInChildren<UI_XunHuanToLevelBtn>(true)) {
    // A button covers the hundred numbers from _type to _type + 99. For n = 250, buttons at 1 and
    // 101 are skipped and the one at 201 is taken.
    if (b->_diff != d || b->_type > n || b->_type <= n - 100) continue;
    mark_nowLevel->transform()->SetParent(b->transform(), false);
    mark_nowLevel->transform()->localPosition = {0, 0, 0};
    return;
  }
}
