/*
 * Builds a comment row, fills it and takes the player's feedback on it. The builder registered
 * here makes the object tree and wires the references, then SetMe loads a comment and binds the
 * buttons. BtnFeedBack puts the chosen kind into the board's dic_userID_type, which UI_ScoreRole
 * sends when it closes, and a raised counter is also written into the board's local data. The look
 * button hands the author's name, head and heroes to UI_RankUserContent.
 */
#include "social/UI_ScoreChild.h"

#include <algorithm>
#include <cmath>

#include "data/ListText.h"
#include "data/TalentDataClass.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "platform/backend/AnswerReaders.h"
#include "social/UI_RankUserContent.h"
#include "social/UI_ScoreRole.h"
#include "state/SaveManager.h"
#include "ui/LiteralText.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace rd = platform::backend::read;

namespace {

constexpr int kHighestQuality = 4;

engine::GameObject* Child(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent);
}

engine::Button* ButtonChild(const std::string& name, engine::Transform* parent) {
  auto* go = Child(name, parent);
  go->AddComponent<engine::Image>();
  return go->AddComponent<engine::Button>();
}

// The row: texts, the lord head, six talent cells and the four buttons.
engine::GameObject* BuildRow(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name, parent);
  auto* row = go->AddComponent<UI_ScoreChild>();
  engine::Transform* t = go->transform();
  row->tx_content = Child("tx_content", t)->AddComponent<engine::Text>();
  row->tx_userName = Child("tx_userName", t)->AddComponent<engine::Text>();
  row->tx_up = Child("tx_up", t)->AddComponent<engine::Text>();
  row->tx_down = Child("tx_down", t)->AddComponent<engine::Text>();
  row->im_lordHead = Child("im_lordHead", t)->AddComponent<engine::Image>();
  for (int i = 0; i < UI_ScoreChild::kTalentCells; ++i) {
    auto* cell = Child("talent" + std::to_string(i), t);
    // ShowTalent looks these children up by the names "head", "quliaty" and "tx_point". It skips a
    // child it cannot find, so a name changed on one side only would leave that part of the cell
    // unfilled without an error.
    Child("head", cell->transform())->AddComponent<engine::Image>();
    Child("quliaty", cell->transform())->AddComponent<engine::Image>();
    Child("tx_point", cell->transform())->AddComponent<engine::Text>();
    row->talentHeads.emplace_back(cell->transform());
  }
  row->btn_look = ButtonChild("btn_look", t);
  row->btn_up = ButtonChild("btn_up", t);
  row->btn_down = ButtonChild("btn_down", t);
  row->btn_wraning = ButtonChild("btn_wraning", t);
  return go;
}

// Namespace scope has no room for a bare call, so the registration runs as the initialiser of this
// constant.
const bool kRegistered = engine::Templates::Register(UI_ScoreChild::kRowBuilder, BuildRow);

std::string TextOf(const UI_ScoreChild::Json& record, const char* name, const std::string& otherwise) {
  const auto* v = rd::Member(record, name);
  const auto t = v ? rd::Text(*v) : std::nullopt;
  return t.value_or(otherwise);
}

}  // namespace

UI_ScoreChild::TalentEntry UI_ScoreChild::ReadTalent(const std::string& entry) {
  const auto parts = ListText::Split(entry, '|');
  TalentEntry out;
  out.line = ListText::IntOr0(ListText::Split(parts[0], '=')[0]);
  if (parts.size() > 1) out.quality = std::clamp(ListText::IntOr0(parts[1]), 0, kHighestQuality);
  // A third part containing "un" leaves the default level of 1, and a number such as 0.5 is lifted
  // to 1, so callers can rely on a level of at least 1.
  if (parts.size() >= 3 && parts[2].find("un") == std::string::npos)
    out.level = std::max(1.0, ListText::ParseDouble(parts[2]).value_or(1));
  return out;
}

// line is the hero the comment belongs to and selects both the stored feedback count and the board
// entry to update. authorID is the comment's key within that hero's data.
void UI_ScoreChild::SetMe(const Json& comment, const std::string& authorID, int line) {
  isOver = false;
  thisUserData = comment;
  _selectTank = line;
  userID = authorID;
  LiteralText::Show(tx_content.get(), TextOf(comment, "content", ""));
  if (tx_up) tx_up->SetText(TextOf(comment, "up", "0"));
  if (tx_down) tx_down->SetText(TextOf(comment, "down", "0"));
  userName = TextOf(comment, "userName", "??");
  LiteralText::Show(tx_userName.get(), userName);
  const Json* role = rd::Member(comment, "role");
  // Anything but an object becomes an empty object, so the look button then opens a panel with no
  // heroes.
  roleHas = role && role->is_object() ? *role : Json::object();
  if (const Json* talents = rd::Member(comment, "thisTalent"); talents && talents->is_array()) ShowTalent(*talents);
  lordHeadID = 0;
  if (const Json* head = rd::Member(comment, "lordHead")) lordHeadID = rd::Int16(*head).value_or(0);
  if (im_lordHead) im_lordHead->sprite = UIManager::GetLordHeadSprite(lordHeadID);
  engine::Ref<UI_ScoreChild> self(this);
  if (btn_look) {
    // Old listeners go first, otherwise filling the same row twice would make one press run them
    // twice.
    btn_look->onClick.RemoveAllListeners();
    // Added ahead of the CallMe listener, because the panel draws the name and head id that this
    // one stores.
    btn_look->onClick.AddListener([self] {
      if (self && UI_RankUserContent::Ac_SetLoardName) UI_RankUserContent::Ac_SetLoardName(self->lordHeadID, self->userName);
    });
    btn_look->onClick.AddListener([self] {
      // The false says that the heroes come with the record; CallMe then returns before it looks
      // at the type, so the 0 has no effect.
      if (self && UI_RankUserContent::Ac_CallMe) UI_RankUserContent::Ac_CallMe(self->roleHas, false, 0);
    });
  }
  const std::pair<engine::Ref<engine::Button>*, int> buttons[] = {{&btn_up, kLike}, {&btn_down, kDislike}, {&btn_wraning, kReport}};
  for (auto [button, kind] : buttons) {
    if (!*button) continue;
    (*button)->onClick.RemoveAllListeners();
    (*button)->onClick.AddListener([self, kind = kind] {
      if (self) self->BtnFeedBack(kind);
    });
  }
}

void UI_ScoreChild::ShowTalent(const Json& entries) {
  SaveManager* s = SaveManager::me;
  for (std::size_t t = 0; t < talentHeads.size() && t < kTalentCells; ++t) {
    engine::Transform* cell = talentHeads[t].get();
    if (!cell) continue;
    // Cell t shows entry t. With 4 entries, cells 0 to 3 are filled and cells 4 and 5 are hidden,
    // as is a cell whose entry cannot be read as text.
    const auto text = t < entries.size() ? rd::Text(entries[t]) : std::nullopt;
    if (!text) {
      cell->gameObject()->SetActive(false);
      continue;
    }
    const TalentEntry e = ReadTalent(*text);
    cell->gameObject()->SetActive(true);
    if (engine::Transform* p = UIManager::GetChild(cell, "tx_point"))
      if (auto* tx = p->gameObject()->GetComponent<engine::TextBase>()) {
        // ReadTalent gives no level below 1, so this separates exactly 1 from anything higher. An
        // entry marked "un" therefore appears in color_lock.
        tx->color = e.level > 1 ? engine::Color(color_normal) : engine::Color(color_lock);
        tx->SetText(UIManager::FloatToText(static_cast<float>(e.level)));
      }
    // The line comes from the comment's text, so it is checked against the local talent table
    // before indexing. Outside that range the head keeps the sprite it had.
    if (s && s->dataTalent && e.line >= 0 && e.line < s->dataTalent->Count())
      if (engine::Transform* h = UIManager::GetChild(cell, "head"))
        if (auto* im = h->gameObject()->GetComponent<engine::Image>()) im->sprite = engine::Sprite{(*s->dataTalent)[e.line].icon.name};
    if (engine::Transform* q = UIManager::GetChild(cell, "quliaty"))
      if (auto* im = q->gameObject()->GetComponent<engine::Image>()) im->sprite = UIManager::GetTalentQualityBG(e.quality);
    // The description component is added on the first fill and reused afterwards, so refilling a
    // cell does not pile up components.
    auto* des = cell->gameObject()->GetComponent<UI_Description>();
    if (!des) des = cell->gameObject()->AddComponent<UI_Description>();
    // The cast cuts the fraction: a level of 2.5 is described as 2, although the label above was
    // given 2.5.
    des->SetTalentDes(e.line, static_cast<int>(e.level), e.quality, 1, "", nullptr);
  }
}

// Two limits apply. isOver blocks a second feedback on this row, and the stored count blocks the
// hero once an earlier batch was sent. BtnCloseMe raises that count, so several rows can be rated
// during one opening.
void UI_ScoreChild::BtnFeedBack(int kind) {
  UI_ScoreRole* board = UI_ScoreRole::me;
  if (isOver) {
    if (board) board->Prompt("L_wufacfdp", 0);
    return;
  }
  if (engine::PlayerPrefs::GetInt(UI_ScoreRole::FeedKey(_selectTank)) > 0) {
    if (board) board->Prompt("L_jintiandpwb", 2);
    return;
  }
  if (board) board->dic_userID_type[userID] = kind;
  if (kind == kLike) RaiseCounter(tx_up.get(), "up");
  else if (kind == kDislike) RaiseCounter(tx_down.get(), "down");
  else if (board) board->Prompt("L_jubaochenggong", 0);
  isOver = true;
}

void UI_ScoreChild::RaiseCounter(engine::TextBase* counter, const char* field) {
  if (!counter) return;
  // The label itself holds the count: "12" is read back, "13" is written, and the same text goes
  // to SaveToLocalData. The yellow colour is not saved with it.
  counter->SetText(std::to_string(ListText::IntOr0(counter->text()) + 1));
  counter->color = engine::Color::yellow();
  if (UI_ScoreRole::me) UI_ScoreRole::me->SaveToLocalData(_selectTank, userID, field, counter->text());
}
