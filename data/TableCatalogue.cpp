/*
 * Lists which table asset each handle or loader reads and with what holder type, and builds the
 * paths by which those assets are found. Three fixed lists are built on first use: tables with a
 * handle, tables fetched through a loader, and further loads by name. RelativePath joins folder
 * and asset, ResourcePath puts the resource root in front, and ContentFile turns such a relative
 * path into a JSON file name. Wave data differs, since its location comes from table text, which
 * ParseWavePath checks before it makes a path. Nothing here opens a file.
 */
#include "data/TableCatalogue.h"

#include <cctype>

#include "data/ListText.h"
#include "engine/core/TextUtil.h"

namespace TableCatalogue {

// Each line gives the handle, the holder type as text, the asset name and the sub-folder. Handles
// must be unique, since FindStartupTable stops at the first match, while holder types repeat
// freely: dataMyM and dataTalentPassvie both use MyDataClassObject. Asset names go into the path
// as they stand, so their spelling and suffixes such as (Cloud) must match the stored asset.
const std::vector<TableAsset>& StartupTables() {
  static const std::vector<TableAsset> tables = {
      {"dataTankM", "TankDataClassObject", "DataTank(RO)(Cloud)", ""},
      {"dataWeaponM", "WeaponDataClassObject", "DataWeapon(Cloud)", ""},
      {"dataDeviceM", "DeviceDataClassObject", "DataDevice(Cloud)", ""},
      {"dataDevicePassive", "MyDataClassObject", "DataDevice_Passvie", ""},
      {"dataMyM", "MyDataClassObject", "DataMy", ""},
      {"dataItemM", "ItemDataClassObject", "DataItem(Cloud)", ""},
      {"dataEnemyM", "EnemyDataClassObject", "DataEnemy(RO)", ""},
      {"dataSkillM", "SkillDataClassObject", "DataAlterSkill", ""},
      {"dataJobGroupM", "JobDataClassObject", "DataGroup_Job", ""},
      {"dataMettleGroupM", "JobDataClassObject", "DataGroup_Mettle", ""},
      {"dataEnemySkillM", "PassiveSkillDataClassObject", "DataEnemySkill", ""},
      {"dataPassiveSkillM", "PassiveSkillDataClassObject", "DataSkill_Passvie", ""},
      {"dataSkillTriggerM", "SkillTriggerDataClassObject", "DataSkill_Trigger", ""},
      {"dataSkillTriggerWeaponM", "SkillTriggerDataClassObject", "DataSkill_TriggerWeapon", ""},
      {"dataSkillTriggerTansfer", "SkillTriggerDataClassObject", "DataSkill_TriggerTransfer", ""},
      {"upAttributesDataM", "UpAttributesClassObject", "DataUpAttributes", ""},
      {"dataGemM", "Rune_GemDataClassObject", "DataRune_Gem(Cloud)", ""},
      {"dataSetM", "Rune_SetDataClassObject", "DataRune_Set", ""},
      {"dataGemAddSetM", "Rune_GemAddSetDataClassObject", "DataRune_GemAddSet(Cloud)", ""},
      {"dataGroupSkillM", "GroupSkillDataClassObject", "DataGroup_GrouPavSkill", ""},
      {"dataSeasonAtt_Equip", "GroupSkillDataClassObject", "DataSeasonAtt_Equip", ""},
      {"dataSeasonAtt_Role", "GroupSkillDataClassObject", "DataSeasonAtt_Role", ""},
      {"dataGeniusM", "GeniusDataClassObject", "DataGenius", ""},
      {"dataTalent", "TalentDataClassObject", "DataTalent(Cloud)", ""},
      {"dataTalentPassvie", "MyDataClassObject", "DataTalent_Passvie", ""},
      {"dataTechnologyM", "TechnologyDataClassObject", "DataTechnology(Cloud)", ""},
      {"dataLevelM", "LevelDataClassObject", "DataLevel(Cloud)", "Level"},
      {"dataLevelBossFightM", "LevelDataClassObject", "DataLevelBossFight(Cloud)", "Level"},
      {"dataLevelChallengeM", "LevelDataClassObject", "DataLevelChall(Cloud)", "Level"},
      {"dataLevelPataM", "LevelDataClassObject", "DataLevelPaTa(Cloud)", "Level"},
      {"dataLevelChongTuM", "LevelDataClassObject", "DataChongTu(Cloud)", "Level"},
      {"dataLevelXunHuanM", "LevelDataClassObject", "DataLevelXunHuan(Cloud)", "Level"},
      {"dataLevelXunHuan_HardM", "LevelDataClassObject", "DataLevelXunHuan_Hard(Cloud)", "Level"},
      {"dataLevelXunHuan_MareM", "LevelDataClassObject", "DataLevelXunHuan_Mare(Cloud)", "Level"},
      {"dataLevelXunHuanModeAM", "LevelDataClassObject", "DataLevelXunHuan_Mode100(Cloud)", "Level"},
      {"dataLevelXunHuanModeA_HardM", "LevelDataClassObject", "DataLevelXunHuan_Mode100_Hard(Cloud)", "Level"},
      {"dataLevelXunHuanModeA_MareM", "LevelDataClassObject", "DataLevelXunHuan_Mode100_Mare(Cloud)", "Level"},
      {"dataLevelXunHuanMode200M", "LevelDataClassObject", "DataLevelXunHuan_Mode200(Cloud)", "Level"},
      {"dataLevelXunHuanMode200_HardM", "LevelDataClassObject", "DataLevelXunHuan_Mode200_Hard(Cloud)", "Level"},
      {"dataLevelXunHuanMode200_MareM", "LevelDataClassObject", "DataLevelXunHuan_Mode200_Mare(Cloud)", "Level"},
      {"dataLevelXunHuanMode300M", "LevelDataClassObject", "DataLevelXunHuan_Mode300(Cloud)", "Level"},
      {"dataLevelXunHuanMode300_HardM", "LevelDataClassObject", "DataLevelXunHuan_Mode300_Hard(Cloud)", "Level"},
      {"dataLevelXunHuanMode300_MareM", "LevelDataClassObject", "DataLevelXunHuan_Mode300_Mare(Cloud)", "Level"},
      {"dataLevelJinJiMoWuM", "LevelDataClassObject", "DataLevelJinJiMoWu(Cloud)", "Level"},
      {"dataLevelSeasonM", "LevelDataClassObject", "DataLevelSeason(Cloud)", "Level"},
      {"dataTuYangEnemysM", "TuYangEnemysDataClassObject", "DataChongTuEnemy(Cloud)", "Level"},
      {"dataLevelStageRewardM", "LevelStageRewardDataClassObject", "DataLevelStageReward(Cloud)", "Level"},
      {"dataTaskMainM", "TaskDataClassObject", "DataTaskMain(Cloud)", "Dialogue"},
      {"dataTaskBranchM", "TaskDataClassObject", "DataTaskBranch(Cloud)", "Dialogue"},
      {"dataTaskDailyM", "TaskDataClassObject", "DataTaskDaily(Cloud)", "Dialogue"},
      {"dataTaskWeekM", "TaskDataClassObject", "DataTaskWeek(Cloud)", "Dialogue"},
      {"dataJiJinReward", "LevelStageRewardDataClassObject", "DataJiJinReward(Cloud)", "Reward"},
      {"dataJinJiMoWu_DeadBoxReward", "LevelStageRewardDataClassObject", "DataJinJiMoWu_DeadBoxReward(Cloud)", "Reward"},
      {"dataBuildCountReward", "LevelStageRewardDataClassObject", "DataBuildCountReward(Cloud)", "Reward"},
      {"dataOpenBoxReward", "LevelStageRewardDataClassObject", "DataOpenBoxReward(Cloud)", "Reward"},
      {"dataUseMoneyReward", "LevelStageRewardDataClassObject", "DataUseMoneyReward(Cloud)", "Reward"},
      {"dataSeasonWeekCountReward", "LevelStageRewardDataClassObject", "DataSeasonWeekCountReward(Cloud)", "Reward"},
      {"dataTalentWashReward", "LevelStageRewardDataClassObject", "DataTalentWashReward(Cloud)", "Reward"},
      {"dataRuneUpReward", "LevelStageRewardDataClassObject", "DataRuneUpReward(Cloud)", "Reward"},
      {"dataUseDiamondReward", "LevelStageRewardDataClassObject", "DataUseDiamondReward(Cloud)", "Reward"},
      {"dataJinJiAtt_Map", "StringStringDataClassObject", "DataJinJiAtt_Map", ""},
      {"dataAutoIncome", "AutoIncomeDataClassObject", "DataAutoIncome(onlyCloud)", ""},
      {"dataTanferNeedM", "TansferNeedDataClassObject", "DataTansferNeed(Cloud)", ""},
      {"dataStoreM", "StoreItemDataClassObject", "DataStore(Cloud)", ""},
      {"dataStoreDiamondM", "StoreItemDataClassObject", "DataStoreDiamond(Cloud)", ""},
      {"dataStoreMoneyM", "StoreItemDataClassObject", "DataStoreMoney(Cloud)", "Reward"},
      {"dataStoreTalentChipM", "StoreItemDataClassObject", "DataStoreTalentChip(Cloud)", ""},
      {"dataStoreSeasonM", "StoreItemDataClassObject", "DataStoreSeason(Cloud)", ""},
  };
  return tables;
}

// The first column is the key of FindOnDemandTable, so it must not repeat in this list. An entry
// may leave its asset name open, and ResourcePath then takes the one its caller passes.
const std::vector<OnDemandTable>& OnDemandTables() {
  static const std::vector<OnDemandTable> tables = {
      {"GetChongtuRewardData", "LevelDataClassObject", "DataChongTuLevelReward(Cloud)", "Level"},
      {"GetTraitsData", "TraitsDataClassObject", "DataTraits", ""},
      {"GetTraitsPassData", "MyDataClassObject", "DataTraitsPassvie", ""},
      {"GetRecommendData", "RecommTalentDataClassObject", "DataRecommendTalent", ""},
      {"GetDialogueData", "DialogueDataClassObject", "", "Dialogue"},
      {"GetStringStringData", "StringStringDataClassObject", "", ""},
  };
  return tables;
}

// Loader names do repeat here: UI_Rank has one line per reward table, and GetStringStringData
// stands in the on-demand list too. The loader alone is thus no key for this list; it takes the
// asset name as well to single out a line.
const std::vector<OnDemandTable>& NamedTables() {
  static const std::vector<OnDemandTable> tables = {
      {"LoadOneAB", "StringStringDataClassObject", "DataHelp", ""},
      {"GetStringStringData", "StringStringDataClassObject", "DataHandBookAtt", ""},
      {"UI_WeaponEntryChange", "WeaponEntryDataClassObject", "DataEntry", ""},
      {"UI_Level", "LevelStageRewardDataClassObject", "DataStarReward", ""},
      {"UI_Rank", "MyDataClassObject", "DataRankReward_BossFight", ""},
      {"UI_Rank", "MyDataClassObject", "DataRankReward_ChongTu", ""},
      {"UI_Rank", "MyDataClassObject", "DataRankReward_JinJiH", ""},
      {"UI_Rank", "MyDataClassObject", "DataRankReward_JinJiM", ""},
      {"UI_Rank", "MyDataClassObject", "DataRankReward_JinJiL", ""},
      {"UI_Rank", "MyDataClassObject", "DataRankReward_Season", ""},
      {"UI_Store", "StoreItemDataClassObject", "DataStoreVIPCard", ""},
      {"UI_ADBusinessman", "SkillDataClassObject", "DataADBusiness", ""},
  };
  return tables;
}

// Matches exact, case-sensitive text and gives null for an unknown handle. The pointer refers into
// the static list, so it stays valid and the caller must not delete it.
const TableAsset* FindStartupTable(std::string_view handle) {
  for (const TableAsset& t : StartupTables())
    if (handle == t.handle) return &t;
  return nullptr;
}

// Searches OnDemandTables alone, so a loader listed just in NamedTables, such as UI_Rank, gives
// null.
const OnDemandTable* FindOnDemandTable(std::string_view loader) {
  for (const OnDemandTable& t : OnDemandTables())
    if (loader == t.loader) return &t;
  return nullptr;
}

// The slash is added just when there is a folder, so a table without one gets no leading slash.
// Level and DataLevel(Cloud) give Level/DataLevel(Cloud), with no extension.
std::string RelativePath(std::string_view subFolder, std::string_view assetName) {
  std::string out;
  if (!subFolder.empty()) {
    out.append(subFolder);
    out.push_back('/');
  }
  out.append(assetName);
  return out;
}

// No separator goes between the root and the relative path, so kResourceRoot itself must end with
// any that is needed.
std::string ResourcePath(const TableAsset& table) {
  return kResourceRoot + RelativePath(table.subFolder, table.assetName);
}

std::string ResourcePath(const OnDemandTable& table, std::string_view assetName) {
  // A name fixed in the table wins and assetName is then ignored: GetChongtuRewardData gives
  // Level/DataChongTuLevelReward(Cloud) after the root whatever the caller passes. The test reads
  // the first character, so table.assetName may be empty but not null.
  return kResourceRoot + RelativePath(table.subFolder, *table.assetName ? std::string_view(table.assetName) : assetName);
}

// Expects a path without an extension, so Level/DataLevel(Cloud) becomes
// Level/DataLevel(Cloud).json under kContentTables.
std::string ContentFile(std::string_view relativePath) {
  return std::string(kContentTables) + "/" + std::string(relativePath) + ".json";
}

namespace {
using engine::text::Lower;
}  // namespace

// Turns folder/asset text into a bundle name with its asset, and into paths. For Chapter1/Wave_3
// the bundle is data/data_chapter1, its asset is wave_3.asset, and both paths read
// Level/Chapter1/Wave_3. Text that is empty, has no slash or holds a forbidden part gives nullopt,
// so callers must test the result.
std::optional<WavePath> ParseWavePath(std::string_view waveData) {
  if (waveData.empty()) return std::nullopt;
  auto parts = ListText::Split(waveData, '/');
  if (parts.size() < 2) return std::nullopt;
  // Table text names a file inside the wave folders, never above them.
  for (const std::string& part : parts)
    if (part == "." || part == ".." || part.find('\\') != std::string::npos) return std::nullopt;
  WavePath p;
  p.folder = parts[0];
  p.asset = parts[1];
  // Bundle names are put in lower case, whereas the paths below keep the case of the table text.
  p.bundleName = "data/data_" + Lower(p.folder);
  p.bundleAsset = Lower(p.asset) + ".asset";
  // The whole text goes in here, which is why the check above covers every part and not just the
  // first two. relativePath uses those two alone: A/B/C gives Level/A/B/C here and Level/A/B
  // there.
  p.resourcePath = "Level/" + std::string(waveData);
  p.relativePath = "Level/" + p.folder + "/" + p.asset;
  return p;
}

}  // namespace TableCatalogue
