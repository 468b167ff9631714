/*
 * Keeps a bar of item counters, of which each screen shows its own choice. The Show methods first
 * hide all slots, then activate those they name and, except for the talent ticket, set the sorting
 * order of the parent canvas. Count texts are written separately, from the local save or from
 * server records, whether or not their slot is visible; only the DIY slots get icon and count at
 * the moment they are shown.
 */
#include "ui/UI_GoldExpPannel.h"

#include "data/ItemDataClass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"

namespace {

// A missing save and an item without an entry both give 0.
std::int64_t LocalCount(int id) {
  if (!SaveManager::me) return 0;
  const int* c = SaveManager::me->dic_HaveItems.Find(id);
  return c ? *c : 0;
}

std::string KM(std::int64_t n) { return UIManager::ToThousand(n); }

// The slot is the text's direct parent, and that object is what gets shown or hidden; a text
// placed deeper would toggle only its nearest parent.
engine::GameObject* SlotOfText(const PopText& t) {
  if (!t.widget) return nullptr;
  engine::Transform* parent = t.widget->transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

}  // namespace

// Scene wiring sets the slot texts after creation; a bar given none lays out its own.
void UI_GoldExpPannel::Start() {
  // The gold text stands for the whole bar: once it is bound, no default slot is built.
  if (!tx_gold.bound()) BuildDefaultWidgets();
  CollectSlots();
}

void UI_GoldExpPannel::BuildDefaultWidgets() {
  struct Slot {
    PopText* text;
    const char* name;
    // Null for a slot without an icon; otherwise the member that receives the created image.
    engine::Ref<engine::Image>* image;
  } slots[] = {{&tx_gold, "gold", nullptr},         {&tx_diamond, "diamond", nullptr},
               {&tx_exp, "exp", nullptr},           {&tx_pijiu50, "pijiu50", nullptr},
               {&tx_pijiu51, "pijiu51", nullptr},   {&tx_diy1, "diy1", &im_diy1},
               {&tx_diy2, "diy2", &im_diy2},        {&tx_diy3, "diy3", &im_diy3},
               {&tx_technology, "technology", nullptr}, {&tx_suiPian, "suiPian", nullptr},
               {&tx_talentTicket, "talentTicket", nullptr}};
  // Eleven slots, 160 apart and 150 wide, run from x = -800 for gold to x = 800 for the ticket,
  // with gaps of 10.
  float x = -800;
  for (const Slot& s : slots) {
    auto* slot = engine::GameObject::Create<engine::RectTransform>(std::string("slot_") + s.name, transform());
    auto* rt = static_cast<engine::RectTransform*>(slot->transform());
    rt->SetSizeDelta({150, 60});
    rt->SetAnchoredPosition({x, 500});
    x += 160;
    if (s.image) {
      auto* icon = engine::GameObject::Create<engine::RectTransform>(std::string("im_") + s.name, slot->transform());
      *s.image = icon->AddComponent<engine::Image>();
    }
    auto* label = engine::GameObject::Create<engine::RectTransform>(std::string("tx_") + s.name, slot->transform());
    auto* text = label->AddComponent<engine::RichText>();
    text->raycastTarget = false;
    // Carries over a text that was set before there was a widget to show it.
    text->SetText(s.text->text());
    s.text->Bind(text);
    // Slots start hidden until a Show method picks them.
    slot->SetActive(false);
  }
}

void UI_GoldExpPannel::CollectSlots() {
  textObjs.clear();
  for (PopText* t : {&tx_gold, &tx_diamond, &tx_exp, &tx_pijiu50, &tx_pijiu51, &tx_diy1, &tx_diy2, &tx_diy3,
                     &tx_technology, &tx_suiPian, &tx_talentTicket})
    textObjs.emplace_back(SlotOfText(*t));
}

void UI_GoldExpPannel::AllActiveFalse() {
  // A slot choice may come before the bar's own start.
  if (!tx_gold.bound()) BuildDefaultWidgets();
  // The first entry is the gold slot; if it is empty, the list is collected again from the current
  // widgets.
  if (textObjs.empty() || !textObjs[0]) CollectSlots();
  for (auto& slot : textObjs)
    if (slot) slot->SetActive(false);
}

void UI_GoldExpPannel::ActionAni() {
  if (!dotAni) return;
  dotAni->isActive = true;
  dotAni->DORestart();
}

// Order 2 puts the bar's canvas above those of order 1; without a parent canvas nothing changes.
void UI_GoldExpPannel::SetSlib(bool b_silbTop) {
  engine::Transform* parent = transform()->parent();
  if (auto* canvas = parent ? parent->gameObject()->GetComponent<engine::Canvas>() : nullptr)
    canvas->sortingOrder = b_silbTop ? 2 : 1;
}

// Only switches slots on, so the caller hides the old choice first.
void UI_GoldExpPannel::ShowSlots(std::initializer_list<PopText*> texts) {
  for (PopText* t : texts)
    if (engine::GameObject* slot = SlotOfText(*t)) slot->SetActive(true);
}

void UI_GoldExpPannel::Choose(std::initializer_list<PopText*> texts, bool b_silbTop) {
  AllActiveFalse();
  ActionAni();
  ShowSlots(texts);
  SetSlib(b_silbTop);
}

void UI_GoldExpPannel::Show_Gold_Diamond(bool top) { Choose({&tx_gold, &tx_diamond}, top); }
void UI_GoldExpPannel::Show_Gold_Diamond_Technology(bool top) { Choose({&tx_technology, &tx_gold, &tx_diamond}, top); }
void UI_GoldExpPannel::Show_Exp(bool top) { Choose({&tx_exp}, top); }
void UI_GoldExpPannel::Show_Gold(bool top) { Choose({&tx_gold}, top); }
void UI_GoldExpPannel::Show_Exp_Gold(bool top) { Choose({&tx_exp, &tx_gold}, top); }
void UI_GoldExpPannel::Show_Pijiu_Diamond(bool top) { Choose({&tx_pijiu50, &tx_diamond}, top); }
void UI_GoldExpPannel::Show_Pijiu51_Diamond(bool top) { Choose({&tx_pijiu51, &tx_diamond}, top); }
void UI_GoldExpPannel::Show_SuiPian_Gold(bool top) { Choose({&tx_gold, &tx_suiPian}, top); }

// The ticket keeps whatever sorting order the screen before it chose.
void UI_GoldExpPannel::Show_TalentTicket(bool) {
  AllActiveFalse();
  ActionAni();
  ShowSlots({&tx_talentTicket});
}

void UI_GoldExpPannel::Show_CSeasonStore(bool top) {
  Show_SetDIY(4, 0, 0);
  // Must follow Show_SetDIY, which ends by setting the lower order.
  SetSlib(top);
}

void UI_GoldExpPannel::Show_SetDIY(int l1, int l2, int l3) { SetDIY(l1, l2, l3, true); }
// Apart from skipping the animation, this variant writes the plain number: 12500 appears as
// "12500" instead of passing through ToThousand.
void UI_GoldExpPannel::Show_SetDIYNoneANI(int l1, int l2, int l3) { SetDIY(l1, l2, l3, false); }

void UI_GoldExpPannel::SetDIY(int l1, int l2, int l3, bool animated) {
  AllActiveFalse();
  if (animated) ActionAni();
  struct Slot {
    int id;
    PopText* text;
    engine::Ref<engine::Image>* image;
    bool always;
  } slots[] = {{l1, &tx_diy1, &im_diy1, true}, {l2, &tx_diy2, &im_diy2, false}, {l3, &tx_diy3, &im_diy3, false}};
  for (const Slot& s : slots) {
    // Id 0 means unused for the second and third slot, but the first is shown regardless: (4, 0,
    // 0) shows one slot, and (0, 0, 0) still shows the first with the count of id 0.
    if (!s.always && s.id == 0) continue;
    const std::int64_t n = LocalCount(s.id);
    s.text->Set(animated ? KM(n) : std::to_string(n));
    // A negative id must not index the item table; such a slot keeps its old icon and still shows
    // its count.
    if (*s.image && SaveManager::me && SaveManager::me->dataItemM && s.id >= 0) {
      const std::string icon = (*SaveManager::me->dataItemM)[s.id].icon.name;
      (*s.image)->sprite = engine::Sprite{icon, icon, 0, 0};
    }
    ShowSlots({s.text});
  }
  SetSlib(false);
}

// The one table from item id to counter; null means the bar has no counter for that item.
PopText* UI_GoldExpPannel::SlotOf(int itemId) {
  switch (itemId) {
    case 1: return &tx_gold;
    case 2: return &tx_exp;
    case 3: return &tx_technology;
    case 7: return &tx_suiPian;
    case 20: return &tx_diamond;
    case 36: return &tx_talentTicket;
    case 50: return &tx_pijiu50;
    case 51: return &tx_pijiu51;
    default: return nullptr;
  }
}

// Item 1 refreshes gold alone; any other value, 20 for example, refreshes all eight counters.
void UI_GoldExpPannel::LocalResetGoldExpShow(int _showItem) {
  if (_showItem == 1) {
    tx_gold.Set(KM(LocalCount(1)));
    return;
  }
  // The result of SlotOf is used unchecked, so each id listed here needs a case there.
  for (int id : {1, 20, 7, 36, 3, 2, 50, 51}) SlotOf(id)->Set(KM(LocalCount(id)));
  // Copied after the loop, so the battle text repeats the fresh count of item 50.
  tx_pijiu50InBattle.Set(tx_pijiu50.text());
}

// Writes counts from server records to the texts only; the local save is not touched. Records
// without a readable item id are skipped, counters that no record names keep their text, and for a
// repeated id the last record wins.
void UI_GoldExpPannel::ResetHasGoldExp(const nlohmann::ordered_json& records) {
  namespace read = platform::backend::read;
  if (!records.is_array()) return;
  for (const auto& r : records) {
    if (!r.is_object()) continue;
    const auto* item = read::Member(r, "item");
    const auto id = item ? read::Int32(*item) : std::nullopt;
    if (!id) continue;
    const auto* count = read::Member(r, "count");
    const auto text = count ? read::Text(*count) : std::nullopt;
    // A missing, unreadable or "NaN" count is shown as 0 rather than skipped: item 50 with "NaN"
    // sets both its texts to zero.
    std::int64_t n = 0;
    if (text && *text != "NaN") n = read::Int64(*count).value_or(0);
    if (PopText* slot = SlotOf(*id)) {
      slot->Set(KM(n));
      if (*id == 50) tx_pijiu50InBattle.Set(slot->text());
    }
  }
}
