// The answers of the post-login load and of the login road as the backend
// service object applies them to the player state: the first byte picks the
// reader and how the answer arrives (as the cloud script's JSON text, as a
// JSON value, or missing). A reader never throws, whatever the answer; the
// attribute maps of device and weapon records hold no NaN; the
// notice language is one the notice carries; a login saved under whatever key
// file the input leaves loads back the same. A few frames run after each
// answer so that what it scheduled (the way back to login) runs too.
#include <cmath>
#include <fstream>

#include "backend/PlayFabManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/crypto/OwnerKeyFile.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "state/SaveManager.h"
#include "store/UI_Store.h"

namespace {

using platform::backend::Json;
using CloudResult = PlayFabManager::CloudResult;

constexpr int kReaders = 11;

void CheckAttributes(const Json& record, bool device) {
  try {
    const auto att = device ? PlayFabManager::GetDataToSetDevAtt(record) : PlayFabManager::GetDataToSetWeaAtt(record);
    // A number beyond the float range still turns into an infinite attribute; none is NaN.
    for (const auto& [name, value] : att) fuzz::Check(!std::isnan(value), "attribute " + name + " is NaN");
  } catch (const std::exception&) {
    // A record that breaks the layout is refused; the item applier reports it.
  }
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  Json items = Json::array({Json::array()});
  for (int i = 1; i < 15; ++i) items.push_back("0");
  items[14] = {{"nowTime", "2024/05/03 12:00:00"}, {"nowWeek", 5}};
  Json rich = items;
  rich[0] = Json::parse(R"([{"item":"3a","count":1},{"item":"7","count":"NaN"},{"item":300,"count":4}])");
  rich[3] = {{"lordHead", "12"}};
  rich[6] = Json::parse(R"({"weapon":{"baodi":4,"newGameBuild":1},"device":{}})");
  rich[7] = Json::parse(R"({"d1":{"_float1":"0.5","level":2}})");
  rich[8] = Json::parse(R"({"t":{"1":{"1":3},"2=3":{"0":1}}})");
  rich[10] = {{"SeasonOverTime", "2024-05-06 00:00:00"}};
  rich[11] = Json::parse(R"({"level":{"2":9}})");
  const Json answers[kReaders][3] = {
      {Json::array({"1"}), Json::parse(R"(["0",{"a":{"tankLine":2,"level":3}}])"), Json::array({"0", {{"a", 1}}})},
      {Json::parse(R"({"1":1,"2":0})"), Json::parse(R"([1,2,3])"), "0"},
      {items, rich, Json::array()},
      {Json::parse(R"({"dailyPackage":{"package":{"4":{"data":{"name":"L_no_such_term"},"count":2,
        "_huiguiMinutes":30}},"saveTime":{"ADBoxX":{"lastTime":"2024-05-03 10:00:00","_noCDCountRemain":"1"},
        "TXTalentBox":{"baodiCount":"5"}}}})"),
       Json::object(), Json::parse(R"({"dailyPackage":{}})")},
      {Json::parse(R"({"randomStoreItem":[3,1],"lastTime":"2024/05/03 11:00:00",
        "limitDiamondStoreItem":{"8":1},"limitSeasonStoreItem":{},"limitPackStoreItem":{"once":{"0":1,"00":5}},
        "DataStoreGiftPack":[],"DataPack":[],"DataStoreVIPCard":[],"SpecialHoliday":{}})"),
       Json::parse(R"({"vipCardData":{"endTime":"2024/06/01 00:00:00"}})"), Json::object()},
      {Json::parse(R"({"daily":{"2":{"overCount":4,"status":"0"},"3":{"overCount":1}}})"), Json::object(), "1"},
      {Json::parse(R"({"_float1":"0.5","level":2})"), Json::parse(R"({"damageWL":"12","extra":2,"devSlot0":"x"})"),
       Json::parse(R"({"_float1":"1e400"})")},
      {Json::parse(R"({"cloudDeviceID":"dev-A"})"), Json::parse(R"({"cloudDeviceID":""})"), "0"},
      {Json::parse(R"({"English":{"title":"t","body":"b"},"ChineseSimplified":{"title":"t"}})"), Json::object(),
       Json::array()},
      {Json::parse(R"({"severType":1,"postContent":{"English":"notice","ChineseSimplified":"n"},
        "pub_talentBoxPer":{"English":"odds"}})"),
       Json::parse(R"({"postContent":{}})"), "0"},
      {"", std::string(32, 'k'), std::string(31, 'k')}};
  for (int reader = 0; reader < kReaders; ++reader)
    for (const Json& a : answers[reader]) fuzz::WriteAnswerSeeds(dir, reader, kReaders, a);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto input = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!input) return 0;
  const int reader = input->reader;
  const std::string& text = input->text;
  const Json& value = input->value;
  const CloudResult& answer = input->answer;

  engine::SceneManager::AddScene(0, "Login", [] { engine::GameObject::Create("login-root"); });
  auto* go = engine::GameObject::Create("PlayFabManager");
  engine::GameObject::DontDestroyOnLoad(go);
  auto* manager = go->AddComponent<PlayFabManager>();
  SaveManager::EnsureHolder();

  switch (reader) {
    case 0:
      (void)manager->LoadServer_HaveRole_OverSet(answer);
      break;
    case 1:
      (void)manager->LoadServer_LevelOpen_OverSet(answer);
      break;
    case 2:
      (void)manager->LoadServer_HaveItems_OverSet(answer);
      break;
    case 3:
      (void)manager->LoadServerGetDay_Overset(answer);
      break;
    case 4:
      (void)manager->GetServer_GetStoreData_OverSet(answer);
      // The store reads the pack and card records it kept as its rows.
      for (int line = 0; line < 4; ++line) {
        (void)UI_Store::GetStoreData("giftPack", line);
        (void)UI_Store::GetStoreData("vipCard", line);
      }
      break;
    case 5:
      (void)manager->LoadServer_GetTaskData_Overset(answer);
      break;
    case 6:
      if (!value.is_discarded()) {
        CheckAttributes(value, true);
        CheckAttributes(value, false);
      }
      break;
    case 7:
      manager->CheckLocalDeviceID_OverSet(answer);
      break;
    case 8:
      if (!value.is_discarded()) {
        const std::string language = PlayFabManager::NoticeLanguage(value);
        fuzz::Check(language.empty() || (value.is_object() && value.contains(language)),
                    "NoticeLanguage chose " + language + ", which the notice does not carry");
      }
      break;
    case 10: {
      // The saved login under the key file the input leaves behind: what is saved loads back.
      fuzz::Input parts(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
      const std::string keyFile = parts.Until('\0');
      const std::string account = parts.Until('\0');
      const std::string password = parts.Rest();
      std::filesystem::create_directories(std::filesystem::path(PlayFabManager::AccountKeyPath()).parent_path());
      std::ofstream(PlayFabManager::AccountKeyPath(), std::ios::binary | std::ios::trunc) << keyFile;
      manager->SaveAccount(account, password);
      const std::string loaded = manager->LoadAccount();
      if (platform::OwnerKeyFile::Key(PlayFabManager::AccountKeyPath()))
        fuzz::Check(loaded == account + "|" + password, "a saved login loads back as " + loaded);
      break;
    }
    default:
      // As the notice call's handler reads it: a notice that is no object is refused there.
      manager->serverCodeFixVersion = "0";
      try {
        manager->PostSet(PlayFabManager::jsonStringToHashtable(answer));
      } catch (const platform::backend::MalformedAnswer&) {
      }
      break;
  }
  engine::Engine::Get().StepFrames(3);
  // Nothing of an input may outlive it: the engine's objects dying at exit, after
  // the layout registry, read freed memory.
  engine::ProcessState::ResetAll();
  return 0;
}
