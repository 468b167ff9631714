/*
 * Drives the talent screen: three trees of heads, each shown as taken, open or locked according to
 * the taken lines, the layers in the talent table and the points left. Opening starts a coroutine
 * that waits for the server data and the level-up animation, then fills the screen once. After
 * that, point changes, picks and resets update the heads in place. The taken list lives in
 * SaveManager, and closing the screen sends it to the server if it was marked as changed.
 */
#include "growth/UI_Genius.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "data/GeniusDataClass.h"
#include "growth/UI_GeniusHead.h"
#include "lobby/LobbyManager.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {
// Returns the live list, or a shared empty one when there is no manager or list, so callers need
// no null check. Do not keep the reference across ResetPoint, which replaces the list.
const std::vector<int>& Taken() {
  static const std::vector<int> none;
  SaveManager* s = SaveManager::me;
  return s && s->list_AddedGeniusLine ? *s->list_AddedGeniusLine : none;
}
bool IsTaken(int line) {
  const auto& t = Taken();
  return std::find(t.begin(), t.end(), line) != t.end();
}
}  // namespace

// A line outside the table counts as layer 0, the same as a bottom node.
int UI_Genius::Layer(int line) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataGeniusM || line < 0 || line >= s->dataGeniusM->Count()) return 0;
  return (*s->dataGeniusM)[line]._layer;
}

// One point for every two levels: level 5 gives 2 and level 1 gives 0. Without a manager the level
// counts as 1.
int UI_Genius::GetAllPoint() {
  const int level = SaveManager::me ? SaveManager::me->_userLevel : 1;
  return level < 2 ? 0 : level / 2;
}

int UI_Genius::GetNowGeniusPoint() {
  const int all = GetAllPoint();
  if (all <= 0) return 0;
  // Each taken line costs one point, so level 10 with three taken leaves 5 - 3 = 2. The floor
  // keeps a list longer than the points allow from giving a negative count.
  return std::max(0, all - static_cast<int>(Taken().size()));
}

void UI_Genius::BtnOpenSet() {
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel(gameObject());
  AutoSet();
}

void UI_Genius::BtnCloseSet() {
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
  // The taken nodes are the server's to keep: without this they were lost at the next login.
  if (PlayFabManager::me && PlayFabManager::me->geniusIsChge) PlayFabManager::me->SaveToServer_Genius();
}

void UI_Genius::AutoSet() {
  // The setup must run once only: a second run would add the reset listener again and append every
  // line to the layer lists twice. The first test covers a reopening while the coroutine still
  // waits.
  if (co_openset.running() || awkSetOver) return;
  co_openset = StartCoroutine(OpenSetIE());
}

engine::Routine UI_Genius::OpenSetIE() {
  // The taken list may still be on its way, and heads set before it arrives would show the wrong
  // status. Both loops also end if their manager disappears.
  if (PlayFabManager::me && PlayFabManager::me->geniusIsLoading) {
    UIManager::openWait = true;
    while (PlayFabManager::me && PlayFabManager::me->geniusIsLoading) co_await engine::NextFrame{};
  }
  while (LobbyManager::me && LobbyManager::me->userLvUpAniDoing) co_await engine::NextFrame{};
  UIManager::openWait = false;
  AwakeSet();
  co_openset = {};
  awkSetOver = true;
}

void UI_Genius::WriteLabel() {
  if (tx_havePoint) tx_havePoint->SetText(std::to_string(_havePoint));
}

void UI_Genius::AwakeSet() {
  // Comes first because the label, the red point and SetHeadStatus all read _havePoint.
  _havePoint = GetNowGeniusPoint();
  WriteLabel();
  CheckRedPoint();
  if (btn_Reset) {
    // The listener holds a checked reference, so a click after the screen is gone does nothing.
    engine::Ref<UI_Genius> self(this);
    btn_Reset->onClick.AddListener([self] { if (self) self->ResetPoint(); });
  }
  SetHeadStatus(Heads(0), dicZd_layer_lines);
  SetHeadStatus(Heads(1), dicSc_layer_lines);
  SetHeadStatus(Heads(2), dicGn_layer_lines);
}

void UI_Genius::CheckRedPoint() {
  if (redPoint) redPoint->SetActive(_havePoint > 0);
}

std::vector<UI_GeniusHead*> UI_Genius::Heads(int _typeID) const {
  const engine::Ref<engine::Transform>& root = _typeID == 0 ? type_zd : _typeID == 1 ? type_sc : type_gn;
  if (!root) return {};
  return root->gameObject()->GetComponentsInChildren<UI_GeniusHead>(true);
}

void UI_Genius::SetHeadStatus(const std::vector<UI_GeniusHead*>& heads, std::map<int, std::vector<int>>& layerLines) {
  SaveManager* s = SaveManager::me;
  // This pass has to finish before the next one, since a head's status depends on the other lines
  // of its layer and of the layer below.
  for (UI_GeniusHead* h : heads) layerLines[Layer(h->_myDataLine)].push_back(h->_myDataLine);
  const bool anyTaken = !Taken().empty();
  for (UI_GeniusHead* h : heads) {
    h->screen = engine::Ref<UI_Genius>(this);
    const int line = h->_myDataLine;
    if (s && s->dataGeniusM && line >= 0 && line < s->dataGeniusM->Count()) {
      const GeniusDataClass row = (*s->dataGeniusM)[line];
      if (h->icon) h->icon->sprite = UIManager::GetGeniusSprite(row.head);
      if (auto* d = h->gameObject()->GetComponentInChildren<UI_Description>(true)) {
        d->des = LG::St(row.name) + "<br><#B5D1FF><size=85%>" + LG::St(row.des);
        d->type = "genius";
      }
    }
    const int layer = Layer(line);
    if (IsTaken(line)) {
      h->SetStatus_IsUse();
    } else if (layer <= 0) {
      // Bottom heads are open while nothing is taken, even without points, and otherwise only
      // while points remain.
      if (!anyTaken || _havePoint > 0) h->SetStatus_ShowMe();
      else h->SetStatus_LockMe();
    } else {
      const auto& same = layerLines[layer];
      // One node per layer: once any is taken, the rest of that layer is locked.
      if (std::any_of(same.begin(), same.end(), IsTaken)) {
        h->SetStatus_LockMe();
        continue;
      }
      bool decided = false;
      // A head on layer 2 opens only if some line of layer 1 is taken and a point is left. A layer
      // without heads gives an empty list here, which leaves the head locked; adding that map
      // entry does not invalidate the reference held in same.
      for (int below : layerLines[layer - 1]) {
        if (!IsTaken(below)) continue;
        if (_havePoint > 0) h->SetStatus_ShowMe();
        else h->SetStatus_LockMe();
        decided = true;
        break;
      }
      if (!decided) h->SetStatus_LockMe();
    }
  }
}

// Updates the heads after _line was taken, without a full pass. It reads _havePoint, so the point
// must already be spent, or the next layer would open with nothing to pay for it.
void UI_Genius::LockSameLayerAndShowNext(int _line, int _typeID) {
  const int layer = Layer(_line);
  const int tree = _typeID == 0 ? 0 : _typeID == 1 ? 1 : 2;
  for (UI_GeniusHead* h : Heads(tree)) {
    const int l = Layer(h->_myDataLine);
    if (l == layer && h->_myDataLine != _line) h->SetStatus_LockMe();
    else if (l == layer + 1 && _havePoint > 0) h->SetStatus_ShowMe();
  }
  // While points remain the other trees stay as they are. With the last one gone, every head there
  // that is not taken gets locked.
  if (_havePoint > 0) return;
  for (int other = 0; other < 3; ++other) {
    if (other == tree) continue;
    for (UI_GeniusHead* h : Heads(other))
      if (!IsTaken(h->_myDataLine)) h->SetStatus_LockMe();
  }
}

void UI_Genius::PointChange(bool minus) {
  if (minus && _havePoint <= 0) return;
  _havePoint += minus ? -1 : 1;
  WriteLabel();
  CheckRedPoint();
}

void UI_Genius::ResetPoint() {
  const int all = GetAllPoint();
  // A full count means nothing was spent, so there is nothing to give back and nothing to save.
  if (_havePoint == all) return;
  _havePoint = all;
  // This leaves an existing but empty list, not a missing one. The change mark below makes
  // BtnCloseSet send it.
  if (SaveManager::me) SaveManager::me->list_AddedGeniusLine.emplace();
  if (PlayFabManager::me) PlayFabManager::me->geniusIsChge = true;
  WriteLabel();
  for (int tree = 0; tree < 3; ++tree)
    for (UI_GeniusHead* h : Heads(tree)) {
      // With nothing taken, only the bottom layer can be open, which is also what SetHeadStatus
      // gives for an empty list.
      if (Layer(h->_myDataLine) <= 0) h->SetStatus_ShowMe();
      else h->SetStatus_LockMe();
    }
  CheckRedPoint();
}
