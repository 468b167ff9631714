#include "backend/MyGmaeServerPath.h"

#include <algorithm>
#include <array>

#include "content/BundleManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "platform/savestore/SaveStore.h"

namespace {

constexpr const char* kStorePrefix = "market://details?id=";
constexpr const char* kGoogleApplicationId = "com.Qz.ProjectVaro";

const bool kRegistered = engine::ProcessState::Register([] {
  MyGmaeServerPath::hosts = {};
  MyGmaeServerPath::svrUrl.clear();
  MyGmaeServerPath::svrUrlBeifen.clear();
  MyGmaeServerPath::countyCode.clear();
});

template <std::size_t N>
bool On(const std::array<const char*, N>& list, const std::string& code) {
  return std::any_of(list.begin(), list.end(), [&code](const char* c) { return code == c; });
}

constexpr std::array<const char*, 6> kSouthEastAsia = {"SG", "ID", "TH", "VN", "PH", "MY"};
constexpr std::array<const char*, 45> kAsia = {
    "AF", "AM", "AZ", "BH", "BD", "BT", "BN", "KH", "CX", "CC", "IO", "GE", "HK", "IN", "IR",
    "IL", "JP", "JO", "KZ", "KW", "KG", "LA", "LB", "MO", "MY", "MV", "MN", "MM", "NP", "KP",
    "OM", "PK", "PS", "QA", "SA", "KR", "LK", "SY", "TW", "TJ", "TR", "TM", "AE", "UZ", "YE"};
constexpr std::array<const char*, 2> kBrazilAndMexico = {"BR", "MX"};
constexpr std::array<const char*, 29> kEurope = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                                 "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                                 "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "RU"};

void Use(const std::string& primary, const std::string& backup) {
  MyGmaeServerPath::svrUrl = primary;
  MyGmaeServerPath::svrUrlBeifen = backup;
}

}  // namespace

void MyGmaeServerPath::Awake() {
  (void)kRegistered;
  countyCode = GetCountry();
  engine::Debug::Log("设备登陆国家" + countyCode);
  GetUrl_Test();
}

std::string MyGmaeServerPath::GetCountry() {
  std::string saved;
  if (platform::SaveStore::TryLoad<std::string>("serverCountryCode", saved) && !saved.empty()) return saved;
  return engine::SystemInfo::device().region;
}

void MyGmaeServerPath::GetUrl_Test() { Use(hosts.testBucket, hosts.testBucket); }

void MyGmaeServerPath::GetUrl_ShangXian() {
  int mirror = 0;
  if (platform::SaveStore::TryLoad<int>("altMirrorPath", mirror) && mirror == 1) return Use(hosts.testBucket, hosts.testBucket);
  const std::string& c = countyCode;
  if (B_DongNanYaCounty(c)) return Use(hosts.southEastAsia, hosts.southEastAsiaAccelerated);
  if (B_AsiaCounty(c)) return Use(hosts.eastAsia, hosts.southEastAsiaAccelerated);
  if (B_isBrazilAndMexico(c)) return Use(hosts.southAmerica, hosts.americasAccelerated);
  if (B_EURCounty(c)) return Use(hosts.europe, hosts.americasAccelerated);
  Use(hosts.americasAccelerated, hosts.southEastAsiaAccelerated);
}

bool MyGmaeServerPath::B_DongNanYaCounty(const std::string& iso3166Code) { return On(kSouthEastAsia, iso3166Code); }
bool MyGmaeServerPath::B_AsiaCounty(const std::string& iso3166Code) { return On(kAsia, iso3166Code); }
bool MyGmaeServerPath::B_isBrazilAndMexico(const std::string& iso3166Code) { return On(kBrazilAndMexico, iso3166Code); }
bool MyGmaeServerPath::B_EURCounty(const std::string& iso3166Code) { return On(kEurope, iso3166Code); }

std::string MyGmaeServerPath::StoreURL() {
  const bool google = BundleManager::me && BundleManager::me->b_isGooglePlatform;
  return std::string(kStorePrefix) + (google ? kGoogleApplicationId : engine::Application::productName());
}
