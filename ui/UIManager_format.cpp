// List splitters, number and time texts, description templates and the colour and
// term tables shared by every screen.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <regex>
#include <unordered_set>

#include "data/ListText.h"
#include "data/RowEnums.h"
#include "data/TankDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TextUtil.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

// Turns table text and raw numbers into what the screens show, and falls back to a plain default
// when the input is unusable. The splitters cut packed table fields, the number and time functions
// round and format, the description functions fill or recolour markup, and the lookups map an
// identifier to a colour or a localized text. Nearly all of it depends on the arguments alone. The
// item count and the hero and weapon lookups also read SaveManager::me, which may be null, and
// GetRandomInt reorders the list it is given.
engine::Color32 UIManager::color_white{180, 226, 255, 255};
engine::Color32 UIManager::color_red{255, 48, 58, 255};
engine::Color32 UIManager::color_green{125, 245, 150, 255};
engine::Color32 UIManager::color_gray{125, 125, 125, 255};
engine::Color32 UIManager::color_yellow{255, 207, 88, 255};
engine::Color32 UIManager::color_layerBtn{201, 185, 157, 255};
engine::Color32 UIManager::color_lvBtnGray{140, 215, 235, 255};
engine::Color32 UIManager::color_normal{240, 240, 215, 255};

namespace {

using ListText::Split;

// Gives nullopt for an empty text, so callers must test the result before using it. The `what`
// text only prefixes the log line.
std::optional<std::vector<std::string>> SplitChecked(const std::string& str, char sep, const char* what) {
  if (str.empty()) {
    engine::Debug::LogError(std::string(what) + ": Input string is null or empty");
    return std::nullopt;
  }
  return Split(str, sep);
}

using engine::text::ReplaceAll;

}  // namespace

// ---- splitters ----

std::optional<std::vector<int>> UIManager::StringToIntList(const std::string& str) {
  if (str.empty()) {
    engine::Debug::LogError("StringToIntList: Input string is null or empty");
    return std::nullopt;
  }
  std::vector<int> out;
  // Empty pieces are dropped and a piece that does not parse counts as 0, so "3||7" gives {3, 7}.
  // An index in the result therefore need not match the column in the text.
  for (const std::string& piece : Split(str, STRING_SEPARATOR))
    if (!piece.empty()) out.push_back(ListText::ParseInt(piece).value_or(0));
  return out;
}

std::optional<std::vector<std::string>> UIManager::StringToStringList(const std::string& str) {
  return SplitChecked(str, STRING_SEPARATOR, "StringToStringList");
}
std::optional<std::vector<std::string>> UIManager::StringEqualToStringList(const std::string& str) {
  return SplitChecked(str, '=', "StringToStringList");
}
std::optional<std::vector<std::string>> UIManager::StringTwoPointToStringList(const std::string& str) {
  return SplitChecked(str, ':', "StringToStringList");
}
std::optional<std::vector<std::string>> UIManager::String__ToStringList(const std::string& str) {
  return SplitChecked(str, '_', "StringToStringList");
}

std::vector<std::string> UIManager::StringSSToStringList(const std::string& str) {
  if (str.empty()) engine::Debug::LogError("该行未填写，请检查");
  return Split(str, '&');
}

// Has no empty check and logs nothing, unlike the other splitters.
std::vector<std::string> UIManager::PathStringToPathStringList(const std::string& str) { return Split(str, '/'); }

// ---- numbers and times ----

std::string UIManager::FloatToText(float v) { return engine::text::FloatToText(v); }

// Rounds to lastNum decimals by scaling, rounding to a whole number and scaling back. The scale is
// an int, so lastNum must not exceed 9; zero or less rounds to a whole number. NaN gives 0.
float UIManager::FloatFixLast(float input, int lastNum) {
  if (std::isnan(input)) return 0;
  int m = 1;
  for (int i = 0; i < lastNum; ++i) m *= 10;
  // The volatile float forces the product to float precision before rounding, so extra precision
  // in a register cannot tip a tie the other way.
  const volatile float x = static_cast<float>(m) * input;
  const float r = std::nearbyint(x);  // ties to even under the default rounding mode
  return r / static_cast<float>(m);
}

// Values under 1000, negative ones included, are printed unchanged. Larger ones keep one decimal
// with ties to even: 1250 becomes 1.25, scales to 12.5, rounds to 12 and shows as "1.2K".
std::string UIManager::ToThousand(std::int64_t _value) {
  if (_value < Thousand) return std::to_string(_value);
  if (_value < Million)
    return FloatToText(FloatFixLast(static_cast<float>(_value) / 1000.0f, 1)) + THOSAND_K;
  return FloatToText(FloatFixLast(static_cast<float>(_value) / 1000000.0f, 1)) + THOSAND_M;
}

namespace {
// Seconds a time text can show: negative, NaN and infinite inputs (a timer that
// ran past its end, a broken value) are pinned so every conversion is defined.
float ShownSeconds(float s, float most) {
  if (std::isnan(s) || s <= 0) return 0;
  return std::min(s, most);
}
}  // namespace

// Hours are not wrapped into days and may take more than two digits. 3725 seconds gives 1 hour, 62
// % 60 = 2 minutes and 5 seconds, so "01:02:05".
std::string UIManager::GetRealTime(float s) {
  s = ShownSeconds(s, 1e15f);
  const long long hours = static_cast<long long>(s / 3600);
  const long long minutes = static_cast<long long>(s / 60) % 60;
  const long long seconds = static_cast<long long>(std::fmod(s, 60.0f));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  return buf;
}

// Keeps the three-part shape but always shows the seconds as 00: 3725 gives "01:02:00" and 125
// gives "00:02:00".
std::string UIManager::GetRealTime_NoSecond(float s) {
  s = ShownSeconds(s, 7e12f);  // hours still fit an int
  if (s >= 3600) {
    const int h = static_cast<int>(s / 3600);
    // For large inputs float rounding can push the remainder below zero or past an hour, so it is
    // floored at 0 and the minutes are held to 0-59.
    const int m = std::clamp(static_cast<int>(std::max(0.0f, s - static_cast<float>(h) * 3600)) / 60, 0, 59);
    return checkOO(h) + ":" + checkOO(m) + ":00";
  }
  if (s > 60) return "00:" + checkOO(static_cast<int>(s / 60)) + ":00";
  return "<1";
}

std::string UIManager::checkOO(int _a) { return _a > 9 ? std::to_string(_a) : "0" + std::to_string(_a); }

// ---- description templates ----

std::string UIManager::ReplaceF1(const std::string& des, const std::string& newZF) {
  return ReplaceAll(des, "[f1]", newZF);
}
std::string UIManager::ReplaceF2(const std::string& des, const std::string& newZF) {
  return ReplaceAll(des, "[f2]", newZF);
}
std::string UIManager::ReplaceF3(const std::string& des, const std::string& newZF) {
  return ReplaceAll(des, "[f3]", newZF);
}

// std::regex has no look-behind, so the start marker is matched and kept in front.
std::string UIManager::TweenReplace(const std::string& des, const std::string& startZF, const std::string& endZF,
                                    const std::string& newZF) {
  try {
    const std::regex start(startZF, std::regex::icase);
    // The lookahead leaves the end marker unconsumed, and the lazy group stops at the nearest one.
    // A dot does not match a line break, so a pair split over two lines is left alone. Group 1
    // comes first, so groups inside endZF do not shift it.
    const std::regex body("(.*?)(?=" + endZF + ")", std::regex::icase);
    std::string out;
    std::size_t pos = 0;
    while (pos <= des.size()) {
      std::smatch sm;
      std::string::const_iterator from = des.begin() + static_cast<std::ptrdiff_t>(pos);
      if (!std::regex_search(from, des.end(), sm, start)) break;
      // Match positions count from the iterator the search began at, so pos is added to get an
      // offset into des.
      const std::size_t after = pos + static_cast<std::size_t>(sm.position(0) + sm.length(0));
      std::smatch bm;
      std::string::const_iterator bFrom = des.begin() + static_cast<std::ptrdiff_t>(after);
      // match_continuous ties the body to the spot right after the start marker; without it the
      // search could skip ahead and lose text.
      if (std::regex_search(bFrom, des.end(), bm, body, std::regex_constants::match_continuous)) {
        out.append(des, pos, after - pos);
        out += newZF;
        pos = after + static_cast<std::size_t>(bm.length(1));
        // When both the marker and the body are empty nothing was consumed, so one character is
        // copied and stepped over to keep the loop from running forever.
        if (bm.length(1) == 0 && sm.length(0) == 0) {
          if (pos < des.size()) out.push_back(des[pos]);
          ++pos;
        }
      } else {
        // Without an end marker the text is copied through the start marker unchanged, plus one
        // character if that marker was empty.
        const std::size_t next = sm.length(0) == 0 ? after + 1 : after;
        out.append(des, pos, std::min(next, des.size()) - pos);
        pos = next;
      }
    }
    // pos can stand one past the end after an empty match, hence the test before the append.
    if (pos < des.size()) out.append(des, pos, std::string::npos);
    return out;
  } catch (const std::regex_error& e) {
    // A malformed marker pattern is logged and the description comes back unchanged.
    engine::Debug::LogError(std::string("TweenReplace: ") + e.what());
    return des;
  }
}

std::string UIManager::GetDescriptionWithoutTitle(const std::string& description) {
  const std::size_t at = description.find(titleSeparator);
  if (at == std::string::npos) return description;
  return description.substr(at + std::char_traits<char>::length(titleSeparator));
}

// The colour code is also part of titleSeparator, so remove the title before recolouring;
// afterwards GetDescriptionWithoutTitle no longer finds the separator.
std::string UIManager::GetDescriptionToLobbyColor(const std::string& description) {
  return ReplaceAll(description, "B5D1FF", lobbyIconColor);
}

// ---- tests and random pick ----

bool UIManager::B_IsNumber(const std::string& inputSring) {
  const auto v = ListText::ParseInt(inputSring);
  // Only 0 to 255 passes. The search for a minus sign also turns away "-0", whose value would fit
  // the range.
  return v && *v >= 0 && *v <= 255 && inputSring.find('-') == std::string::npos;
}

// n & (n - 1) clears the lowest set bit: 8 & 7 is 0, while 6 & 5 leaves 4. The n > 0 test runs
// first and excludes zero and negatives.
bool UIManager::isPowerOfTwo(int n) const { return n > 0 && (n & (n - 1)) == 0; }

// Shuffles the caller's list in place, then reads the first _getCount entries. Repeated values are
// skipped without drawing a replacement, so {4, 4, 9} with a count of 2 may return just {4}. A
// zero or negative count returns nothing.
std::vector<int> UIManager::GetRandomInt(std::vector<int>& list, int _getCount) {
  for (int k = static_cast<int>(list.size()); k >= 2; --k) {
    const int j = engine::Random::Range(0, k);
    std::swap(list[static_cast<std::size_t>(k - 1)], list[static_cast<std::size_t>(j)]);
  }
  std::vector<int> out;
  const int n = std::min(static_cast<int>(list.size()), _getCount);
  for (int i = 0; i < n; ++i) {
    const int v = list[static_cast<std::size_t>(i)];
    if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  }
  return out;
}

// ---- colours and texts by kind ----

engine::Color32 UIManager::QualityColor(int _qualityID) const {
  switch (_qualityID) {
    case 0: return {212, 224, 233, 255};
    case 1: return {120, 237, 140, 255};
    case 2: return {90, 180, 255, 255};
    case 3: return {170, 115, 207, 255};
    case 4: return {240, 174, 56, 255};
    default: return {255, 253, 240, 255};
  }
}

// Hex digits without a leading '#'. This table is separate from QualityColor and its shades
// differ: 0 is 9DB3C9 here, which is 157, 179, 201, against 212, 224, 233 there.
std::string UIManager::QualityColorString(int _quality) {
  switch (_quality) {
    case 0: return "9DB3C9";
    case 1: return "5AED7F";
    case 2: return "5AB4ED";
    case 3: return "D29BF5";
    case 4: return "FAA04B";
    default: return "FFFDF0";
  }
}

engine::Color32 UIManager::GetQualityTextColor32(int _quality) {
  switch (_quality) {
    case 0: return {140, 168, 232, 255};
    case 1: return {211, 140, 232, 255};
    case 2: return {255, 202, 133, 255};
    default: return {255, 147, 114, 255};
  }
}

engine::Color32 UIManager::GetQualityFrontNameColor32(int _quality) {
  switch (_quality) {
    case 0: return {189, 215, 255, 255};
    case 1: return {240, 220, 255, 255};
    case 2: return {255, 240, 220, 255};
    default: return {255, 178, 175, 255};
  }
}

// Value 4 has no case and takes the default, as in ReturnRoleDingWeiText; keep the cases of the
// two in step.
engine::Color32 UIManager::ReturnRoleDingWeiTextColor(DingWei dingWei) {
  switch (static_cast<int>(dingWei)) {
    case 0: return {255, 178, 187, 255};
    case 1: return {186, 204, 254, 255};
    case 2: return {210, 255, 231, 255};
    case 3: return {245, 203, 255, 255};
    case 5: return {255, 218, 190, 255};
    default: return {171, 113, 0, 255};
  }
}

std::string UIManager::ReturnRoleDingWeiText(DingWei dingWei) {
  switch (static_cast<int>(dingWei)) {
    case 0: return LG::St("L_dingwei_damage");
    case 1: return LG::St("L_dingwei_denfen");
    case 2: return LG::St("L_dingwei_heal");
    case 3: return LG::St("L_dingwei_contorl");
    case 5: return LG::St("L_dingwei_zhaohuan");
    default: return LG::St("L_dingwei_all");
  }
}

engine::Color32 UIManager::ItemEnouthColor(int itemLine, int _needCount) const {
  // Without a save, or without an entry for the item, the owned count is 0. Owning exactly
  // _needCount is enough for the normal colour.
  const int* have = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(itemLine) : nullptr;
  return (have ? *have : 0) < _needCount ? color_red : color_normal;
}

namespace {
// The hero and weapon rows these texts read; a missing table is logged, not dereferenced.
template <class H>
const H* TableOr(const std::shared_ptr<H> SaveManager::*handle, const char* what) {
  // Checks the manager, the handle and its Table in that order, since each is reached through the
  // one before. The pointer returned is still owned by SaveManager, so use it at once and do not
  // store it.
  if (SaveManager::me && SaveManager::me->*handle && (SaveManager::me->*handle)->Table)
    return (SaveManager::me->*handle).get();
  engine::Debug::LogError(std::string(what) + " == null");
  return nullptr;
}
}  // namespace

std::string UIManager::QualityName(int chKey) {
  const auto* tanks = TableOr(&SaveManager::dataTankM, "dataTankM");
  // A missing table yields 5, which shares the "L_name_q5" text with every quality outside 0 to 4.
  const int q = tanks ? static_cast<int>((*tanks)[chKey].quality) : 5;
  return LG::St(q >= 0 && q <= 4 ? "L_name_q" + std::to_string(q) : std::string("L_name_q5"));
}

std::string UIManager::ReturnTargetText(int _weaLine) {
  const auto* weapons = TableOr(&SaveManager::dataWeaponM, "dataWeaponM");
  // -1 matches no case, so a missing table gives an empty text, the same as a target other than 1
  // or 2.
  switch (weapons ? static_cast<int>((*weapons)[_weaLine].target) : -1) {
    case 2: return LG::St("L_name_zuijin");
    case 1: return LG::St("L_name_zuiyuan");
    default: return "";
  }
}

std::string UIManager::ReturnAtkModeText(int _weaLine) {
  const auto* weapons = TableOr(&SaveManager::dataWeaponM, "dataWeaponM");
  // 0 has no case of its own, so a missing table falls to the default text rather than an empty
  // one.
  switch (weapons ? static_cast<int>((*weapons)[_weaLine].atkMode) : 0) {
    case 1: return LG::St("L_hit_rangemy");
    case 2: return LG::St("L_hit_rangemonster");
    case 3: return LG::St("L_hit_line");
    case 4: return LG::St("L_hit_sanxing");
    case 7: return LG::St("L_hit_tans5");
    default: return LG::St("L_hit_danti");
  }
}
