// The login scene's readers of server answers, one per first byte, on the
// login scene as the game builds it, every call of which the input answers:
// the registration quota (the quota read is the answer's whole number, or
// none), a ban (the reason and end read are the last detail's), the resource
// version text (the version line keeps its "AB=" and client parts), the
// player's age (the test group never negative) and the
// country the item answer saves (read back as saved; a download host chosen),
// the identity check's answer with the gateway's reading of its headers, and
// the device registration's patch version and digest.
// The first byte also picks how the answer arrives: as the cloud script's JSON
// text, as a JSON value, or missing. A few frames run after each answer.
#include <memory>

#include "backend/IDCardVerification.h"
#include "backend/LoginCheck.h"
#include "backend/LoginScene.h"
#include "backend/MyGmaeServerPath.h"
#include "backend/PlayFabManager.h"
#include "content/BundleManager.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "fuzz/FixedTransport.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberText.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend_local/IdentityGatewayStandIn.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/UI_PopCom.h"

namespace {

using platform::backend::Json;
using CloudResult = PlayFabManager::CloudResult;
namespace read = platform::backend::read;

constexpr int kReaders = 7;
constexpr int kUserItemsPositions = 15;
constexpr int kCountryPosition = 13;

void CheckQuota(const CloudResult& answer) {
  LoginCheck::me->_remainLimitRegister = -1;
  LoginCheck::me->GetLimitRegisterRemain("get");
  engine::Engine::Get().StepFrames(2);
  if (!LoginCheck::me) return;
  const int quota = LoginCheck::me->_remainLimitRegister;
  // A whole number, as text or as a number, is the quota; nothing else sets one.
  std::optional<std::int64_t> whole;
  if (answer && answer->is_string()) whole = fuzz::ReferenceWhole<std::int32_t>(answer->get<std::string>());
  if (answer && answer->is_number_integer()) whole = read::Int32(*answer);
  const std::string shown = answer ? answer->dump() : "(missing)";
  if (whole) fuzz::Check(quota == *whole, "the quota answer " + shown + " read as " + std::to_string(quota));
  if (quota != -1) fuzz::Check(answer.has_value(), "a missing quota answer read as " + std::to_string(quota));
}

void CheckBan(const Json& errorBody) {
  platform::backend::BackendError e = platform::backend::BackendError::FromJson(errorBody);
  e.ErrorMessage = platform::backend::errors::kBanned;
  LoginCheck* login = LoginCheck::me;
  login->OnLoginFailure(e);
  std::string reason, expires;
  if (!e.ErrorDetails.empty()) {
    reason = e.ErrorDetails.back().first;
    if (!e.ErrorDetails.back().second.empty()) expires = e.ErrorDetails.back().second.back();
  }
  fuzz::Check(login->ban_reason == reason && login->ban_expires == expires,
              "the ban read as " + login->ban_reason + " until " + login->ban_expires);
  // The player confirms the pop-up: back to the login scene.
  if (UI_PopCom::me) UI_PopCom::me->buttonOK.onClick.Invoke();
}

void CheckVersion(const std::string& text) {
  LoginCheck::me->SetServerVison(text);
  const std::string& line = PlayFabManager::clientAndServerVerison;
  const std::string client = " Client=" + engine::Application::version();
  fuzz::Check(line.rfind("AB=", 0) == 0 && line.size() >= client.size() &&
                  line.compare(line.size() - client.size(), client.size(), client) == 0,
              "the version line is " + line);
}

// The age answer comes over the backend client, as every call's answer.
void CheckAge(bool fromIdCheck) {
  PlayFabManager* m = PlayFabManager::me;
  m->GetUserAge(fromIdCheck);
  engine::Engine::Get().StepFrames(2);
  fuzz::Check(PlayFabManager::_ABTestID >= 0, "test group read as " + std::to_string(PlayFabManager::_ABTestID));
}

void CheckCountry(const CloudResult& value) {
  platform::SaveStore::DeleteAll();  // the store's file outlives the input before
  Json items = Json::array({Json::array()});
  for (int i = 1; i < kUserItemsPositions; ++i) items.push_back("0");
  items[kCountryPosition] = value ? *value : Json();
  const std::string region = engine::SystemInfo::device().region;
  const bool accepted = PlayFabManager::me->LoadServer_HaveItems_OverSet(CloudResult(items));
  const std::string country = MyGmaeServerPath::GetCountry();
  const bool saved = accepted && value && value->is_string() && !value->get<std::string>().empty() &&
                     value->get<std::string>() != "0";
  if (saved)
    fuzz::Check(country == value->get<std::string>(),
                "the saved country " + value->dump() + " read back as " + country);
  else if (!accepted || !value || value->is_null() || *value == Json("0") || *value == Json(""))
    fuzz::Check(country == region,
                "an item answer without a country left the country " + country + " over the region " + region);
  MyGmaeServerPath::hosts = {"test/", "sea/", "sea-fast/", "ea/", "sa/", "eu/", "am-fast/"};
  MyGmaeServerPath::countyCode = country;
  MyGmaeServerPath::GetUrl_ShangXian();
  fuzz::Check(!MyGmaeServerPath::svrUrl.empty() && !MyGmaeServerPath::svrUrlBeifen.empty(),
              "no download host for the country " + country);
}

// An identity-check answer gives an age only when it says "res" "1" with a
// real birthday before today; the gateway stand-in reads the same text as its
// signature header and date without accepting it.
void CheckIdentity(const std::string& text) {
  const auto today = engine::DateTime::FromParts(2024, 5, 3);
  const auto age = IDCardVerification::ReadAnswer(text, today);
  if (age) {
    fuzz::Check(*age >= 0 && *age < 10000, "an identity answer gave the age " + std::to_string(*age));
    const Json j = Json::parse(text, nullptr, false);
    fuzz::Check(!j.is_discarded() && j["result"]["res"] == "1", "an age from an answer without \"res\" \"1\"");
  }
  platform::local::IdentityGatewayStandIn gateway({"id", "key", {}, [] { return std::chrono::system_clock::now(); }});
  const auto answer = gateway.Judge(platform::local::IdentityGatewayStandIn::kPath, {{"idcard", text}, {"name", text}},
                                    text, "market", text);
  fuzz::Check(answer.status == 401, "the gateway took an unsigned request");
  (void)platform::local::IdentityGatewayStandIn::ReadIdentities(text);
}

// The device registration's answer: the patch version, and a digest only when
// it is 64 lower-case hex digits.
void CheckDeviceAnswer() {
  PlayFabManager* manager = PlayFabManager::me;
  manager->SetLocalDeviceID("fuzz-device");
  engine::Engine::Get().StepFrames(3);
  if (!PlayFabManager::me) return;
  const std::string& digest = PlayFabManager::me->serverCodeFixDigest;
  fuzz::Check(digest.empty() || (digest.size() == 64 && digest.find_first_not_of("0123456789abcdef") == std::string::npos),
              "a patch digest read as " + digest);
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  const Json answers[kReaders][4] = {
      {"3", "0", 5, "-1"},
      {Json::parse(R"({"code":403,"status":"Forbidden","error":"AccountBanned","errorMessage":"banned",
        "errorDetails":{"cheating":["2024-06-01 00:00:00"]}})"),
       Json::parse(R"({"errorDetails":{"a":[],"b":["Indefinite","x"]}})"), Json::object(), Json::array()},
      {"2024/05/03 12:30:00", "2024/05/03", "", " 12:00 "},
      {Json::parse(R"({"age":20,"ABTestID":3,"loginTime":"2024/05/03 21:00:00"})"),
       Json::parse(R"({"age":"12","ABTestID":-4})"), Json::parse(R"({"age":70000})"), "0"},
      {"JP", "", "DE", 7},
      {Json::parse(R"({"result":{"res":"1","birthday":"2008-05-01"}})"), Json::parse(R"({"result":{"res":"2"}})"),
       Json::parse(R"({"result":{"res":"1","birthday":"20080501"}})"),
       "hmac id=\"a\", algorithm=\"hmac-sha1\", headers=\"x-date x-source\", signature=\"b\""},
      {"2|" + std::string(64, 'a'), "2", "2|xyz", 7}};
  for (int reader = 0; reader < kReaders; ++reader)
    for (const Json& a : answers[reader]) fuzz::WriteAnswerSeeds(dir, reader, kReaders, a);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto input = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!input) return 0;
  const std::uint8_t mode = input->mode;
  const int reader = input->reader;
  const std::string& text = input->text;
  const Json& value = input->value;
  const CloudResult& answer = input->answer;

  // Every call of the scene gets the input's answer.
  Json reply = {{"FunctionName", "fuzz"}};
  if (answer) reply["FunctionResult"] = *answer;
  platform::backend::BackendClient::Get().SetTransport(
      std::make_unique<fuzz::FixedTransport>(platform::backend::Reply::Ok(reply)));
  LoginSceneSettings settings;
  settings.b_needIDCard = false;
  settings.b_closeCodePatch = true;
  engine::SceneManager::AddScene(0, "Login", [settings] {
    BuildLoginScene(settings);
    BundleManager::b_getInUpdateDirectoryFilesOver = true;
  });
  engine::SceneManager::LoadScene(0);
  engine::Engine::Get().StepFrames(2);
  SaveManager::EnsureHolder();
  if (!LoginCheck::me || !PlayFabManager::me) fuzz::Fail("the login scene was not built");

  switch (reader) {
    case 0:
      CheckQuota(answer);
      break;
    case 1:
      if (!value.is_discarded()) CheckBan(value);
      break;
    case 2:
      CheckVersion(text);
      break;
    case 3:
      CheckAge((mode & 0x80) != 0);
      break;
    case 4:
      CheckCountry(answer);
      break;
    case 5:
      CheckIdentity(text);
      break;
    default:
      CheckDeviceAnswer();
      break;
  }
  engine::Engine::Get().StepFrames(3);
  platform::backend::BackendClient::Get().SetTransport(nullptr);
  // Nothing of an input may outlive it: the engine's objects dying at exit, after
  // the layout registry, read freed memory.
  engine::ProcessState::ResetAll();
  return 0;
}
