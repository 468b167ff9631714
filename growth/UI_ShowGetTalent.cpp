/*
 * Runs the reveal of newly gained talent books, from opening animation to cleanup. CallShowMe
 * opens the panel, picks the portrait or landscape set of places and starts the animation;
 * ShowGetOver then finds an outcome for each book and passes keys and copy counts to
 * ShowGetTalentBooksPop, which builds the cells that CallBookShow puts on the places. OpenAll, or
 * the single openings counted by ShowCloseButton, lead to AllShown, and BtnCloseSet destroys the
 * cells. These steps share the chosen set, destoryList and _openCount, so CallShowMe has to come
 * first.
 */
#include "growth/UI_ShowGetTalent.h"

#include <algorithm>

#include "backend/PlayFabManager.h"
#include "data/TalentDataClass.h"
#include "engine/core/Log.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentBookItem.h"
#include "growth/UI_TalentHome.h"
#include "growth/ui_ShowGetTalentChild.h"
#include "platform/tween/TweenAnimation.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/UIEffectManager.h"
#include "ui/UIManager.h"
#include "ui/UI_ButtonDisHide.h"

namespace {
constexpr std::size_t kRecordedMax = 64;
constexpr int kOpeningSound = 17;

void Scale(const engine::Ref<engine::Button>& b, bool one) {
  if (b) b->transform()->localScale = one ? engine::Vector3::one() : engine::Vector3::zero();
}
void Show(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
}  // namespace

void UI_ShowGetTalent::Start() {
  if (!myAnimator) myAnimator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (camera_box) camera_box->SetEnabled(false);
  engine::Ref<UI_ShowGetTalent> self(this);
  Action_CallShowMe = [self](int n) { if (self) self->CallShowMe(n); };
  Action_ShowGetOver = [self](const std::vector<int>& l, bool o) { if (self) self->ShowGetOver(l, o); };
  Action_ShowGetTalentBooksPop = [self](const std::vector<std::string>& k, const std::vector<int>& c) {
    if (self) self->ShowGetTalentBooksPop(k, c);
  };
  Action_BtnOpenAll = [self] { if (self) self->BtnOpenAll(); };
  Action_BtnCloseSet = [self] { if (self) self->BtnCloseSet(); };
  Action_ShowCloseButton = [self] { if (self) self->ShowCloseButton(); };
  Action_CloseBtnActive = [self](bool b) { if (self) self->CloseBtnActive(b); };
  Action_CloseBtnScale = [self](bool b) { if (self) self->CloseBtnScale(b); };
  Action_CloseBtnInvoke = [self] { if (self) self->CloseBtnInvoke(); };
}

// Actions bound to this object go with it.
void UI_ShowGetTalent::OnDestroy() { ClearActions(); }

// Mirrors the assignments in Start; a callback added there must be reset here too.
void UI_ShowGetTalent::ClearActions() {
  Action_CallShowMe = nullptr;
  Action_ShowGetOver = nullptr;
  Action_ShowGetTalentBooksPop = nullptr;
  Action_BtnOpenAll = nullptr;
  Action_BtnCloseSet = nullptr;
  Action_ShowCloseButton = nullptr;
  Action_CloseBtnActive = nullptr;
  Action_CloseBtnScale = nullptr;
  Action_CloseBtnInvoke = nullptr;
}

// Maps a book count to place indexes: 1 gives place 2, 3 gives 1, 2, 3, and other counts fill from
// 0, so 2 gives 0, 1 and 7 gives 0 to 4. Zero gives an empty list.
std::vector<int> UI_ShowGetTalent::PlacesFor(int count) {
  if (count == 1) return {2};
  if (count == 3) return {1, 2, 3};
  std::vector<int> out;
  for (int i = 0; i < std::min(count, 5); ++i) out.push_back(i);
  return out;
}

void UI_ShowGetTalent::CallShowMe(int count) {
  iAmOpen = true;
  Scale(btn_bigClose, false);
  if (camera_box) camera_box->SetEnabled(true);
  UIManager* hub = UIManager::uiManager;
  // The flag selects what gets hidden, the main panel or whatever UI_ButtonDisHide covers.
  // BtnCloseSet reads it again to restore the same thing, so it must not change in between.
  if (b_frmPopShowItem) {
    if (hub && hub->main) hub->SetChildClosePannel(hub->main.get());
  } else if (auto* hider = GetComponent<UI_ButtonDisHide>()) {
    hider->HidePannel();
  }
  const bool portrait = UIManager::b_saveFlipIsPortrait;
  if (movePanel_Pt) movePanel_Pt->SetActive(portrait);
  if (movePanel_Ls) movePanel_Ls->SetActive(!portrait);
  // Later steps index this set, so the orientation is settled here for the whole reveal.
  ui_showChilds_select = portrait ? ui_showChilds_Pt : ui_showChilds_Ls;
  for (auto& place : ui_showChilds_select)
    if (place) {
      place->gameObject()->SetActive(true);
      place->ResetButtonEnabled(true);
    }
  if (hub) hub->SetOpenPannel_LastSibling(gameObject());
  // Two and four books use the five-place opening, as five do.
  const bool wide = count == 2 || count >= 4;
  // For example, 3 books in landscape trigger Awake1 and 4 in portrait trigger Awake5_Pt.
  if (myAnimator) myAnimator->SetTrigger(std::string(wide ? "Awake5" : "Awake1") + (portrait ? "_Pt" : ""));
  _openCount = 0;
  Show(btn_openAll, true);
  Show(btn_close, false);
}

// Judges one more copy against the save as it stands, so it must be asked before the book is
// added. The checks go in order: full stars give item7, a line without a level gives new, a copy
// that raises the star gives starUp, and anything else, an invalid line included, gives chip.
std::string UI_ShowGetTalent::Outcome(int line) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || line < 0 || line >= s->dataTalent->Count()) return "chip";
  if (s->_TalentStar(line) > UI_TalentHome::_maxTalentStar - 1) return "item7";
  if (!s->dic_TalentLine_Level.Find(line)) return "new";
  const int quality = static_cast<int>((*s->dataTalent)[line].quality);
  const int copies = s->_HaveTalentChip(line);
  return SaveManager::_ChipToTalentStar(copies + 1, quality) > SaveManager::_ChipToTalentStar(copies, quality) ? "starUp"
                                                                                                              : "chip";
}

void UI_ShowGetTalent::RecordGain(int line, const std::string& outcome) {
  if (recordedGains_.size() >= kRecordedMax) recordedGains_.erase(recordedGains_.begin());
  recordedGains_.emplace_back(line, outcome);
}

void UI_ShowGetTalent::ShowGetOver(const std::vector<int>& lines, bool onlyShow) {
  std::vector<std::string> outcomes(lines.size());
  if (onlyShow) {
    // The books were applied just before this reveal, in its order: each takes the
    // newest outcome recorded for its line, the last book first.
    for (std::size_t i = lines.size(); i-- > 0;) {
      const int line = lines[i];
      auto it = std::find_if(recordedGains_.rbegin(), recordedGains_.rend(),
                             [line](const auto& g) { return g.first == line; });
      if (it != recordedGains_.rend()) {
        outcomes[i] = it->second;
        // Turns the reverse iterator into the forward one for the same element, as erase needs.
        // Removing the entry lets an equal line find the next older one.
        recordedGains_.erase(std::next(it).base());
      } else {
        outcomes[i] = Outcome(line);
      }
    }
  } else {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Outcome comes before AddTalentBook in each turn, so a repeated line is judged with the
      // earlier copy already applied.
      outcomes[i] = Outcome(lines[i]);
      UI_Talent::AddTalentBook(lines[i]);
    }
  }
  // Gains no reveal followed (a purchase, a mail) are no outcome of a later one.
  recordedGains_.clear();
  std::vector<std::string> keys;
  std::vector<int> copies;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    keys.push_back(std::to_string(lines[i]) + "=" + outcomes[i]);
    // Read once the books are applied, so two books of one line show the same final count.
    copies.push_back(SaveManager::me ? SaveManager::me->_HaveTalentChip(lines[i]) : 0);
  }
  ShowGetTalentBooksPop(keys, copies);
}

void UI_ShowGetTalent::ShowGetTalentBooksPop(const std::vector<std::string>& keys, const std::vector<int>& copies) {
  std::vector<engine::GameObject*> cells;
  std::vector<std::string> outcomes;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto parts = UIManager::StringEqualToStringList(keys[i]);
    // Keys look like 12=starUp. A malformed one, or a number that makes stoi throw, is skipped
    // without stopping the rest.
    if (!parts || parts->size() < 2) continue;
    int line = -1;
    try {
      line = std::stoi((*parts)[0]);
    } catch (const std::exception&) {
      continue;
    }
    UI_TalentBookItem* cell =
        UI_Talent::me ? UI_Talent::me->CreatTalentDetail(line, (*parts)[1], false, i < copies.size() ? copies[i] : -1)
                      : nullptr;
    if (!cell) continue;
    if (cell->tx_levelName) {
      engine::Color c = cell->tx_levelName->color;
      c.a = 0;
      cell->tx_levelName->color = c;
    }
    if (cell->tx_level) cell->tx_level->SetText("");
    if (cell->im_qualitySmallMark) cell->im_qualitySmallMark->gameObject()->SetActive(false);
    cell->status = UI_Talent::StatusKey_OnlyShow;
    if (auto* tween = cell->gameObject()->GetComponent<platform::TweenAnimation>())
      engine::Object::Destroy(tween);
    // Cells and outcomes grow together, so equal indexes belong to the same book even after
    // skipped keys.
    cells.push_back(cell->gameObject());
    outcomes.push_back((*parts)[1]);
  }
  CallBookShow(cells, outcomes);
}

void UI_ShowGetTalent::CallBookShow(const std::vector<engine::GameObject*>& cells, const std::vector<std::string>& outcomes) {
  // Each cell is registered for destruction, even one beyond the fifth that gets no place.
  for (auto* c : cells) destoryList.emplace_back(c);
  const std::vector<int> places = PlacesFor(static_cast<int>(cells.size()));
  for (std::size_t i = 0; i < places.size() && i < cells.size(); ++i)
    if (auto& place = ui_showChilds_select[static_cast<std::size_t>(places[i])]) place->SetToMe(cells[i], outcomes[i]);
}

void UI_ShowGetTalent::BtnOpenAll() { StartCoroutine(OpenAll()); }

engine::Routine UI_ShowGetTalent::OpenAll() {
  if (!b_frmPopShowItem) {
    // Holds the opening under the wait flag until talentBoxIsGetOver is set or the manager is
    // gone.
    if (PlayFabManager::me && !PlayFabManager::me->talentBoxIsGetOver) {
      UIManager::openWait = true;
      while (PlayFabManager::me && !PlayFabManager::me->talentBoxIsGetOver) co_await engine::NextFrame{};
      UIManager::openWait = false;
    }
  }
  const std::vector<int> places = PlacesFor(static_cast<int>(destoryList.size()));
  for (int p : places) {
    ui_ShowGetTalentChild* place = ui_showChilds_select[static_cast<std::size_t>(p)].get();
    if (!place || !place->gameObject()->activeInHierarchy() || !place->saveBook) continue;
    // Set before OpenMe because the loop below waits for it to become false; the next place opens
    // only after that.
    place->b_showDoint = true;
    place->OpenMe();
    while (ui_showChilds_select[static_cast<std::size_t>(p)] && ui_showChilds_select[static_cast<std::size_t>(p)]->b_showDoint)
      co_await engine::NextFrame{};
  }
  AllShown();
}

void UI_ShowGetTalent::AllShown() {
  Show(btn_openAll, false);
  Show(btn_close, true);
  Scale(btn_bigClose, true);
  // Hiding it first makes the next call a real change even when the button was already active.
  Show(btn_bigClose, false);
  Show(btn_bigClose, true);
}

void UI_ShowGetTalent::ShowCloseButton() {
  _openCount += 1;
  // With 3 cells, the third single opening brings up the close buttons.
  if (_openCount >= static_cast<int>(destoryList.size())) AllShown();
}

void UI_ShowGetTalent::BtnCloseSet() {
  iAmOpen = false;
  if (camera_box) camera_box->SetEnabled(false);
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
  if (UIEffectManager::me) UIEffectManager::me->DestroyAllUIEffect();
  for (auto it = destoryList.rbegin(); it != destoryList.rend(); ++it)
    if (*it) engine::Object::Destroy(it->get());
  destoryList.clear();
  for (auto& place : ui_showChilds_select)
    if (place) {
      place->saveBook = {};
      place->gameObject()->SetActive(false);
    }
  if (!b_frmPopShowItem) {
    if (auto* hider = GetComponent<UI_ButtonDisHide>()) hider->DisPlayPannel();
    return;
  }
  // The flag is used up by this close; the next reveal takes the other branch unless it is set
  // again.
  b_frmPopShowItem = false;
  Scale(btn_openAll, true);
  Scale(btn_bigClose, true);
  UIManager* hub = UIManager::uiManager;
  if (hub && hub->main) hub->SetChildOpenPannel(hub->main.get());
}

void UI_ShowGetTalent::CloseBtnActive(bool shown) { Show(btn_openAll, shown); }
// True shrinks btn_openAll to zero and false restores it, the reverse of the flag Scale takes.
void UI_ShowGetTalent::CloseBtnScale(bool toZero) { Scale(btn_openAll, !toZero); }

void UI_ShowGetTalent::CloseBtnInvoke() {
  // Goes through the button so its listeners run as for a press; without a button the panel closes
  // directly.
  if (btn_close) btn_close->onClick.Invoke();
  else BtnCloseSet();
}

void UI_ShowGetTalent::CallAudio_In() {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kOpeningSound);
}
