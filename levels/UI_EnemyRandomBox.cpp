/*
 * Runs the random box panel: three grades of boxes held in the bag, the opening of a page's boxes
 * and a points bar that grants further boxes. Opened positions, spent points and claimed bar boxes
 * are collected in fields and go up together in SaveToServer_UpDataAndGetNewData; the answer
 * brings contents and points back through OverSet_UpDataAndGetNewData. That sync runs when boxes
 * are opened, or on closing if a claim is still unsent. b_awakeSetOver keeps the panel shut until
 * the first load is answered, and b_serverGetDataDoing marks a sync under way that the coroutines
 * wait for.
 */
#include "levels/UI_EnemyRandomBox.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "growth/UI_DeportationAni.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "state/ItemManager.h"
#include "ui/UI_GoldExpPannel.h"
#include "ui/UI_PopShowItem.h"

namespace {
namespace rd = platform::backend::read;
using Json = PlayFabManager::Json;
// The index is also the page number and the slot of the rc_up values, so order and length must
// stay in step with btn_pages and the maps below.
constexpr const char* kQualities[3] = {"A", "S", "SS"};
constexpr int kClaimSound = 35;

engine::Sprite ItemIcon(int item) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataItemM || item < 0 || item >= s->dataItemM->Count()) return {};
  const std::string name = (*s->dataItemM)[item].icon.name;
  return engine::Sprite{name, name, 0, 0};
}

engine::Text* TextOf(const engine::Ref<engine::Button>& b) {
  return b ? b->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void ShowChild(const engine::Ref<engine::Button>& b, const char* name, bool on) {
  if (!b) return;
  if (engine::Transform* t = b->transform()->Find(name)) t->gameObject()->SetActive(on);
}

// "['4','3']"; [''] for none.
std::string Bracket(const std::vector<std::string>& entries) { return PlayFabManager::ListText(entries); }
}  // namespace

// In these small maps whatever is not matched falls to SS; BoxLine instead gives 0 for an unknown
// grade, which AddBox tests to refuse it.
int UI_EnemyRandomBox::_qualtiyChild(const std::string& q) { return q == "A" ? 0 : q == "S" ? 1 : 2; }
std::string UI_EnemyRandomBox::childQualtiy(int page) { return page == 1 ? "S" : page == 0 ? "A" : "SS"; }
int UI_EnemyRandomBox::_BoxItemLine(int page) { return page == 0 ? kBoxA : page == 1 ? kBoxS : kBoxSS; }
int UI_EnemyRandomBox::_QualtiyGivePoint(const std::string& q) { return q == "A" ? 5 : q == "S" ? 10 : 30; }
// Each need is ten times what _QualtiyGivePoint gives: 5 and 50, 10 and 100, 30 and 300. It is
// never 0, so RefeshSlider can divide by it.
int UI_EnemyRandomBox::_QualityNeedPoint(const std::string& q) { return q == "A" ? 50 : q == "S" ? 100 : 300; }

int UI_EnemyRandomBox::BoxLine(const std::string& grade) {
  if (grade == "A") return kBoxA;
  if (grade == "S") return kBoxS;
  if (grade == "SS") return kBoxSS;
  return 0;
}

// Grants a box straight through SaveManager, touching no panel state, for the time when no panel
// is alive.
void UI_EnemyRandomBox::AddBoxWithoutPanel(const std::string& grade, bool fromEnemy, bool tip) {
  (void)fromEnemy;
  SaveManager* save = SaveManager::me;
  const int line = BoxLine(grade);
  if (!save || line == 0) {
    engine::Debug::LogWarning("UI_EnemyRandomBox.Ac_AddBox: no box of grade \"" + grade + "\"");
    return;
  }
  save->SetItemType(line, 1, true, true, tip);
  save->SaveLocal_ReadyToServerCoins(line, 1);
}

void UI_EnemyRandomBox::Awake() {
  engine::Ref<UI_EnemyRandomBox> self(this);
  Ac_AddBox = [self](const std::string& q, bool fromEnemy, bool tip) {
    if (self) self->AddBox(q, fromEnemy, tip);
    else AddBoxWithoutPanel(q, fromEnemy, tip);
  };
  Ac_refreshOutRed = [self] {
    if (self) self->RefreshOutRedPointShow();
  };
  for (const char* q : kQualities) serverDic_boxQ_CanGetList[q] = {};
}

void UI_EnemyRandomBox::OnDestroy() {
  // Drops go on reaching the bag without the panel, while the refresh action becomes null and must
  // be tested before a call.
  Ac_AddBox = AddBoxWithoutPanel;
  Ac_refreshOutRed = nullptr;
}

void UI_EnemyRandomBox::Start() {
  // Ten claims make one round: six A, three S and one SS at the end. _canGetChildID indexes this
  // list, and the clamp to 0..9 on loading relies on its length.
  qualityShunXu = {"A", "S", "A", "A", "S", "A", "A", "A", "S", "SS"};
  engine::Ref<UI_EnemyRandomBox> self(this);
  if (btn_openBox) btn_openBox->onClick.AddListener([self] {
    if (self) self->OpenBox();
  });
  for (int i = 0; i < 3; ++i)
    if (btn_pages[i]) btn_pages[i]->onClick.AddListener([self, i] {
      if (self) self->BtnSelectPage(i);
    });
  if (pannel)
    if (engine::Transform* bg = pannel->transform()->Find("BG"); bg && !bg->gameObject()->GetComponent<engine::Button>()) {
      // A click on the background closes the panel. The Image comes first because a Button needs a
      // graphic to receive clicks; a BG that already has a Button is left as it is.
      if (!bg->gameObject()->GetComponent<engine::Image>()) bg->gameObject()->AddComponent<engine::Image>();
      bg->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->BtnCloseSet();
      });
    }
  RefreshAll();
  StartCoroutine(AwakeGetData());
}

int UI_EnemyRandomBox::Held(int item) const {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}

engine::Routine UI_EnemyRandomBox::AwakeGetData() {
  SaveToServer_AwakeGetData();
  while (!b_awakeSetOver) co_await engine::NextFrame();
  RefreshAll();
}

void UI_EnemyRandomBox::SaveToServer_AwakeGetData() {
  b_awakeSetOver = false;
  if (!PlayFabManager::me) return;
  engine::Ref<UI_EnemyRandomBox> self(this);
  PlayFabManager::me->CallAgain(
      "EnemyRandomBox_GetData", {{"rc_isAwakeSet", true}},
      [self](const PlayFabManager::CloudResult& r) {
        if (!self) return;
        // Set even when the answer turns out unreadable, so that the waiting coroutine ends and
        // the panel can be opened.
        self->b_awakeSetOver = true;
        self->OverSet_UpDataAndGetNewData(r, true);
      },
      [] { engine::Debug::Log("SaveToServer_AwakeGetData链接失败，重新尝试, error = "); });
}

bool UI_EnemyRandomBox::OverSet_UpDataAndGetNewData(const PlayFabManager::CloudResult& result, bool readPosition) {
  Json a;
  try {
    a = rd::IsEmpty(result) ? Json() : rd::Object(result);
  } catch (const platform::backend::MalformedAnswer&) {
    engine::Debug::LogError("随机箱回答无法读取");
    a = nullptr;
  }
  if (!a.is_object()) return false;
  // The lists are built aside and moved in only once all three and havePoint have been read, so a
  // partial answer leaves the present state untouched.
  engine::OrderedMap<std::string, std::vector<std::string>> lists;
  for (const char* q : kQualities) {
    const Json* arr = rd::Member(a, std::string(q) + "_Data");
    if (!arr || !arr->is_array()) {
      engine::Debug::LogError(std::string("随机箱回答缺少 ") + q + "_Data");
      return false;
    }
    std::vector<std::string>& out = lists[q];
    for (const Json& box : *arr) {
      std::string text;
      if (box.is_object())
        for (auto it = box.begin(); it != box.end(); ++it) {
          const auto item = rd::Int16(Json(it.key()));
          const auto count = rd::Int32(it.value());
          if (!item || !count) continue;
          if (!text.empty()) text += "=";
          // A box {"4":2,"7":1} becomes "4|2=7|1", the form GetItemFromData takes apart again.
          text += std::to_string(*item) + "|" + std::to_string(*count);
        }
      // Pushed even when empty, since OpenBoxIE takes the list size as the number of boxes opened.
      out.push_back(text);
    }
  }
  const Json* points = rd::Member(a, "havePoint");
  const auto havePoint = points ? rd::Int32(*points) : std::nullopt;
  if (!havePoint) {
    engine::Debug::LogError("随机箱回答缺少 havePoint");
    return false;
  }
  serverDic_boxQ_CanGetList = std::move(lists);
  _havePoint = *havePoint;
  // Only the first load takes the claim position from the server; later syncs send the local one,
  // and their answers do not overwrite it.
  if (readPosition)
    if (const Json* c = rd::Member(a, "_canGetChildID")) _canGetChildID = std::clamp(rd::Int32(*c).value_or(0), 0, 9);
  // Cleared only for an accepted answer, so after a failed sync the spent points and claims go up
  // again with the next one.
  _serverSave_addedPoint = _serverSave_usePoint = 0;
  serverSave_sliderBoxGetList.clear();
  return true;
}

void UI_EnemyRandomBox::BtnOpenSet() {
  if (!b_awakeSetOver) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_pleasidle"), 0);
    return;
  }
  b_iAmOpen = true;
  if (UIManager::uiManager && pannel) UIManager::uiManager->SetOpenPannel_LastSibling_ShowBlur(pannel.get());
  else if (pannel) pannel->SetActive(true);
  RefreshAll();
  // Goes through the first page's own listener, so opening selects page 0 just as a click on it
  // does.
  if (btn_pages[0]) btn_pages[0]->onClick.Invoke();
}

void UI_EnemyRandomBox::RefreshAll() {
  RefreshPage();
  RefeshSlider();
}

void UI_EnemyRandomBox::RefreshPage() {
  for (int i = 0; i < 3; ++i) {
    const int n = Held(_BoxItemLine(i));
    if (engine::Text* t = TextOf(btn_pages[i])) t->SetText("x" + std::to_string(n));
    ShowChild(btn_pages[i], "redPoint", n > 0);
  }
  RefreshOutRedPointShow();
}

void UI_EnemyRandomBox::RefreshOutRedPointShow() {
  const int sum = Held(kBoxA) + Held(kBoxS) + Held(kBoxSS);
  if (redpoint_Out) redpoint_Out->SetActive(sum > 0);
  if (tx_outCount && sum > 0) tx_outCount->SetText(std::to_string(sum));
}

void UI_EnemyRandomBox::BtnSelectPage(int page) {
  selectPageQuality = childQualtiy(page);
  _selectPageID = page;
  _selectOpenCount = std::min(Held(_BoxItemLine(page)), kMostOpen);
  MiddleShow();
}

void UI_EnemyRandomBox::MiddleShow() {
  if (im_middleBox) im_middleBox->sprite = ItemIcon(_BoxItemLine(_selectPageID));
  // The text is copied from the page button, so RefreshPage must have run first for the count to
  // be current.
  if (engine::Text* t = TextOf(btn_pages[_selectPageID]); t && tx_middleCount) tx_middleCount->SetText(t->text());
  if (!btn_openBox) return;
  const bool any = _selectOpenCount > 0;
  btn_openBox->SetInteractable(any);
  if (auto* image = btn_openBox->GetComponent<engine::Image>(); image && UIManager::uiManager)
    UIManager::uiManager->SetImageGray(image, !any);
  if (engine::Text* t = TextOf(btn_openBox))
    t->SetText(any ? UIManager::ReplaceF1(LG::St("L_dakaif1"), std::to_string(_selectOpenCount)) : LG::St("L_kongde"));
}

void UI_EnemyRandomBox::RefeshSlider() {
  if (qualityShunXu.empty()) return;
  canGetSliderQuality = qualityShunXu[static_cast<std::size_t>(_canGetChildID) % qualityShunXu.size()];
  const int need = _QualityNeedPoint(canGetSliderQuality);
  // Can exceed 1: 70 points against 50 give 1.4 and the text "70/50". The surplus is kept for the
  // next box.
  const float value = static_cast<float>(_havePoint) / static_cast<float>(need);
  if (slider) slider->SetValueWithoutNotify(value);
  if (tx_slider) tx_slider->SetText(std::to_string(_havePoint) + "/" + std::to_string(need));
  if (im_sliderBox) im_sliderBox->sprite = ItemIcon(BoxLine(canGetSliderQuality));
  ActiveSliderButton(value >= 1.0f);
}

void UI_EnemyRandomBox::ActiveSliderButton(bool ready) {
  if (!btn_getSliderBox) return;
  // Each slider refresh comes through here, so the old listener is dropped first; otherwise one
  // press would run every listener added so far.
  btn_getSliderBox->onClick.RemoveAllListeners();
  if (auto* image = btn_getSliderBox->GetComponent<engine::Image>(); image && UIManager::uiManager)
    UIManager::uiManager->SetImageGray(image, !ready);
  ShowChild(btn_getSliderBox, "redPoint", ready);
  engine::Ref<UI_EnemyRandomBox> self(this);
  if (ready)
    btn_getSliderBox->onClick.AddListener([self] {
      if (self) self->GetSliderBox();
    });
  else
    btn_getSliderBox->onClick.AddListener([] {
      if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St("L_meidadaoyaoqiu"), 0);
    });
}

void UI_EnemyRandomBox::GetSliderBox() {
  const std::string q = canGetSliderQuality;
  const int need = _QualityNeedPoint(q);
  if (_havePoint < need) return;
  AddBox(q, false, true);
  // At position 9 with 320 points the SS box costs 300 and leaves 20, and (9 + 1) % 10 returns to
  // position 0, where an A box needs 50.
  _canGetChildID = (_canGetChildID + 1) % static_cast<int>(qualityShunXu.size());
  _havePoint -= need;
  _serverSave_usePoint += need;
  serverSave_sliderBoxGetList.push_back(q);
  RefeshSlider();
  // The claim is not sent from here; it waits for the next open or for BtnCloseSet.
  b_needToUpData = true;
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kClaimSound);
}

void UI_EnemyRandomBox::AddBox(const std::string& quality, bool fromEnemy, bool showTip) {
  const int item = BoxLine(quality);
  if (item == 0) {
    engine::Debug::LogWarning("UI_EnemyRandomBox.AddBox: no box of grade \"" + quality + "\"");
    return;
  }
  SaveManager* s = SaveManager::me;
  // While the panel is open, enemy drops are parked and join the bag in BtnCloseSet, so they do
  // not change the page counts.
  if (b_iAmOpen && fromEnemy) {
    dic_readyUpServerItems[item] += 1;
  } else if (s) {
    s->SetItemToLocal(item, 1, true, false);
    // A slider box is granted by the sync that carries its claim; only drops are reported.
    if (fromEnemy) s->SaveLocal_ReadyToServerCoins(item, 1);
  }
  if (showTip && s) s->CallGetItemTip(item, 1);
  RefreshPage();
  BtnSelectPage(_selectPageID);
}

void UI_EnemyRandomBox::OpenBox() {
  // readyUpList serves as the lock: OpenBoxIE puts one entry in and clears it at its end, so a
  // second press meanwhile does nothing.
  if (_selectOpenCount <= 0 || !readyUpList.empty()) return;
  StartCoroutine(OpenBoxIE());
}

// The server opens the boxes in its own order: the open asks for n of the
// page's quality in a sync, and its answer brings their contents and the bar.
engine::Routine UI_EnemyRandomBox::OpenBoxIE() {
  // Count and grade are copied before the first wait, because the selected page can change while
  // the coroutine is suspended.
  int n = _selectOpenCount;
  const std::string q = selectPageQuality;
  readyUpList.push_back("opening");
  // The lobby's one opening animation unless this panel has its own.
  if (!deportationAni && UI_DeportationAni::me) deportationAni = UI_DeportationAni::me;
  if (deportationAni) deportationAni->ShowOpenTalentBox(_qualtiyChild(q), n);
  // Boxes gained locally are uploaded first, since the server opens only as many as it holds.
  if (SaveManager::me) SaveManager::me->ClearAndUpload_ReadyToServerCoins();
  while (SaveManager::b_upCoinDoing) co_await engine::NextFrame();
  while (b_serverGetDataDoing) co_await engine::NextFrame();
  // Read after the waits, as a sync's answer erases the positions it sent. With 0 and 1 still
  // unsent and n at 3, the list grows to 0, 1, 2, 3, 4.
  std::vector<int>& asked = dic_GetOverID[q];
  for (int i = 0; i < n; ++i) asked.push_back(static_cast<int>(asked.size()));
  SaveToServer_UpDataAndGetNewData();
  while (b_serverGetDataDoing) co_await engine::NextFrame();
  if (UIManager::openWait) UIManager::openWait = false;
  while (deportationAni && deportationAni->aniGoing) co_await engine::NextFrame();
  // What the server opened: fewer than asked when it holds fewer boxes.
  n = static_cast<int>(serverDic_boxQ_CanGetList[q].size());
  // A failed sync leaves the list empty, so n is 0 by now and nothing is granted, shown or taken
  // from the bag.
  showKeys.clear();
  dic_item_count.clear();
  for (int i = 0; i < n; ++i) GetItemFromData(q);
  SaveManager* s = SaveManager::me;
  for (const auto& [item, count] : dic_item_count) {
    if (s) s->SetItemToLocal(item, count, true, false);
    showKeys.push_back(std::to_string(item) + "|" + std::to_string(count));
  }
  if (deportationAni) deportationAni->HideMe();
  if (UI_PopShowItem::me && !showKeys.empty()) UI_PopShowItem::me->CallItemShowCom(showKeys, std::nullopt, LG::St("L_queding"));
  // The bar's points came with the answer; the opened boxes leave the bag here as there.
  if (n > 0 && s) s->SetItemToLocal(BoxLine(q), n, false, false);
  RefreshPage();
  RefeshSlider();
  BtnSelectPage(_selectPageID);
  readyUpList.clear();
}

// The last opened entry of a quality: its items summed into this open's contents.
void UI_EnemyRandomBox::GetItemFromData(const std::string& q) {
  std::vector<std::string>& list = serverDic_boxQ_CanGetList[q];
  if (list.empty()) return;
  const std::string entry = list.back();
  list.pop_back();
  if (entry.empty()) return;
  const auto pairs = UIManager::StringEqualToStringList(entry);
  if (!pairs) {
    engine::Debug::LogError("随机箱条目无法读取：" + entry);
    return;
  }
  for (const std::string& p : *pairs) {
    const auto ic = UIManager::StringToIntList(p);
    if (!ic || ic->size() < 2 || (*ic)[0] < 0) {
      engine::Debug::LogError("随机箱条目无法读取：" + p);
      continue;
    }
    // Two boxes "4|2=7|1" and "4|3" add up to 5 of item 4 and 1 of item 7.
    dic_item_count[(*ic)[0]] += (*ic)[1];
  }
}

void UI_EnemyRandomBox::SaveToServer_UpDataAndGetNewData() {
  b_serverGetDataDoing = true;
  // The positions stay until an answer takes them: a null answer sends them again next time.
  const engine::OrderedMap<std::string, std::vector<int>> sent = dic_GetOverID;
  std::string up[3];
  for (int i = 0; i < 3; ++i) {
    std::vector<std::string> texts;
    if (const std::vector<int>* used = sent.Find(kQualities[i]))
      for (int p : *used) texts.push_back(std::to_string(p));
    up[i] = Bracket(texts);
  }
  // Emptied before the request, so contents from an earlier answer cannot be counted as this
  // one's.
  for (const char* q : kQualities) serverDic_boxQ_CanGetList[q] = {};
  ToServer({{"rc_upA", up[0]},
            {"rc_upS", up[1]},
            {"rc_upSS", up[2]},
            {"rc_addedPoint", _serverSave_addedPoint},
            {"rc_usePoint", _serverSave_usePoint},
            {"rc_canGetChildID", _canGetChildID},
            {"rc_getSliderBoxes", Bracket(serverSave_sliderBoxGetList)}},
           sent);
}

void UI_EnemyRandomBox::ToServer(const Json& args, const engine::OrderedMap<std::string, std::vector<int>>& sent) {
  if (!PlayFabManager::me) {
    // No answer will come, so the flag is lowered here; the loops waiting on it would otherwise
    // never end.
    b_serverGetDataDoing = false;
    return;
  }
  engine::Ref<UI_EnemyRandomBox> self(this);
  PlayFabManager::me->CallAgain(
      "EnemyRandomBox_UpAndGetNew", args,
      [self, sent](const PlayFabManager::CloudResult& r) {
        if (!self) return;
        self->b_serverGetDataDoing = false;
        if (!self->OverSet_UpDataAndGetNewData(r, false)) {
          engine::Debug::Log("re == null");
          return;
        }
        engine::Debug::Log("[EnemyRandomBox_UpAndGetNew]同步完毕! 并获得新的Data");
        for (const auto& [q, used] : sent) {
          std::vector<int>* now = self->dic_GetOverID.Find(q);
          if (!now) continue;
          // Only the sent positions are erased, from the front: with 3 sent and 5 now held, the
          // last 2 stay for the next sync.
          now->erase(now->begin(), now->begin() + static_cast<std::ptrdiff_t>(std::min(used.size(), now->size())));
          if (now->empty()) self->dic_GetOverID.Remove(q);
        }
        self->b_needToUpData = false;
        self->RefreshAll();
      },
      [] { engine::Debug::Log("EnemyRandomBox_UpAndGetNew链接失败，重新尝试, error = "); });
}

void UI_EnemyRandomBox::BtnCloseSet() {
  // Cleared first, so that a drop from now on goes straight to the bag through AddBox.
  b_iAmOpen = false;
  UIManager* ui = UIManager::uiManager;
  if (ui) ui->ClearBlur();
  if (ui && pannel) ui->SetClosePannel(pannel.get());
  else if (pannel) pannel->SetActive(false);
  if (ItemManager::me && ItemManager::me->goldExpCom) ItemManager::me->goldExpCom->Show_Gold_Diamond(true);
  RefreshOutRedPointShow();
  if (b_serverGetDataDoing) {
    UIManager::openWait = true;
  } else if (b_needToUpData) {
    UIManager::openWait = true;
    SaveToServer_UpDataAndGetNewData();
  }
  // Must start after the sync has raised b_serverGetDataDoing; otherwise CloseIE would lower
  // openWait while the request is still out.
  StartCoroutine(CloseIE());
  SaveManager* s = SaveManager::me;
  for (const auto& [item, count] : dic_readyUpServerItems)
    if (s) {
      s->SetItemToLocal(item, count, true, false);
      s->SaveLocal_ReadyToServerCoins(item, count);
    }
  dic_readyUpServerItems.clear();
  // The parked drops have just changed the bag, so the counts and the outer red point are drawn
  // once more.
  RefreshPage();
}

engine::Routine UI_EnemyRandomBox::CloseIE() {
  while (b_serverGetDataDoing) co_await engine::NextFrame();
  UIManager::openWait = false;
}
