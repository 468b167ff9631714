#pragma once
#include <string>

#include "engine/core/Component.h"

// Where downloads come from: a primary and a backup base address, chosen once
// when the login scene creates the component. The data are static, so they
// stay valid after the login scene is left.
class MyGmaeServerPath : public engine::Component {
 public:
  // Base addresses, each ending in "/"; settings, none built in.
  struct Hosts {
    std::string testBucket;  // the test selection, and the alternative mirror
    std::string southEastAsia;
    std::string southEastAsiaAccelerated;
    std::string eastAsia;
    std::string southAmerica;
    std::string europe;
    std::string americasAccelerated;
  };
  inline static Hosts hosts;

  inline static std::string svrUrl;
  inline static std::string svrUrlBeifen;
  inline static std::string countyCode;

  // The saved "serverCountryCode" when present and not empty, else the device's region.
  static std::string GetCountry();
  static void GetUrl_Test();
  // The selection by country (first match wins); the alternative mirror overrides it.
  static void GetUrl_ShangXian();
  static bool B_DongNanYaCounty(const std::string& iso3166Code);
  static bool B_AsiaCounty(const std::string& iso3166Code);
  static bool B_isBrazilAndMexico(const std::string& iso3166Code);
  static bool B_EURCounty(const std::string& iso3166Code);
  static std::string StoreURL();

 protected:
  void Awake() override;
};
