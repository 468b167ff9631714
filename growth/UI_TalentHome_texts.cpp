// The talent description texts: tooltips, the level-up stages and base line,
// and the star preview.
#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>

#include "data/ListText.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentHome.h"
#include "growth/UI_TalentWash.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"

namespace {

// These short colour tags are never closed: each holds until the next one. The stage tags below
// are instead paired with kClose.
constexpr const char* kNormal = "<#B5D1FF>";
constexpr const char* kValue = "<#FFEC4A>";
constexpr const char* kGrey = "<#8A9D96>";
constexpr const char* kStageOn = "<color=#FFFFFF>";
constexpr const char* kStageOff = "<color=#8398BA>";
constexpr const char* kNext = "<color=#abf652>";
constexpr const char* kClose = "</color>";

// The last argument picks the bonus of the main effect (true) or of the base attribute (false).
float StarBonus(int line, int star, bool main) {
  return SaveManager::me && SaveManager::me->dataTalent ? SaveManager::me->_TalentStarAddAtt(line, star, main) : 0;
}

// Level 1 adds no growth. With _att_3 0.10 and _oneLvAtt_3 0.01, level 5 gives 0.10 + 4 * 0.01 =
// 0.14 before the star bonus.
float BaseValue(const TalentDataClass& row, int line, int level, int star) {
  return row._att_3 + row._oneLvAtt_3 * static_cast<float>(level - 1) + StarBonus(line, star, false);
}

// The level counts only through the break-through stage; the fixed part is parsed from text and
// the star bonus is added on top.
float MainValue(const TalentDataClass& row, int line, int level, int star) {
  return TalentBreakThroughValue(row.tupoAtts, level) + ListText::FloatOr0(row._att) + StarBonus(line, star, true);
}

// Hands out a copy of the row. A bad line or an unloaded table gives nullopt, which the callers
// turn into an empty text.
std::optional<TalentDataClass> Row(int line) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTalent || line < 0 || line >= s->dataTalent->Count()) return std::nullopt;
  return (*s->dataTalent)[line];
}

// A percent: one decimal from 10 up, two below.
int PercentDecimals(float percent) { return std::fabs(percent) >= 10 ? 1 : 2; }

std::string BaseLabel(const TalentDataClass& row) { return LG::St(row.attID_3 != 0 ? "L_talent_jichu1" : "L_talent_jichu0"); }

std::string Fill(const std::string& des, const std::string& f1, const std::string& f2) {
  return UIManager::ReplaceF2(UIManager::ReplaceF1(des, f1), f2);
}

}  // namespace

std::string UI_TalentHome::FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  const double m = std::pow(10.0, decimals);
  // In the default rounding mode ties go to the even digit: 0.125 at two decimals becomes 12.5,
  // then 12, and prints 0.12.
  double r = std::nearbyint(value * m) / m;
  if (r == 0) r = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
  std::string out = buf;
  // Zeros are trimmed only behind a decimal point, so 100 at zero decimals stays 100, while 12.50
  // becomes 12.5 and 3.00 loses its point too.
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

// Strips just the value and normal tags; a grey tag stays in place.
std::string UI_TalentHome::RemoveColorSet(const std::string& dataDes) {
  std::string out = dataDes;
  for (const std::string tag : {kValue, kNormal})
    for (std::size_t at; (at = out.find(tag)) != std::string::npos;) out.erase(at, tag.size());
  return out;
}

std::string UI_TalentHome::RemoveBetweenTags(const std::string& input, const std::string& startTag,
                                             const std::string& endTag) {
  // The tags are literal text, so characters with a meaning in a regex get a backslash before the
  // pattern is built.
  const auto escape = [](const std::string& t) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(t, special, R"(\$&)");
  };
  // The lazy match ends at the nearest end tag, so separate pairs are cut one by one. Both tags go
  // along with the text between them.
  return std::regex_replace(input, std::regex(escape(startTag) + "(.*?)" + escape(endTag)), "");
}

std::string UI_TalentHome::GetTalentDes(const TalentDataClass& row, int line, int level, int star) const {
  std::string out = LG::St(row.name) + "<br>" + kNormal + "<size=85%>";
  // The attribute is a fraction: 0.1234 is written as +12.34%.
  const double base = UIManager::FloatFixLast(BaseValue(row, line, level, star), 4);
  out += "+" + FixedText(base * 100, 2) + "%" + BaseLabel(row) + "<br>";
  bool works = false;
  std::string label = "L_xiaoguo";
  // While the wash panel is open, the hero selected in the team editor decides whether the effect
  // works; otherwise it is the hero wearing the book.
  if (UI_TalentWash::Opening()) {
    works = UI_TeamEdit::me && UI_Talent::B_ChkeyIsCotainsTalentRecomLines(line, UI_TeamEdit::me->selectChKey);
  } else {
    works = UI_Talent::B_TalentIsEquipChAndActiveMainAtt(line);
    // Only a book that is worn but inactive gets the other label. A book nobody wears keeps the
    // plain label, though its text is still greyed.
    if (!works && UI_Talent::_TalentIsEquipChkey(line) >= 0) label = "L_weishengxiao";
  }
  const float main = MainValue(row, line, level, star);
  std::string v;
  switch (row.desType) {
    case DesType::isPer: v = FixedText(UIManager::FloatFixLast(main, 4) * 100.0, 2) + "%"; break;
    // Whole-number effects are truncated towards zero here, so 7.9 reads 7.
    case DesType::isInt: v = std::to_string(static_cast<long long>(std::trunc(main))); break;
    default: v = UIManager::FloatToText(main); break;
  }
  // The first placeholder receives the value with a plus sign, the second the bare value.
  std::string des = Fill(LG::St(row.des), std::string(kValue) + "+" + v + kNormal, std::string(kValue) + v + kNormal);
  // The inner colour tags must go, or they would end the grey that is opened before the label.
  if (!works) des = RemoveColorSet(des);
  return out + (works ? "" : kGrey) + "[" + LG::St(label) + "]" + des;
}

std::string UI_TalentHome::FloatFixToString_ATTMain(float _nowAtt, DesType desType, bool b_isTupo, int _thisTupo) {
  std::string out = b_isTupo ? kStageOn : kStageOff;
  switch (desType) {
    case DesType::isPer: {
      const double p = static_cast<double>(_nowAtt) * 100;
      // The size of the percentage sets its precision: 0.123 gives 12.3%, 0.0456 gives 4.56%.
      out += FixedText(p, PercentDecimals(static_cast<float>(p))) + "%";
      break;
    }
    case DesType::isInt: out += FixedText(_nowAtt, 0); break;
    default: out += FixedText(_nowAtt, 1); break;
  }
  // Every stage but the last is followed by a slash in the dim colour. The highlighted stage
  // therefore closes its white and opens the dim tag first, and the final kClose ends whichever
  // tag is open.
  if (_thisTupo < 4) out += std::string(b_isTupo ? std::string(kClose) + kStageOff : "") + "/";
  return out + kClose;
}

std::string UI_TalentHome::AttString_Main(const TalentDataClass& row, int line, int star) const {
  // A missing stage entry reads 0.
  const std::vector<float> stages = ListText::FloatList(row.tupoAtts);
  const float fixed = ListText::FloatOr0(row._att) + StarBonus(line, star, true);
  // Five levels make one stage: levels 1 to 4 give stage 0, level 7 gives 1, level 12 gives 2. The
  // cap keeps a higher level on the last stage.
  const int current = std::min(_selectLevel, kTalentMaxLevel) / 5;
  std::string out;
  for (int i = 0; i < 5; ++i) {
    const float entry = i < static_cast<int>(stages.size()) ? stages[static_cast<std::size_t>(i)] : 0.0f;
    out += FloatFixToString_ATTMain(fixed + entry, row.desType, i == current, i);
  }
  return out;
}

// The highlighted stage comes from _selectLevel, not from a parameter, so the selected level must
// be up to date before this is called.
std::string UI_TalentHome::GetTalentDes_Compared(int line, int star) const {
  const std::optional<TalentDataClass> row = Row(line);
  if (!row) return "";
  const std::string t = AttString_Main(*row, line, star);
  return Fill(LG::St(row->des), "+ " + t + " ", " " + t + " ");
}

std::string UI_TalentHome::FloatFixToString_ATT3(float _nowAtt, float _oneLevelAtt, DesType desType, int _talentLevel) {
  const bool next = _talentLevel < kTalentMaxLevel;
  std::string out = kStageOn;
  if (desType == DesType::isPer) {
    const double p = static_cast<double>(_nowAtt) * 100;
    // The current value fixes the decimals for both numbers. Going from 9.75% by 0.5 shows 10.25%,
    // although 10.25 alone would get one decimal.
    const int d = PercentDecimals(static_cast<float>(p));
    out += FixedText(p, d);
    if (next)
      out += std::string("% ") + kClose + kNext + "➡ " +
             FixedText(static_cast<double>(_nowAtt + _oneLevelAtt) * 100, d);
    // This sign belongs to the next value when there is one, and to the current value at the
    // maximum level.
    return out + "%" + kClose;
  }
  const int d = desType == DesType::isInt ? 0 : 1;
  out += FixedText(_nowAtt, d);
  if (next) out += std::string(" ") + kClose + kNext + "➡ " + FixedText(_nowAtt + _oneLevelAtt, d);
  return out + kClose;
}

// The base attribute is written as a percentage whatever row.desType says, since that type
// describes the main effect.
std::string UI_TalentHome::AttString_ATT3(const TalentDataClass& row, int line, int star, int level) const {
  return FloatFixToString_ATT3(BaseValue(row, line, level, star), row._oneLvAtt_3, DesType::isPer, level);
}

std::string UI_TalentHome::GetTalentDes_Compared_ATT3(int line, int star, int level) const {
  const std::optional<TalentDataClass> row = Row(line);
  if (!row) return "";
  return BaseLabel(*row) + "+" + AttString_ATT3(*row, line, star, level);
}

std::string UI_TalentHome::GetTargetStarTalentDes(int line, int star, int level) const {
  const std::optional<TalentDataClass> row = Row(line);
  if (!row) return "";
  // The cut runs from the tag closing the current value to the one closing the next value, taking
  // the arrow along. At the maximum level there is no such pair and the text stays whole.
  const std::string base = RemoveBetweenTags(GetTalentDes_Compared_ATT3(line, star, level), "</color><", "</color>");
  // The main value has no growth per level, so 0 is passed; below the maximum level the result
  // still contains an arrow part.
  const std::string u = FloatFixToString_ATT3(MainValue(*row, line, level, star), 0, row->desType, level);
  return base + "<br><br>[" + LG::St("L_xiaoguo") + "]" + Fill(LG::St(row->des), "+ " + u + " ", " " + u + " ");
}
