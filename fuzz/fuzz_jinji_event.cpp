// The JinJi event state as the map reads a GET body: a body it refuses changes
// nothing it shows; one it takes is drawn without a throw, only on its anchors,
// with home hit points of at least 0, at most one log line per date, and each
// tapped point given a scene of its marker.
#include <set>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "fuzz/FuzzSupport.h"
#include "levels/UI_JinJiMoWu.h"
#include "levels/UI_JinJiMoWuPoint.h"
#include "levels/UI_JinJi_SceneType.h"
#include "state/SaveManager.h"

namespace {

using Json = UI_JinJiMoWu::Json;
// Anchors get the indices 0 to 30, so the seeds' point 30 is the last with a place and point 40
// has none.
constexpr int kAnchors = 31;
const std::set<int> kScenes{4, 5};

// Sets by hand the templates, anchors and texts that the map's fields point to; a drawing step
// that comes to use a further field needs it set here as well.
UI_JinJiMoWu* Map() {
  auto* panel = engine::GameObject::Create("UI_JinJiMoWu");
  auto* map = panel->AddComponent<UI_JinJiMoWu>();
  engine::Transform* t = panel->transform();
  map->LevelPointCach = engine::Templates::Make("levelPoint", UI_JinJiMoWuPoint::kPointBuilder);
  map->lineCach = engine::Templates::Make("line", UI_JinJiMoWuPoint::kLineBuilder);
  map->pointParent = engine::GameObject::Create("points", t);
  // Creation order sets the sibling index, so anchor i is child i of pointParent. The check in the
  // drawing walk compares that index with a point's _myID, and another child put in before the
  // anchors would shift it.
  for (int i = 0; i < kAnchors; ++i) {
    auto* anchor = engine::GameObject::Create("p" + std::to_string(i), map->pointParent->transform());
    anchor->transform()->localPosition = {static_cast<float>(i * 10), 100, 0};
  }
  map->homePoint = engine::GameObject::Create("home", t);
  map->tx_remainHomeHP = engine::GameObject::Create("hp", t)->AddComponent<engine::Text>();
  map->tx_enemyRemain = engine::GameObject::Create("remain", t)->AddComponent<engine::Text>();
  map->tx_topGetPer = engine::GameObject::Create("per", t)->AddComponent<engine::Text>();
  map->tx_topTip = engine::GameObject::Create("tip", t)->AddComponent<engine::Text>();
  map->tx_topTile = engine::GameObject::Create("title", engine::GameObject::Create("box", t)->transform())
                        ->AddComponent<engine::Text>();
  map->rizhiGrid = engine::GameObject::Create("rizhiGrid", t);
  for (int i = 0; i < 4; ++i)
    map->tx_rizhis.emplace_back(engine::GameObject::Create("line", map->rizhiGrid->transform())->AddComponent<engine::Text>());
  map->obj_isTrigger = engine::GameObject::Create("probe", t);
  auto* day = engine::GameObject::Create("day")->AddComponent<UI_JinJi_SceneType>();
  day->_dataLines = {kScenes.begin(), kScenes.end()};
  map->sctype_shenlin = day;
  return map;
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  if (auto demo = fuzz::ReadFile(fuzz::SourceDir() / "assets" / "backend" / "jinji_event.json")) fuzz::WriteSeed(dir, *demo);
  // The adjacent literals join into one body. It mixes numbers with numbers as text, and holds a
  // monster with 0 of 0 hit points, one on a point without an anchor, one with no minutes left,
  // two log entries of the same date and one with no date.
  fuzz::WriteSeed(dir, R"({"home":[{"_remainHp":"800","_allHp":1000,"nextStartDate":"2026-01-20 12:00:00"}],)"
                       R"("mowu":[{"_point":3,"_remainHp":50,"_allHp":100,"_level":10,"_remainMinutes":10080,"_dataLine":1},)"
                       R"({"_point":30,"_remainHp":"400","_allHp":1000,"_level":10,"_remainMinutes":60,)"
                       R"("rank":"{\"p\":{\"allDamage\":125,\"username\":\"Bo\"}}","deadbox":"{\"1\":4000}"},)"
                       R"({"_point":25,"_remainHp":0,"_allHp":0},{"_point":40},{"_point":5,"_remainMinutes":0}],)"
                       R"("rizhi":[{"_typeID":0,"username":"Ann","_pointID":3,"_hit":40,"date":"2026/01/10 08:00:00"},)"
                       R"({"_typeID":4,"_pointID":25,"_hit":90,"date":"2026/01/10 08:00:00"},{"_typeID":-1}]})");
  for (const char* s : {R"({"home":[{"_remainHp":-5,"_allHp":0}]})", R"({"home":[]})", R"({"home":["x"]})",
                        R"({"home":[{}],"mowu":{},"rizhi":"x"})", "<html>", "[]", "{"})
    fuzz::WriteSeed(dir, s);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const std::string body(reinterpret_cast<const char*>(data), size);
  SaveManager::EnsureHolder();
  UI_JinJiMoWu* map = Map();
  std::optional<Json> state;
  try {
    state = UI_JinJiMoWu::ReadEventState(body);
  } catch (const std::exception& e) {
    fuzz::Fail(std::string("reading the body threw: ") + e.what());
  }
  // Reading got the body alone and no map, so a refusal must find the freshly built map at its
  // starting values: no points, no time text and 0 hit points.
  if (!state) {
    fuzz::Check(map->pointsData.empty() && map->lastGetDataTime.empty() && map->_homeHp == 0,
                "a refused body changed the map");
    engine::ProcessState::ResetAll();
    return 0;
  }
  try {
    // The state goes to the map first; the two calls after it take no argument and draw from what
    // the map then holds.
    map->TakeEventState(*state);
    map->RefreshLevelPoints();
    map->RereshRiZhi();
  } catch (const std::exception& e) {
    fuzz::Fail(std::string("drawing the state threw: ") + e.what());
  }
  fuzz::Check(map->_homeHp >= 0, "home hit points below 0");
  // Equal sizes stand for one line per date: a second line for a date would make list_des longer
  // than the dictionary, a missing line shorter.
  fuzz::Check(map->list_des.size() == map->dic_date_id.size(), "a date shown more than once or not at all");
  fuzz::Check(map->list_des.size() <= map->rizhiArr.size(), "more log lines than entries");
  int drawn = 0;
  // Only direct children of an anchor are looked at, and those without a point component are
  // passed over.
  for (engine::Transform* anchor : map->pointParent->transform()->children())
    for (engine::Transform* child : anchor->children())
      if (auto* point = child->gameObject()->GetComponent<UI_JinJiMoWuPoint>()) {
        fuzz::Check(point->_myID == anchor->GetSiblingIndex(), "a point drawn on another anchor");
        ++drawn;
        map->selectJinJiPoint = point;
        map->TriggerToPoint(point->_myID);
        // The one scene marker set up in Map lists 4 and 5, so a _sceneLine of another value
        // fails.
        fuzz::Check(kScenes.contains(map->_sceneLine), "a point given a scene of no marker");
      }
  // At most, not equal: a monster on a point without an anchor, such as 40, has no place to be
  // drawn. The cast keeps the comparison between signed numbers.
  fuzz::Check(drawn <= static_cast<int>(map->pointsData.size()), "more points than monsters");
  engine::ProcessState::ResetAll();
  return 0;
}
