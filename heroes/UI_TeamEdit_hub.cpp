// The hub's selection and details: the selected hero's left pane, its trait badge
// and icons, its head in the hero bag, and the roster screen.
#include <optional>

#include "data/TankDataClass.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "growth/UI_Talent.h"
#include "growth/UI_Traits.h"
#include "heroes/UI_ChBag.h"
#include "heroes/UI_ChHead.h"
#include "heroes/UI_Left.h"
#include "heroes/UI_Tansfer.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_ButtonDisHide.h"

namespace {
constexpr int kLoginScene = 0;

engine::Text* TextOf(engine::Transform* t) { return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr; }

}  // namespace

// Without a SaveManager there is nothing to show, so control goes back to the login scene before a
// panel or head callback is touched. A new game is uploaded once: the flag is cleared right after
// the call, so returning to the hub does not upload again for it.
void UI_TeamEdit::Start() {
  // The battle's unshown editor has no left pane: it is no hub and starts nothing.
  if (!LeftPannel) return;
  SaveManager* s = SaveManager::me;
  if (!s) {
    engine::SceneManager::LoadScene(kLoginScene);
    return;
  }
  if (SaveManager::itsNewGame) {
    s->SaveDataNowTimeToCloud();
    SaveManager::itsNewGame = false;
  }
  if (talentPannel && UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(talentPannel.get());
  TakeHeadTaps();
  ResetAniAndPannle();
  SaveManager::gamePause = false;
  frmTalentHomeTalentLine = -1;
}

// The heads hand their taps to this hub: a hero-choice view's selection shows the
// hero's details, and a tapped head is remembered before the set-up screen opens.
void UI_TeamEdit::TakeHeadTaps() {
  // Both callbacks are static and can outlive one hub, so they look up UI_TeamEdit::me at tap time
  // instead of capturing this; a tap that finds no hub does nothing.
  UI_ChHead::Ac_SetLeftDetail = [](int chKey) {
    if (UI_TeamEdit::me) UI_TeamEdit::me->SetLeftDetail(chKey);
  };
  UI_ChHead::Ac_SelectHead = [](const UI_ChHead& head) {
    UI_TeamEdit* hub = UI_TeamEdit::me;
    if (!hub) return;
    hub->selectHeadType = head.status;
    // A head without an image stores an empty sprite, so the icon of an earlier tap does not
    // linger.
    hub->selectHeadIcon = head.im_head ? head.im_head->sprite : engine::Sprite{};
  };
}

// Shared by Start and BtnCloseSet. It puts selectChKey back to -1, which ShowTraitsPoint and
// ShowTraitsICON read as no hero selected.
void UI_TeamEdit::ResetAniAndPannle() {
  leftOpen = false;
  iAmOpen = false;
  if (UI_Tansfer::me) UI_Tansfer::me->iAmOpen = false;
  selectChKey = -1;
  if (UIManager* hub = UIManager::uiManager) {
    if (talentPannel) hub->SetChildClosePannel(talentPannel.get());
    if (LeftPannel) hub->SetChildClosePannel(LeftPannel.get());
  }
}

void UI_TeamEdit::SetLeftDetail(int chKey) {
  if (UIManager::uiManager) UIManager::uiManager->CloseDescription();
  leftOpen = true;
  // Must be set before the two ShowTraits calls below: they take no argument and read the hero
  // from here, so a later assignment would draw the previous hero's traits.
  selectChKey = chKey;
  ResetAtt(chKey);
  SoulCheckShow();
  if (UI_Talent::me) UI_Talent::me->ResetTalentPannle(chKey);
  // HeroRow guards the star and quality lookups: a key outside the hero table leaves the stars as
  // they were, while the other steps still run.
  if (SaveManager* s = SaveManager::me; s && UIManager::uiManager && UI_Left::me && UI_Left::me->starParent)
    if (HeroRow(chKey))
      UIManager::uiManager->ShowRoleStar(s->Get_ChKey_StarChips(chKey), s->Get_ChKey_Quality(chKey),
                                         UI_Left::me->starParent.get());
  ResetNeedExp(chKey);
  ShowTraitsPoint();
  ShowTraitsICON();
  if (UI_Left::Ac_CallLeftSet) UI_Left::Ac_CallLeftSet();
}

// With 3 points left the badge shows and its first child reads "3"; with 0, or no hero selected,
// it is hidden and its text is left alone.
void UI_TeamEdit::ShowTraitsPoint() {
  if (!traitsPoint) return;
  UI_Traits::LoadTables();
  const int points = selectChKey >= 0 ? UI_Traits::_ChRemainPoint(selectChKey) : 0;
  traitsPoint->SetActive(points > 0);
  if (points <= 0) return;
  if (traitsPoint->transform()->childCount() > 0)
    if (engine::Text* tx = TextOf(traitsPoint->transform()->GetChild(0))) tx->SetText(std::to_string(points));
}

void UI_TeamEdit::ShowTraitsICON() {
  const std::vector<int> ids =
      SaveManager::me && selectChKey >= 0 ? SaveManager::me->Get_ChKey_TraitsID(selectChKey) : std::vector<int>{};
  // Icons and trait ids are paired by index. With 2 ids and 3 icons, the first two get sprites and
  // the third is hidden; ids beyond the last icon are not drawn.
  for (std::size_t i = 0; i < im_traitsIcons.size(); ++i) {
    engine::Image* icon = im_traitsIcons[i].get();
    if (!icon) continue;
    const bool shown = i < ids.size();
    icon->gameObject()->SetActive(shown);
    if (shown) icon->sprite = UI_Traits::TraitsIcon(ids[i]);
  }
}

// Updates the stored level and its label together, and does nothing for a hero with no head in the
// bag.
void UI_TeamEdit::ResetHeadLevel(int chKey, int newLevel) {
  const auto* kept = UI_ChBag::chHeadDic.Find(chKey);
  UI_ChHead* head = kept ? kept->get() : nullptr;
  if (!head) return;
  head->_level = newLevel;
  if (head->tx_level) head->tx_level->SetText(std::to_string(newLevel));
}

void UI_TeamEdit::ResetHeadQuality(int chKey) {
  const auto* kept = UI_ChBag::chHeadDic.Find(chKey);
  if (kept && *kept && SaveManager::me) (*kept)->SetQualityAndHead(SaveManager::me->GetTankQuality(chKey));
}

// Returns a copy of the row, so callers may keep it. With 10 heroes, keys 0 to 9 read a row, while
// -1 and 10 give nullopt.
std::optional<TankDataClass> UI_TeamEdit::HeroRow(int chKey) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTankM || !s->dataTankM->Table || chKey < 0 || chKey >= s->dataTankM->Count()) return std::nullopt;
  return (*s->dataTankM)[chKey];
}

int UI_TeamEdit::GetMettleID(const TankDataClass& row) { return row.camp == Camp::A ? 1 : 2; }

int UI_TeamEdit::GetJobID(const TankDataClass& row) { return row._idJob; }

void UI_TeamEdit::BtnOpenSet() {
  iAmOpen = true;
  if (UIManager::uiManager) UIManager::uiManager->SetChildOpenPannel(gameObject());
}

void UI_TeamEdit::BtnCloseSet() {
  ResetAniAndPannle();
  if (UIManager::uiManager) UIManager::uiManager->SetChildClosePannel(gameObject());
  if (closeDisHide) closeDisHide->DisPlayPannel();
}
