#pragma once
#include <map>
#include <string>

namespace platform::local {

// Bounds the cloud scripts hold the client to, each at the demo content's value.
struct ScriptLimits {
  // A rewarded video's length: a view is recorded only this many seconds after
  // the player's previous one on the server clock.
  int adViewSeconds = 15;
  // Views a server day that each script may spend (its video rewards of a day
  // in the demo content); a script not listed spends none.
  std::map<std::string, int> adViewsPerDay = {
      {"BuyADBox", 8},            // two boxes, a video claim in each 6-hour cycle
      {"OverDayADReward", 2},     // the chain's two video steps
      {"SaveADBusinessmanID", 304},  // the merchant's video lines' daily limits (99, 99, 99, 3, 3, 1)
      {"BuildTimeUp", 6},         // three speed-ups on each of the two build lines
      {"SaveLevelChallenge", 9},  // three plays of each of the three challenge types
  };
  // The merchant's next visit falls due this long after the last one (its
  // 150 s of battle time), and only after a won idle-loop battle since then.
  int merchantVisitSeconds = 150;
  // The daily limit of a merchant line whose row says 99 ("no limit").
  int merchantUnlimitedLinePerDay = 99;
};

}  // namespace platform::local
