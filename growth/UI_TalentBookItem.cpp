/*
 * Builds the talent book cell in code, registers that builder as a template, and handles the
 * cell's taps and wearer display. UI_Talent instantiates the template and fills in the line,
 * quality and status, and a tap then acts on these. While the slot editor is open a tap hands the
 * book to it; otherwise only an onlyShow cell reacts, by opening the star preview. Wearer and
 * level are read from the save when needed.
 */
#include "growth/UI_TalentBookItem.h"

#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentStarLook.h"
#include "growth/UI_TalentWash.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/AutoFlipScale.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {
constexpr int kPressSound = 29;

engine::GameObject* Child(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

template <class T>
T* Part(const std::string& name, engine::Transform* parent, bool active = true) {
  // Makes a child object and returns the component added to it, so BuildCell can store the part
  // directly.
  return Child(name, parent, active)->AddComponent<T>();
}

// The cell: its button over the icon, frames, level, stars, copy slider, the
// wearer's head, the three gain marks and the tooltip source.
engine::GameObject* BuildCell(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name, parent);
  // The cast holds because Child creates its objects with a RectTransform.
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({160, 200});
  engine::Transform* t = go->transform();
  auto* cell = go->AddComponent<UI_TalentBookItem>();
  go->AddComponent<engine::Image>();
  cell->button = go->AddComponent<engine::Button>();
  // The listener keeps a Ref and tests it, so a click that arrives after the cell is gone does
  // nothing.
  engine::Ref<UI_TalentBookItem> self(cell);
  cell->button->onClick.AddPersistentListener([self] {
    if (self) self->DoPointer();
  });
  cell->icon = Part<engine::Image>("icon", t);
  cell->im_quality = Part<engine::Image>("im_quality", t);
  cell->im_qualityBigBG = Part<engine::Image>("im_qualityBigBG", t);
  cell->im_qualitySmallMark = Part<engine::Image>("im_qualitySmallMark", t);
  cell->tx_level = Part<engine::Text>("tx_level", t);
  cell->tx_levelName = Part<engine::Text>("tx_levelName", t);
  // The head sits in a holder of its own. SetEquipRole scales the head's parent, so without this
  // level it would shrink the whole cell.
  cell->im_equipRole = Part<engine::Image>("im_equipRole", Child("equipRole", t)->transform());
  auto* stars = Child("im_star", t);
  // The order matters: the list is handed to ResetStarShow as it stands, from star0 to star3.
  for (int i = 0; i < 4; ++i) cell->im_star.emplace_back(Part<engine::Image>("star" + std::to_string(i), stars->transform()));
  auto* slider = Child("slider_star", t);
  cell->slider_star = slider->AddComponent<engine::Slider>();
  Part<engine::Image>("Fill", slider->transform());
  Part<engine::Text>("tx_chip", slider->transform());
  // The three gain marks start switched off, and ShowTalentBookMark lights the one that fits. The
  // EXP text is a child of the item7 mark, so it shows only together with it.
  cell->im_item7Mark = Child("im_item7Mark", t, false);
  cell->tx_chipCount = Part<engine::Text>("tx_chipCount", cell->im_item7Mark->transform());
  cell->im_newMark = Child("im_newMark", t, false);
  cell->im_starUpMark = Child("im_starUpMark", t, false);
  cell->description = Part<UI_Description>("des", t);
  return go;
}

// Runs during static initialisation; the constant exists to make that call happen, and puts the
// builder in place for later Instantiate calls.
const bool kRegistered = engine::Templates::Register(UI_TalentBookItem::kCellBuilder, BuildCell);
}  // namespace

void UI_TalentBookItem::DoPointer() {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kPressSound);
  // The slot editor comes before the status check, so any cell can be chosen there, worn or not.
  // The text is rebuilt first, to carry the current level and star.
  if (UI_TalentWash::Opening()) {
    myDes = ResetMyDes();
    UI_TalentWash::me->SelectOneTalentBook(this, myDes);
    return;
  }
  if (status != UI_Talent::StatusKey_OnlyShow || !description) return;
  // The preview describes the book at level 1 and star 1, whatever the player owns; ResetMyDes
  // passes the saved values instead.
  description->SetTalentDes(_talentLine, 1, qualityID, 1, "", nullptr);
  description->b_lock = true;
  UI_TalentHome* home = UI_TalentHome::me;
  if (!home || !home->mp_talentStarLook) return;
  engine::GameObject* look = home->mp_talentStarLook.get();
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(look);
  if (auto* flip = look->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  // The preview has its own title: the text from after the name line.
  const std::size_t cut = description->des.find("%>");
  // The 2 skips both characters of the mark: in \"Name%>Text\" it is found at 4 and the body
  // starts at 6, giving \"Text\". Without a mark the whole text is used.
  const std::string body = cut == std::string::npos ? description->des : description->des.substr(cut + 2);
  if (auto* star = look->GetComponent<UI_TalentStarLook>()) star->CallMeTalentDes(body, _talentLine);
}

std::string UI_TalentBookItem::ResetMyDes() {
  if (!description) return "";
  SaveManager* s = SaveManager::me;
  // A book not owned, or a missing save, is described at level 1. The text is left in the tooltip
  // source as well as returned.
  const int* level = s ? s->dic_TalentLine_Level.Find(_talentLine) : nullptr;
  description->SetTalentDes(_talentLine, level ? *level : 1, qualityID, s ? s->_TalentStar(_talentLine) : 1, "", nullptr);
  return description->des;
}

void UI_TalentBookItem::SetEquipRole() {
  // Worked out anew from the slot maps on each call, so it has to be called again whenever a book
  // is put on or taken off.
  const int wearer = UI_Talent::_TalentIsEquipChkey(_talentLine);
  engine::Transform* holder = im_equipRole ? im_equipRole->transform()->parent() : nullptr;
  // The holder is scaled to nothing when nobody wears the book, which hides the head without
  // switching any object off. The old sprite may stay, as it is replaced before the holder shows a
  // new wearer.
  if (holder) holder->localScale = wearer < 0 ? engine::Vector3::zero() : engine::Vector3::one();
  if (wearer >= 0 && im_equipRole) im_equipRole->sprite = UIManager::GetRoleSprite_ChKey(wearer);
  status = wearer < 0 ? UI_Talent::StatusKey_InBookBag : UI_Talent::StatusKey_Equip;
}
