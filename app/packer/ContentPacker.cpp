/*
 * Turns a folder of tables, scenes, resources and model lists into asset bundles and a file list
 * with each bundle's size, MD5 and folder. Pack first gathers entries in a Bundles object, from
 * the tables themselves and from what their columns name, and writes the bundles once that is
 * complete. The streaming, server and persistent folders get the same bundle bytes, while loose
 * tables, scenes and resources go to the data folder. With an update folder present, a last pass
 * lays a newer set over the server's copy. Errors end the run early; lesser problems become
 * warnings.
 */
#include "app/packer/ContentPacker.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/enemies/EnemyTemplates.h"
#include "battle/heroes/HeroTemplates.h"
#include "content/EncryptSys.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/io/Files.h"
#include "platform/crypto/Crypto.h"
#include "lobby/FirstBattleScene.h"
#include "lobby/TipAddNewRole.h"
#include "ui/UI_InfoImageSet.h"
#include "ui/UI_PtLsSetting.h"
#include "engine/core/TextUtil.h"

namespace varo::pack {

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

namespace {

using engine::text::Lower;

using engine::text::RemoveAll;

// Keeps empty parts and returns at least one: "a//b" gives "a", "" and "b", and an empty text
// gives one empty part. Callers can therefore read part 0 without a check, but must test the size
// before reading further.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  out.push_back(cur);
  return out;
}

std::optional<std::string> ReadFile(const fs::path& p) {
  // Only a file that cannot be opened gives nullopt; an empty file gives an empty string. Binary
  // mode keeps the bytes as they are, without newline translation.
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Table cells write "no asset" either as an empty text or as "0".
bool None(const std::string& v) { return v.empty() || v == "0"; }

// Every bundle the client names, with what is packed in it.
class Bundles {
 public:
  // Creates the writer on first use, so merely asking for a bundle is enough to have it written at
  // the end. References stay valid while other bundles are added, because a std::map does not move
  // its elements.
  engine::AssetBundleWriter& Get(const std::string& name) {
    auto it = writers_.find(name);
    if (it == writers_.end()) it = writers_.emplace(name, engine::AssetBundleWriter(name)).first;
    return it->second;
  }
  // Only keeps the books; the entry itself goes in through the writer. Code that adds to a writer
  // directly must call this too, or Has will miss the entry and Size will come out too small.
  void Count(const std::string& name, const std::string& entry) {
    Get(name);
    entries_[name].insert(Lower(entry));
  }
  // Compares in lower case, so two spellings that differ only in case count as one entry.
  bool Has(const std::string& name, const std::string& entry) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.count(Lower(entry));
  }
  void AddTemplate(const std::string& bundle, const std::string& asset, const std::string& builder,
                   const ordered_json& data) {
    // The first call for an asset wins, and the data of later calls for the same one is dropped.
    // That makes the order of the callers, and of the columns in kModelColumns, matter.
    const std::string path = asset + ".prefab";
    if (Has(bundle, path)) return;
    Get(bundle).AddTemplate(path, builder, data);
    Count(bundle, path);
  }
  std::map<std::string, engine::AssetBundleWriter>& writers() { return writers_; }
  std::size_t Size(const std::string& name) const {
    // A bundle that was asked for but got no counted entry has no set here and gives 0, which Pack
    // uses to spot the empty ones.
    auto it = entries_.find(name);
    return it == entries_.end() ? 0 : it->second.size();
  }

 private:
  std::map<std::string, engine::AssetBundleWriter> writers_;
  // Lower-case entry names by bundle, kept beside the writers for the duplicate test and the
  // count.
  std::map<std::string, std::set<std::string>> entries_;
};

// Picture tips: a term and a picture a page, in the battle's tip bundle.
struct PictureTip {
  const char* bundle;
  const char* name;
  std::vector<const char*> deses, sprites;
};
const PictureTip kPictureTips[] = {
    {"icon/info_battle", "InfoImage1-4", {"L_info1_4_1", "L_info1_4_2"}, {"Info1-4_1", "Info1-4_2"}},
    {"icon/info_battle", "InfoImage_FY", {"L_info_fy_1"}, {"Info_FY_1"}},
    {"icon/info_battle", "InfoImage1-3B", {"L_info1_3b_1", "L_info1_3b_2"}, {"Info1-3B_1", "Info1-3B_2"}},
};

// Bundles that carry nothing the client reads by name, loaded and released whole.
const char* const kPlainBundles[] = {
    "com/ui",          "com/audio",           "com/effect",         "com/language",       "lobby/lobby_other",
    "lobby/lobby_notbreak", "lobby/lobby_ui",  "lobby/lobby_audio",  "lobby/once_pack",    "icon/icon_markcom",
    "icon/icon_itemcom", "icon/icon_skill",   "icon/icon_talent",   "icon/icon_technology", "icon/icon_userskill",
    "icon/icon_traits", "icon/head_hero",     "icon/head_monster",  "icon/head_lord",     "icon/icon_minimap",
    "icon/icon_weapon", "icon/icon_dev",      "icon/icon_genius",   "icon/info_lobby",    "icon/info_battle",
    "battle_ui",       "battle_ani",          "battle_audio",       "battle_com",         "battle_once",
    "battle_mine",     "battle_map",
};

// Where a template goes: the bundle, the asset name without ".prefab", and the builder named in
// it. The rules below derive all three from one table cell, or return nullopt when the cell names
// no usable model.
struct Model {
  std::string bundle, asset, builder;
};

std::optional<Model> RoleModel(const std::string& path) {
  // Each role has a bundle of its own: "Character/Abc_1" becomes asset "abc_1" in "role/abc_1".
  const std::string name = Lower(RemoveAll(path, "Character/"));
  if (None(path)) return std::nullopt;
  return Model{"role/" + name, name, kRoleBuilder};
}
std::optional<Model> MonsterModel(const std::string& path) {
  const std::string name = Lower(RemoveAll(path, "Character/"));
  // The second part of the name picks the bundle, so variants share one: "Character/Mn_Abc_1" and
  // "Character/Mn_Abc_2" both go to "monster/mn_abc". A name without an underscore has no second
  // part and gives no model.
  auto parts = Split(name, '_');
  if (None(path) || parts.size() < 2) return std::nullopt;
  return Model{"monster/mn_" + parts[1], name, kMonsterBuilder};
}
std::optional<Model> WeaponModel(const std::string& path) {
  const std::string name = Lower(RemoveAll(path, "Weapon/"));
  // Here the third part picks the bundle: "Weapon/We_Abc_R" goes to "weapon/we_r" as asset
  // "we_abc_r". Names with fewer than three parts give no model.
  auto parts = Split(name, '_');
  if (None(path) || parts.size() < 3) return std::nullopt;
  return Model{"weapon/we_" + parts[2], name, kWeaponBuilder};
}
std::optional<Model> BulletModel(const std::string& path) {
  // All bullets share one bundle, so unlike the other rules only the asset name varies.
  if (None(path)) return std::nullopt;
  return Model{"battle_com", Lower(RemoveAll(path, "Bullet/")), kBulletBuilder};
}
std::optional<Model> EffectModel(const std::string& path) {
  if (None(path)) return std::nullopt;
  // The folder is dropped only at the front; 7 is the length of "Effect/". A bare name passes as
  // it is, which lets kCodeEffects leave the folder out: "EF_hit_tanshe" gives
  // "effect/ef_hit_tanshe".
  std::string key = path.rfind("Effect/", 0) == 0 ? path.substr(7) : path;
  key = Lower(key);
  return Model{"effect/" + key, key, kEffectBuilder};
}

// These names exist only in code, so the pass over the table columns cannot find them. An effect
// that a table names as well is packed once, with the data from the table pass.
constexpr const char* kCodeEffects[] = {
    "EF_Sys_Chetui",         "EF_ready_JumpInBattle",  "EF_buff_speedStream", "EF_buff_ChongNQ",
    "EF_buff_tiSheng",       "EF_ready_xuanFengFanJi", "EF_buff_haveGold",    "EF_buff_isBOSS",
    "EF_debuff_taunt",       "EF_ready_zibaoM",
    // Projectile hits and the status effects they put on enemies.
    "EF_hit_tanshe",         "EF_hit_tansheLl",        "EF_hit_enemyShield",  "EF_debuff_stun",
    "EF_debuff_wang",        "EF_debuff_burning1",     "EF_hit_baopoSmall",   "EF_debuff_fushi1",
    "EF_debuff_fushi2",      "EF_debuff_liuxue",       "EF_debuff_ciGu",      "EF_debuff_kaitangYJ",
    "EF_hit_zzKaiTangS",     "EF_debuff_paozi",        "EF_hit_IceLianHuan",  "EF_debuff_downDmg",
    "EF_debuff_downDeWL",    "EF_debuff_downDeYS",     "EF_debuff_loseEye",   "EF_debuff_chenMo",
    "EF_debuff_lightingDwDe", "EF_ready_anSha",        "EF_hit_IceThunder",   "EF_hit_MaiChong",
    "EF_hit_leiTingSmallTalent",
    // The commander skills: the machine gun's hit and the ice skill.
    "EF_hit_userSkill_0",    "EF_hit_uskillIce",
    // Picked ground gold bags.
    "EF_get_battleGoldGet",
};

using ModelRule = std::optional<Model> (*)(const std::string&);
// One table column whose cells name models. The table is given by its path under the tables folder
// without extension, the form in which Pack keys its parsed tables.
struct ModelColumn {
  const char* table;  // relative path of the table
  const char* column;
  ModelRule rule;
};
// The order counts where two columns name the same asset, since the first one's data stays. An
// effect met first under "buffEffect", for example, is packed without the zone that "hitEffect"
// adds.
const ModelColumn kModelColumns[] = {
    {"DataTank(RO)(Cloud)", "prefabCath", RoleModel},   {"DataTank(RO)(Cloud)", "bulletCath", BulletModel},
    {"DataEnemy(RO)", "prefab", MonsterModel},          {"DataEnemy(RO)", "bulletPrefab", BulletModel},
    {"DataEnemy(RO)", "buffEffect", EffectModel},       {"DataWeapon(Cloud)", "maHandCath", WeaponModel},
    {"DataWeapon(Cloud)", "offHandCath", WeaponModel},  {"DataWeapon(Cloud)", "bulletCath", BulletModel},
    {"DataSkill_Trigger", "readyEffect", EffectModel},  {"DataSkill_Trigger", "hitEffect", EffectModel},
    {"DataSkill_Trigger", "debuffEffect", EffectModel}, {"DataSkill_TriggerWeapon", "readyEffect", EffectModel},
    {"DataSkill_TriggerWeapon", "hitEffect", EffectModel}, {"DataSkill_TriggerTransfer", "hitEffect", EffectModel},
};

// Pictures the icon getters load for a table column: the asset names they build (lower
// case, the column's folder prefix dropped), as whole textures or as atlas sprites.
struct IconColumn {
  const char* table;
  const char* column;
  const char* bundle;
  // An empty prefix means that the cell's text is used whole, apart from the change to lower case.
  const char* dropPrefix;
  bool heroHeads;  // the small head "s_" and the card "c_" beside the full picture
  bool atlas;
};
const IconColumn kIconColumns[] = {
    {"DataTank(RO)(Cloud)", "headCath", "icon/head_hero", "UIImage/", true, false},
    {"DataWeapon(Cloud)", "headCath", "icon/icon_weapon", "", false, true},
    {"DataSkill_Trigger", "icon", "icon/icon_skill", "", false, false},
    {"DataSkill_TriggerTransfer", "icon", "icon/icon_skill", "", false, false},
    {"DataTraits", "icon", "icon/icon_traits", "", false, false},
    {"DataDevice(Cloud)", "icon", "icon/icon_dev", "", false, true},
    {"DataGenius", "head", "icon/icon_genius", "", false, true},
    {"DataEnemy(RO)", "icon", "icon/head_monster", "UIImage/monsterHead/", false, false},
};

// The shared marks, frames and badges of "icon/icon_markcom", by the getters' patterns.
std::vector<std::string> MarkcomPictures() {
  // Builds 91 names: 20 by quality, 24 for the camps and their star bars, 6 and 8 for talents, 12
  // in groups of three, then 8 jobs, 7 rank types and 6 role marks. The ranges differ on purpose:
  // rolea_q runs from 0 to 4, but itembg_q from 1 to 5.
  std::vector<std::string> out;
  auto add = [&](std::string n) { out.push_back(std::move(n)); };
  for (int q = 0; q < 5; ++q) {
    const std::string n = std::to_string(q);
    for (const char* k : {"rolea_q", "roleb_q", "rolec_q"}) add(k + n + ".png");
    add("itembg_q" + std::to_string(q + 1) + ".png");
  }
  for (const char* c : {"a", "b", "c", "d"}) {
    add(std::string("camp") + c + ".png");
    for (int star = 1; star <= 5; ++star) add(std::string("bar_") + c + "_star" + std::to_string(star) + ".png");
  }
  for (int q = 3; q <= 5; ++q) {
    add("talenta_q" + std::to_string(q) + ".png");
    add("talentb_q" + std::to_string(q) + ".png");
  }
  for (int q = 2; q <= 5; ++q) {
    add("talentstar_q" + std::to_string(q) + ".png");
    add("talentbsmall_q" + std::to_string(q) + ".png");
  }
  for (int i = 0; i < 3; ++i) {
    add("randombox_q" + std::to_string(i) + "_on.png");
    add("bg_leveltop_hard" + std::to_string(i) + ".png");
    add("devbg_" + std::to_string(i) + ".png");
    add("rank_qizhi_" + std::to_string(i) + ".png");
  }
  for (int i = 0; i < 8; ++i) add("job_" + std::to_string(i) + ".png");
  for (int i = 1; i <= 7; ++i) add("rankType_" + std::to_string(i) + ".png");
  for (const char* m : {"damage", "defen", "heal", "control", "summon", "all"}) add(std::string("rolemark_") + m + ".png");
  return out;
}

// Battle scenes: description file -> bundle and scene name.
struct SceneFile {
  const char* file;
  const char* bundle;
  const char* scene;
};
// The file name serves three times: to find the description under scenes, as the entry in the
// bundle and as the name of the loose copy.
const SceneFile kScenes[] = {
    {"battlefield.json", "scene/lobby", "Lobby"},
    {"scene_2.json", "scene/lvid2", "LvID2"},
    {"scene_3.json", "scene/lvid3", "LvID3"},
    {"scene_4.json", "scene/lvid4", "LvID4"},
    {"chongtu.json", "scene/chongtu", "ChongTu"},
};

bool Write(const fs::path& file, const std::string& bytes) {
  // An error from creating the folder is not looked at, because opening the file then fails too
  // and the stream state returned at the end tells of it. An existing file is replaced.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Applies {"rows": {"<index>": {field: value}}} to a table's JSON text.
bool PatchRows(std::string& table, const std::string& patchText, std::string& error) {
  // Both texts are parsed with exceptions off, so bad JSON shows up as a discarded value. All
  // edits are made to doc, and table is assigned only at the end, so a refused patch leaves the
  // caller's text as it was.
  auto doc = ordered_json::parse(table, nullptr, false);
  auto patch = ordered_json::parse(patchText, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) return (error = "the table is not a JSON array", false);
  if (patch.is_discarded() || !patch.is_object() || !patch.contains("rows") || !patch["rows"].is_object())
    return (error = "the patch has no \"rows\" object", false);
  for (const auto& [index, fields] : patch["rows"].items()) {
    std::size_t i = 0;
    try {
      i = std::stoul(index);
    } catch (...) {
      return (error = "row index " + index + " is not a number", false);
    }
    // A patch can change rows but not append them: in a table of 10 rows, index 9 is the last one
    // accepted.
    if (i >= doc.size() || !fields.is_object()) return (error = "row " + index + " cannot be patched", false);
    // Sets only the named fields, adding those the row lacks. {"rows": {"2": {"x": 5}}} sets x in
    // the third row and leaves its other fields alone.
    for (const auto& [field, value] : fields.items()) doc[i][field] = value;
  }
  table = doc.dump(2);
  return true;
}

// Writes a bundle file (scrambled when its name says data) and its list entry.
bool WriteBundleFile(engine::AssetBundleWriter& writer, const std::string& name, const fs::path& file,
                     ordered_json& files, Result& result) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Scrambling changes the file in place, so it has to come before the size and MD5 are taken. The
  // test for "data" must stay the same as in Pack, or a replaced bundle would be stored
  // differently from its base.
  if (!writer.WriteFile(file.string()) ||
      (name.find("data") != std::string::npos && !EncryptSys::Encypt(file.string()))) {
    result.error = "cannot write bundle " + name;
    return false;
  }
  // The list is keyed by the name after the first slash, with the folder kept apart:
  // "data/data_abc" gives key "data_abc" and fatherFolder "data". A name without a slash gets an
  // empty folder.
  const auto slash = name.find('/');
  const std::string bare = slash == std::string::npos ? name : name.substr(slash + 1);
  files[bare] = ordered_json{{"size", static_cast<long long>(fs::file_size(file, ec))},
                             {"md5", platform::Crypto::Md5FileHex(file.string()).value_or("")},
                             {"fatherFolder", slash == std::string::npos ? "" : name.substr(0, slash)}};
  return true;
}

// The download server's newer set: the patched table bundles and the new
// bundles replace or join the base set's files under the newer version.
bool WriteUpdateSet(const fs::path& update, const fs::path& out, ordered_json list, Bundles& serverTables,
                    const std::set<std::string>& patched, const Options& options, Result& result) {
  // Works over the base files that Pack has already copied here, so it must run after that loop.
  // The list is a copy that starts with every base file, and the lists of the other folders keep
  // the base version.
  const fs::path server = out / "server" / "Android";
  list["files_version"] = options.updateFilesVersion;
  // Writes the whole bundle again, not just the patched tables. Its list entry takes the place of
  // the base one, as both have the same key.
  for (const std::string& name : patched)
    if (!WriteBundleFile(serverTables.Get(name), name, server / name, list["files"], result)) return false;
  if (auto text = ReadFile(update / "bundles.json")) {
    auto doc = ordered_json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      result.error = "update/bundles.json is not a JSON object";
      return false;
    }
    for (const auto& [name, entries] : doc.items()) {
      const auto slash = name.find('/');
      const std::string bare = slash == std::string::npos ? name : name.substr(slash + 1);
      // The name becomes a path below the server folder, hence the check on it. The list already
      // holds the base files and the update bundles written so far, so a name that clashes with
      // either is refused rather than replacing it.
      if (!engine::SafePath::IsSafeRelative(name) || list["files"].contains(bare) || !entries.is_object()) {
        result.error = "update bundle " + name + " is refused (unsafe, taken or not an object)";
        return false;
      }
      engine::AssetBundleWriter writer(name);
      for (const auto& [entry, asset] : entries.items()) writer.AddJson(entry, asset);
      if (!WriteBundleFile(writer, name, server / name, list["files"], result)) return false;
    }
  }
  // Written last, over the base list that Pack put in this place, so the newer version is
  // announced only after its bundles are there.
  if (!Write(server / "FileCfg.json", list.dump())) {
    result.error = "cannot write the download server's file list";
    return false;
  }
  return true;
}

}  // namespace

Result Pack(const Options& options) {
  // ok is set only at the very end. Each early return leaves it unset and gives the reason in
  // error, while warnings do not stop the run.
  Result result;
  const fs::path assets(options.assetsRoot);
  const fs::path out(options.outputRoot);
  const fs::path tables = assets / "tables";
  std::error_code ec;
  if (!fs::is_directory(tables, ec)) {
    result.error = "no tables folder in " + options.assetsRoot;
    return result;
  }
  // Clears only these four output folders, so that bundles from an earlier run do not linger
  // beside the new ones. Anything else in the output root stays.
  for (const char* part : {"streaming", "data", "persistent", "server"}) fs::remove_all(out / part, ec);

  Bundles bundles;
  // Asking for each name creates its writer, so these bundles are written even if nothing below
  // puts an entry in them.
  for (const char* name : kPlainBundles) bundles.Get(name);
  // The table bundles as the download server's newer set holds them.
  const fs::path update = assets / "update";
  const bool hasUpdate = fs::is_directory(update, ec);
  // A second set of table bundles, filled only when there is an update folder. It is kept apart so
  // that patched rows do not get into the base bundles.
  Bundles serverTables;
  std::set<std::string> patchedBundles;
  std::map<std::string, nlohmann::json> parsed;  // tables the templates and icons come from

  // Tables: the data bundle, the wave bundles, and the built-in resources.
  std::vector<fs::path> files;
  // An error while walking ends the loop instead of throwing, and the files found so far are still
  // packed.
  for (fs::recursive_directory_iterator it(tables, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is not specified, so sorting is what gives the same packing order on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string rel = fs::relative(file, tables).replace_extension().generic_string();
    auto bytes = ReadFile(file);
    if (!bytes) {
      result.warnings.push_back("cannot read " + file.string());
      continue;
    }
    const auto parts = Split(rel, '/');
    // Exactly three parts starting with "Level" make a wave table: "Level/Abc/w1" goes to
    // "data/data_abc" as "w1.asset". Any other table goes to "com/data" under its full relative
    // path, so "Level/w1" becomes the entry "Level/w1.json" there.
    const bool wave = parts.size() == 3 && parts[0] == "Level";
    const std::string bundle = wave ? "data/data_" + Lower(parts[1]) : "com/data";
    const std::string entry = wave ? parts[2] + ".asset" : rel + ".json";
    bundles.Get(bundle).Add(entry, *bytes);
    bundles.Count(bundle, entry);
    // The loose copy keeps the case of the path, unlike the bundle name. Waves lie directly under
    // data, other tables under data/Data.
    Write(out / "data" / (wave ? rel + ".json" : "Data/" + rel + ".json"), *bytes);
    if (hasUpdate) {
      // Starts from the base bytes, so bundles and loose files keep the unpatched table. A patch
      // that does not apply ends the whole run, whereas an unreadable table only gives a warning.
      std::string served = *bytes;
      if (auto patch = ReadFile(update / "tables" / (rel + ".json"))) {
        std::string error;
        if (!PatchRows(served, *patch, error)) {
          result.error = "update patch of " + rel + ": " + error;
          return result;
        }
        patchedBundles.insert(bundle);
      }
      // Tables without a patch are added as well: a patched bundle replaces the whole base file,
      // so it needs all the tables the base had.
      serverTables.Get(bundle).Add(entry, served);
    }
    // A table that does not parse is already in its bundle at this point. It only stays out of
    // parsed, so no template, icon or spoken line is derived from it.
    auto doc = nlohmann::json::parse(*bytes, nullptr, false);
    if (doc.is_discarded()) {
      result.warnings.push_back("table " + rel + " is not valid JSON (packed as it is)");
      continue;
    }
    parsed[rel] = std::move(doc);
  }

  auto column = [&](const char* table, const char* col, auto&& visit) {
    // Missing tables, tables that are not arrays and cells that are not strings are passed over
    // without a warning.
    auto it = parsed.find(table);
    if (it == parsed.end() || !it->second.is_array()) return;
    for (const auto& row : it->second)
      if (row.is_object() && row.contains(col) && row[col].is_string()) visit(row[col].get<std::string>());
  };

  // Monster model lists: those with a full skeleton (they animate their skill
  // attacks) and those with a shield that breaks when their blocks run out.
  auto modelList = [&](const char* file) {
    std::set<std::string> names;
    // A missing list simply gives an empty set. A file that does not parse also lands in the
    // warning below, because a discarded value is not an array.
    if (auto list = ReadFile(assets / "models" / file)) {
      auto doc = nlohmann::json::parse(*list, nullptr, false);
      if (doc.is_array()) {
        for (const auto& name : doc)
          if (name.is_string()) names.insert(name.get<std::string>());
      } else {
        result.warnings.push_back(std::string("models/") + file + " is not a list of model names (ignored)");
      }
    }
    return names;
  };
  const std::set<std::string> skeletons = modelList("monster_skeletons.json");
  const std::set<std::string> shields = modelList("monster_shields.json");

  // Templates of the battle units, bullets and effects the tables name.
  for (const ModelColumn& mc : kModelColumns) {
    // path is the cell as written, with its folder and case. The two model lists are compared with
    // this text and not with the shortened asset name, so they must spell models the way the
    // tables do.
    column(mc.table, mc.column, [&](const std::string& path) {
      auto model = mc.rule(path);
      if (!model) return;
      ordered_json data = {{"model", path}};
      if (model->builder == std::string(kBulletBuilder)) data["hitEffectName"] = "0";
      // Hit effects double as the lasting zones of heroes with an area passive.
      if (model->builder == std::string(kEffectBuilder) && std::string(mc.column) == "hitEffect")
        data["zone"] = {{"volume", {6, 4, 6}}};
      if (model->builder == std::string(kMonsterBuilder) && skeletons.count(path)) data["skeleton"] = true;
      if (model->builder == std::string(kMonsterBuilder) && shields.count(path)) data["shieldBreak"] = true;
      // Hero and weapon models name their animation set, packed in the animation bundle.
      const bool role = model->builder == std::string(kRoleBuilder);
      if (role || model->builder == std::string(kWeaponBuilder)) {
        // The set name comes from the asset name, and the template refers to it under a different
        // key for heroes than for weapons.
        const std::string set = HeroTemplates::AnimationSetName(model->asset);
        data[role ? "animator" : "newAnimator"] = set;
        // Models can share an animation set, so it is packed only the first time it comes up.
        if (!bundles.Has(HeroTemplates::kAnimationBundle, set + ".controller")) {
          bundles.Get(HeroTemplates::kAnimationBundle).AddAnimator(set + ".controller", HeroTemplates::AnimationSet());
          bundles.Count(HeroTemplates::kAnimationBundle, set + ".controller");
        }
      }
      bundles.AddTemplate(model->bundle, model->asset, model->builder, data);
    });
  }
  // Effects the battle code asks for by name, not named by any table.
  for (const char* name : kCodeEffects) {
    if (auto model = EffectModel(name)) bundles.AddTemplate(model->bundle, model->asset, model->builder,
                                                            ordered_json{{"model", name}});
  }
  // The robots heroes and the robot skill send, and the mine heroes lay.
  for (const char* robot : {"rozh_skeleton", "rozh_robot_z", "rozh_robot_userskill"})
    bundles.AddTemplate(std::string("role/") + robot, robot, EnemyTemplates::kRobotBuilder,
                        ordered_json{{"model", robot}});
  bundles.AddTemplate("battle_mine", "skill_mine", EnemyTemplates::kMineBuilder, ordered_json{{"model", "Skill_Mine"}});
  // The shared empty bullet every hero takes at start-up.
  bundles.AddTemplate("battle_com", "bullet_emptynoaudiogun", kBulletBuilder,
                      ordered_json{{"model", "Bullet/Bullet_emptyNoAudioGun"}, {"hitEffectName", "0"}});
  // The trails of bouncing projectiles.
  for (const char* trail : {"Bullet/Trail_tansheJu", "Bullet/Trail_lingDong"})
    if (auto model = BulletModel(trail))
      bundles.AddTemplate(model->bundle, model->asset, model->builder, ordered_json{{"model", trail}, {"trail", true}});
  auto picture = [&](const std::string& bundle, const std::string& file, bool atlas) {
    if (bundles.Has(bundle, file)) return;
    // The atlas is named after the last part of the bundle: "icon/icon_dev" gives
    // "atlas_icon_dev". All pictures get the same size of 128 by 128.
    if (atlas) bundles.Get(bundle).AddSprite(file, "atlas_" + bundle.substr(bundle.rfind('/') + 1), 128, 128);
    else bundles.Get(bundle).AddTexture(file, 128, 128);
    bundles.Count(bundle, file);
  };
  for (const IconColumn& ic : kIconColumns) {
    column(ic.table, ic.column, [&](const std::string& name) {
      if (None(name)) return;
      // For a hero, "UIImage/Abc" gives "abc.png" and beside it "s_abc.png" and "c_abc.png".
      // Columns with an empty prefix skip the removal.
      const std::string base = Lower(*ic.dropPrefix ? RemoveAll(name, ic.dropPrefix) : name);
      picture(ic.bundle, base + ".png", ic.atlas);
      if (!ic.heroHeads) return;
      picture(ic.bundle, "s_" + base + ".png", false);
      picture(ic.bundle, "c_" + base + ".png", false);
    });
  }
  for (const std::string& file : MarkcomPictures()) picture("icon/icon_markcom", file, false);
  // The lord heads (avatars) of the profile's bag.
  for (int id = 0; id < 5; ++id) picture("icon/head_lord", "lordhead_" + std::to_string(id) + ".png", false);
  // The audio mixer with the volumes the settings and the battle expose.
  bundles.Get("com/audio").AddJson("MyAudioMixer.json", ordered_json::parse(R"({
    "groups": ["Master", "Master/Music", "Master/Sound", "Master/Sound/Battle"],
    "exposed": [{"name": "MasterVolume", "group": "Master", "default": 0},
                {"name": "MusicVolume", "group": "Master/Music", "default": 0},
                {"name": "BattleVolume", "group": "Master/Sound/Battle", "default": 0}]})"));
  bundles.Count("com/audio", "MyAudioMixer.json");
  bundles.Get("battle_canvas").AddTemplate("BattleUI.prefab", kBattleUiBuilder, ordered_json::object());
  bundles.Count("battle_canvas", "BattleUI.prefab");
  // The first battles' new-hero card, their picture tips and the spoken lines
  // the story dialogues name.
  bundles.AddTemplate("battle_once", Lower("MP_Tip_AddTeam"), TipAddNewRole::kBuilder, ordered_json::object());
  for (const PictureTip& tip : kPictureTips) {
    ordered_json deses = ordered_json::array(), sprites = ordered_json::array();
    for (const char* term : tip.deses) deses.push_back(term);
    for (const char* sprite : tip.sprites) {
      sprites.push_back(sprite);
      // The template keeps the sprite name as written, while the picture is packed under its
      // lower-case name in the same bundle as the tip.
      picture(tip.bundle, Lower(sprite) + ".png", false);
    }
    bundles.AddTemplate(tip.bundle, Lower(tip.name), UI_InfoImageSet::kBuilder,
                        ordered_json{{"deses", deses}, {"sprites", sprites}});
  }
  // Spoken lines are found by content: in tables under "Dialogue/", a string in _lessTaskID that
  // contains "Audio" names one, and other values are passed over. A line used in several dialogues
  // is packed once.
  for (const auto& [rel, doc] : parsed) {
    if (rel.rfind("Dialogue/", 0) != 0 || !doc.is_array()) continue;
    for (const auto& row : doc) {
      const auto it = row.is_object() ? row.find("_lessTaskID") : row.end();
      if (it == row.end() || !it->is_string()) continue;
      const std::string line = it->get<std::string>();
      if (line.find("Audio") == std::string::npos) continue;
      bundles.AddTemplate("battle_mine", Lower(line), FirstBattleScene::kTalkAudioBuilder, ordered_json{{"audio", line}});
    }
  }
  // The lobby's portrait/landscape switch dialog.
  bundles.AddTemplate(UI_PtLsSetting::kBundle, UI_PtLsSetting::kAsset, UI_PtLsSetting::kBuilder, ordered_json::object());

  // Scenes: each scene bundle carries its description.
  for (const SceneFile& sf : kScenes) {
    auto bytes = ReadFile(assets / "scenes" / sf.file);
    // Checked before the bundle is asked for, so a scene without a description gets no bundle at
    // all instead of an empty one.
    if (!bytes) {
      result.warnings.push_back(std::string("no scene description ") + sf.file);
      continue;
    }
    auto& w = bundles.Get(sf.bundle);
    w.AddScene(sf.scene);
    w.Add(sf.file, *bytes);
    bundles.Count(sf.bundle, sf.file);
    Write(out / "data" / "Scenes" / sf.file, *bytes);
  }

  // Shaders and materials of the scene look, built-in resources as they stand.
  const fs::path resources = assets / "resources";
  // A separate error code, so a missing resources folder ends this loop at once and nothing is
  // copied. Files keep their relative path under the data folder.
  std::error_code rec;
  for (fs::recursive_directory_iterator it(resources, rec), end; !rec && it != end; it.increment(rec))
    if (it->is_regular_file(rec))
      if (auto bytes = ReadFile(it->path())) Write(out / "data" / fs::relative(it->path(), resources), *bytes);

  // The localisation terms, read from the built-in resources.
  if (auto terms = ReadFile(assets / "l10n" / "terms.json"))
    Write(out / "data" / "l10n" / "terms.json", *terms);
  else
    result.warnings.push_back("no localisation terms l10n/terms.json");

  // Bundles, the file list and the three folders.
  ordered_json list = ordered_json::object();
  list["app_version"] = options.appVersion;
  list["files_version"] = options.filesVersion;
  list["files"] = ordered_json::object();
  // Bundles are told apart by full name, but the file list uses the short one, so clashes between
  // folders must be caught here.
  std::set<std::string> bareNames;
  const fs::path streaming = out / "streaming";
  // Goes through the bundles in name order. Calling Count inside the loop is fine because its Get
  // finds the existing writer and does not add to the map being walked.
  for (auto& [name, writer] : bundles.writers()) {
    if (bundles.Size(name) == 0) {
      // An archive needs one entry to exist as a file.
      writer.AddJson("bundle.json", ordered_json{{"bundle", name}});
      // Counting the filler entry makes the reported number of assets 1 for such a bundle.
      bundles.Count(name, "bundle.json");
    }
    const fs::path file = streaming / name;
    fs::create_directories(file.parent_path(), ec);
    if (!writer.WriteFile(file.string())) {
      result.error = "cannot write bundle " + name;
      return result;
    }
    BundleInfo info;
    info.name = name;
    info.assets = bundles.Size(name);
    info.scrambled = name.find("data") != std::string::npos;
    // Has to happen before the MD5, the size and the copies below, so that the list describes the
    // scrambled file and all three folders hold the same bytes.
    if (info.scrambled && !EncryptSys::Encypt(file.string())) {
      result.error = "cannot scramble bundle " + name;
      return result;
    }
    auto md5 = platform::Crypto::Md5FileHex(file.string());
    info.size = static_cast<long long>(fs::file_size(file, ec));
    info.md5 = md5.value_or("");
    const auto slash = name.find('/');
    const std::string bare = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash);
    // "a/ui" and "b/ui" would both be listed as "ui", and the second would overwrite the first
    // entry, so the run stops instead.
    if (!bareNames.insert(bare).second) {
      result.error = "two bundles share the file name " + bare + " (the file list is keyed by it)";
      return result;
    }
    list["files"][bare] = ordered_json{{"size", info.size}, {"md5", info.md5}, {"fatherFolder", folder}};
    result.bundles.push_back(info);
    // The copies keep the folder part of the name, so each folder has the same layout as
    // streaming.
    for (const fs::path& copy : {out / "server" / "Android" / name, out / "persistent" / "AssetBundles" / name}) {
      fs::create_directories(copy.parent_path(), ec);
      fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
      if (ec) {
        result.error = "cannot copy " + name + ": " + ec.message();
        return result;
      }
    }
  }
  const std::string text = list.dump();
  // The record names the same files as the list but carries null for both versions.
  ordered_json record = list;
  record["app_version"] = nullptr;
  record["files_version"] = nullptr;
  if (!Write(streaming / "FileCfg.json", text) || !Write(out / "server" / "Android" / "FileCfg.json", text) ||
      !Write(out / "persistent" / "AssetBundles" / "FileCfg.json", text) ||
      !Write(out / "persistent" / "AssetBundles" / "UpdateRecordCfg.json", record.dump())) {
    result.error = "cannot write the file lists";
    return result;
  }
  // The demo code patch lies on the download server beside the bundle folder.
  if (const fs::path patch = assets / "patch" / "codefix.patch"; fs::is_regular_file(patch, ec)) {
    fs::copy_file(patch, out / "server" / "codefix.patch", fs::copy_options::overwrite_existing, ec);
    if (ec) {
      result.error = "cannot copy the code patch: " + ec.message();
      return result;
    }
  }
  // Runs last because it replaces files and the list in the server folder made above. The list is
  // passed by value, so the base list stays as it is.
  if (hasUpdate && !WriteUpdateSet(update, out, list, serverTables, patchedBundles, options, result)) return result;
  result.ok = true;
  return result;
}

}  // namespace varo::pack
