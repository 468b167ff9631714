// Weapons moved between heroes and the bag by the client's weapon screens.
#include <map>
#include <set>

#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/EntryText.h"

namespace platform::local {

namespace {

constexpr const char* kBag = "bag";

// "weaKey=chKey" places (-1: the bag). "0", nothing changed, when a weapon or a
// hero is not the player's, when the places would leave a hero with two weapons,
// or when levels are asked for (no screen raises weapon levels here). Else each
// sent weapon answers "1".
Json ChangeWeaponLvAndLocation(CloudContext& ctx, const CloudArgs& args) {
  const std::vector<std::string> places = args.List("rc_locationArray");
  if (!args.List("rc_levelArray").empty()) return answer::Zero();
  std::map<std::string, Json> weapons;
  {
    auto s = ctx.db.Prepare("SELECT wea_key, data FROM weapons WHERE player_id = ?1");
    s.BindAll(ctx.playerId);
    while (s.Step()) {
      Json d = Json::parse(s.Text(1), nullptr, false);
      weapons[s.Text(0)] = d.is_object() ? d : Json::object();
    }
  }
  std::map<long long, Json> heroes;
  {
    auto s = ctx.db.Prepare("SELECT ch_key, data FROM heroes WHERE player_id = ?1");
    s.BindAll(ctx.playerId);
    while (s.Step()) {
      Json d = Json::parse(s.Text(1), nullptr, false);
      heroes[s.Int(0)] = d.is_object() ? d : Json::object();
    }
  }
  Json out = Json::object();
  std::set<std::string> moved;
  std::set<long long> touched;
  for (const std::string& entry : places) {
    const std::size_t at = entry.rfind('=');
    if (at == std::string::npos || at == 0) throw ArgumentError("entry is not weaKey=chKey: " + entry);
    const std::string weaKey = entry.substr(0, at);
    const auto chKey = CanonicalInteger(entry.substr(at + 1));
    if (!chKey || *chKey < -1) throw ArgumentError("entry is not weaKey=chKey: " + entry);
    auto weapon = weapons.find(weaKey);
    if (weapon == weapons.end() || (*chKey >= 0 && !heroes.count(*chKey))) return answer::Zero();
    if (const auto from = CanonicalInteger(weapon->second.value("location", std::string(kBag)))) touched.insert(*from);
    if (*chKey >= 0) touched.insert(*chKey);
    weapon->second["location"] = *chKey < 0 ? std::string(kBag) : std::to_string(*chKey);
    moved.insert(weaKey);
    out[weaKey] = "1";
  }
  // One weapon per hero: each hero the places touch names the one weapon it holds.
  std::map<long long, std::string> holder;
  for (const auto& [weaKey, weapon] : weapons) {
    const auto chKey = CanonicalInteger(weapon.value("location", std::string(kBag)));
    if (!chKey || !touched.count(*chKey)) continue;
    if (!holder.emplace(*chKey, weaKey).second) return answer::Zero();
  }
  for (long long chKey : touched) {
    auto hero = heroes.find(chKey);
    if (hero == heroes.end()) continue;
    if (auto h = holder.find(chKey); h != holder.end()) hero->second["weaponKey"] = h->second;
    else hero->second.erase("weaponKey");
  }
  for (const std::string& weaKey : moved)
    ctx.db.Prepare("UPDATE weapons SET data = ?3 WHERE player_id = ?1 AND wea_key = ?2")
        .BindAll(ctx.playerId, weaKey, weapons[weaKey].dump())
        .Run();
  for (long long chKey : touched)
    if (auto hero = heroes.find(chKey); hero != heroes.end())
      ctx.db.Prepare("UPDATE heroes SET data = ?3 WHERE player_id = ?1 AND ch_key = ?2")
          .BindAll(ctx.playerId, static_cast<std::int64_t>(chKey), hero->second.dump())
          .Run();
  return answer::JsonText(out);
}

}  // namespace

void RegisterWeaponPlaceScripts(CloudScriptRegistry& registry) {
  registry.Register("ChangeWeaponLvAndLocation", ChangeWeaponLvAndLocation);
}

}  // namespace platform::local
