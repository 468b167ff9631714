// The update's file lists (the server's FileCfg.json, the local list, the
// update record) and the install journal: a reader never crashes, what it
// accepts writes back to the same list, and no name it accepts as a path
// leads outside the update folder.
#include <filesystem>

#include "content/JAssetBundleMgr.h"
#include "content/StagedInstall.h"
#include "content/VersionFileCfg.h"
#include "engine/core/Application.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool Inside(const std::string& rel) {
  const std::filesystem::path root = "/root-of-updates";
  const auto inside = (root / rel).lexically_normal().lexically_relative(root);
  return !inside.empty() && *inside.begin() != ".." && rel.find('\\') == std::string::npos;
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  for (const char* name : {"streaming/FileCfg.json", "server/Android/FileCfg.json",
                           "persistent/AssetBundles/UpdateRecordCfg.json"})
    if (auto text = fuzz::ReadFile(fuzz::PackedDir() / name)) fuzz::WriteSeed(dir, "L" + *text);
  fuzz::WriteSeed(dir, R"(L{"app_version":"1.55.0","files_version":null,"files":{"../x":{"size":1,"md5":"a","fatherFolder":".."}}})");
  StagedInstall::Journal j{{{"com/data", 3, "m"}, {"news", 0, ""}}, R"({"files":{}})", R"({"files":{}})"};
  fuzz::WriteSeed(dir, "J" + StagedInstall::JournalJson(j));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::ResetProcess();
  const char kind = static_cast<char>(data[0]);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (kind == 'J') {
    auto journal = StagedInstall::ParseJournal(text);
    if (!journal) return 0;
    for (const auto& f : journal->files) {
      fuzz::Check(Inside(f.path), "the journal let through '" + f.path + "'");
      fuzz::Check(f.size >= 0, "the journal let through a negative size");
    }
    return 0;
  }
  auto cfg = VersionFileCfg::Parse(text);
  if (!cfg) return 0;
  auto again = VersionFileCfg::Parse(cfg->ToJson());
  fuzz::Check(again && again->ToJson() == cfg->ToJson(), "a list does not read back as written");
  for (const auto& [name, info] : cfg->files) {
    fuzz::Check(info.size >= 0, "a negative size was accepted");
    if (auto rel = VersionFileCfg::RelativePath(name, info))
      fuzz::Check(Inside(*rel), "the list let through '" + *rel + "'");
  }
  // As the update record: a file taken from the update folder stays inside it.
  auto* mgr = JAssetBundleMgr::Instance();
  mgr->updateRecordCfg = *cfg;
  for (const auto& [name, info] : cfg->files) {
    const std::string path = mgr->getFilePathFromStreamingAssetsOrUpdatePath(name);
    const std::string base = engine::Application::persistentDataPath() + "/AssetBundles/";
    if (path.rfind(base, 0) == 0) fuzz::Check(Inside(path.substr(base.size())), "the record leads to '" + path + "'");
  }
  return 0;
}
