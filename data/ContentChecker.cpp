/*
 * Reads the game's content tables the way the game names them and collects what does not fit
 * together. Run first indexes the JSON files, then loads tables from the catalogue, from level
 * rows and from references between tables until nothing new turns up, and only then checks rows,
 * because a row check looks up its target among the tables already loaded. Loading also gathers
 * the term keys that CheckTerms later compares with the terms file. Findings go into one report; a
 * bad table or row is noted and the check goes on.
 */
#include "data/ContentChecker.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/ListText.h"
#include "data/RowTypes.h"
#include "data/TableCatalogue.h"
#include "data/DeviceDataClass.h"
#include "data/DialogueDataClass.h"
#include "data/MyDataClass.h"
#include "data/StringStringDataClass.h"
#include "data/WeaponEntryDataClass.h"
#include "data/EnemyDataClass.h"
#include "data/JobDataClass.h"
#include "data/LevelDataClass.h"
#include "data/LevelStageRewardDataClass.h"
#include "data/RecommTalentDataClass.h"
#include "data/SkillTriggerDataClass.h"
#include "data/StoreItemDataClass.h"
#include "data/TalentDataClass.h"
#include "data/TankDataClass.h"
#include "data/TansferNeedDataClass.h"
#include "data/TaskDataClass.h"
#include "data/TechnologyDataClass.h"
#include "data/TraitsDataClass.h"
#include "data/TuYangEnemysDataClass.h"
#include "data/AutoIncomeDataClass.h"
#include "data/WaveChildDataClass.h"
#include "data/WaveDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/Log.h"
#include "platform/crypto/Crypto.h"

namespace fs = std::filesystem;

// Row -1 and an empty field are left out, while row 0 is printed: table "Level/X", row 3, field
// "item1" gives "Level/X row 3 field item1: " and the message.
std::string ContentProblem::Text() const {
  std::string out = table;
  if (row >= 0) out += " row " + std::to_string(row);
  if (!field.empty()) out += " field " + field;
  return out + ": " + message;
}

namespace {

// Item id of a real-money price in the store tables; it names no item row.
constexpr int kRealMoneyItem = 9999;

// One table that was read: where it lies, which row type read it and the resulting holder. The
// type is set before an entry can be found again, so Load may use it without a null test.
struct Loaded {
  std::string path;  // relative path under the content tables, without ".json"
  const RowTypeInfo* type = nullptr;
  std::shared_ptr<TavuEngine::DataTableObject> holder;
};

// Does one pass over one content folder. The maps fill up during loading and are read by the
// checks, so an object is meant for a single Run, which also moves the report out.
class Checker {
 public:
  explicit Checker(const fs::path& contentRoot)
      : root_(contentRoot), tables_(contentRoot / TableCatalogue::kContentTables) {}

  // The order matters. Wave tables are found through level rows, so the catalogue comes first.
  // References are followed once, then the leftover dialogue tables are loaded and their
  // references followed in a second pass. Unread files can be told only after that, and the term
  // check needs the keys gathered by the loads.
  ContentReport Run() {
    if (!fs::is_directory(tables_)) {
      Problem(tables_.string(), -1, "", "no tables folder");
      // Without the folder the later steps would just repeat the same cause as many missing
      // tables.
      return std::move(report_);
    }
    IndexFiles();
    LoadCatalogue();
    LoadWaveTables();
    FollowHolderReferences();
    LoadUnnamedDialogues();
    FollowHolderReferences();
    ReportUnread();
    CheckRows();
    CheckTerms();
    CheckCodePatch();
    CheckPlayerBooks();
    report_.tablesRead = static_cast<int>(loaded_.size());
    return std::move(report_);
  }

 private:
  fs::path root_;
  fs::path tables_;
  ContentReport report_;
  std::map<std::string, Loaded> loaded_;                    // by relative path
  // Startup tables are entered under their handle, on-demand and named tables under their asset
  // name; the row checks look up both through Handle.
  std::map<std::string, std::string> handles_;              // handle or asset name -> relative path
  // A list, since the same file name can occur in several folders; FindByName refuses such a name
  // unless the folder settles it.
  std::map<std::string, std::vector<std::string>> byName_;  // asset name -> relative paths
  std::set<std::string> files_;
  std::set<std::string> rankTables_;
  std::set<std::string> followed_;  // tables whose holder references were followed
  // Where each term key a read table or a scene uses is first met.
  struct TermUse {
    std::string table;
    int row = -1;
    std::string field;
  };
  // Keeps the first place a key was met, so a missing term is reported once however many rows use
  // it.
  std::map<std::string, TermUse> termUses_;

  void Problem(const std::string& table, int row, const std::string& field, const std::string& message) {
    report_.problems.push_back({table, row, field, message});
  }

  void IndexFiles() {
    std::error_code ec;
    // The error code overloads end the walk on a file system error instead of throwing.
    for (auto it = fs::recursive_directory_iterator(tables_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file() || it->path().extension() != ".json") continue;
      std::string rel = fs::relative(it->path(), tables_).generic_string();
      // Cuts the five characters of ".json", so "Level/A.json" is indexed as "Level/A", the form
      // used by the catalogue and the loaded map.
      rel.resize(rel.size() - 5);
      files_.insert(rel);
      byName_[it->path().stem().string()].push_back(rel);
    }
  }

  static std::string Folder(const std::string& rel) {
    auto at = rel.rfind('/');
    return at == std::string::npos ? std::string() : rel.substr(0, at);
  }

  // Reads one table asset as the given holder type; null when the file is missing.
  Loaded* Load(const std::string& rel, const char* holderType) {
    auto found = loaded_.find(rel);
    if (found != loaded_.end()) {
      if (std::string_view(found->second.type->holderName) != holderType)
        Problem(rel, -1, "", std::string("read as ") + found->second.type->holderName + " and as " + holderType);
      return &found->second;
    }
    // Says nothing about the missing file: the callers know who asked for it and report it, or let
    // it pass for an optional table.
    if (!files_.count(rel)) return nullptr;
    const RowTypeInfo* type = FindRowTypeByHolder(holderType);
    if (!type) {
      Problem(rel, -1, "", std::string("unknown holder type ") + holderType);
      return nullptr;
    }
    Loaded& entry = loaded_[rel];
    entry.path = rel;
    entry.type = type;
    std::ifstream in(tables_ / (rel + ".json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json asset;
    try {
      asset = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
      Problem(rel, -1, "", std::string("not valid JSON: ") + e.what());
      // A file that does not parse is read on as an empty array. The table then counts as loaded,
      // and its cause is reported once here and not again as a missing table.
      asset = nlohmann::json::array();
    }
    const auto& lines = engine::LogSink::Get().Lines();
    // The reader reports bad cells through the log. Remembering the line count before the read
    // lets the loop below pick out the lines this table caused; info lines are passed over.
    std::size_t before = lines.size();
    std::string name = rel.substr(rel.rfind('/') == std::string::npos ? 0 : rel.rfind('/') + 1);
    NoteTermKeys(rel, asset);
    entry.holder = type->read(asset, name);
    for (std::size_t i = before; i < lines.size(); ++i)
      if (lines[i].level != engine::LogLevel::Info) ProblemFromLog(rel, lines[i].text);
    return &entry;
  }

  // The table reader's log lines name the row and the field; keep them apart.
  // A term key is a whole text "L_" followed by letters, digits and underscores.
  static bool IsTermKey(const std::string& text) {
    if (text.size() < 3 || text.compare(0, 2, "L_") != 0) return false;
    return std::all_of(text.begin() + 2, text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  }

  // Every term key in an asset, with the row (array index) and member it sits in.
  void NoteTermKeys(const std::string& table, const nlohmann::json& asset) {
    // A std::function, since the lambda has to call itself. Row and field are fixed by the
    // outermost array and member and handed down unchanged: in [{"a": {"b": "L_X"}}] the key is
    // noted at row 0, field "a".
    std::function<void(const nlohmann::json&, int, const std::string&)> walk =
        [&](const nlohmann::json& v, int row, const std::string& field) {
          if (v.is_string()) {
            const auto& text = v.get_ref<const std::string&>();
            // try_emplace leaves an existing entry alone, so the first use wins.
            if (IsTermKey(text)) termUses_.try_emplace(text, TermUse{table, row, field});
          } else if (v.is_object()) {
            for (auto it = v.begin(); it != v.end(); ++it) walk(it.value(), row, field.empty() ? it.key() : field);
          } else if (v.is_array()) {
            for (std::size_t i = 0; i < v.size(); ++i) walk(v[i], row < 0 ? static_cast<int>(i) : row, field);
          }
        };
    walk(asset, -1, "");
  }

  // Turns a reader's log line back into a located problem, trying the most detailed form first:
  // "row 12 field hp: bad" gives row 12, field "hp" and the message "bad". A line that fits none
  // of the forms is kept whole, so no message is lost.
  void ProblemFromLog(const std::string& rel, const std::string& text) {
    static const std::regex rowField(R"(row (\d+) field ([^:]+): (.*))");
    static const std::regex rowOnly(R"(row (\d+): (.*))");
    static const std::regex unknown(R"(unknown field (.*))");
    std::smatch m;
    // A field name may itself read like a row number too large for one.
    auto row = [&m] { return ListText::ParseInt(m[1].str()); };
    if (std::regex_search(text, m, rowField) && row())
      Problem(rel, *row(), m[2], m[3]);
    else if (std::regex_search(text, m, rowOnly) && row())
      Problem(rel, *row(), "", m[2]);
    else if (std::regex_search(text, m, unknown))
      Problem(rel, -1, m[1], "unknown field");
    else
      Problem(rel, -1, "", text);
  }

  // Startup tables must exist, so a failed load is a problem. On-demand and named tables are
  // entered when they are there and passed over silently when not; a reference to one that is
  // absent is then skipped by RowRef.
  void LoadCatalogue() {
    for (const TableAsset& t : TableCatalogue::StartupTables()) {
      std::string rel = TableCatalogue::RelativePath(t.subFolder, t.assetName);
      if (Load(rel, t.holderType))
        handles_[t.handle] = rel;
      else
        Problem(rel, -1, "", std::string("missing table asset for ") + t.handle + " (" +
                                 TableCatalogue::ContentFile(rel) + ")");
    }
    auto optional = [&](const OnDemandTable& t) {
      // An empty asset name in the catalogue entry stands for no file, so there is nothing to
      // load.
      if (!*t.assetName) return;
      std::string rel = TableCatalogue::RelativePath(t.subFolder, t.assetName);
      if (Load(rel, t.holderType)) handles_[t.assetName] = rel;
    };
    for (const OnDemandTable& t : TableCatalogue::OnDemandTables()) optional(t);
    for (const OnDemandTable& t : TableCatalogue::NamedTables()) {
      optional(t);
      if (std::string_view(t.loader) == "UI_Rank") rankTables_.insert(t.assetName);
    }
  }

  template <class HolderT>
  std::vector<std::pair<const Loaded*, const std::vector<typename HolderT::RowType>*>> TablesOf() {
    std::vector<std::pair<const Loaded*, const std::vector<typename HolderT::RowType>*>> out;
    for (auto& [rel, entry] : loaded_) {
      auto* h = dynamic_cast<HolderT*>(entry.holder.get());
      if (h && h->Table && h->Table->Rows) out.push_back({&entry, h->Table->Rows.get()});
    }
    return out;
  }

  // The rows of the table behind a handle; null rows when it is missing or unreadable.
  template <class HolderT>
  std::pair<const Loaded*, const std::vector<typename HolderT::RowType>*> RowsOf(const std::string& handle) const {
    const Loaded* t = Handle(handle);
    auto* h = t ? dynamic_cast<const HolderT*>(t->holder.get()) : nullptr;
    if (!h || !h->Table || !h->Table->Rows) return {t, nullptr};
    return {t, h->Table->Rows.get()};
  }

  // Two lookups: handle to path, then path to table. Null when either is unknown.
  const Loaded* Handle(const std::string& handle) const {
    auto it = handles_.find(handle);
    if (it == handles_.end()) return nullptr;
    auto found = loaded_.find(it->second);
    return found == loaded_.end() ? nullptr : &found->second;
  }

  static int CountOf(const Loaded& t);

  void LoadWaveTables() {
    for (auto& [entry, rows] : TablesOf<LevelDataClassObject>()) {
      std::string levelTable = entry->path;
      for (std::size_t i = 0; i < rows->size(); ++i) {
        const std::string& wave = (*rows)[i].waveData;
        // A level without a wave text is allowed and is not looked at further.
        if (ListText::IsNone(wave)) continue;
        auto path = TableCatalogue::ParseWavePath(wave);
        if (!path) {
          Problem(levelTable, static_cast<int>(i), "waveData", "wave path \"" + wave + "\" needs a folder and an asset name");
          continue;
        }
        // The load adds the wave table to the map, so FollowHolderReferences reaches the
        // spawn-group tables it names in turn.
        if (!Load(path->relativePath, WaveDataClassObject::kTypeName))
          Problem(levelTable, static_cast<int>(i), "waveData",
                  "no wave table " + TableCatalogue::ContentFile(path->relativePath));
      }
    }
  }

  // Resolves an asset name as the tables write it. A name with a slash is taken as a full path. A
  // bare one is looked for beside the table that names it, so "B" named in "Level/A" means
  // "Level/B" first; after that it must be unique in the whole index, since a guess between two
  // files could check the wrong one.
  std::optional<std::string> FindByName(const std::string& referrer, const std::string& name) {
    if (name.find('/') != std::string::npos) {
      if (files_.count(name)) return name;
      return std::nullopt;
    }
    std::string folder = Folder(referrer);
    std::string beside = folder.empty() ? name : folder + "/" + name;
    if (files_.count(beside)) return beside;
    auto it = byName_.find(name);
    if (it == byName_.end() || it->second.size() != 1) return std::nullopt;
    return it->second.front();
  }

  // Dialogue tables are also loaded by names set on guide components.
  void LoadUnnamedDialogues() {
    // Skips what is already loaded, which would otherwise be noted as read under two types if a
    // catalogue entry used a different one.
    for (const std::string& rel : files_)
      if (!loaded_.count(rel) && rel.rfind("Dialogue/", 0) == 0) Load(rel, DialogueDataClassObject::kTypeName);
  }

  void ReportUnread() {
    // These go to the notes and not to the problems, because an unused file does not break a
    // table.
    for (const std::string& rel : files_)
      if (!loaded_.count(rel)) report_.notes.push_back({rel, -1, "", "no table of the game names this asset"});
  }

  // Repeats until a pass loads nothing new, because a table reached by reference can itself name
  // others. The followed_ set lets each table be walked once, which ends the loop on circular
  // references and keeps the second call from Run from reporting the same things again.
  void FollowHolderReferences() {
    bool grew = true;
    while (grew) {
      grew = false;
      // The paths are collected first because the callback below loads tables and so adds to the
      // map being read.
      std::vector<std::string> pending;
      for (auto& [rel, entry] : loaded_)
        if (!followed_.count(rel)) pending.push_back(rel);
      for (const std::string& rel : pending) {
        followed_.insert(rel);
        // A copy, whose shared pointer keeps the holder alive while its references are walked.
        Loaded entry = loaded_[rel];
        if (!entry.holder) continue;
        entry.type->references(*entry.holder, [&](int row, const char* field, const std::string& name,
                                                  const char* holderType) {
          auto target = FindByName(rel, name);
          if (!target) {
            auto it = byName_.find(name);
            // Tells an ambiguous name from an absent one, as the two need different repairs in the
            // content.
            std::string why = it != byName_.end() && it->second.size() > 1 ? " (several files have that name)" : "";
            Problem(rel, row, field, std::string("no ") + holderType + " table asset named \"" + name + "\"" + why);
            return;
          }
          // Asked before the load, since afterwards the target would count as known and the next
          // pass would not run.
          if (!loaded_.count(*target)) grew = true;
          Load(*target, holderType);
        });
      }
    }
  }

  // ---- row checks ----

  void RowRef(const Loaded* table, int row, const char* field, int value, const char* targetHandle) {
    const Loaded* target = Handle(targetHandle);
    if (!target) return;  // a missing table is reported once, where it is loaded
    int count = CountOf(*target);
    if (value < 0 || value >= count)
      Problem(table->path, row, field,
              "row " + std::to_string(value) + " of " + target->path + " does not exist (" + std::to_string(count) +
                  " rows)");
  }

  // For columns where 0 or a negative number means no reference. Row 0 of the target can therefore
  // not be named through such a column.
  void PositiveRef(const Loaded* table, int row, const char* field, int value, const char* targetHandle) {
    if (value > 0) RowRef(table, row, field, value, targetHandle);
  }

  // Parses a list and reports a bad one itself. An empty optional thus means already reported,
  // which is why callers test it before they look at the length.
  std::optional<std::vector<int>> Ints(const Loaded* table, int row, const char* field, const std::string& text,
                                       char sep = '|') {
    auto v = ListText::StrictIntList(text, sep);
    if (!v) Problem(table->path, row, field, "\"" + text + "\" is not a list of whole numbers");
    return v;
  }

  void Floats(const Loaded* table, int row, const char* field, const std::string& text, char sep = '|') {
    if (!ListText::StrictFloatList(text, sep))
      Problem(table->path, row, field, "\"" + text + "\" is not a list of numbers");
  }

  // Checks the form first and then the numbers as rows; a text that does not parse gives one
  // problem and no row checks.
  void IntRefs(const Loaded* table, int row, const char* field, const std::string& text, const char* targetHandle) {
    if (auto v = Ints(table, row, field, text))
      for (int line : *v) RowRef(table, row, field, line, targetHandle);
  }

  // "item|count" pairs joined by "=".
  void ItemCounts(const Loaded* table, int row, const char* field, const std::string& text) {
    if (ListText::IsNone(text)) return;
    for (const std::string& pair : ListText::Split(text, '=')) {
      auto parts = ListText::Split(pair, '|');
      // Parsed before the part count is tested, so this relies on Split giving at least one part.
      auto id = ListText::ParseInt(parts[0]);
      if (parts.size() != 2 || !id || !ListText::ParseInt(parts[1])) {
        Problem(table->path, row, field, "\"" + pair + "\" is not an item id and a count joined by \"|\"");
        continue;
      }
      RowRef(table, row, field, *id, "dataItemM");
    }
  }

  // A reward text: item "id|count", weapon "wL|q", hero "rL|q", talent "tL|n", gem "gA|B=C[_...]".
  void Reward(const Loaded* table, int row, const char* field, const std::string& text) {
    if (ListText::IsNone(text)) return;
    auto bad = [&] { Problem(table->path, row, field, "\"" + text + "\" is not a reward text"); };
    if (text.find('g') != std::string::npos && text.find('w') == std::string::npos) {
      // Just the part before the first "_" is checked. "g5|12=3" gives add-set row 5, gem row 12
      // and set row 3, looked up in three tables.
      std::string body = ListText::Split(text, '_')[0];
      if (body.empty() || body[0] != 'g') return bad();
      auto parts = ListText::Split(body.substr(1), '|');
      if (parts.size() != 2) return bad();
      auto gemSet = ListText::Split(parts[1], '=');
      auto a = ListText::ParseInt(parts[0]);
      auto gem = ListText::ParseInt(gemSet[0]);
      // The part count is tested here because the second half exists only when the "=" is present;
      // without it the text is refused below.
      auto set = gemSet.size() == 2 ? ListText::ParseInt(gemSet[1]) : std::nullopt;
      if (!a || !gem || !set) return bad();
      RowRef(table, row, field, *a, "dataGemAddSetM");
      RowRef(table, row, field, *gem, "dataGemM");
      RowRef(table, row, field, *set, "dataSetM");
      return;
    }
    auto parts = ListText::Split(text, '|');
    // Further parts after the second are accepted and not looked at.
    if (parts.size() < 2 || !ListText::ParseInt(parts[1])) return bad();
    std::string first = parts[0];
    const char* target = "dataItemM";
    if (!first.empty() && (first[0] == 'w' || first[0] == 'r' || first[0] == 't')) {
      target = first[0] == 'w' ? "dataWeaponM" : first[0] == 'r' ? "dataTankM" : "dataTalent";
      // Drops the letter so that the rest can be parsed as the row number.
      first = first.substr(1);
    }
    auto line = ListText::ParseInt(first);
    if (!line) return bad();
    RowRef(table, row, field, *line, target);
  }

  void CheckRows();
  void CheckHeroes();
  void CheckWeapons();
  void CheckEnemiesAndWaves();
  void CheckLevels();
  void CheckSkills();
  void CheckGrowth();
  void CheckStoreAndTasks();
  void CheckTerms();
  void CheckCodePatch();
  void CheckPlayerBooks();
};

// A table without a holder counts as empty, and a negative count is raised to 0, so a reference
// into such a table is reported as out of range.
int Checker::CountOf(const Loaded& t) {
  return t.holder ? std::max(0, t.type->rowCount(*t.holder)) : 0;
}

void Checker::CheckRows() {
  CheckHeroes();
  CheckWeapons();
  CheckEnemiesAndWaves();
  CheckLevels();
  CheckSkills();
  CheckGrowth();
  CheckStoreAndTasks();
}

// Checks the hero tables: weapon, trigger, trait and talent references, the six transfer points
// and the growth texts. Then come the tables that list heroes and those that state what a transfer
// needs.
void Checker::CheckHeroes() {
  static const char* const kPoints[] = {"At1", "At2", "At3", "Bt1", "Bt2", "Bt3"};
  for (auto& [t, rows] : TablesOf<TankDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const TankDataClass& r = (*rows)[i];
      RowRef(t, i, "weaponLine", r.weaponLine, "dataWeaponM");
      RowRef(t, i, "trigger1_ID", r.trigger1_ID, "dataSkillTriggerM");
      RowRef(t, i, "trigger2_ID", r.trigger2_ID, "dataSkillTriggerM");
      RowRef(t, i, "trigger3_ID", r.trigger3_ID, "dataSkillTriggerM");
      IntRefs(t, i, "traitsIDs", r.traitsIDs, "DataTraits");
      IntRefs(t, i, "recomLines", r.recomLines, "dataTalent");
      // Same order as kPoints, since the index p picks both the text and the field name in the
      // report.
      const std::string* points[] = {&r.At1, &r.At2, &r.At3, &r.Bt1, &r.Bt2, &r.Bt3};
      for (int p = 0; p < 6; ++p) {
        const std::string& text = *points[p];
        if (ListText::IsNone(text)) continue;
        auto refs = ListText::Split(text, '|');
        if (refs.size() != 3) {
          Problem(t->path, i, kPoints[p], "a transfer point needs exactly 3 trigger references");
          continue;
        }
        for (const std::string& ref : refs) {
          // A leading "=" chooses the table: in "12|=5|7" the numbers 12 and 7 are rows of
          // dataSkillTriggerTansfer, while 5 is a row of dataSkillTriggerM.
          bool normal = !ref.empty() && ref[0] == '=';
          auto line = ListText::ParseInt(normal ? std::string_view(ref).substr(1) : std::string_view(ref));
          if (!line)
            Problem(t->path, i, kPoints[p], "\"" + ref + "\" is not a trigger reference");
          else
            RowRef(t, i, kPoints[p], *line, normal ? "dataSkillTriggerM" : "dataSkillTriggerTansfer");
        }
      }
      const std::pair<const char*, const std::string*> growth[] = {
          {"growing_Dmg_Tech", &r.growing_Dmg_Tech},     {"growing_Dmg_Q4", &r.growing_Dmg_Q4},
          {"starUp_Dmg", &r.starUp_Dmg},                 {"growing_Hp_Tech", &r.growing_Hp_Tech},
          {"growing_Hp_Q4", &r.growing_Hp_Q4},           {"starUp_Hp", &r.starUp_Hp},
          {"growing_defenWL_Q4", &r.growing_defenWL_Q4}, {"starUp_defenWL", &r.starUp_defenWL},
          {"growing_defenYS_Q4", &r.growing_defenYS_Q4}, {"starUp_defenYS", &r.starUp_defenYS},
          {"soulLvUp_Dmg", &r.soulLvUp_Dmg},             {"soulLvUp_Hp", &r.soulLvUp_Hp},
          {"soulLvUp_defenWL", &r.soulLvUp_defenWL},     {"soulLvUp_defenYS", &r.soulLvUp_defenYS}};
      for (auto& [field, text] : growth) Floats(t, i, field, *text);
      for (auto [field, text] : {std::pair{"expBase", &r.expBase}, std::pair{"expGrowing", &r.expGrowing}}) {
        auto v = Ints(t, i, field, *text);
        // An empty text passes, and so does a list longer than five; a text that failed to parse
        // was reported by Ints.
        if (v && !text->empty() && v->size() < 5) Problem(t->path, i, field, "needs 5 whole numbers");
      }
    }
  }
  for (auto& [t, rows] : TablesOf<TuYangEnemysDataClassObject>())
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) IntRefs(t, i, "tankIDs", (*rows)[i].tankIDs, "dataTankM");
  for (auto& [t, rows] : TablesOf<TansferNeedDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const TansferNeedDataClass& r = (*rows)[i];
      // Checks the form of the list; the numbers are not looked up in a table.
      Ints(t, i, "jobsID", r.jobsID);
      const std::pair<const char*, const std::string*> needs[] = {
          {"At1_need", &r.At1_need}, {"At2_need", &r.At2_need}, {"At3_need", &r.At3_need},
          {"Bt1_need", &r.Bt1_need}, {"Bt2_need", &r.Bt2_need}, {"Bt3_need", &r.Bt3_need}};
      for (auto& [field, text] : needs) ItemCounts(t, i, field, *text);
    }
  }
}

void Checker::CheckWeapons() {
  for (auto& [t, rows] : TablesOf<WeaponDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const WeaponDataClass& r = (*rows)[i];
      // 0 stands for a weapon without a trigger.
      PositiveRef(t, i, "trigger1_ID", r.trigger1_ID, "dataSkillTriggerWeaponM");
      for (auto [field, text] : {std::pair{"entrys", &r.entrys}, std::pair{"entrysHigh", &r.entrysHigh}}) {
        if (text->empty()) continue;
        // "3_2|8" names entry row 3 with limit 2 and entry row 8 without one. Empty pieces, such
        // as the one after a closing "|", are passed over.
        for (const std::string& entry : ListText::Split(*text, '|')) {
          if (entry.empty()) continue;
          auto parts = ListText::Split(entry, '_');
          auto line = ListText::ParseInt(parts[0]);
          if (parts.size() > 2 || !line || (parts.size() == 2 && !ListText::ParseInt(parts[1])))
            Problem(t->path, i, field, "\"" + entry + "\" is not an entry line with an optional \"_\" limit");
          else
            RowRef(t, i, field, *line, "DataEntry");
        }
      }
      // Whole-number attribute columns, then the decimal ones.
      const std::pair<const char*, const std::string*> ints[] = {
          {"damageWL", &r.damageWL}, {"damageYS", &r.damageYS}, {"damageWL_Soul", &r.damageWL_Soul},
          {"damageYS_Soul", &r.damageYS_Soul}, {"hp", &r.hp}, {"defenWL", &r.defenWL}, {"defenYS", &r.defenYS}};
      // The columns hold text, so a bad number is not caught when the table is read. Empty means
      // no value and passes.
      for (auto& [field, text] : ints)
        if (!text->empty() && !ListText::ParseInt(*text))
          Problem(t->path, i, field, "\"" + *text + "\" is not a whole number");
      const std::pair<const char*, const std::string*> floats[] = {
          {"range", &r.range},     {"ratetime", &r.ratetime},       {"hitRate", &r.hitRate},
          {"critP", &r.critP},     {"critDamageP", &r.critDamageP}, {"dodgeP", &r.dodgeP},
          {"blockP", &r.blockP},   {"hitRateP", &r.hitRateP},       {"penetWLP", &r.penetWLP},
          {"penetYSP", &r.penetYSP}};
      for (auto& [field, text] : floats)
        if (!text->empty() && !ListText::ParseFloat(*text))
          Problem(t->path, i, field, "\"" + *text + "\" is not a number");
    }
  }
  for (auto& [t, rows] : TablesOf<WeaponEntryDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const WeaponEntryDataClass& r = (*rows)[i];
      for (auto [field, text] : {std::pair{"quality3_area", &r.quality3_area}, std::pair{"quality4_area", &r.quality4_area}}) {
        // The row's type decides how the two columns are read: for a skill entry as rows of the
        // weapon trigger table, otherwise as a pair of numbers such as "0.1|0.3".
        if (r.type == WeaponEntry::skill) {
          IntRefs(t, i, field, *text, "dataSkillTriggerWeaponM");
          continue;
        }
        auto range = ListText::StrictFloatList(*text);
        if (!range || range->size() != 2)
          Problem(t->path, i, field, "\"" + *text + "\" is not a minimum and a maximum joined by \"|\"");
      }
    }
  }
  for (auto& [t, rows] : TablesOf<DeviceDataClassObject>())
    for (int i = 0; i < static_cast<int>(rows->size()); ++i)
      if ((*rows)[i].weaTypeID != "all") Ints(t, i, "weaTypeID", (*rows)[i].weaTypeID);
}

void Checker::CheckEnemiesAndWaves() {
  for (auto& [t, rows] : TablesOf<EnemyDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const EnemyDataClass& r = (*rows)[i];
      // 0 marks an unused skill slot.
      PositiveRef(t, i, "_skillID1", r._skillID1, "dataEnemySkillM");
      PositiveRef(t, i, "_skillID2", r._skillID2, "dataEnemySkillM");
      PositiveRef(t, i, "_skillID3", r._skillID3, "dataEnemySkillM");
      if (ListText::IsNone(r.bossItem)) continue;
      // "12=0.5|7=0.1" is item 12 with chance 0.5 and item 7 with 0.1. The separators are the
      // other way round than in the item-count texts, where "|" joins the pair.
      for (const std::string& entry : ListText::Split(r.bossItem, '|')) {
        auto parts = ListText::Split(entry, '=');
        auto id = ListText::ParseInt(parts[0]);
        if (parts.size() != 2 || !id || !ListText::ParseFloat(parts[1]))
          Problem(t->path, i, "bossItem", "\"" + entry + "\" is not an item id and a chance joined by \"=\"");
        else
          RowRef(t, i, "bossItem", *id, "dataItemM");
      }
    }
  }
  for (auto& [t, rows] : TablesOf<WaveDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const WaveDataClass& r = (*rows)[i];
      // 0 stands for a wave that introduces no new enemy.
      PositiveRef(t, i, "_newEnemyID", r._newEnemyID, "dataEnemyM");
      // Tests just that a table is named; whether the named table exists was checked while
      // references were followed.
      if (ListText::IsNone(r.waveChildData.name)) Problem(t->path, i, "waveChildData", "the wave has no spawn-group table");
    }
  }
  for (auto& [t, rows] : TablesOf<WaveChildDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const WaveChildDataClass& r = (*rows)[i];
      auto lines = Ints(t, i, "_enemyLines", r._enemyLines);
      // An empty list parses without a problem, so it needs its own test; a text that failed to
      // parse has no value here and is not reported twice.
      if (lines && lines->empty()) Problem(t->path, i, "_enemyLines", "the spawn group names no enemy");
      if (lines)
        for (int line : *lines) RowRef(t, i, "_enemyLines", line, "dataEnemyM");
    }
  }
}

void Checker::CheckLevels() {
  for (auto& [t, rows] : TablesOf<LevelDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const LevelDataClass& r = (*rows)[i];
      const std::pair<const char*, const std::string*> drops[] = {
          {"item1", &r.item1}, {"item2", &r.item2}, {"item3", &r.item3}, {"item4", &r.item4}, {"item5", &r.item5}};
      // Each column holds one drop, an item and a count like "12|3"; parts after the count are not
      // looked at.
      for (auto& [field, text] : drops) {
        if (ListText::IsNone(*text)) continue;
        auto parts = ListText::Split(*text, '|');
        auto id = ListText::ParseInt(parts[0]);
        if (parts.size() < 2 || !id || !ListText::ParseInt(parts[1]))
          Problem(t->path, i, field, "\"" + *text + "\" is not an item id and a count joined by \"|\"");
        else
          RowRef(t, i, field, *id, "dataItemM");
      }
      if (!r.barID.empty()) {
        // "2|3=0|1" gives two bars, camp 2 with star 3 and camp 0 with star 1. The camp is held to
        // 0 to 3, while the star just has to be a whole number.
        for (const std::string& bar : ListText::Split(r.barID, '=')) {
          auto parts = ListText::Split(bar, '|');
          auto camp = ListText::ParseInt(parts[0]);
          if (parts.size() != 2 || !camp || *camp < 0 || *camp > 3 || !ListText::ParseInt(parts[1]))
            Problem(t->path, i, "barID", "\"" + bar + "\" is not a camp 0-3 and a star joined by \"|\"");
        }
      }
    }
  }
  for (auto& [t, rows] : TablesOf<LevelStageRewardDataClassObject>()) {
    // Tables of this row type share the item columns, but previousLevel is checked as a pair in
    // this one table, so the table is told by its path.
    bool stages = t->path == TableCatalogue::RelativePath("Level", "DataLevelStageReward(Cloud)");
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const LevelStageRewardDataClass& r = (*rows)[i];
      if (stages) {
        auto v = Ints(t, i, "previousLevel", r.previousLevel);
        if (v && v->size() != 2) Problem(t->path, i, "previousLevel", "needs a difficulty and a level line");
      }
      const std::pair<const char*, const std::string*> items[] = {
          {"item1", &r.item1}, {"item2", &r.item2}, {"item3", &r.item3}, {"item4", &r.item4}, {"item5", &r.item5}};
      for (auto& [field, text] : items) Reward(t, i, field, *text);
    }
  }
  for (auto& [t, rows] : TablesOf<AutoIncomeDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      // The pair is a text such as "1|20"; its parts are checked for form and count, not looked
      // up.
      auto v = Ints(t, i, "levelID", (*rows)[i].levelID);
      if (v && v->size() != 2) Problem(t->path, i, "levelID", "needs a difficulty and a level line joined by \"|\"");
    }
  }
}

void Checker::CheckSkills() {
  for (auto& [t, rows] : TablesOf<SkillTriggerDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const SkillTriggerDataClass& r = (*rows)[i];
      // 0 marks an unused passive slot; a positive number must be a row.
      PositiveRef(t, i, "pID1", r.pID1, "dataPassiveSkillM");
      PositiveRef(t, i, "pID2", r.pID2, "dataPassiveSkillM");
      PositiveRef(t, i, "pID3", r.pID3, "dataPassiveSkillM");
    }
  }
  for (auto& [t, rows] : TablesOf<JobDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      auto v = Ints(t, i, "type", (*rows)[i].type);
      if (v && v->size() != 2) Problem(t->path, i, "type", "needs a key and a count joined by \"|\"");
    }
  }
}

void Checker::CheckGrowth() {
  for (auto& [t, rows] : TablesOf<TalentDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const TalentDataClass& r = (*rows)[i];
      // The main attribute is required, so 0 counts as a real row here, unlike in the columns
      // checked with PositiveRef.
      RowRef(t, i, "attID_main", r.attID_main, "dataTalentPassvie");
      // An amount of 0 switches the attribute off, and its id is then not checked. The same goes
      // for the third attribute below.
      if (r._att_2 != 0) RowRef(t, i, "attID_2", r.attID_2, "dataTalentPassvie");
      if (r._att_3 != 0) RowRef(t, i, "attID_3", r.attID_3, "dataTalentPassvie");
      if (!r._att.empty() && !ListText::ParseFloat(r._att)) Problem(t->path, i, "_att", "\"" + r._att + "\" is not a number");
      Floats(t, i, "tupoAtts", r.tupoAtts);
      Floats(t, i, "starAddAtts", r.starAddAtts);
      Floats(t, i, "starAddAtts_3", r.starAddAtts_3);
    }
  }
  for (auto& [t, rows] : TablesOf<TechnologyDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const TechnologyDataClass& r = (*rows)[i];
      RowRef(t, i, "_needItem", r._needItem, "dataItemM");
      Floats(t, i, "needUp", r.needUp);
      // One growth factor per band of 300 levels; the last band ends at level 2999.
      if (ListText::Split(r.needUp, '|').size() != 10) Problem(t->path, i, "needUp", "needs ten growth factors");
      if (r._fullLevel > 2999) Problem(t->path, i, "_fullLevel", std::to_string(r._fullLevel) + " is past 2999");
      Floats(t, i, "attEvery100", r.attEvery100);
      // A factor without "|" is not checked. "Role|2" and "Level|5" pass by their word, while
      // "4|10" must name row 4 of the technology table.
      if (r.factor.find('|') != std::string::npos) {
        auto parts = ListText::Split(r.factor, '|');
        // Parts other than two leave n empty, which the next test refuses along with a number that
        // does not parse.
        auto n = parts.size() == 2 ? ListText::ParseInt(parts[1]) : std::nullopt;
        auto line = ListText::ParseInt(parts[0]);
        if (!n || (parts[0] != "Role" && parts[0] != "Level" && !line))
          Problem(t->path, i, "factor", "\"" + r.factor + "\" is not Role, Level or a technology line with a number");
        else if (line)
          RowRef(t, i, "factor", *line, "dataTechnologyM");
      }
    }
  }
  for (auto& [t, rows] : TablesOf<TraitsDataClassObject>())
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) RowRef(t, i, "_skillD", (*rows)[i]._skillD, "DataTraitsPassvie");
  for (auto& [t, rows] : TablesOf<RecommTalentDataClassObject>())
    for (int i = 0; i < static_cast<int>(rows->size()); ++i)
      RowRef(t, i, "_talentLine", (*rows)[i]._talentLine, "dataTalent");
}

void Checker::CheckStoreAndTasks() {
  for (auto& [t, rows] : TablesOf<StoreItemDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const StoreItemDataClass& r = (*rows)[i];
      // The line number means a different table depending on what is sold; types other than weapon
      // and talent are taken as items.
      const char* target = r.type == StoreItemType::weapon ? "dataWeaponM"
                           : r.type == StoreItemType::talent ? "dataTalent"
                                                             : "dataItemM";
      RowRef(t, i, "_line", r._line, target);
      // The price column then holds a mark and not an item row, and a lookup would report it as
      // out of range.
      if (r._needItem != kRealMoneyItem) RowRef(t, i, "_needItem", r._needItem, "dataItemM");
      // The same column has two meanings, told apart by the table's path: daily items for the VIP
      // card table, a chain and its step elsewhere.
      if (!r.linkageID.empty() && t->path.find("DataStoreVIPCard") != std::string::npos) {
        // A VIP card's daily items: "item|count" entries joined by "=".
        for (const std::string& entry : ListText::Split(r.linkageID, '=')) {
          auto pair = ListText::Split(entry, '|');
          const auto item = pair.size() == 2 ? ListText::ParseInt(pair[0]) : std::nullopt;
          // The item is empty when the entry does not have two parts, so the second part is read
          // only when it exists.
          if (!item || !ListText::ParseInt(pair[1]))
            Problem(t->path, i, "linkageID", "\"" + r.linkageID + "\" is not item|count entries joined by \"=\"");
          else
            RowRef(t, i, "linkageID", *item, "dataItemM");
        }
      } else if (!r.linkageID.empty()) {
        // For instance "pack=2", step 2 of the chain "pack"; an empty name is refused.
        auto parts = ListText::Split(r.linkageID, '=');
        if (parts.size() != 2 || parts[0].empty() || !ListText::ParseInt(parts[1]))
          Problem(t->path, i, "linkageID", "\"" + r.linkageID + "\" is not a chain name and a step joined by \"=\"");
      }
    }
  }
  for (auto& [t, rows] : TablesOf<MyDataClassObject>()) {
    if (!rankTables_.count(t->path)) continue;
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      Reward(t, i, "rankItem1", (*rows)[i].rankItem1);
      Reward(t, i, "rankItem2", (*rows)[i].rankItem2);
    }
  }
  if (auto [t, found] = RowsOf<MyDataClassObject>("dataMyM"); found) {
    // Season layer rows carry their defence and damage bonuses as number texts.
    const auto& rows = *found;
    // The bound on the size lets a shorter table pass with the rows it has.
    for (int i = 60; i <= 65 && i < static_cast<int>(rows.size()); ++i) {
      for (auto [field, text] : {std::pair{"rankItem1", &rows[i].rankItem1}, std::pair{"rankItem2", &rows[i].rankItem2}})
        if (!text->empty() && !ListText::ParseFloat(*text))
          Problem(t->path, i, field, "\"" + *text + "\" is not a number");
    }
  }
  if (auto [t, found] = RowsOf<StringStringDataClassObject>("dataJinJiAtt_Map"); found) {
    const auto& rows = *found;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      if (!ListText::ParseFloat(rows[i].string0))
        Problem(t->path, i, "string0", "\"" + rows[i].string0 + "\" is not a number");
  }
  for (auto& [t, rows] : TablesOf<TaskDataClassObject>()) {
    for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
      const TaskDataClass& r = (*rows)[i];
      // The three columns use the reward form, so a task may give weapons, heroes, talents or gems
      // as well as items.
      Reward(t, i, "item1", r.item1);
      Reward(t, i, "item2", r.item2);
      Reward(t, i, "item3", r.item3);
    }
  }
}

// The term keys of the read tables and the scene descriptions against the terms
// file: each key needs an entry, and each entry a text in every language with
// the same slots for the code to fill.
void Checker::CheckTerms() {
  const fs::path scenes = root_ / "scenes";
  std::error_code ec;
  std::vector<fs::path> sceneFiles;
  for (auto it = fs::directory_iterator(scenes, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") sceneFiles.push_back(it->path());
  // Directory order is not defined, and the first use of a key is the one reported; sorting makes
  // the result the same on each run.
  std::sort(sceneFiles.begin(), sceneFiles.end());
  for (const fs::path& file : sceneFiles) {
    std::ifstream in(file, std::ios::binary);
    const std::string table = "scenes/" + file.stem().string();
    // Parses without exceptions, so a broken scene gives a discarded value, is reported, and the
    // next one is read.
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded())
      Problem(table, -1, "", "not valid JSON");
    else
      NoteTermKeys(table, scene);
  }

  const std::string termsName = "l10n/terms";
  std::ifstream in(root_ / "l10n" / "terms.json", std::ios::binary);
  if (!in) {
    Problem(termsName, -1, "", "no terms file " + termsName + ".json");
    return;
  }
  const nlohmann::json source = nlohmann::json::parse(in, nullptr, false);
  // The object and member tests come first, because indexing a const JSON value with a key it
  // lacks is undefined.
  const nlohmann::json* languages = source.is_object() && source.contains("languages") ? &source["languages"] : nullptr;
  const nlohmann::json* terms = source.is_object() && source.contains("terms") ? &source["terms"] : nullptr;
  if (!languages || !languages->is_array() || !terms || !terms->is_object()) {
    Problem(termsName, -1, "", "not a terms file with \"languages\" and \"terms\"");
    return;
  }
  std::vector<std::string> names;
  for (const auto& language : *languages) {
    const auto name = language.is_object() && language.contains("name") && language["name"].is_string()
                          ? language["name"].get<std::string>()
                          : std::string();
    // A language without a name still takes its place in the list, as the texts are matched to
    // languages by position. The third one would be called "language 2", counting from 0.
    names.push_back(name.empty() ? "language " + std::to_string(names.size()) : name);
  }
  for (const auto& [key, use] : termUses_)
    if (!terms->contains(key))
      Problem(use.table, use.row, use.field, "term " + key + " is missing from " + termsName + ".json");
  // The slots the code fills ("[f1]", "[q0]") sorted, so every language can be held to the first one's.
  auto slots = [](const std::string& text) {
    static const std::regex slot(R"(\[[a-z]+[0-9]+\])");
    std::vector<std::string> out;
    // Repeated slots are kept, so a text that uses "[f1]" twice differs from one that uses it
    // once; the sorting makes their order in the sentence irrelevant.
    for (std::sregex_iterator m(text.begin(), text.end(), slot), end; m != end; ++m) out.push_back(m->str());
    std::sort(out.begin(), out.end());
    return out;
  };
  // An entry is an array with one text per language, in the order of the language list. A place
  // past its end or one that is not a string counts as missing, and an entry that is no array is
  // missing in every language.
  for (auto it = terms->begin(); it != terms->end(); ++it) {
    std::string missing, otherSlots;
    std::optional<std::vector<std::string>> first;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const bool has = it->is_array() && i < it->size() && (*it)[i].is_string();
      if (!has) {
        missing += (missing.empty() ? "" : ", ") + names[i];
        continue;
      }
      auto here = slots((*it)[i].get<std::string>());
      // The first language that has a text sets the slots, and the others are compared with it.
      // With "[f1]" in the first and none in the second, the second is named.
      if (!first)
        first = std::move(here);
      else if (here != *first)
        otherSlots += (otherSlots.empty() ? "" : ", ") + names[i];
    }
    if (!missing.empty()) Problem(termsName, -1, it.key(), "no text in " + missing);
    if (!otherSlots.empty())
      Problem(termsName, -1, it.key(), "the text in " + otherSlots + " has other slots than the first language's");
  }
}

}  // namespace

// The published code-patch digest names the demo patch's bytes: a client
// loads a patch only when its SHA-256 matches.
void Checker::CheckCodePatch() {
  const std::string table = "backend/title_data";
  std::ifstream in(root_ / "backend" / "title_data.json", std::ios::binary);
  if (!in) return;
  const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (!data.is_object() || !data.contains("codeFixDigest")) return;
  const nlohmann::json& digest = data["codeFixDigest"];
  // A SHA-256 has 32 bytes and so 64 hex digits. Upper case is refused because the digests are
  // compared as texts.
  if (!digest.is_string() || digest.get<std::string>().size() != 64 ||
      digest.get<std::string>().find_first_not_of("0123456789abcdef") != std::string::npos) {
    Problem(table, -1, "codeFixDigest", "not a SHA-256 in lower-case hex");
    return;
  }
  std::ifstream patch(root_ / "patch" / "codefix.patch", std::ios::binary);
  if (!patch) {
    Problem(table, -1, "codeFixDigest", "no code patch patch/codefix.patch");
    return;
  }
  // Reads the file byte for byte, which the binary mode above allows; a changed line ending would
  // change the digest. The extra parentheses keep the line from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(patch)), std::istreambuf_iterator<char>());
  if (platform::Crypto::Sha256Hex(bytes) != digest.get<std::string>())
    Problem(table, -1, "codeFixDigest", "not the SHA-256 of patch/codefix.patch");
}

// The demo players' worn talent books: a book is worn by one hero in one slot
// at most, and only a book the player owns (a level in its talent lines).
void Checker::CheckPlayerBooks() {
  std::error_code ec;
  std::vector<fs::path> files;
  for (auto it = fs::directory_iterator(root_ / "backend", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const nlohmann::json player = nlohmann::json::parse(in, nullptr, false);
    // Other JSON files may lie in the folder; one with a "heroes" array is taken as a player.
    if (!player.is_object() || !player.contains("heroes") || !player["heroes"].is_array()) continue;
    const std::string table = "backend/" + file.stem().string();
    // Points into the player value of this round and stays null when there are no talent levels;
    // the owned test then answers false for all books.
    const nlohmann::json* levels = nullptr;
    if (auto lines = player.find("talentLines"); lines != player.end() && lines->is_object())
      if (auto l = lines->find("level"); l != lines->end() && l->is_object()) levels = &*l;
    auto owned = [levels](const std::string& line) {
      if (!levels) return false;
      const auto it = levels->find(line);
      // A level of 0 counts as not owned, and so does a value that is not an integer.
      return it != levels->end() && it->is_number_integer() && it->get<long long>() >= 1;
    };
    // Made anew for each file, so two players may wear the same book.
    std::map<std::string, std::string> wearer;  // book line -> the hero that wears it
    const nlohmann::json& heroes = player["heroes"];
    for (std::size_t i = 0; i < heroes.size(); ++i) {
      const nlohmann::json& hero = heroes[i];
      const auto talent = hero.is_object() ? hero.find("talent") : hero.end();
      // The object test comes first, since for another kind of value the iterator above is just a
      // stand-by and must not be used.
      if (!hero.is_object() || talent == hero.end() || !talent->is_array()) continue;
      const std::string who = hero.contains("tankLine") ? "hero " + hero["tankLine"].dump() : "this hero";
      for (const nlohmann::json& slot : *talent) {
        // A slot may be a text such as "12|3" or a plain number; both are brought to text, and the
        // part before "|" is the book, here "12".
        const std::string text = slot.is_string() ? slot.get<std::string>() : slot.dump();
        const std::string line = text.substr(0, text.find('|'));
        if (line.empty() || line[0] == '-') continue;  // an empty slot
        const int row = static_cast<int>(i);
        if (!owned(line)) Problem(table, row, "talent", "wears book " + line + ", which the player does not own");
        // emplace does not replace an earlier wearer, so the message names the hero met first. The
        // same book in two slots of one hero is found in this way too.
        const auto [at, first] = wearer.emplace(line, who);
        if (!first) Problem(table, row, "talent", "wears book " + line + ", which " + at->second + " wears too");
      }
    }
  }
}

// Builds a fresh checker for the call, so nothing is carried over from an earlier one.
ContentReport CheckContent(const std::filesystem::path& contentRoot) { return Checker(contentRoot).Run(); }
