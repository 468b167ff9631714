/*
 * Lays a window of up to eight table lines over the strip's points and paints each by its distance
 * from the level to play next. ResetLevelPoints derives the window from the next level identifier
 * and the current table, SetPoint applies one state, and CheckShowItemChat fills the drop preview.
 * Awake publishes the rebuild through the static Ac_Reset, so callers need no pointer to the
 * strip.
 */
#include "levels/LevelBoxGridShow.h"

#include "data/ListText.h"
#include "engine/ui/Graphic.h"
#include "levels/LevelData.h"
#include "state/SaveManager.h"
#include "ui/AutoFlipScale.h"
#include "ui/UIManager.h"

namespace {

const engine::Color32 kClearedImage{70, 160, 210, 255}, kClearedText{45, 215, 225, 255};
const engine::Color32 kLockedImage{147, 147, 147, 255}, kLockedText{106, 106, 106, 255};

engine::GameObject* ShowItemOf(engine::GameObject* point) {
  engine::Transform* t = UIManager::GetChild(point->transform(), "ShowItem");
  return t ? t->gameObject() : nullptr;
}

void Paint(engine::GameObject* point, const engine::Color& image, const engine::Color& text) {
  if (auto* img = point->GetComponent<engine::Image>()) img->color = image;
  if (auto* t = point->GetComponentInChildren<engine::TextBase>(true)) t->color = text;
}

}  // namespace

void LevelBoxGridShow::Awake() {
  live_ = this;
  // The callback tests its Ref first, so a call after this strip is gone does nothing.
  engine::Ref<LevelBoxGridShow> self(this);
  Ac_Reset = [self] {
    if (self) self->ResetLevelPoints();
  };
}

void LevelBoxGridShow::OnDestroy() {
  // A strip already replaced by a later Awake must leave the newer strip's callback alone.
  if (live_ != this) return;
  live_ = nullptr;
  Ac_Reset = nullptr;
}

void LevelBoxGridShow::ResetLevelPoints() {
  const SaveManager* s = SaveManager::me;
  if (!s) return;
  if (auto* flip = GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  _nextLayer = LevelData::XunHuanDataLine(LevelData::NextLevelID());
  int n = _nextLayer;
  // An earlier rebuild may have hidden points as kBeyond, so they are shown again before states
  // are assigned.
  for (const auto& p : points)
    if (p) p->SetActive(true);
  for (const auto& p : pointSeasons)
    if (p) p->SetActive(false);
  // At exactly 8 the window stays on lines 0 to 7, all cleared.
  if (_nextLayer >= 9) n = _nextLayer % _showCount;
  if (_nextLayer == 1 && !s->dic_levelOpen.contains(s->_getLevelID)) _nextLayer = n = 0;
  const auto table = LevelData::GetXunHuanDataObject();
  const int rows = table && table->Table ? table->Count() : 0;
  for (int i = 0; i < _showCount && i < static_cast<int>(points.size()); ++i) {
    if (!points[static_cast<std::size_t>(i)]) continue;
    const int line = _nextLayer + i - n;
    // kBeyond is tested first, so the table is indexed only from 0 to rows - 1; a missing table
    // gives 0 rows and hides the points.
    const int state = line >= rows || line < 0 ? kBeyond : i < n ? kCleared : i == n ? kCurrent : kLocked;
    SetPoint(points[static_cast<std::size_t>(i)].get(), state, state == kBeyond ? LevelDataClass{} : (*table)[line],
             line);
  }
}

void LevelBoxGridShow::SetPoint(engine::GameObject* point, int state, const LevelDataClass& row, int line) {
  if (auto* img = point->GetComponent<engine::Image>()) img->color = UIManager::color_white;
  if (auto* t = point->GetComponentInChildren<engine::TextBase>(true)) t->SetText(std::to_string(line + 1));
  engine::GameObject* showItem = ShowItemOf(point);
  switch (state) {
    case kCurrent:
      Paint(point, engine::Color(1, 0, 0, 1), engine::Color::white());
      CheckShowItemChat(showItem, row);
      break;
    case kCleared:
      if (showItem) showItem->SetActive(false);
      Paint(point, kClearedImage, kClearedText);
      break;
    case kBeyond: point->SetActive(false); break;
    default:
      Paint(point, kLockedImage, kLockedText);
      CheckShowItemChat(showItem, row);
      break;
  }
}

void LevelBoxGridShow::CheckShowItemChat(engine::GameObject* showItem, const LevelDataClass& row) {
  if (!showItem || row.item5.find('|') == std::string::npos) return;
  // The text before the first '|' of item5 is the index into dataItemM.
  const int item = ListText::IntOr0(ListText::Split(row.item5, '|')[0]);
  showItem->SetActive(true);
  if (showItem->transform()->childCount() < 2) return;
  auto* img = showItem->transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>();
  const SaveManager* s = SaveManager::me;
  if (!img || !s || !s->dataItemM || !s->dataItemM->Table || item < 0 || item >= s->dataItemM->Count()) return;
  const auto icon = (*s->dataItemM)[item].icon;
  img->sprite = engine::Sprite{icon.name, icon.name, 0, 0};
}
