/*
 * Turns reward texts into icons, reveals them one by one and ends with a button that closes the
 * showing. CallItemShowCom sends each text to SetIconSprite, which parks a new icon under saveGrid
 * while a Fill method appends its quality to qlist, so icon i and quality i belong together.
 * CallGetObjectShow then opens the panel and starts the coroutine that moves the icons into
 * destroysGrid and arms the button at the end. BtnCloseSet starts emptying the grid and closing
 * the panel side by side. b_closeDoing holds the next reveal back until the grid is empty.
 */
#include "ui/UI_PopShowItem.h"

#include <cstdint>
#include <limits>

#include "battle/flow/IdleModeManager.h"
#include "data/ItemDataClass.h"
#include "data/ListText.h"
#include "data/Rune_GemAddSetDataClass.h"
#include "data/Rune_GemDataClass.h"
#include "data/Rune_SetDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/TextUtil.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "growth/UI_ShowGetTalent.h"
#include "growth/UI_TalentHome.h"
#include "levels/UI_Build.h"
#include "lobby/LobbyManager.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/AutoFlipScale.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"
#include "ui/UI_PopRoleDes.h"

namespace {

const bool kRegisteredMe = engine::ProcessState::Register([] { UI_PopShowItem::me = nullptr; });

// Gives null for a transform that is no RectTransform. Node may use the result unchecked because
// it creates its object with one.
engine::RectTransform* Rect(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  Rect(go->transform())->SetSizeDelta(size);
  return go;
}

// IconParts, SetText and the reveal find these children by name, and a missing name is passed over
// silently, so a rename here must be made there too. Only the root takes raycasts, which lets
// presses reach its button and tooltip instead of stopping at a child picture. The talent mark and
// the effect start inactive; FillTalent and the reveal switch them on.
const bool kIconBuilder = engine::Templates::Register(
    UI_PopShowItem::kIconBuilder, [](const engine::Template& t, engine::Transform* parent) {
      auto* go = Node(t.name, parent, {140, 140});
      go->AddComponent<engine::Image>()->raycastTarget = true;
      go->AddComponent<engine::Button>();
      go->AddComponent<UI_Description>();
      Node("im_quality", go->transform(), {140, 140})->AddComponent<engine::Image>()->raycastTarget = false;
      Node("im_icon", go->transform(), {120, 120})->AddComponent<engine::Image>()->raycastTarget = false;
      auto* mark = Node("im_talentMark", go->transform(), {40, 40});
      mark->AddComponent<engine::Image>()->raycastTarget = false;
      mark->SetActive(false);
      Node("tx_count", go->transform(), {140, 30})->AddComponent<engine::RichText>()->raycastTarget = false;
      Node("tx_title", go->transform(), {160, 30})->AddComponent<engine::RichText>()->raycastTarget = false;
      Node("effect", go->transform(), {140, 140})->SetActive(false);
      return go;
    });

// Row numbers of reward texts are 16-bit whole numbers.
std::optional<int> Short(const std::string& text) {
  const auto v = ListText::ParseInt(text);
  // The dot is looked for in the text itself, so "5.0" is refused whatever the parse makes of it.
  // "40000" is refused too, since it lies above 32767.
  if (!v || text.find('.') != std::string::npos || *v < std::numeric_limits<std::int16_t>::min() ||
      *v > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return *v;
}

// Null when the child or its Image is missing. SetSprite accepts that null, so the Fill methods
// can chain the two without a check.
engine::Image* ImageAt(engine::Transform* root, const char* name) {
  engine::Transform* t = UIManager::GetChild(root, name);
  return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// Asks for the common text base class, so it doesn't matter which text component the template
// uses. A template without the named child just shows no such text.
void SetText(engine::Transform* root, const char* name, const std::string& text) {
  engine::Transform* t = UIManager::GetChild(root, name);
  if (auto* tx = t ? t->gameObject()->GetComponent<engine::TextBase>() : nullptr) tx->SetText(text);
}

void SetSprite(engine::Image* image, const engine::Sprite& sprite) {
  if (image) image->sprite = sprite;
}

engine::Sprite Named(const std::string& icon) { return engine::Sprite{icon, icon, 0, 0}; }

// For the kinds that have no description to show: weapons, gems and heroes.
void TooltipOff(engine::GameObject* icon) {
  if (auto* tip = icon->GetComponent<UI_Description>()) tip->SetEnabled(false);
}

void TooltipText(engine::GameObject* icon, const std::string& des) {
  if (auto* tip = icon->GetComponent<UI_Description>()) tip->des = des;
}

// A gem text names no quality, so every gem icon takes this id for its background and its qlist
// entry.
constexpr int kGemQuality = 3;

// Only logs. SetIconSprite returns null afterwards and the callers go on with the next reward.
void Skipped(const std::string& text) { engine::Debug::LogError("奖励格式错误，已跳过：" + text); }

// Waits count game time; while time stands still they count real time, so a reveal
// started at time scale 0 still ends.
engine::Routine GameWait(float seconds) {
  if (engine::Time::timeScale() == 0) co_await engine::WaitForSecondsRealtime(seconds);
  else co_await engine::WaitForSeconds(seconds);
}

}  // namespace

void UI_PopShowItem::Awake() { me = this; }

void UI_PopShowItem::Start() { EnsureWidgets(); }

void UI_PopShowItem::OnDestroy() {
  // If a newer instance has already taken the pointer in Awake, destroying the older one must not
  // clear it.
  if (me == this) me = nullptr;
}

// The closing clip's event sets the flag that CloseAction polls each frame. Events with other
// names are ignored.
void UI_PopShowItem::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "MarkActionOver") MarkActionOver();
}

// A pop-up that the scene gave no widgets lays out a plain set.
void UI_PopShowItem::EnsureWidgets() {
  // Each widget is tested on its own, so those bound by a scene are kept and a repeated call
  // builds nothing twice. The showing methods call this themselves and so don't depend on Start
  // having run.
  if (!itemCach) itemCach = engine::Templates::Make("itemCach", kIconBuilder);
  if (!saveGrid) {
    auto* g = Node("saveGrid", transform(), {0, 0});
    // Inactive, so that parked icons stay unseen until the reveal moves them to destroysGrid.
    g->SetActive(false);
    saveGrid = g;
  }
  if (!destroysGrid) {
    // CallGetOpenSet looks this node up by the name "Move" when it applies the screen orientation.
    auto* move = Node("Move", transform(), {1920, 1080});
    auto* grid = Node("destroysGrid", move->transform(), {500, 560});
    // Three cells of 150 fit the 500 width and a fourth would need 600. The reveal counts in
    // threes when it grows the grid, so cell size, width and that formula must change together.
    grid->AddComponent<engine::GridLayoutGroup>()->cellSize = {150, 150};
    grid->SetActive(false);
    destroysGrid = grid->transform();
  }
  auto label = [this](const char* name, float y) {
    auto* go = Node(name, transform(), {800, 60});
    Rect(go->transform())->SetAnchoredPosition({0, y});
    auto* t = go->AddComponent<engine::RichText>();
    t->raycastTarget = false;
    return t;
  };
  if (!tx_title.bound()) tx_title.Bind(label("tx_title", 440));
  if (!tx_des.bound()) tx_des.Bind(label("tx_des", 360));
  if (!buttonOK) {
    auto* go = Node("buttonOK", transform(), {260, 90});
    Rect(go->transform())->SetAnchoredPosition({0, -420});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    Node("Text", go->transform(), {260, 90})->AddComponent<engine::Text>()->raycastTarget = false;
    buttonOK.Bind(go->GetComponent<engine::Button>(), this);
    // Stays hidden until CallGetCloseSet has given it a caption and a listener.
    go->SetActive(false);
  }
}

// The list is both input and output: it is read in order and left empty. Entries that are empty,
// malformed or without an icon are dropped one by one, and the pop-up opens even if none is left.
void UI_PopShowItem::CallItemShowCom(std::vector<std::string>& itemList, const std::optional<std::string>& des,
                                     const std::optional<std::string>& btnName,
                                     const std::optional<std::string>& title) {
  EnsureWidgets();
  // The three collections describe one showing. qlist has to be empty before the first
  // SetIconSprite, because the Fill methods append to it and the reveal pairs it with the icons by
  // index.
  talentGededList.clear();
  qlist.clear();
  onlyItem_Count = {};
  std::vector<engine::GameObject*> icons;
  for (const std::string& entry : itemList) {
    if (entry.empty()) continue;
    // A gem text such as "g4|12=3" has a "|" of its own, so it goes on whole, before the split
    // that would cut it apart.
    if (entry.find('g') != std::string::npos) {
      if (auto* icon = SetIconSprite(entry, std::nullopt)) icons.push_back(icon);
      continue;
    }
    const auto parts = UIManager::StringToStringList(entry);
    if (!parts || parts->size() < 2) continue;
    engine::GameObject* icon = SetIconSprite((*parts)[0], (*parts)[1]);
    if (!icon) continue;
    icons.push_back(icon);
    // Repeated ids keep their separate icons but share one sum: "5|10" and "5|7" show two icons
    // and leave 5 -> 17 for ShowGoldExpAction. An id with a letter, such as "w5", is not counted.
    if (UIManager::B_IsNumber((*parts)[0])) onlyItem_Count[ListText::IntOr0((*parts)[0])] += ListText::IntOr0((*parts)[1]);
    if ((*parts)[0].find('t') != std::string::npos)
      talentGededList.push_back(ListText::IntOr0(engine::text::RemoveAll((*parts)[0], "t")));
  }
  CallGetObjectShow(icons, qlist, des, btnName.value_or(""), title);
  // Clears the caller's own list, so texts needed later must be copied before the call.
  itemList.clear();
}

// A record is either both added and shown or neither, except that nothing can be added or shown
// without a SaveManager. An answer that is no array opens the pop-up with no icons.
void UI_PopShowItem::CallItemShowComAndAdd(const nlohmann::ordered_json& arrayList) {
  namespace read = platform::backend::read;
  std::vector<std::string> texts;
  if (arrayList.is_array()) {
    for (const auto& r : arrayList) {
      const auto* item = r.is_object() ? read::Member(r, "item") : nullptr;
      const auto* count = r.is_object() ? read::Member(r, "count") : nullptr;
      const auto id = item ? read::Int32(*item) : std::nullopt;
      const auto n = count ? read::Int32(*count) : std::nullopt;
      if (!id || !n) {
        // By default dump throws on invalid UTF-8. The replacing handler lets a broken record be
        // logged and the loop go on.
        engine::Debug::LogError("奖励记录格式错误，已跳过：" +
                                r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        continue;
      }
      // {"item": 5, "count": 10} becomes "5|10". The id is a bare number, so it is read as the
      // item kind.
      texts.push_back(std::to_string(*id) + "|" + std::to_string(*n));
      if (SaveManager::me) SaveManager::me->SetItemToLocal(*id, *n, true, false);
    }
  }
  CallItemShowCom(texts, std::nullopt, LG::St("L_queding"), std::nullopt);
}

namespace {

// Kinds by the letter of a reward text's first part, tested in this order.
enum class RewardKind { weapon, gem, talent, hero, item };

// A reward text read: its kind and the rows it names.
struct RewardRef {
  RewardKind kind = RewardKind::item;
  int line = 0;    // item, weapon, hero, talent or set-name row
  int second = 0;  // count or quality id (not read for gems)
  // Filled for gems only; the other kinds leave both at 0.
  int gemLine = 0, setLine = 0;
};

// The letter may stand anywhere in the text, and the first match wins. Text with none of the four
// letters counts as an item, and it is left to the row number check in ReadReward to turn it down.
RewardKind KindOf(const std::string& firstPart) {
  if (firstPart.find('w') != std::string::npos) return RewardKind::weapon;
  if (firstPart.find('g') != std::string::npos) return RewardKind::gem;
  if (firstPart.find('t') != std::string::npos) return RewardKind::talent;
  if (firstPart.find('r') != std::string::npos) return RewardKind::hero;
  return RewardKind::item;
}

// None when a row number is no 16-bit whole number (or is negative), or a count no whole number.
std::optional<RewardRef> ReadReward(const std::string& itemID, const std::optional<std::string>& count) {
  RewardRef ref;
  ref.kind = KindOf(itemID);
  // "g4|12=3_x" loses its "g" and splits at "|" into "4" and "12=3_x", then at "=" into "12" and
  // "3_x". The result is name row 4, gem row 12 and set row 3. A text without the "=" part gives
  // no set row and is refused. The count argument is not looked at.
  if (ref.kind == RewardKind::gem) {
    const auto parts = ListText::Split(engine::text::RemoveAll(itemID, "g"), '|');
    if (parts.size() < 2) return std::nullopt;
    const auto gemSet = ListText::Split(parts[1], '=');
    const auto line = Short(parts[0]);
    const auto gem = Short(gemSet[0]);
    const auto set = gemSet.size() >= 2 ? Short(ListText::Split(gemSet[1], '_')[0]) : std::nullopt;
    if (!line || !gem || !set || *line < 0 || *gem < 0 || *set < 0) return std::nullopt;
    ref.line = *line;
    ref.gemLine = *gem;
    ref.setLine = *set;
    return ref;
  }
  const char* letter = ref.kind == RewardKind::weapon ? "w"
                       : ref.kind == RewardKind::talent ? "t"
                       : ref.kind == RewardKind::hero   ? "r"
                                                        : "";
  const auto line = Short(engine::text::RemoveAll(itemID, letter));
  if (!count || count->find('.') != std::string::npos) return std::nullopt;
  // Only item counts may use the full int range; the other kinds carry a small id here. "5|100000"
  // is therefore accepted while "w5|100000" is refused.
  const auto second = ref.kind == RewardKind::item ? ListText::ParseInt(*count) : Short(*count);
  if (!line || !second || *line < 0) return std::nullopt;
  ref.line = *line;
  ref.second = *second;
  return ref;
}

// The Fill methods dereference these tables without a test, so this has to pass first. A gem draws
// on three tables and needs them all.
bool TablesFor(RewardKind kind, const SaveManager& save) {
  switch (kind) {
    case RewardKind::weapon: return static_cast<bool>(save.dataWeaponM);
    case RewardKind::gem: return save.dataGemAddSetM && save.dataGemM && save.dataSetM;
    case RewardKind::talent: return static_cast<bool>(save.dataTalent);
    case RewardKind::hero: return static_cast<bool>(save.dataTankM);
    case RewardKind::item: return static_cast<bool>(save.dataItemM);
  }
  return false;
}

// The parts of one icon, found by name.
struct IconParts {
  // Must stay the first member: members are initialised in the order of their declaration, and the
  // two image lookups below use root.
  engine::Transform* root;
  engine::Image* icon;
  engine::Image* quality;
  explicit IconParts(engine::GameObject* go)
      : root(go->transform()), icon(ImageAt(root, "im_icon")), quality(ImageAt(root, "im_quality")) {}
  void Texts(const std::string& count, const std::string& title) const {
    SetText(root, "tx_count", count);
    SetText(root, "tx_title", title);
  }
};

}  // namespace

// Every check on the text and tables comes before the icon is created, so a refused reward leaves
// neither an object under saveGrid nor an entry in qlist. That keeps the caller's icon list and
// qlist the same length.
engine::GameObject* UI_PopShowItem::SetIconSprite(const std::string& itemID, const std::optional<std::string>& count) {
  EnsureWidgets();
  SaveManager* save = SaveManager::me;
  if (!save) return nullptr;
  const std::string whole = count ? itemID + "|" + *count : itemID;
  const std::optional<RewardRef> ref = ReadReward(itemID, count);
  if (!ref) {
    Skipped(whole);
    return nullptr;
  }
  if (!TablesFor(ref->kind, *save)) {
    engine::Debug::LogError("奖励表格未加载：" + whole);
    return nullptr;
  }
  engine::GameObject* icon = engine::Templates::Instantiate(itemCach, saveGrid ? saveGrid->transform() : nullptr);
  if (!icon) return nullptr;
  // Each branch appends exactly one quality to qlist. A new kind has to do the same, or the later
  // icons would be paired with the wrong entries.
  switch (ref->kind) {
    case RewardKind::weapon: FillWeapon(icon, ref->line, ref->second); break;
    case RewardKind::gem: FillGem(icon, ref->line, ref->gemLine, ref->setLine); break;
    case RewardKind::talent: FillTalent(icon, ref->line); break;
    case RewardKind::hero: FillHero(icon, ref->line, ref->second); break;
    case RewardKind::item: FillItem(icon, ref->line, ref->second); break;
  }
  return icon;
}

void UI_PopShowItem::FillWeapon(engine::GameObject* icon, int line, int q) {
  const WeaponDataClass row = (*SaveManager::me->dataWeaponM)[line];
  const IconParts parts(icon);
  // The quality comes from the reward text, not from the table row, so the same weapon can be
  // shown in different qualities.
  qlist.push_back(q);
  SetSprite(parts.quality, UIManager::GetQualityBgFrID(q));
  SetSprite(parts.icon, UIManager::GetWeaponSprite(row.headCath));
  parts.Texts("", LG::St(row.name));
  TooltipOff(icon);
}

void UI_PopShowItem::FillGem(engine::GameObject* icon, int nameLine, int gemLine, int setLine) {
  const Rune_GemAddSetDataClass nameRow = (*SaveManager::me->dataGemAddSetM)[nameLine];
  const Rune_GemDataClass gem = (*SaveManager::me->dataGemM)[gemLine];
  const Rune_SetDataClass set = (*SaveManager::me->dataSetM)[setLine];
  const IconParts parts(icon);
  qlist.push_back(kGemQuality);
  SetSprite(parts.quality, UIManager::GetQualityBgFrID(kGemQuality));
  SetSprite(parts.icon, Named(set.icon.name));
  if (parts.icon) {
    // The gem sits inside the set's icon as a picture of its own.
    auto* inner = engine::GameObject::Create<engine::RectTransform>("im_gem", parts.icon->transform());
    auto* img = inner->AddComponent<engine::Image>();
    img->raycastTarget = false;
    img->sprite = Named(gem.icon.name);
    // Centred in the set's icon and shrunk to 0.8. Both values are relative to im_icon and follow
    // it when the icon is moved to the other grid.
    inner->transform()->localPosition = engine::Vector3(0, 0, 0);
    inner->transform()->localScale = engine::Vector3(0.8f, 0.8f, 0.8f);
  }
  parts.Texts("Lv." + std::to_string(gem._level), LG::St(nameRow.name));
  TooltipOff(icon);
}

// The quality comes from the table row. The second part of the text had to be a valid number to
// get here but is not passed on, so "t7|3" also reads "x1".
void UI_PopShowItem::FillTalent(engine::GameObject* icon, int line) {
  const TalentDataClass row = (*SaveManager::me->dataTalent)[line];
  const IconParts parts(icon);
  const int q = static_cast<int>(row.quality);
  qlist.push_back(q);
  SetSprite(parts.quality, UIManager::GetQualityBgFrID(q));
  if (engine::Transform* mark = UIManager::GetChild(parts.root, "im_talentMark")) {
    mark->gameObject()->SetActive(true);
    SetSprite(mark->gameObject()->GetComponent<engine::Image>(), UIManager::GetTalentQualityBG(q));
  }
  SetSprite(parts.icon, Named(row.icon.name));
  parts.Texts("x1", LG::St(row.name));
  // The description is written by the talent screen. Without that screen the tooltip keeps the
  // text it was created with.
  if (UI_TalentHome::me) TooltipText(icon, UI_TalentHome::me->GetTalentDes(row, line, 1, 1));
}

void UI_PopShowItem::FillHero(engine::GameObject* icon, int line, int q) {
  const TankDataClass row = (*SaveManager::me->dataTankM)[line];
  const IconParts parts(icon);
  qlist.push_back(q);
  SetSprite(parts.quality, UIManager::GetQualityBgFrID(q));
  SetSprite(parts.icon, UIManager::GetRoleSmallSprite(row.headCath));
  parts.Texts("", LG::St(row.name));
  TooltipOff(icon);
  if (auto* button = icon->GetComponent<engine::Button>()) {
    // Captures only the row number and looks the description pop-up up at the press, so that
    // pop-up may appear or go away after the icon was made.
    button->onClick.AddListener([line] {
      if (UI_PopRoleDes::me) UI_PopRoleDes::me->CallPopRoleDes(line);
    });
  }
}

void UI_PopShowItem::FillItem(engine::GameObject* icon, int line, int count) {
  const ItemDataClass row = (*SaveManager::me->dataItemM)[line];
  const IconParts parts(icon);
  // qlist holds plain ints, while the background lookup below takes the table's own quality type;
  // hence the cast here only.
  qlist.push_back(static_cast<int>(row.quality));
  SetSprite(parts.quality, UIManager::GetQualityBg(row.quality));
  SetSprite(parts.icon, Named(row.icon.name));
  parts.Texts(std::to_string(count), "");
  TooltipText(icon, LG::St(row.des));
}

void UI_PopShowItem::CallGetObjectShow(const std::vector<engine::GameObject*>& icons, const std::vector<int>& qualitys,
                                       const std::optional<std::string>& des, const std::string& btnName,
                                       const std::optional<std::string>& title) {
  EnsureWidgets();
  CallGetOpenSet(des.value_or(""), title ? *title : LG::St("L_gongxihuode"));
  // The reveal runs over many frames, in which an icon may be destroyed. References can be tested
  // after each wait, which raw pointers can't.
  std::vector<engine::Ref<engine::GameObject>> refs(icons.begin(), icons.end());
  // The coroutine takes its arguments by value because they have to outlive this call. Its copy of
  // the qualities also stays intact when a later showing clears qlist.
  StartCoroutine(CallGetObjectShowMoreIE(std::move(refs), qualitys, btnName));
}

void UI_PopShowItem::CallGetOpenSet(const std::string& des, const std::string& title) {
  b_iAmOpen = true;
  tx_title.Set(title);
  tx_des.Set(des);
  if (engine::Transform* move = UIManager::GetChild(transform(), "Move"))
    if (auto* flip = move->gameObject()->GetComponent<AutoFlipScale>()) flip->SetScale(UIManager::b_saveFlipIsPortrait);
  // The hub opens the panel and handles its place among its siblings. Without a hub the object is
  // merely switched on.
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  else if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (!destroysGrid) return;
  destroysGrid->gameObject()->SetActive(true);
  if (auto* rt = Rect(destroysGrid.get())) rt->SetAnchoredPosition({0, 0});
  if (auto* grid = destroysGrid->gameObject()->GetComponent<engine::LayoutGroup>())
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
}

// First waits until ClearDesGrid is done, since icons added earlier would join a grid that is
// still being emptied. From then on the freeze mask stays up until the last icon is out, and the
// close button is hidden for the same time.
engine::Routine UI_PopShowItem::CallGetObjectShowMoreIE(std::vector<engine::Ref<engine::GameObject>> icons,
                                                        std::vector<int> qualitys, std::string btnName) {
  while (b_closeDoing) co_await engine::NextFrame{};
  UIManager* hub = UIManager::uiManager;
  engine::Ref<engine::Transform> grid = destroysGrid;
  if (grid && !grid->gameObject()->activeSelf()) grid->gameObject()->SetActive(true);
  if (hub) hub->ShowCanvasFreezeMask();
  buttonOK.SetActive(false);
  auto* rt = grid ? Rect(grid.get()) : nullptr;
  if (grid) {
    // Up to three icons sit in the middle of the grid. From four on they start at the top, so that
    // further icons fill downwards.
    if (auto* layout = grid->gameObject()->GetComponent<engine::LayoutGroup>())
      layout->childAlignment = icons.size() <= 3 ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::UpperCenter;
    // Undoes the growth and the shift that an earlier, longer showing left behind.
    if (rt) rt->SetSizeDelta({500, 560});
    grid->localPosition = engine::Vector3(0, 0, 0);
  }
  for (std::size_t i = 0; i < icons.size() && i < qualitys.size(); ++i) {
    engine::GameObject* icon = icons[i].get();
    if (icon && grid) {
      icon->transform()->SetParent(grid.get(), false);
      UIManager::TweenAnimActive(icon->transform());
    }
    co_await GameWait(waitItemAni);
    // The reference is tested again because the icon may have gone during the wait above.
    if (icons[i]) {
      if (engine::Transform* effect = UIManager::GetChild(icons[i]->transform(), "effect"))
        effect->gameObject()->SetActive(true);
    }
    if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(1);
    if (i >= 9 && grid) {
      // Index 9, the tenth icon, gives 150 and a height of 710. Indexes 10 to 12 give 300 and a
      // height of 860, and index 13 gives 450, because the integer division steps up once every
      // three icons. The grid is moved by the same amount as it grows.
      const float e = i == 9 ? 150.0f : 300.0f + 150.0f * static_cast<float>((i - 10) / 3);
      if (rt) rt->SetSizeDelta({500, 560 + e});
      grid->localPosition = engine::Vector3(0, e, 0);
    }
    co_await GameWait(waifB);
  }
  CallGetCloseSet(btnName);
  // The hub is read anew here, as the pointer taken at the start may be out of date after the
  // waits.
  if (UIManager::uiManager) UIManager::uiManager->HideCanvasFreezeMask();
}

void UI_PopShowItem::CallGetCloseSet(const std::string& btnName) {
  buttonOK.SetActive(true);
  buttonOK.caption.Set(btnName);
  // Each showing adds its own listener. Without this, one press would run BtnCloseSet once for
  // every showing so far.
  buttonOK.onClick.RemoveAllListeners();
  engine::Ref<UI_PopShowItem> self(this);
  buttonOK.onClick.AddListener([self] {
    if (self) self->BtnCloseSet();
  });
}

engine::Routine UI_PopShowItem::ClearDesGrid() {
  // Set for as long as the clearing runs: a new reveal waits on it, and BtnCloseSet starts no
  // second clearing meanwhile.
  b_closeDoing = true;
  co_await ClearGridOnePerFrame(destroysGrid);
  b_closeDoing = false;
}

// One call per id with its summed count, in the order the ids first appeared. Weapons, gems,
// talents and heroes are not in the map.
void UI_PopShowItem::ShowGoldExpAction() {
  if (!GoldActionManager::Action_ShowOnlyOneItem) return;
  for (const auto& [id, n] : onlyItem_Count) GoldActionManager::Action_ShowOnlyOneItem(id, n, {0, 0});
}

void UI_PopShowItem::BtnCloseSet() {
  b_iAmOpen = false;
  ShowGoldExpAction();
  if (!b_closeDoing) StartCoroutine(ClearDesGrid());
  if (IdleModeManager::b_inBattle && UIManager::uiManager) UIManager::uiManager->ForceRebackTimeScale();
  // Without a lobby the lobby was not entered from a battle.
  const bool fromBattle = LobbyManager::me && LobbyManager::me->b_frmBattle;
  // The talent reveal needs all four: talents in this showing, no battle running, a lobby not
  // entered from a battle, and the build screen open. Otherwise the pop-up just closes.
  if (!talentGededList.empty() && !IdleModeManager::b_inBattle && !fromBattle && UI_Build::b_iAmOpen) {
    UI_ShowGetTalent::b_frmPopShowItem = true;
    if (UI_ShowGetTalent::Action_CloseBtnScale) UI_ShowGetTalent::Action_CloseBtnScale(true);
    StartCoroutine(ShowTalentGet());
  }
  // Runs beside the coroutines started above and doesn't wait for the grid to be empty or for the
  // talent reveal.
  StartCoroutine(CloseAction());
}

// Announces the number of talents, holds input under the freeze mask for 1.2 seconds, then hands
// over the rows. talentGededList is read again after the wait, so it must not be refilled in
// between.
engine::Routine UI_PopShowItem::ShowTalentGet() {
  if (UIManager::uiManager) UIManager::uiManager->ShowCanvasFreezeMask();
  if (UI_ShowGetTalent::Action_CallShowMe) UI_ShowGetTalent::Action_CallShowMe(static_cast<int>(talentGededList.size()));
  co_await GameWait(1.2f);
  if (UIManager::uiManager) UIManager::uiManager->HideCanvasFreezeMask();
  if (UI_ShowGetTalent::Action_ShowGetOver) UI_ShowGetTalent::Action_ShowGetOver(talentGededList, true);
  if (UI_ShowGetTalent::Action_BtnOpenAll) UI_ShowGetTalent::Action_BtnOpenAll();
}

// The closing animation's end event closes the pop-up. A pop-up without that animation
// closes at once, and one whose event never comes closes when the clip has played.
engine::Routine UI_PopShowItem::CloseAction() {
  // Has to be reset before the trigger is set, or the flag left by the previous closing would end
  // the wait at once.
  b_actionOver = false;
  auto* anim = gameObject()->GetComponent<engine::Animator>();
  const engine::AnimatorController* ctrl = anim && anim->enabled() ? anim->controller() : nullptr;
  // -1 means there is no "Close" parameter and nothing to play. 0 means the parameter exists but
  // no playable clip was found: the trigger is still set, but nothing is waited for.
  float clipLength = -1;
  if (ctrl && ctrl->ParameterIndex("Close") >= 0) {
    // Takes the first transition with a condition on "Close" that leads to an existing state. Its
    // clip sets the longest time to wait.
    for (const auto& tr : ctrl->transitions) {
      bool byClose = false;
      for (const auto& c : tr.conditions) byClose = byClose || c.param == "Close";
      if (!byClose || tr.to < 0 || tr.to >= static_cast<int>(ctrl->states.size())) continue;
      const auto& state = ctrl->states[static_cast<std::size_t>(tr.to)];
      // A speed of zero or less counts as 1, which keeps the division below valid. A clip of 0.5
      // seconds at speed 2 gives 0.25.
      const float speed = state.speed > 0 ? state.speed : 1;
      const float len = state.clip >= 0 && state.clip < static_cast<int>(ctrl->clips.size())
                            ? ctrl->clips[static_cast<std::size_t>(state.clip)].length
                            : 0;
      clipLength = len / speed;
      break;
    }
    if (clipLength < 0) clipLength = 0;
  }
  if (clipLength >= 0) {
    anim->SetTrigger("Close");
    // On the since-start clock: a battle starting meanwhile restarts the engine's.
    const double until = engine::Time::clock().unscaledSinceStart + clipLength;
    while (!b_actionOver && engine::Time::clock().unscaledSinceStart < until) co_await engine::NextFrame{};
  }
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
}

// Replays the opening animation of any panel; null or a panel without an Animator is left alone. A
// trigger still pending from before is cleared before the new one is set.
void UI_PopShowItem::ShowAni(engine::GameObject* pannel) {
  auto* anim = pannel ? pannel->GetComponent<engine::Animator>() : nullptr;
  if (!anim) return;
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  anim->ResetTrigger("Awake");
  anim->SetTrigger("Awake");
}
