/*
 * Picks the game's language at start-up and translates terms on request. On waking, the component
 * takes the saved choice or else maps the device language, and both routes end in SetLanguage,
 * which switches the package and the backend client together. The shared handles are bound later,
 * in Start; St does not use them. One macro list drives their definition, binding and unbinding,
 * which keeps the three in step.
 */
#include "ui/LG.h"

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "platform/savestore/SaveStore.h"

bool LG::b_setLanguageOver = false;

// Each name is both the static member and, turned into a string, its term: L_huode is bound to
// "L_huode". A new entry also needs its declaration in the class.
#define LG_HANDLES(X)                                                                                            \
  X(L_tip_notili) X(L_tip_nocount) X(L_tip_noghzj) X(L_tip_nogold) X(L_xitong) X(L_wanjia) X(L_tip_no20)          \
  X(L_newg_tuozhuai) X(L_kaisuodoing) X(L_gongxihuode) X(L_zxchenggong) X(L_tuichu) X(L_tip_samedevicein)         \
  X(L_wcrenwu) X(L_tip_networker) X(L_tip_longtimenoani) X(L_tip_networkerbc) X(L_tip_networkerbcready)           \
  X(L_tip_saodangover) X(L_huode) X(L_suipian) X(L_att_critdmg) X(L_att_crit) X(L_att_damagewl) X(L_att_defenwl) \
  X(L_att_damageys) X(L_att_defenys) X(L_att_hp) X(L_att_range) X(L_att_ratetimeP) X(L_att_ratetime)              \
  X(L_att_dodge) X(L_lingqu) X(L_weimingz) X(L_dixiao) X(L_team_isshangxian) X(L_nozsdian) X(L_b_dsgoumai)        \
  X(L_b_dsjibai)

#define LG_DEFINE(name) platform::LocalizedString LG::name;
LG_HANDLES(LG_DEFINE)
#undef LG_DEFINE

namespace {
// Puts the static state back to its initial values; after it the handles stay unbound until a
// Start runs again.
const bool kRegistered = engine::ProcessState::Register([] {
  LG::b_setLanguageOver = false;
#define LG_UNBIND(name) LG::name = platform::LocalizedString();
  LG_HANDLES(LG_UNBIND)
#undef LG_UNBIND
});
}  // namespace

std::string LG::St(const std::string& term) {
  auto t = platform::LocalizationManager::GetTranslation(term);
  return t ? *t : term;
}

void LG::SetLanguage(const std::string& languageName) {
  // An unavailable name returns before either assignment, so the package and
  // PlayFabManager::language keep their earlier values.
  if (!platform::LocalizationManager::HasLanguage(languageName, true, true, true)) return;
  platform::LocalizationManager::SetCurrentLanguage(languageName);
  PlayFabManager::language = languageName;
}

void LG::Awake() { AwakeSetLanguge(); }

void LG::Start() {
#define LG_BIND(name) name = platform::LocalizedString(#name);
  LG_HANDLES(LG_BIND)
#undef LG_BIND
}

void LG::AwakeSetLanguge() {
  std::string saved;
  if (platform::SaveStore::KeyExists("Language_MyGame")) saved = platform::SaveStore::Load<std::string>("Language_MyGame");
  // An empty saved string counts as no choice. A saved name the package lacks does not fall back
  // to the device language: SetLanguage just leaves the current one in place.
  if (saved.empty()) SetToSystemLanguage();
  else SetLanguage(saved);
  b_setLanguageOver = true;
}

engine::SystemLanguage LG::GetLanguage() const { return engine::Application::systemLanguage(); }

namespace {
// Used for the log line only; the name handed to SetLanguage comes from LanguageForDevice.
const char* DeviceLanguageName(engine::SystemLanguage l) {
  using L = engine::SystemLanguage;
  switch (l) {
    case L::Chinese: return "Chinese";
    case L::ChineseSimplified: return "ChineseSimplified";
    case L::ChineseTraditional: return "ChineseTraditional";
    case L::English: return "English";
    case L::Japanese: return "Japanese";
    case L::Korean: return "Korean";
    case L::German: return "German";
    case L::French: return "French";
    case L::Spanish: return "Spanish";
    case L::Portuguese: return "Portuguese";
    case L::Russian: return "Russian";
    case L::Thai: return "Thai";
    case L::Vietnamese: return "Vietnamese";
    case L::Indonesian: return "Indonesian";
    default: return "Unknown";
  }
}
}  // namespace

std::string LG::LanguageForDevice(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  switch (language) {
    case L::ChineseSimplified:
    case L::Chinese: return "Chinese";
    case L::ChineseTraditional: return "Chinese (Taiwan)";
    case L::Spanish: return "Spanish (Mexico)";
    case L::Portuguese: return "Portuguese (Brazil)";
    // A Japanese device, for example, is logged as "Japanese" but lands here and runs in English.
    default: return "English";
  }
}

void LG::SetToSystemLanguage() {
  const engine::SystemLanguage device = GetLanguage();
  engine::Debug::Log(std::string("本地设备语言是：") + DeviceLanguageName(device));
  SetLanguage(LanguageForDevice(device));
}
