#pragma once
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "platform/l10n/LocalizationManager.h"

// The game's layer over the localisation package: the start-up language choice, the
// one term lookup every screen uses, language switching, and handles of frequent terms.
class LG : public engine::Component {
 public:
  // Set once the start-up choice has run, whether or not its language was accepted.
  static bool b_setLanguageOver;

  // Handles of frequent terms: each reads as its translation in the language current
  // at that moment. Bound when the component starts.
  static platform::LocalizedString L_tip_notili, L_tip_nocount, L_tip_noghzj, L_tip_nogold, L_xitong, L_wanjia,
      L_tip_no20, L_newg_tuozhuai, L_kaisuodoing, L_gongxihuode, L_zxchenggong, L_tuichu, L_tip_samedevicein,
      L_wcrenwu, L_tip_networker, L_tip_longtimenoani, L_tip_networkerbc, L_tip_networkerbcready,
      L_tip_saodangover, L_huode, L_suipian, L_att_critdmg, L_att_crit, L_att_damagewl, L_att_defenwl,
      L_att_damageys, L_att_defenys, L_att_hp, L_att_range, L_att_ratetimeP, L_att_ratetime, L_att_dodge,
      L_lingqu, L_weimingz, L_dixiao, L_team_isshangxian, L_nozsdian, L_b_dsgoumai, L_b_dsjibai;

  // The translation of term in the current language, or term itself when it has none
  // (an empty translation is returned as it is).
  static std::string St(const std::string& term);
  // Switches the language when the package offers it, and tells the backend client.
  static void SetLanguage(const std::string& languageName);
  // Saved choice under "Language_MyGame", else the device language.
  void AwakeSetLanguge();
  void SetToSystemLanguage();
  engine::SystemLanguage GetLanguage() const;
  // One of the five language names for a device language.
  static std::string LanguageForDevice(engine::SystemLanguage language);

 protected:
  void Awake() override;
  void Start() override;
};
