#pragma once

// Who may write on a hero's comment board: the board's cover and the backend agree.
namespace comment_board {

constexpr int kWriteTeamLevel = 10;
// The talent levels of the hero's three slots, an empty slot counting 1.
constexpr int kWriteTalentSum = 12;

constexpr bool MayWrite(long long teamLevel, long long talentSum) {
  return teamLevel >= kWriteTeamLevel && talentSum >= kWriteTalentSum;
}

}  // namespace comment_board
