/*
 * Builds and fills one row of a ranking list and wires its look button. UI_Rank instantiates the
 * row from a template and then calls SetMe, which reads one of two record layouts, chosen by
 * frmLeaderboard, into userName, roleHas and lordHeadID. The button is set up after that, since
 * its listeners take copies of those values. SetHeadImage works on roleHas, so it must run after
 * roleHas has been replaced.
 */
#include "social/UI_RankChild.h"

#include <algorithm>

#include "data/TankDataClass.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "platform/backend/AnswerReaders.h"
#include "social/UI_RankUserContent.h"
#include "state/SaveManager.h"
#include "ui/LiteralText.h"
#include "ui/UIManager.h"

namespace rd = platform::backend::read;

namespace {

// A field that is absent and one that does not read as text both give the fallback, so an
// incomplete record still fills its row.
std::string TextOf(const UI_RankChild::Json& record, const char* name, const std::string& otherwise) {
  const auto* v = rd::Member(record, name);
  const auto t = v ? rd::Text(*v) : std::nullopt;
  return t.value_or(otherwise);
}

engine::GameObject* Child(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent);
}

// The row: value, damage, place and name texts, the medal and badge, the team heads and the look button.
engine::GameObject* BuildRow(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Child(tmpl.name, parent);
  auto* row = go->AddComponent<UI_RankChild>();
  engine::Transform* t = go->transform();
  row->tx_point = Child("tx_point", t)->AddComponent<engine::Text>();
  row->tx_allDamage = Child("tx_allDamage", t)->AddComponent<engine::Text>();
  row->tx_rank = Child("tx_rank", t)->AddComponent<engine::Text>();
  row->tx_userName = Child("tx_userName", t)->AddComponent<engine::Text>();
  row->im_rank123 = Child("im_rank123", t)->AddComponent<engine::Image>();
  row->im_rankType = Child("im_rankType", t)->AddComponent<engine::Image>();
  // The number of heads comes from the template's data. With no object or no such key it is 0,
  // im_heads stays empty and the loops over it do nothing.
  const int heads = tmpl.data.is_object() ? tmpl.data.value(UI_RankChild::kHeadCount, 0) : 0;
  for (int i = 0; i < heads; ++i) row->im_heads.emplace_back(Child("im_head" + std::to_string(i), t)->AddComponent<engine::Image>());
  auto* look = Child("btn_look", t);
  look->AddComponent<engine::Image>();
  row->btn_look = look->AddComponent<engine::Button>();
  return go;
}

const bool kRegistered = engine::Templates::Register(UI_RankChild::kRowBuilder, BuildRow);

}  // namespace

void UI_RankChild::SetMe(const Json& entry, int type, int index, bool frmLeaderboard) {
  thisUserData = entry;
  // Reset first, because a leaderboard entry does not set it and a refilled row would keep the
  // former head.
  lordHeadID = 0;
  if (frmLeaderboard) {
    if (tx_point) tx_point->SetText(TextOf(entry, "StatValue", "0"));
    const Json* profile = rd::Member(entry, "Profile");
    roleHas = profile && profile->is_object() ? *profile : Json::object();
    userName = TextOf(roleHas, "DisplayName", "??");
    for (auto& head : im_heads)
      if (head) head->gameObject()->SetActive(false);
    // The index is zero-based: 0 to 2 get a medal and no number, while 3 shows "4".
    const bool medal = index < 3;
    if (tx_rank) tx_rank->SetText(medal ? "" : std::to_string(index + 1));
    if (im_rank123) {
      im_rank123->gameObject()->SetActive(medal);
      if (medal) im_rank123->sprite = UIManager::GetRankQiZhiSprite(index);
    }
  } else {
    if (tx_point) tx_point->SetText(TextOf(entry, "teamLevel", "0"));
    if (tx_allDamage) tx_allDamage->SetText(TextOf(entry, "allDamage", "0"));
    userName = TextOf(entry, "userName", "??");
    const Json* role = rd::Member(entry, "role");
    roleHas = role && role->is_object() ? *role : Json::object();
    for (auto& head : im_heads)
      if (head) head->gameObject()->SetActive(true);
    SetHeadImage();
    if (const Json* head = rd::Member(entry, "lordHead"))
      if (auto id = rd::Int16(*head)) lordHeadID = *id;
  }
  LiteralText::Show(tx_userName.get(), userName);
  if (im_rankType) im_rankType->sprite = UIManager::GetRankTypeSprite(type);
  if (!btn_look) return;
  // Without this a refilled row would also open the former player. The new listeners hold copies
  // of the values, not the row, so later changes to the row do not reach them.
  btn_look->onClick.RemoveAllListeners();
  const int lord = lordHeadID;
  const std::string name = userName;
  btn_look->onClick.AddListener([lord, name] {
    if (UI_RankUserContent::Ac_SetLoardName) UI_RankUserContent::Ac_SetLoardName(lord, name);
  });
  const Json role = roleHas;
  btn_look->onClick.AddListener([role, frmLeaderboard, type] {
    if (UI_RankUserContent::Ac_CallMe) UI_RankUserContent::Ac_CallMe(role, frmLeaderboard, type);
  });
}

// Gives the heads to the heroes of highest level. Levels 10, 30, 30 come out as second, third,
// first, because the stable sort keeps equal ones in record order; a missing level counts as 0.
// The pointers lead into roleHas, which must not change during the call.
void UI_RankChild::SetHeadImage() {
  std::vector<const Json*> heroes;
  for (const Json& h : roleHas)
    if (h.is_object()) heroes.push_back(&h);
  auto level = [](const Json* h) {
    const Json* l = rd::Member(*h, "level");
    return l ? rd::Int16(*l).value_or(0) : 0;
  };
  std::stable_sort(heroes.begin(), heroes.end(), [&](const Json* a, const Json* b) { return level(a) > level(b); });
  SaveManager* s = SaveManager::me;
  for (std::size_t i = 0; i < heroes.size() && i < im_heads.size(); ++i) {
    engine::Image* head = im_heads[i].get();
    const Json* line = rd::Member(*heroes[i], "tankLine");
    const auto l = line ? rd::Int16(*line) : std::nullopt;
    // A hero without a usable table line is passed over and its slot is not given to the next one,
    // so head i belongs to the hero at sorted place i.
    if (!head || !s || !s->dataTankM || !l || *l < 0 || *l >= s->dataTankM->Count()) continue;
    head->sprite = UIManager::GetRoleSmallSprite((*s->dataTankM)[*l].headCath);
    head->color = engine::Color::white();
  }
}
