// The age gate of the login controller: the recorded age, the identity check
// for players without one, and the curfew of minors.
#include <array>
#include <charconv>
#include <cstdint>

#include "backend/IDCardVerification.h"
#include "backend/LoginCheck.h"
#include "backend/LoginCheckShared.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "lobby/LobbyManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

using namespace login_check;

namespace {

// Above kAdult, so with the gate switched off the player never falls into the minors' branch.
constexpr int kAgeGateOff = 99;
constexpr int kAdult = 18;
constexpr std::array<int, 35> kProvinces = {11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43,
                                            44, 45, 46, 50, 51, 52, 53, 54, 61, 62, 63, 64, 65, 71, 81, 82, 91};
constexpr const char* kCurfewText =
    "根据《关于防止未成年人沉迷网络游戏工作的通知》，您可以游玩的时间：周五，周六，周日和法定节假日每日20时-21时，"
    "现在是宵禁时间，您无法进入游戏";

// Accepts plain digits only. The character test comes first because from_chars would take a
// leading minus. An 18-digit number still fits in 64 bits; a value too large yields nullopt, as
// does empty text, so a real zero such as "00" stays distinct.
std::optional<std::int64_t> Digits(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool Province(std::string_view number) {
  const auto code = Digits(number.substr(0, 2));
  return code && std::find(kProvinces.begin(), kProvinces.end(), *code) != kProvinces.end();
}

bool ValidDate(int year, int month, int day) {
  // The month is checked before it is used as an index into kDays. The leap rule accepts 29
  // February 2000 but refuses it for 1900, which divides by 100 and not by 400.
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

// ---------------------------------------------------------------- the gate

void LoginCheck::CheckAgeGoLogin() {
  // With the gate on, LoginSet is reached later, from GetCheckUserAge or after the identity check.
  if (b_needIDCard) {
    StartCoroutine(GetCheckUserAge(false));
    return;
  }
  if (PlayFabManager::me) PlayFabManager::me->_userAge = kAgeGateOff;
  LoginSet();
}

// Waits for a running save of the age, asks for the age, waits for the answer and then branches on
// it. The manager is looked up again after each wait, as it may disappear between frames.
engine::Routine LoginCheck::GetCheckUserAge(bool b_frmIDCheckOver) {
  while (PlayFabManager::me && PlayFabManager::me->saveAgeDoing) co_await engine::NextFrame{};
  if (!PlayFabManager::me) co_return;
  PlayFabManager::me->GetUserAge(b_frmIDCheckOver);
  while (PlayFabManager::b_getAgeDoing) co_await engine::NextFrame{};
  PlayFabManager* manager = PlayFabManager::me;
  if (!manager) co_return;
  const int age = manager->_userAge;
  // -1 marks a player with no recorded age, who has to pass the identity check first.
  if (age == -1) {
    CallIdCardPannel();
  } else if (age >= 1 && age < kAdult && b_needIDCard) {
    // The manager's flag alone decides whether it is curfew; the hours in kCurfewText are only
    // shown. The pop-up's OK button signs the player out, and LoginSet is not called.
    if (manager->isNotLessAgeTime) {
      UI_PopCom* pop = UI_PopCom::me;
      engine::Ref<PlayFabManager> managerRef(manager);
      if (pop) {
        pop->CallForcePopCom(kCurfewText, "退出", "时间限制");
        pop->buttonOK.onClick.RemoveAllListeners();
        pop->buttonOK.onClick.AddListener([managerRef] {
          if (managerRef) managerRef->ErrorToRetrun(true);
        });
      } else {
        engine::Debug::LogWarning("宵禁时间");
      }
      ShowWaitAni(false);
    } else if (!LobbyManager::me) {
      ShowWaitAni(false);
      CallLess18Age();
    } else {
      // A minor already in the lobby and outside the curfew needs no further step, so this object
      // is just hidden.
      gameObject()->SetActive(false);
    }
  } else if (!LobbyManager::me) {
    // Adults go on to log in. In the lobby the login is already done, so nothing happens there.
    LoginSet();
  }
}

void LoginCheck::CallLess18Age() {
  if (less18AgePannel) {
    if (UIManager::uiManager) UIManager::uiManager->ActiveTrue(less18AgePannel.get());
    else less18AgePannel->SetActive(true);
  }
  // The login continues at once, behind the notice. The OK button only hides the notice and shows
  // the wait animation, so a missing panel or button does not stop the login.
  LoginSet();
  if (!less18AgePannel) return;
  engine::Transform* ok = UIManager::GetChild(less18AgePannel->transform(), "Btn_ok");
  auto* button = ok ? ok->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  engine::Ref<LoginCheck> self(this);
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([self] {
    if (!self) return;
    self->ShowWaitAni(true);
    if (self->less18AgePannel) self->less18AgePannel->SetActive(false);
  });
}

void LoginCheck::CallIdCardPannel() {
  if (idCardCheckP) {
    if (UIManager::uiManager) UIManager::uiManager->ActiveTrue(idCardCheckP.get());
    else idCardCheckP->SetActive(true);
  }
  // The player has to type now, so the wait animation is ended even when there is no panel to
  // open.
  ShowWaitAni(false);
  if (!btn_goIdCardCheck) return;
  engine::Ref<LoginCheck> self(this);
  // The panel can be opened repeatedly, for instance after a failed check; without the removal,
  // one press would start several checks.
  btn_goIdCardCheck->onClick.RemoveAllListeners();
  btn_goIdCardCheck->onClick.AddListener([self] {
    if (self) self->GoCheckIDCard();
  });
}

void LoginCheck::GoCheckIDCard() {
  const std::string name = FieldText(InputName);
  const std::string number = FieldText(inputID);
  // Returns nothing, so each rule below can show its prompt and leave the method in a single
  // statement.
  auto refuse = [&](const char* text, int style) {
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(text, style);
    else engine::Debug::LogWarning(std::string("提示：") + text);
  };
  if (name.empty()) return refuse("请输入正确的姓名", kPromptPlain);
  if (!IsChinaName(name)) return refuse("需输入中文名", kPromptStrong);
  if (number.empty()) return refuse("请输入正确的身份证件号码", kPromptPlain);
  if (number.size() != 18 && number.size() != 15) return refuse("请输入18位或15位的身份证号码", kPromptLong);
  if ((number.size() == 18 && !CheckIdCard18(number)) || (number.size() == 15 && !CheckIdCard15(number)))
    return refuse("请输入正确的身份证号码", kPromptLong);
  // Hidden while the check runs; IDCardCheking opens it again if the check fails.
  if (idCardCheckP) {
    if (UIManager::uiManager) UIManager::uiManager->ActiveFalse(idCardCheckP.get());
    else idCardCheckP->SetActive(false);
  }
  IDCardVerification* web = gameObject()->GetComponent<IDCardVerification>();
  if (!web) {
    engine::Debug::LogError("没有实名认证组件");
    // Any value from zero up ends the wait in IDCardCheking, and a non-zero one takes its failure
    // branch. Left negative, that wait would have nothing to end it.
    IDCardVerification::_statusCode = 1;
  } else {
    web->GoCheckUseWeb(number, name);
  }
  StartCoroutine(IDCardCheking());
}

bool LoginCheck::IsChinaName(const std::string& name) {
  if (name.empty()) return false;
  const std::string units = engine::text::Utf8ToUtf16Le(name);
  for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
    // The low byte comes first: 张 is stored as 20 5F and reads as 0x5F20, inside the range. A
    // Latin A, 0x0041, is refused, and so are surrogate halves, which start at 0xD800.
    const unsigned unit = static_cast<unsigned char>(units[i]) | (static_cast<unsigned char>(units[i + 1]) << 8);
    if (unit < 0x4E00 || unit > 0x9FBB) return false;
  }
  return true;
}

bool LoginCheck::CheckIdCard18(const std::string& number) {
  if (number.size() != 18) return false;
  const auto head = Digits(std::string_view(number).substr(0, 17));
  // The first 17 characters must be digits and the leading one not zero: the bound is the smallest
  // 17-digit number.
  if (!head || *head < 10000000000000000LL) return false;
  // Only the last character can still be an x here, so replacing it by 0 lets Digits judge the
  // whole number. Any other letter at the end is refused.
  if (!Digits(engine::text::ReplaceAll(engine::text::ReplaceAll(number, "x", "0"), "X", "0"))) return false;
  if (!Province(number)) return false;
  const int year = static_cast<int>(*Digits(number.substr(6, 4)));
  const int month = static_cast<int>(*Digits(number.substr(10, 2)));
  const int day = static_cast<int>(*Digits(number.substr(12, 2)));
  if (!ValidDate(year, month, day)) return false;
  static constexpr int kWeights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static constexpr char kCheck[] = "10x98765432";
  int sum = 0;
  // Each digit is multiplied by its weight, and the sum modulo 11 selects the expected last
  // character. A sum of 189 leaves 2, so the number must end in x; a capital X is lowered first.
  for (int i = 0; i < 17; ++i) sum += (number[i] - '0') * kWeights[i];
  const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(number[17])));
  return last == kCheck[sum % 11];
}

bool LoginCheck::CheckIdCard15(const std::string& number) {
  if (number.size() != 15) return false;
  const auto whole = Digits(number);
  if (!whole || *whole < 100000000000000LL) return false;
  if (!Province(number)) return false;
  // The short form has a two-digit year, taken as 19xx, and no check digit. A birth date of 850229
  // becomes 29 February 1985 and is refused, since 1985 is not a leap year.
  const int year = 1900 + static_cast<int>(*Digits(number.substr(6, 2)));
  return ValidDate(year, static_cast<int>(*Digits(number.substr(8, 2))), static_cast<int>(*Digits(number.substr(10, 2))));
}

engine::Routine LoginCheck::IDCardCheking() {
  UIManager::openWait = true;
  while (IDCardVerification::_statusCode < 0) co_await engine::NextFrame{};
  UIManager::openWait = false;
  const int code = IDCardVerification::_statusCode;
  if (code != 0) {
    if (idCardCheckP) {
      if (UIManager::uiManager) UIManager::uiManager->ActiveTrue(idCardCheckP.get());
      else idCardCheckP->SetActive(true);
    }
    const std::string text = "身份信息有误，返回码：" + std::to_string(code);
    if (UIManager::uiManager) UIManager::uiManager->CallPrompt(text, kPromptLong);
    else engine::Debug::LogWarning(text);
    SetField(InputName, "");
    SetField(inputID, "");
    // Back to negative, so that the next attempt waits for its own result instead of reading this
    // failure again.
    IDCardVerification::_statusCode = -1;
    co_return;
  }
  engine::PlayerPrefs::SetInt("SaveCard", 1);
  engine::PlayerPrefs::Save();
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt("认证成功", kPromptPlain);
  const int age = IDCardVerification::_age;
  if (PlayFabManager::me) {
    PlayFabManager::me->SetUserAge(std::to_string(age));
    // Set directly as well as through SetUserAge, so the new age can be read here at once.
    PlayFabManager::me->_userAge = age;
  }
  // A minor goes through the age routine again, which applies the curfew and shows the notice
  // before any login.
  if (age < kAdult) {
    StartCoroutine(GetCheckUserAge(true));
    co_return;
  }
  // A check made from the lobby, as after binding an e-mail, has no login left to finish.
  if (LobbyManager::me) co_return;
  ShowWaitAni(true);
  LoginSet();
}
