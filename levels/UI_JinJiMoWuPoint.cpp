/*
 * Builds the map point and line objects and fills a point from one monster record of the event
 * state. The builders are registered while static data is initialised, and the point builder wires
 * the widgets that ResetMe later fills. ResetMe copies the numbers, picks frame and colour, ranks
 * the damage records, places the point relative to its anchor and may ask the map for a line. Its
 * helpers read fields set earlier in the same call, so their order matters. BtnSet moves the point
 * again from the minutes kept by the last ResetMe.
 */
#include "levels/UI_JinJiMoWuPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_LevelBtnSelect.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/LiteralText.h"
#include "ui/UIManager.h"

namespace rd = platform::backend::read;

namespace {

// Matched against the point number, not the monster's level: point 25 is big even at level 1.
constexpr int kBigMonsterPoints[] = {25, 30, 35, 40, 45, 50, 55};
constexpr int kMiddleLevel = 30, kHighLevel = 60;
constexpr int kBigFrame = 4;
// Seven days in minutes. A monster at exactly this distance still gets a line home, one at 10081
// does not.
constexpr int kDrawnMinutes = 10080;
// Fourteen days in minutes, at which the offset from the anchor is one full _size. It is a
// divisor, not a cap, so longer walks go further out.
constexpr float kFullWalkMinutes = 20160.0f;

using Json = UI_JinJiMoWuPoint::Json;

// A missing member, a non-object or an unreadable value all give 0, so a record without _remainHp
// counts as dead in ResetMe.
std::int64_t WholeMember(const Json& object, const char* name) {
  const Json* v = object.is_object() ? rd::Member(object, name) : nullptr;
  const auto n = v ? rd::Int64(*v) : std::nullopt;
  return n ? *n : 0;
}

// A member holding a JSON object as text; anything else is none.
Json ObjectInText(const Json& monster, const char* name) {
  const Json* v = rd::Member(monster, name);
  if (!v || !v->is_string() || v->get<std::string>().empty()) return nullptr;
  // With exceptions turned off, broken text parses to a discarded value, which is no object and so
  // ends in the warning below.
  Json parsed = Json::parse(v->get<std::string>(), nullptr, false);
  if (parsed.is_object()) return parsed;
  engine::Debug::LogWarning(std::string("JinJi: 魔物的 ") + name + " 不是 JSON 对象");
  return nullptr;
}

void SetText(engine::TextBase* t, const std::string& text) {
  if (t) t->SetText(text);
}

engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(size);
  return go;
}

template <class T>
T* Part(const std::string& name, engine::Transform* parent) {
  return Rect(name, parent, {100, 30})->AddComponent<T>();
}

const bool kPointRegistered = engine::Templates::Register(
    UI_JinJiMoWuPoint::kPointBuilder, [](const engine::Template& t, engine::Transform* parent) {
      auto* go = Rect(t.name, parent, {120, 120});
      go->AddComponent<engine::Image>();
      go->AddComponent<engine::Button>();
      go->AddComponent<UI_LevelBtnSelect>()->levelMode = LevelMode::JinJi;
      auto* point = go->AddComponent<UI_JinJiMoWuPoint>();
      engine::Transform* at = go->transform();
      point->im_quality = Part<engine::Image>("im_quality", at);
      point->im_mosterHead = Part<engine::Image>("im_mosterHead", at);
      auto* bar = Rect("slider_hp", at, {100, 12});
      bar->AddComponent<engine::Image>();
      point->slider_hp = bar->AddComponent<engine::Slider>();
      point->im_hpSlider = Part<engine::Image>("im_hpSlider", bar->transform());
      // The fill must be created before this line, and the cast holds because Rect gives its
      // objects a RectTransform.
      point->slider_hp->fillRect = static_cast<engine::RectTransform*>(point->im_hpSlider->transform());
      point->tx_remainHP = Part<engine::Text>("tx_remainHP", at);
      point->tx_remainTime = Part<engine::Text>("tx_remainTime", at);
      point->tx_level = Part<engine::Text>("tx_level", at);
      point->tx_myPointID = Part<engine::Text>("tx_myPointID", at);
      auto* top = Rect("obj_rankTop", at, {100, 30});
      point->obj_rankTop = top;
      point->tx_rankTop_Per = Part<engine::Text>("tx_rankTop_Per", top->transform());
      point->tx_rankTop_Name = Part<engine::Text>("tx_rankTop_Name", top->transform());
      return go;
    });

const bool kLineRegistered = engine::Templates::Register(
    UI_JinJiMoWuPoint::kLineBuilder, [](const engine::Template& t, engine::Transform* parent) {
      auto* go = Rect(t.name, parent, {58, 100});
      // The line takes no pointer hits, so it cannot block taps on points it crosses.
      go->AddComponent<engine::Image>()->raycastTarget = false;
      return go;
    });

}  // namespace

void UI_JinJiMoWuPoint::ResetMe(const Json& monster, int number) {
  myData = monster;
  _myID = number;
  _allHp = static_cast<float>(WholeMember(monster, "_allHp"));
  std::int64_t hp = WholeMember(monster, "_remainHp");
  const int level = static_cast<int>(WholeMember(monster, "_level"));
  _headID = static_cast<int>(WholeMember(monster, "_headID"));
  // GetQualitySp also sets b_isBigMonster, which GetQalityColor reads just below, so the frame
  // comes before the colour.
  if (im_quality) im_quality->sprite = UIManager::GetJinjiMoWuSprite(GetQualitySp(level, number));
  if (im_hpSlider) {
    const Rgba c = GetQalityColor(level);
    im_hpSlider->color = engine::Color32(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                         static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a));
  }
  SetText(tx_myPointID.get(), std::to_string(number));
  const SaveManager* s = SaveManager::me;
  // The head id comes from the event state and indexes the table directly, hence the range test;
  // an id outside it keeps the old picture.
  if (im_mosterHead && s && s->dataEnemyM && s->dataEnemyM->Table && _headID >= 0 && _headID < s->dataEnemyM->Count())
    im_mosterHead->sprite = UIManager::GetMonsterSprite((*s->dataEnemyM)[_headID].icon);
  if (hp <= 0) {
    hp = 0;
    b_iamDead = true;
    // A dead monster is shrunk to nothing, not deactivated or destroyed, so
    // CheckShowMonsterHeadBox still finds it with its ranking.
    transform()->localScale = engine::Vector3::zero();
  }
  _levelLine = static_cast<int>(WholeMember(monster, "_dataLine"));
  _remainMinutes = static_cast<int>(WholeMember(monster, "_remainMinutes"));
  remainTimes = SaveManager::MinutesReturnDate(_remainMinutes);
  SetText(tx_remainTime.get(), "");
  rankHas = ObjectInText(monster, "rank");
  deadbox = ObjectInText(monster, "deadbox");
  SetRankData();
  SetPosition();
  _monsterLevel = level;
  SetText(tx_level.get(), "lv" + std::to_string(level));
  _damage = static_cast<int>(WholeMember(monster, "_damage"));
  tipdes = GetTip(_damage, number);
  SetText(tx_remainHP.get(), std::to_string(hp));
  // 300 of 1200 hit points give 0.25; without a full value the bar is empty and nothing is divided
  // by 0.
  if (slider_hp) slider_hp->SetValue(_allHp > 0 ? static_cast<float>(hp) / _allHp : 0.0f);
  ShowRankTopName();
  if (_remainMinutes <= kDrawnMinutes && UI_JinJiMoWu::me) UI_JinJiMoWu::me->CreatLine(number, gameObject());
}

// Big points take frame 4 whatever the level; others give 1 up to level 29, 2 from 30 to 59 and 3
// from 60.
int UI_JinJiMoWuPoint::GetQualitySp(int level, int number) {
  b_isBigMonster = B_isBigMonster(number);
  if (b_isBigMonster) return kBigFrame;
  if (level < kMiddleLevel) return 1;
  return level < kHighLevel ? 2 : 3;
}

UI_JinJiMoWuPoint::Rgba UI_JinJiMoWuPoint::GetQalityColor(int level) const {
  if (b_isBigMonster) return {207, 5, 5, 255};
  if (level < kMiddleLevel) return {62, 150, 255, 255};
  if (level < kHighLevel) return {232, 88, 253, 255};
  return {255, 123, 58, 255};
}

void UI_JinJiMoWuPoint::SetRankData() {
  rank_userIDs.clear();
  rank_dic_userID_damage.clear();
  if (!rankHas.is_object()) return;
  for (const auto& [id, record] : rankHas.items()) {
    if (!record.is_object()) continue;
    rank_dic_userID_damage[id] = WholeMember(record, "allDamage");
    rank_userIDs.push_back(id);
  }
  // Highest damage first, ties staying in the order of rankHas. Ids in the list have a map entry,
  // so operator[] adds none here.
  std::stable_sort(rank_userIDs.begin(), rank_userIDs.end(), [this](const std::string& a, const std::string& b) {
    return rank_dic_userID_damage[a] > rank_dic_userID_damage[b];
  });
}

// The offset runs along the line from the anchor to home, scaled by the remaining minutes. With
// the default _size of -12, 10080 minutes give 0.5 * -12 = -6, six units on the side away from
// home; 0 minutes leave the point on its anchor.
void UI_JinJiMoWuPoint::SetPosition() {
  UI_JinJiMoWu* map = UI_JinJiMoWu::me;
  engine::Transform* anchor = transform()->parent();
  engine::Vector3 offset = engine::Vector3::zero();
  if (map && map->homePoint && anchor)
    offset = (map->homePoint->transform()->position() - anchor->position()).normalized() *
             (static_cast<float>(_remainMinutes) / kFullWalkMinutes) * _size;
  // Translate adds to the current position, so starting from zero keeps repeated BtnSet calls from
  // piling up.
  transform()->localPosition = engine::Vector3::zero();
  transform()->Translate(offset);
  transform()->localPosition.z = 0;
}

std::string UI_JinJiMoWuPoint::GetTip(int damage, int number) const {
  std::string tip = UIManager::ReplaceF1(LG::St("L_jinji_kechfyz"), std::to_string(damage)) + " ";
  if (B_isBigMonster(number)) tip += UIManager::ReplaceF1(LG::St("L_jinji_cgjitf1"), "20");
  return tip;
}

void UI_JinJiMoWuPoint::ShowRankTopName() {
  if (!obj_rankTop) return;
  if (rank_userIDs.empty()) {
    obj_rankTop->SetActive(false);
    return;
  }
  obj_rankTop->SetActive(true);
  const std::string& top = rank_userIDs.front();
  // Rounds halves to even in the default mode: 25 of 200 is 12.5 and shows as 12%.
  const double share = _allHp > 0 ? std::nearbyint(static_cast<double>(rank_dic_userID_damage[top]) / _allHp * 100.0) : 0;
  SetText(tx_rankTop_Per.get(), std::to_string(static_cast<long long>(share)) + "%");
  const Json* record = rd::Member(rankHas, top);
  const Json* name = record && record->is_object() ? rd::Member(*record, "username") : nullptr;
  const auto text = name ? rd::Text(*name) : std::nullopt;
  LiteralText::Show(tx_rankTop_Name.get(), text ? *text : std::string());
}

bool UI_JinJiMoWuPoint::B_isBigMonster(int number) {
  return std::find(std::begin(kBigMonsterPoints), std::end(kBigMonsterPoints), number) != std::end(kBigMonsterPoints);
}

void UI_JinJiMoWuPoint::BtnSet(int size) {
  _size = static_cast<float>(size);
  SetPosition();
}
