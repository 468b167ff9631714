/*
 * Fetches the title news, lists it as mail rows, shows the selected mail and handles taking,
 * reading and deleting. A fetch runs from AwakeGetNews to OverSetIE, which stores the bodies and
 * builds the rows; a row click selects a mail, and the take and remove buttons act on that
 * selection. Two maps carry the statuses: the one in SaveManager decides what the player sees, and
 * dicSaveReady_newsKey_status queues the changes that closing the box sends. b_isSaving is raised
 * during both a fetch and a status save, and while it is up the box neither opens nor fetches.
 */
#include "social/UI_Mail.h"

#include "backend/PlayFabManager.h"
#include "data/ItemDataClass.h"
#include "data/ListText.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"
#include "ui/GoldActionManager.h"
#include "ui/LG.h"
#include "ui/LiteralText.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace rd = platform::backend::read;

namespace {

// Item ids that get an extra GoldActionManager call when a take grants them.
constexpr int kGold = 1, kDiamonds = 20;

engine::GameObject* Child(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

// A mail row: a button with its title, time, red point and the two take marks.
engine::GameObject* BuildPage(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name, parent);
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>();
  Child("tx_title", go->transform())->AddComponent<engine::Text>();
  Child("tx_time", go->transform())->AddComponent<engine::Text>();
  Child("redPoint", go->transform());
  Child("im_readyGet", go->transform());
  Child("im_getOver", go->transform(), false);
  return go;
}

const bool kRegistered = engine::Templates::Register(UI_Mail::kRowBuilder, BuildPage);

// An unset or destroyed object is skipped, so callers need no test of their own.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// Only the first bar splits: "Hi|a|b" gives the title "Hi" and the text "a|b". Without a bar the
// whole string is the title and the text is empty.
std::pair<std::string, std::string> UI_Mail::TitleAndText(const Json& body, const std::string& language) {
  const Json* content = rd::Member(body, "content");
  if (!content || !content->is_object() || content->empty()) return {};
  const Json* chosen = rd::Member(*content, language);
  if (!chosen) chosen = rd::Member(*content, "English");
  // Taking the first member is valid only because an empty content object has already returned
  // above.
  if (!chosen) chosen = &content->begin().value();
  const std::string text = rd::Text(*chosen).value_or("");
  const std::size_t bar = text.find('|');
  if (bar == std::string::npos) return {text, ""};
  return {text.substr(0, bar), text.substr(bar + 1)};
}

// A bad entry keeps its place as nullopt, so an entry's index still matches its slot. For example
// "1=50|x|20=5" gives (1, 50), nullopt, (20, 5). Item ids outside 0 to 32767 also give nullopt.
std::vector<std::optional<std::pair<int, int>>> UI_Mail::Attachments(const std::string& get) {
  std::vector<std::optional<std::pair<int, int>>> out;
  for (const std::string& entry : ListText::Split(get, '|')) {
    const auto parts = ListText::Split(entry, '=');
    const auto item = parts.size() >= 2 ? ListText::ParseInt(parts[0]) : std::nullopt;
    const auto count = parts.size() >= 2 ? ListText::ParseInt(parts[1]) : std::nullopt;
    if (item && count && *item >= 0 && *item <= 32767) out.emplace_back(std::pair{*item, *count});
    else out.emplace_back(std::nullopt);
  }
  return out;
}

// An id without a stored status counts as new, and so does every id while there is no SaveManager.
// The lookup does not add the id.
int UI_Mail::StatusOf(const std::string& id) const {
  const int* s = SaveManager::me ? SaveManager::me->dic_newsKey_status.Find(id) : nullptr;
  return s ? *s : kNew;
}

// lastPrompt keeps the term itself, not the text that LG::St makes of it for the display.
void UI_Mail::Prompt(const std::string& term) {
  lastPrompt = term;
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), 0);
}

// A null row or a missing child gives null, which lets callers pass a row that has since been
// destroyed.
engine::GameObject* UI_Mail::RowChild(engine::GameObject* row, const char* name) const {
  engine::Transform* t = row ? UIManager::GetChild(row->transform(), name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void UI_Mail::AwakeGetNews() {
  // One request at a time: the flag stays up until the answer or the error handler lowers it.
  if (b_isSaving) return;
  SetShowDefualt();
  b_isSaving = true;
  engine::Ref<UI_Mail> self(this);
  // The statuses belong to the player state of this login: an answer that comes
  // after a return to login must not write into the next login's state.
  engine::Ref<SaveManager> holder(SaveManager::me);
  platform::backend::BackendClient::Get().GetTitleNews(
      {},
      [self, holder](const platform::backend::GetTitleNewsResult& r) {
        if (!self) return;
        // The first test catches a state that was destroyed, the second one that was replaced. The
        // flag still has to be lowered, or this box could never fetch again.
        if (!holder || holder.get() != SaveManager::me) {
          engine::Debug::LogWarning("mail: the news answer of an earlier login is dropped");
          self->b_isSaving = false;
          return;
        }
        self->StartCoroutine(self->OverSetIE(r.News));
      },
      [self](const platform::backend::BackendError& e) {
        if (self) self->NewsError(e);
      });
}

// Three retries, then the box waits: the flag is lowered so the next opening fetches again.
void UI_Mail::NewsError(const platform::backend::BackendError& e) {
  engine::Debug::LogWarning(e.GenerateErrorReport());
  // This must come before the retry, since AwakeGetNews returns at once while the flag is up.
  b_isSaving = false;
  // Counts 0, 1 and 2 retry and count 3 gives up, so one round makes at most four requests.
  if (_reconnectCount < kFetchRetries) {
    ++_reconnectCount;
    AwakeGetNews();
    return;
  }
  // The next opening starts again with the full number of retries.
  _reconnectCount = 0;
  fetchFailed = true;
}

// The news is taken by value because the routine waits over frames and may outlive the answer it
// came from.
engine::Routine UI_Mail::OverSetIE(std::vector<platform::backend::TitleNewsItem> news) {
  _reconnectCount = 0;
  b_isSaving = false;
  fetchFailed = false;
  dicSaveReady_newsKey_status.clear();
  SaveManager* s = SaveManager::me;
  if (!s || !titleGrid) co_return;
  // Starts with an empty map of bodies, so a mail missing from this fetch can no longer be opened.
  s->dic_newsKey_mailHas.emplace();
  dic_newsKey_page.clear();
  // A destroyed row can stay in the grid until a later frame, so the loop waits for its Ref to go
  // empty before it looks at the first child again. The grid itself may vanish during a wait and
  // is tested each round.
  while (titleGrid && titleGrid->transform()->childCount() > 0) {
    engine::Ref<engine::GameObject> first(titleGrid->transform()->GetChild(0)->gameObject());
    engine::GameObject::Destroy(first.get());
    while (first) co_await engine::NextFrame{};
  }
  s = SaveManager::me;  // after the waits: a return to login ends it
  if (!titleGrid || !s) co_return;
  int listed = 0;
  for (const auto& item : news) {
    // Parsing without exceptions turns malformed text into a value that is not an object, so one
    // bad mail is skipped and the rest are still listed.
    Json body = Json::parse(item.Body, nullptr, false);
    if (!body.is_object()) {
      engine::Debug::LogWarning("mail " + item.NewsId + ": the body is not a JSON object");
      continue;
    }
    // A mail without a group is for everybody; one with a group is listed only when it equals the
    // player's group.
    if (const Json* group = rd::Member(body, "group"); group && rd::Text(*group).value_or("") != PlayFabManager::userGroup)
      continue;
    int status = kNew;
    // The stored status decides: a deleted mail is dropped before a row is made for it, and an id
    // seen for the first time is entered as new.
    if (const int* known = s->dic_newsKey_status.Find(item.NewsId)) {
      status = *known;
      if (status == kDeleted) continue;
    } else {
      s->dic_newsKey_status[item.NewsId] = kNew;
    }
    engine::GameObject* row = engine::Templates::Instantiate(pageCach, titleGrid->transform());
    if (!row) continue;
    ++listed;
    dic_newsKey_page[item.NewsId] = row;
    (*s->dic_newsKey_mailHas)[item.NewsId] = body;
    const auto [title, text] = TitleAndText(body, PlayFabManager::language);
    if (auto* t = RowChild(row, "tx_time"))
      if (auto* tx = t->GetComponent<engine::TextBase>()) tx->SetText(item.Timestamp);
    if (auto* t = RowChild(row, "tx_title")) LiteralText::Show(t->GetComponent<engine::TextBase>(), title);
    if (auto* button = row->GetComponent<engine::Button>()) {
      button->onClick.RemoveAllListeners();
      engine::Ref<UI_Mail> self(this);
      // The listener keeps its own Ref to the row and a copy of the id, because it runs long after
      // this loop turn has ended.
      engine::Ref<engine::GameObject> page(row);
      const std::string id = item.NewsId;
      button->onClick.AddListener([self, page, id] {
        if (self && page) self->PageBtnOnClick(page.get(), id);
      });
    }
    const bool done = status == kDone;
    // Each new mail moves to the very front, so of two new mails B and C, fetched in that order, C
    // ends up above B, and both stand above the mails already done.
    if (status == kNew) row->transform()->SetAsFirstSibling();
    if (auto* g = RowChild(row, "im_readyGet")) g->SetActive(!done);
    if (auto* g = RowChild(row, "im_getOver")) g->SetActive(done);
    if (auto* g = RowChild(row, "redPoint")) g->SetActive(!done);
  }
  // Counts rows, not news items, so a fetch whose mails are all deleted or meant for other groups
  // also shows "none".
  if (listed == 0) {
    if (tx_des) tx_des->SetText("none");
    co_return;
  }
  // Stored statuses can include mails that this fetch did not list; the check against the bodies
  // keeps those from lighting the outer red point.
  for (const auto& [id, status] : s->dic_newsKey_status)
    if (status == kNew && s->dic_newsKey_mailHas->contains(id)) Show(obj_outRedPoint, true);
}

void UI_Mail::SetShowDefualt() {
  if (tx_des) tx_des->SetText(LG::St("L_qingxuanyoujian"));
  for (auto& slot : items)
    if (slot) slot->gameObject()->SetActive(false);
  Show(btn_take, false);
  Show(btn_isTakeOver, false);
  Show(btn_removeMail, false);
  if (obj_selectLight) {
    // The marker goes back under the box itself, because it would be destroyed along with a row
    // that held it. AwakeGetNews relies on this before OverSetIE clears the grid.
    obj_selectLight->transform()->SetParent(transform(), false);
    obj_selectLight->SetActive(false);
  }
}

void UI_Mail::BtnOpenSet() {
  // While a fetch or a save is under way the box stays closed and only prompts.
  if (b_isSaving) {
    Prompt("L_tip_errcaozuopf");
    return;
  }
  // A fetch that gave up is tried again when the player comes back.
  if (fetchFailed) {
    // This press starts the fetch but does not open the box; fetchFailed is cleared once news
    // arrives, and a later press then opens it.
    AwakeGetNews();
    Prompt("L_tip_errcaozuopf");
    return;
  }
  iAmOpen = true;
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(gameObject());
  Show(obj_outRedPoint, false);
}

void UI_Mail::PageBtnOnClick(engine::GameObject* row, const std::string& id) {
  SaveManager* s = SaveManager::me;
  // Looked up before anything changes, so an id without a stored body leaves the present selection
  // as it was.
  const Json* body = s && s->dic_newsKey_mailHas ? s->dic_newsKey_mailHas->Find(id) : nullptr;
  if (!body) return;
  // Set first, since ShowTakeButtom and MarkReadOver read the selected id from here.
  selectNewsKey = id;
  selectPage = row;
  LiteralText::Show(tx_des.get(), TitleAndText(*body, PlayFabManager::language).second);
  Show(btn_removeMail, true);
  for (auto& slot : items)
    if (slot) slot->gameObject()->SetActive(false);
  const Json* get = rd::Member(*body, "get");
  // The presence of "get" is what counts, even when it is empty: such a mail is not done by
  // opening it, only by the take.
  if (get) {
    SetItemShow(rd::Text(*get).value_or(""));
    ShowTakeButtom();
    return;
  }
  // Has to run before MarkReadOver, which stores kDone and would make this test fail, so the read
  // would not be queued for the server.
  if (StatusOf(id) == kNew) dicSaveReady_newsKey_status[id] = kDone;
  MarkReadOver(row);
  Show(btn_take, false);
  Show(btn_isTakeOver, false);
}

// Attachments beyond the slots are not shown; the take grants them all.
void UI_Mail::SetItemShow(const std::string& get) {
  const auto entries = Attachments(get);
  SaveManager* s = SaveManager::me;
  // Stops at the shorter of the two lists. An entry that is nullopt leaves its slot hidden, as
  // PageBtnOnClick left it.
  for (std::size_t k = 0; k < entries.size() && k < items.size(); ++k) {
    engine::Transform* slot = items[k].get();
    if (!slot || !entries[k]) continue;
    const auto [line, count] = *entries[k];
    auto* des = slot->gameObject()->GetComponent<UI_Description>();
    // The description component is added once and reused for the mails shown later in the same
    // slot.
    if (!des) des = slot->gameObject()->AddComponent<UI_Description>();
    des->_line = line;
    des->type = "item";
    slot->gameObject()->SetActive(true);
    // An id past the end of the item table still shows its slot and count, but no table row is
    // read for it.
    if (s && s->dataItemM && line < s->dataItemM->Count()) {
      const ItemDataClass row = (*s->dataItemM)[line];
      des->des = LG::St(row.des);
      // The slot's children are found by position: the first is the quality background, the second
      // the icon.
      if (slot->childCount() > 0)
        if (auto* im = slot->GetChild(0)->gameObject()->GetComponent<engine::Image>()) im->sprite = UIManager::GetQualityBg(row.quality);
      if (slot->childCount() > 1)
        if (auto* im = slot->GetChild(1)->gameObject()->GetComponent<engine::Image>()) im->sprite = engine::Sprite{row.icon.name};
    }
    if (auto* tx = slot->gameObject()->GetComponentInChildren<engine::TextBase>(true)) tx->SetText(std::to_string(count));
  }
}

void UI_Mail::ShowTakeButtom() {
  const bool done = StatusOf(selectNewsKey) == kDone;
  Show(btn_take, !done);
  Show(btn_isTakeOver, done);
}

// The status is written for the selected mail whatever row is passed, so the row must belong to
// the selection. Only the local status changes; queuing it for the server is up to the caller.
void UI_Mail::MarkReadOver(engine::GameObject* row) {
  if (auto* g = RowChild(row, "redPoint")) g->SetActive(false);
  if (SaveManager::me) SaveManager::me->dic_newsKey_status[selectNewsKey] = kDone;
}

void UI_Mail::BtnTakeItems() {
  if (selectNewsKey.empty() || !PlayFabManager::me) return;
  UIManager::openWait = true;
  engine::Ref<UI_Mail> self(this);
  PlayFabManager::me->CallWithLimit("MailItemTake", Json{{"rc_newsID", selectNewsKey}}, kTakeResendLimit,
                                    [self](const PlayFabManager::CloudResult& re) {
                                      // Lowered before the test of self, so the wait ends even
                                      // when the box is gone by the time the answer comes.
                                      UIManager::openWait = false;
                                      if (self) self->TakeOverSet(re);
                                    });
}

// Grants what the answer lists, not what the mail's "get" showed, then switches the row and the
// buttons to their taken state.
void UI_Mail::TakeOverSet(const std::optional<Json>& answer) {
  lastTaken.clear();
  Json list = Json::array();
  try {
    // An exception while reading leaves the list as the empty array above, so the loop below
    // grants nothing.
    if (!rd::IsEmpty(answer)) list = PlayFabManager::jsonToArrayList(answer);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("MailItemTake answer unreadable: ") + e.what());
  }
  SaveManager* s = SaveManager::me;
  for (const Json& record : list) {
    const auto item = PlayFabManager::ItemRecord(record);
    // Entries are judged one by one: a bad record is logged and skipped, and those after it are
    // still granted.
    if (!item) {
      engine::Debug::LogWarning("MailItemTake: an answer entry is not an item record");
      continue;
    }
    lastTaken.push_back(*item);
    if (!s) continue;
    s->SetItemToLocal(item->first, item->second, true, false);
    s->CallGetItemTip(item->first, item->second);
    if (item->first == kDiamonds || item->first == kGold)
      GoldActionManager::Action_ShowOnlyOneItem(item->first, item->second, engine::Vector2{0, 0});
  }
  // The row may be gone by now. RowChild accepts null, and the status is stored all the same.
  engine::GameObject* row = selectPage.get();
  MarkReadOver(row);
  if (auto* g = RowChild(row, "im_readyGet")) g->SetActive(false);
  if (auto* g = RowChild(row, "im_getOver")) g->SetActive(true);
  // Comes after MarkReadOver, because the choice between the two buttons follows the stored
  // status.
  ShowTakeButtom();
}

void UI_Mail::BtnRemoveMail() {
  if (selectNewsKey.empty()) return;
  // A mail whose attachments were not taken is still new, so it cannot be deleted together with
  // them.
  if (StatusOf(selectNewsKey) != kDone) {
    Prompt("L_youweilqdwp");
    return;
  }
  // Moved out before the row is destroyed, in case the marker sits under it.
  if (obj_selectLight) {
    obj_selectLight->transform()->SetParent(transform(), false);
    obj_selectLight->SetActive(false);
  }
  if (selectPage) engine::GameObject::Destroy(selectPage.get());
  SetShowDefualt();
  // The local status keeps the mail out of the next listing, and the queued one tells the server
  // when the box closes. It replaces a read still queued for the same id.
  if (SaveManager::me) SaveManager::me->dic_newsKey_status[selectNewsKey] = kDeleted;
  dicSaveReady_newsKey_status[selectNewsKey] = kDeleted;
  Prompt("L_zxchenggong");
}

void UI_Mail::BtnCloseSet() {
  // The box closes at once and does not wait for the save.
  if (!dicSaveReady_newsKey_status.empty()) Cloud_SaveStatsu();
  iAmOpen = false;
  if (UIManager::uiManager) {
    UIManager::uiManager->ClearBlur();
    UIManager::uiManager->SetClosePannel(gameObject());
  }
}

void UI_Mail::Cloud_SaveStatsu() {
  // Returning before the flag is raised keeps the queue as it is and leaves the box free to open.
  if (!PlayFabManager::me) return;
  b_isSaving = true;
  std::vector<std::string> entries;
  // One entry is the id and the status joined by a bar, so a deleted mail "n1" is sent as "n1|-1".
  for (const auto& [id, status] : dicSaveReady_newsKey_status) entries.push_back(id + "|" + std::to_string(status));
  engine::Ref<UI_Mail> self(this);
  // A copy of what is sent, because the queue can change before the answer comes.
  const auto sent = dicSaveReady_newsKey_status;
  // An answered status is done, applied or refused; a status changed since waits for the next close.
  auto forgetSent = [self, sent] {
    // Compares values, not just ids: if "n1" was sent as 0 and has since become -1, it stays
    // queued. self is not tested here, so the callers do that first.
    for (const auto& [id, status] : sent)
      if (const int* now = self->dicSaveReady_newsKey_status.Find(id); now && *now == status)
        self->dicSaveReady_newsKey_status.Remove(id);
  };
  // The call ends in one of three ways: an answer, a refusal of the call, or no answer. Each
  // handler lowers b_isSaving, without which the box could not be opened again.
  PlayFabManager::me->CallWithLimit(
      "MailStatusSet", Json{{"rc_newsStatus", PlayFabManager::ListText(entries)}}, kTakeResendLimit,
      [self, forgetSent, entries](const PlayFabManager::CloudResult& re) {
        if (!self) return;
        self->b_isSaving = false;
        const auto outcome = PlayFabManager::ReadQueueAnswer(re, rd::AnswerText(re) == std::optional<std::string>("true"));
        if (!outcome.answered) return;  // kept for the next close
        // The sent statuses leave the queue before the refused ones are reported, so the next
        // close does not send them again.
        forgetSent();
        if (PlayFabManager::me)
          PlayFabManager::me->DropRefused(PlayFabManager::ChangeQueue::Mail, "MailStatusSet", outcome, entries);
      },
      {},
      {},
      [self, forgetSent, entries] {
        // The service refused the call itself: its statuses are never sent again.
        if (!self) return;
        self->b_isSaving = false;
        forgetSent();
        // The refusal concerns the call, not single entries, so the outcome is marked as covering
        // the whole batch.
        PlayFabManager::QueueOutcome whole;
        whole.whole = true;
        if (PlayFabManager::me)
          PlayFabManager::me->DropRefused(PlayFabManager::ChangeQueue::Mail, "MailStatusSet", whole, entries);
      },
      [self] {
        // No answer: the statuses stay for the next close.
        if (self) self->b_isSaving = false;
      });
}
