// Display names of level identifiers, as tasks, unlock notes and stage rewards show them.
#include <string>

#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {

constexpr int kChallengeBase = 10000;
constexpr int kChallengeLast = 19999;
constexpr int kXunHuanBase = 40000;
constexpr int kXunHuanLast = 49999;
constexpr int kXunHuanChapterLast = 59;

// Three tiers repeat within each group. For 10004, k is 4, so the tier is L_kunnan and the group
// is 2. Everything past 10007 takes the third tier and group 3.
std::string ChallengeName(int n) {
  const int k = n - kChallengeBase;
  std::string tierColor, tierTerm;
  if (k == 0 || k == 3 || k == 6) {
    tierColor = "<color=#BFF1FF>";
    tierTerm = "L_putong";
  } else if (n == 10001 || n == 10004 || n == 10007) {
    tierColor = "<color=#ECCD90>";
    tierTerm = "L_kunnan";
  } else {
    tierColor = "<color=#FFB9AC>";
    tierTerm = "L_emeng";
  }
  const std::string group = n <= 10002 ? "1" : n <= 10005 ? "2" : "3";
  return "<color=#7895FF>" + LG::St("L_tiaozhan") + group + "(" + tierColor + LG::St(tierTerm) + "</color>" +
         ")</color>";
}

std::string XunHuanName(int d, int n) {
  const std::string prefix = d <= 1 ? "1-" : d == 2 ? "2-" : "3-";
  if (std::to_string(n).find(std::to_string(kXunHuanChapterLast)) != std::string::npos)
    return "<color=#84FFA7>" + LG::St("L_zangjie") + prefix + std::to_string((n - 40059) / 100 + 1) + "</color>";
  // Each hundred numbers form one chapter, and both counts are shown from 1: 40203 gives chapter
  // 203 / 100 + 1 = 3 and level 3 + 1 = 4.
  const int chapter = (n - kXunHuanBase) / 100 + 1;
  const std::string level =
      UIManager::ReplaceF1(LG::St("L_dif1bolaixi"), std::to_string((n - kXunHuanBase) % 100 + 1));
  return "<color=#84FFA7>" + LG::St("L_zangjie") + prefix + std::to_string(chapter) + "(<color=#BFF1FF>" + level +
         "</color>)</color>";
}

}  // namespace

std::optional<std::string> UIManager::LevelName(const std::string& inputLevelID) {
  const auto numbers = StringToIntList(inputLevelID);
  // The identifier needs at least two numbers. The second selects the kind of level by its range;
  // the first matters only for the 40000 range, where it picks the prefix. Unreadable text and
  // other ranges give nullopt, so the caller must handle a missing name.
  if (!numbers || numbers->size() < 2) return std::nullopt;
  const int d = (*numbers)[0];
  const int n = (*numbers)[1];
  if (n >= kChallengeBase && n <= kChallengeLast) return ChallengeName(n);
  if (n >= kXunHuanBase && n <= kXunHuanLast) return XunHuanName(d, n);
  return std::nullopt;
}
