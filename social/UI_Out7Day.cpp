/*
 * Builds and fills a sign-in pop-up with seven day heads. SetDayHead does the work for one day: it
 * takes the reward row from ArrDataPack, has ReadPackId turn its id into a count or a hero, writes
 * the texts and icon, then leaves the marks and the button to a Status method. Days count from 1
 * in the methods, while dayHead and _canGetchildID count from 0.
 */
#include "social/UI_Out7Day.h"

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_PopRoleDes.h"

namespace {
constexpr int kDays = 7;
const engine::Color32 kCanGetColour{0, 255, 48, 255};
}  // namespace

// The child names given here are the ones Child looks up later, so a renamed part would silently
// stop being updated. Heads are pushed in day order, which puts day d at dayHead[d - 1].
UI_Out7Day* UI_Out7Day::Build(engine::Transform* parent) {
  auto* root = engine::GameObject::Create("mp_7day", parent);
  auto* pop = root->AddComponent<UI_Out7Day>();
  pop->tx_title = engine::GameObject::Create("tx_title", root->transform())->AddComponent<engine::Text>();
  for (int d = 1; d <= kDays; ++d) {
    auto* head = engine::GameObject::Create("dayHead" + std::to_string(d), root->transform());
    head->AddComponent<engine::Button>();
    engine::GameObject::Create("tx_day", head->transform())->AddComponent<engine::Text>();
    engine::GameObject::Create("im_icon", head->transform())->AddComponent<engine::Image>();
    engine::GameObject::Create("tx_count", head->transform())->AddComponent<engine::Text>();
    auto* look = engine::GameObject::Create("btn_lookRole", head->transform());
    look->AddComponent<engine::Button>();
    look->SetActive(false);
    engine::GameObject::Create("nowDay", head->transform())->SetActive(false);
    engine::GameObject::Create("getOver", head->transform())->SetActive(false);
    pop->dayHead.push_back(head);
  }
  return pop;
}

// Gives null for a day outside the list, an empty head or a missing part, and callers then skip
// that part.
engine::GameObject* UI_Out7Day::Child(int day, const char* name) const {
  if (day < 1 || day > static_cast<int>(dayHead.size()) || !dayHead[day - 1]) return nullptr;
  engine::Transform* t = dayHead[day - 1]->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

void UI_Out7Day::CallMeSetTitle(int daliyType) {
  if (tx_title) tx_title->SetText(LG::St(daliyType == 1 ? "L_huiguiqiandao" : "L_qiriqd"));
}

// Reads only the first cell, the text before the first '|'. "r5|12=3" gives hero 5 and no count,
// while "12=1500|r5" gives no hero and "x" followed by ToThousand(1500). A cell that fits neither
// form is logged and returns the defaults, an empty count and hero -1.
UI_Out7Day::DayShow UI_Out7Day::ReadPackId(const std::string& id) {
  DayShow out;
  const std::string cell = id.substr(0, id.find('|'));
  const auto eq = cell.find('=');
  const std::string left = cell.substr(0, eq);
  // A hero is "r<chKey>": only a leading "r" marks one.
  if (!left.empty() && left[0] == 'r') {
    const auto key = platform::backend::read::Int32(PlayFabManager::Json(left.substr(1)));
    if (key && *key >= 0) out.hero = *key;
    else engine::Debug::LogWarning("签到礼包的英雄格式有误：" + cell);
    return out;
  }
  // The test for npos is needed because npos + 1 wraps to 0, and substr would then return the
  // whole cell as the count.
  const auto count = eq == std::string::npos ? std::nullopt
                                             : platform::backend::read::Int64(PlayFabManager::Json(cell.substr(eq + 1)));
  if (!count) {
    engine::Debug::LogWarning("签到礼包的物品格式有误：" + cell);
    return out;
  }
  out.count = "x" + UIManager::ToThousand(*count);
  return out;
}

void UI_Out7Day::SetDayHead(int _day, int _packLine, const std::string& status, std::function<void()> action) {
  if (static_cast<int>(dayHead.size()) < _day || _day < 1) return;
  SaveManager* s = SaveManager::me;
  std::string id, picture;
  if (s && s->ArrDataPack.is_array() && _packLine >= 0 && _packLine < static_cast<int>(s->ArrDataPack.size())) {
    const auto& row = s->ArrDataPack[_packLine];
    if (row.is_object()) {
      if (row.contains("id") && row["id"].is_string()) id = row["id"].get<std::string>();
      if (row.contains("idTips") && row["idTips"].is_string()) picture = row["idTips"].get<std::string>() + ".png";
    }
  } else {
    engine::Debug::LogWarning("签到礼包行不存在：" + std::to_string(_packLine));
  }
  // A missing row does not stop the method: id and picture are empty, so the head loses its old
  // count, picture and look button, and the status is still applied.
  const DayShow show = ReadPackId(id);
  if (auto* look = Child(_day, "btn_lookRole")) {
    look->SetActive(show.hero >= 0);
    if (auto* b = look->GetComponent<engine::Button>()) {
      // Listeners add up, so the old one goes first; otherwise a refilled head would open the
      // former hero as well.
      b->onClick.RemoveAllListeners();
      if (show.hero >= 0)
        b->onClick.AddListener([hero = show.hero] {
          if (UI_PopRoleDes::me) UI_PopRoleDes::me->CallPopRoleDes(hero);
        });
    }
  }
  if (auto* c = Child(_day, "tx_count"))
    if (auto* t = c->GetComponent<engine::Text>()) t->SetText(show.count);
  if (auto* c = Child(_day, "im_icon"))
    if (auto* im = c->GetComponent<engine::Image>()) im->sprite.name = picture;
  engine::Text* dayText = nullptr;
  if (auto* c = Child(_day, "tx_day")) dayText = c->GetComponent<engine::Text>();
  if (dayText) dayText->SetText(LG::St("L_Seven_0" + std::to_string(_day)));
  if (status == "canGet") {
    Status_NowCanGet(_day, std::move(action));
    if (dayText) dayText->color = engine::Color(kCanGetColour);
  } else if (status == "getOver") {
    Status_GetOver(_day);
    if (dayText) dayText->color = engine::Color::white();
  } else {
    Status_Normal(_day);
  }
}

// Needs a day that has a head, since dayHead is indexed here without a check; SetDayHead tests the
// range before calling. With several claimable days, SetToGetOver acts on the last one set.
void UI_Out7Day::Status_NowCanGet(int _day, std::function<void()> action) {
  _canGetchildID = _day - 1;
  if (auto* g = Child(_day, "nowDay")) g->SetActive(true);
  if (auto* g = Child(_day, "getOver")) g->SetActive(false);
  if (auto* b = dayHead[_day - 1]->GetComponent<engine::Button>()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(action));
  }
  if (auto* c = Child(_day, "im_icon"))
    if (auto* im = c->GetComponent<engine::Image>()) im->raycastTarget = false;
}

void UI_Out7Day::Status_GetOver(int _day) {
  if (auto* g = Child(_day, "getOver")) g->SetActive(true);
  if (auto* g = Child(_day, "nowDay")) g->SetActive(false);
}

void UI_Out7Day::Status_Normal(int _day) {
  if (auto* g = Child(_day, "getOver")) g->SetActive(false);
  if (auto* g = Child(_day, "nowDay")) g->SetActive(false);
  if (_day >= 1 && _day <= static_cast<int>(dayHead.size()) && dayHead[_day - 1])
    if (auto* b = dayHead[_day - 1]->GetComponent<engine::Button>()) b->onClick.RemoveAllListeners();
}

// The index is zero-based, so 1 is added back: 2 means day 3. While it is still -1 this asks for
// day 0, for which Child returns null, and nothing changes.
void UI_Out7Day::SetToGetOver() { Status_GetOver(_canGetchildID + 1); }

void UI_Out7Day::BtnCloseSet() { gameObject()->SetActive(false); }
