/*
 * Builds the tables of attribute name to float that describe weapons and devices, from data rows
 * for new weapons and from server JSON for owned ones. The names come from two lists with the same
 * entries in different order, one following the enum and one used for the name list and server
 * reading. Save functions store the finished tables under their keys and refuse a duplicate, while
 * the hero path creates a default weapon only where none is stored. Numbers that are missing or
 * unreadable mostly become zero, so a reader finds an entry for each listed attribute.
 */
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "data/ListText.h"
#include "state/SaveManager.h"

namespace rd = platform::backend::read;

namespace {
using WA = SaveManager::WeaponAttribute;

// Drives the loops that fill growth tables and new weapons; an attribute left out here gets no
// entry in either. A new one also needs its name in WeaponAttributeName and in ListOrder.
constexpr WA kEnumOrder[] = {
    WA::damageWL,     WA::damageYS,    WA::hitRate,      WA::range,       WA::rangeP,      WA::ratetime,
    WA::ratetimeP,    WA::hp,          WA::defenWL,      WA::defenYS,     WA::critP,       WA::critDamageP,
    WA::dodgeP,       WA::blockP,      WA::hitRateP,     WA::penetWLP,    WA::penetYSP,    WA::dianciConver,
    WA::dianciAddTo,  WA::dianciUp,    WA::dianciPenet,  WA::renengConver, WA::renengAddTo, WA::renengUp,
    WA::renengPenet,  WA::level};

// The list order: "level" stands sixteenth.
const std::vector<std::string>& ListOrder() {
  static const std::vector<std::string> names = {
      "damageWL", "damageYS", "hitRate",  "range",     "rangeP",       "ratetime",    "ratetimeP",
      "hp",       "defenWL",  "defenYS",  "critP",     "critDamageP",  "dodgeP",      "blockP",
      "hitRateP", "level",    "penetWLP", "penetYSP",  "dianciConver", "dianciAddTo", "dianciUp",
      "dianciPenet", "renengConver", "renengAddTo", "renengUp", "renengPenet"};
  return names;
}

// Stands in for "ratetime" only when the server object lacks that member.
constexpr float kDefaultRatetime = 3.5f;

// Gain factor per attribute: damage, then hit points and defences, then crits.
void FillGrowth(SaveManager::AttDic& table, float damage, float body, float crit) {
  table.clear();
  for (WA a : kEnumOrder) {
    // Level gets no entry at all, while attributes outside the three groups get an explicit zero.
    if (a == WA::level) continue;
    const std::string name = SaveManager::WeaponAttributeName(a);
    float v = 0;
    if (a == WA::damageWL || a == WA::damageYS) v = damage;
    else if (a == WA::hp || a == WA::defenWL || a == WA::defenYS) v = body;
    else if (a == WA::critP || a == WA::critDamageP) v = crit;
    table[name] = v;
  }
}

// A weapon column meant as a whole number.
float WholeColumn(const std::string& text, const char* column, int weaLine) {
  // An empty cell is a plain zero and is not logged; only text that ParseInt refuses is reported,
  // with its row and column. Whole numbers above 16777216 may be rounded by the cast to float.
  if (text.empty()) return 0;
  if (auto v = ListText::ParseInt(text)) return static_cast<float>(*v);
  engine::Debug::LogError("dataWeapon第" + std::to_string(weaLine) + "行的" + column + "不是整数: " + text);
  return 0;
}

// A number that fits a float; a larger one reads as absent (its cast would be undefined).
std::optional<double> FloatRange(std::optional<double> v) {
  if (v && std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return v;
}

// A missing member and one that is not a usable number look the same in the result. A caller that
// must tell them apart has to ask rd::Member as well.
std::optional<double> NumberMember(const nlohmann::ordered_json& obj, const std::string& name) {
  const auto* m = rd::Member(obj, name);
  return m ? FloatRange(rd::Number(*m)) : std::nullopt;
}
}  // namespace

// The enum value is used directly as the index, without a range check, so the names must stand in
// the order of the enum's values.
const char* SaveManager::WeaponAttributeName(WeaponAttribute a) {
  static const char* const names[] = {
      "damageWL",  "damageYS",     "hitRate",     "range",    "rangeP",      "ratetime",     "ratetimeP",
      "hp",        "defenWL",      "defenYS",     "critP",    "critDamageP", "dodgeP",       "blockP",
      "hitRateP",  "penetWLP",     "penetYSP",    "dianciConver", "dianciAddTo", "dianciUp", "dianciPenet",
      "renengConver", "renengAddTo", "renengUp", "renengPenet", "level"};
  return names[static_cast<int>(a)];
}

void SaveManager::GetWeaponAttName() { list_weaAttName = ListOrder(); }
// Levels give no crit gain, unlike the three GaiZao tables below. There each step doubles the one
// before: damage goes 0.1, 0.2, 0.4 and hit points and defences 0.05, 0.1, 0.2.
void SaveManager::GetWeaLevelUpGet() { FillGrowth(dic_atName_weaLvGet, 0.02f, 0.01f, 0.0f); }
void SaveManager::GetWeaGaiZao_1UpGet() { FillGrowth(dic_atName_weaGaiZGet_1, 0.1f, 0.05f, 0.1f); }
void SaveManager::GetWeaGaiZao_2UpGet() { FillGrowth(dic_atName_weaGaiZGet_2, 0.2f, 0.1f, 0.2f); }
void SaveManager::GetWeaGaiZao_3UpGet() { FillGrowth(dic_atName_weaGaiZGet_3, 0.4f, 0.2f, 0.4f); }

// Text that can't be parsed becomes zero without a log line, so a caller can't tell it from a real
// 0.
float SaveManager::ParseFloat(const std::string& text) {
  auto v = ListText::ParseDouble(text);
  return v ? static_cast<float>(*v) : 0.0f;
}

int SaveManager::ParseInt(const std::string& text) {
  return ListText::ParseInt(text).value_or(0);
}

// Table cells are text and are converted here one by one. Damage, hit points and defences must be
// whole numbers and are logged when they are not; the other columns fall silently to zero.
SaveManager::AttDic SaveManager::GetNewWeaAttDic(int _weaLine, int _soulLevel) {
  const WeaponDataClass row = Loaded(dataWeaponM, "dataWeaponM")[_weaLine];
  AttDic att;
  for (WA a : kEnumOrder) {
    const std::string name = WeaponAttributeName(a);
    float v = 0;
    switch (a) {
      case WA::damageWL: v = WholeColumn(row.damageWL, "damageWL", _weaLine); break;
      case WA::damageYS: v = WholeColumn(row.damageYS, "damageYS", _weaLine); break;
      case WA::hp: v = WholeColumn(row.hp, "hp", _weaLine); break;
      case WA::defenWL: v = WholeColumn(row.defenWL, "defenWL", _weaLine); break;
      case WA::defenYS: v = WholeColumn(row.defenYS, "defenYS", _weaLine); break;
      case WA::hitRate: v = ParseFloat(row.hitRate); break;
      case WA::range: v = ParseFloat(row.range); break;
      case WA::ratetime: v = ParseFloat(row.ratetime); break;
      case WA::critP: v = ParseFloat(row.critP); break;
      case WA::critDamageP: v = ParseFloat(row.critDamageP); break;
      case WA::dodgeP: v = ParseFloat(row.dodgeP); break;
      case WA::blockP: v = ParseFloat(row.blockP); break;
      case WA::hitRateP: v = ParseFloat(row.hitRateP); break;
      case WA::penetWLP: v = ParseFloat(row.penetWLP); break;
      case WA::penetYSP: v = ParseFloat(row.penetYSP); break;
      case WA::level: v = 1; break;
      // Attributes without a case, such as rangeP or ratetimeP, start at zero but still get an
      // entry.
      default: v = 0; break;
    }
    att[name] = v;
  }
  // Soul damage replaces the base value instead of adding to it: 100 with a soul cell of 150 gives
  // 150, and an empty soul cell gives 0. Levels above 1 change nothing further here.
  if (_soulLevel >= 1) {
    att["damageWL"] = WholeColumn(row.damageWL_Soul, "damageWL_Soul", _weaLine);
    att["damageYS"] = WholeColumn(row.damageYS_Soul, "damageYS_Soul", _weaLine);
  }
  return att;
}

// Returns the cell text unconverted. A name without a branch, such as "level", yields "0", which
// still parses as a number.
std::string SaveManager::GetWeaponDataAttString(const std::string& attName, const WeaponDataClass& d) {
  if (attName == "damageWL") return d.damageWL;
  if (attName == "damageYS") return d.damageYS;
  if (attName == "range") return d.range;
  if (attName == "ratetime") return d.ratetime;
  if (attName == "hitRate") return d.hitRate;
  if (attName == "hp") return d.hp;
  if (attName == "defenWL") return d.defenWL;
  if (attName == "defenYS") return d.defenYS;
  if (attName == "critP") return d.critP;
  if (attName == "critDamageP") return d.critDamageP;
  if (attName == "dodgeP") return d.dodgeP;
  if (attName == "blockP") return d.blockP;
  if (attName == "hitRateP") return d.hitRateP;
  return "0";
}

void SaveManager::SavedHeroStoreWeaponData(int chKey) {
  if (dic_chKey_WeaKey.contains(chKey)) return;
  const int w = Loaded(dataTankM, "dataTankM")[chKey].weaponLine;
  const std::string key = std::to_string(w) + "|0|0";
  dic_chKey_WeaKey[chKey] = key;
  if (!dic_WeaKey_Att.contains(key)) dic_WeaKey_Att[key] = GetNewWeaAttDic(w, GetSoulLevel(chKey));
}

SaveManager::AttDic SaveManager::WeaponAttFromServer(const Json& obj) const {
  AttDic att;
  for (const std::string& name : ListOrder()) {
    const auto v = NumberMember(obj, name);
    const bool present = rd::Member(obj, name) != nullptr;
    // An absent "ratetime" becomes 3.5, but one that is present and unreadable becomes 0 like any
    // other attribute.
    att[name] = v ? static_cast<float>(*v) : (name == "ratetime" && !present ? kDefaultRatetime : 0.0f);
  }
  // Calling key() on an iterator of a non-object JSON value throws, so such input leaves with the
  // defaults filled above.
  if (!obj.is_object()) return att;
  // The second pass keeps numeric members outside the known list. Place, lock and slot members are
  // not attributes and are skipped by name; names already filled keep the value from the first
  // pass.
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& name = it.key();
    if (name == "location" || name == "lock" || name.find("devSlot") != std::string::npos) continue;
    if (att.contains(name)) continue;
    if (const auto v = FloatRange(rd::Number(it.value()))) att[name] = static_cast<float>(*v);
  }
  return att;
}

SaveManager::AttDic SaveManager::DeviceAttFromServer(const Json& obj) {
  AttDic att;
  att["_float1"] = static_cast<float>(NumberMember(obj, "_float1").value_or(0));
  att["_float2"] = static_cast<float>(NumberMember(obj, "_float2").value_or(0));
  // Stored only when the server sent the member, so its presence in the table carries meaning. If
  // sent but unreadable, it is stored as 0.
  if (rd::Member(obj, "_oneFloat1Att"))
    att["_oneFloat1Att"] = static_cast<float>(NumberMember(obj, "_oneFloat1Att").value_or(0));
  att["level"] = static_cast<float>(NumberMember(obj, "level").value_or(0));
  return att;
}

// Table and bag list are written together after the duplicate check. A repeated key changes
// neither, so the stored attributes survive and the bag doesn't list the weapon twice.
bool SaveManager::SaveWeaponData(const std::string& weaKey, const Json& weaponObject) {
  if (dic_WeaKey_Att.contains(weaKey)) {
    engine::Debug::LogError("武器已存在: " + weaKey);
    return false;
  }
  dic_WeaKey_Att[weaKey] = WeaponAttFromServer(weaponObject);
  list_BagHaveWeapons.push_back(weaKey);
  return true;
}

// Follows the same rule as SaveWeaponData, with the device table and device list.
bool SaveManager::SaveDeviceDataToLocal(const std::string& devKey, const Json& deviceObject) {
  if (dic_DevKey_Att.contains(devKey)) {
    engine::Debug::LogError("装置已存在: " + devKey);
    return false;
  }
  dic_DevKey_Att[devKey] = DeviceAttFromServer(deviceObject);
  list_HaveDevice.push_back(devKey);
  return true;
}

// The result has slots 0 to 2 in every case. A missing or non-text slot is logged and becomes "",
// which GetDevDic treats as holding no device.
SaveManager::Dic<int, std::string> SaveManager::GetSlotIDSlotKey(const Json& weaponObject) {
  Dic<int, std::string> slots;
  for (int i = 0; i < 3; ++i) {
    const std::string member = "devSlot" + std::to_string(i);
    const auto* m = rd::Member(weaponObject, member);
    const auto text = m ? rd::Text(*m) : std::nullopt;
    if (!text) engine::Debug::LogError("武器数据缺少" + member);
    slots[i] = text.value_or("");
  }
  return slots;
}

// Picks from all devices those named in the weapon's slots. The result is keyed by device, so
// which slot held it is no longer visible.
SaveManager::Dic<std::string, SaveManager::AttDic> SaveManager::GetDevDic(const Json& weaponObject,
                                                                          const Json& allDevices) {
  Dic<std::string, AttDic> out;
  const auto slots = GetSlotIDSlotKey(weaponObject);
  if (!allDevices.is_object()) return out;
  for (auto it = allDevices.begin(); it != allDevices.end(); ++it) {
    const std::string& name = it.key();
    bool inSlot = false;
    // Slots are compared with the full member name, before it is cut below. The empty test keeps a
    // vacant slot from matching a member whose name is empty.
    for (const auto& [id, text] : slots)
      if (!text.empty() && text == name) inSlot = true;
    if (!inSlot) continue;
    // The key is the text after the first "=": "a=17" gives "17", and a name without "=" is used
    // whole. Two names can therefore end in the same key, and then the first one met is kept.
    const std::size_t eq = name.find('=');
    const std::string devKey = eq == std::string::npos ? name : name.substr(eq + 1);
    if (out.contains(devKey)) {
      engine::Debug::Log("devKey_attName_att.ContainsKey(devKey)重复" + devKey);
      continue;
    }
    out[devKey] = DeviceAttFromServer(it.value());
  }
  return out;
}

void SaveManager::SaveHandBookActive_OnlyData(const std::string& status, int _line) {
  // The reference matters: a copy would lose the new entry. Indexing by line is itself the write,
  // so no value is assigned.
  auto& byLine = dicHandBook_Type_Line_QIDOrStatus[status];
  (void)byLine[_line];
}
