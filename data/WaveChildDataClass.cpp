/*
 * Picks a spawn group's level, HP and defence values by battle difficulty through one shared
 * helper, and reads its enemy-line text into numbers.
 */
#include "data/WaveChildDataClass.h"

#include "data/ListText.h"

namespace {
template <class T>
T ByDifficulty(int difficulty, T plain, T diff2, T diff3) {
  // Difficulty 0 or -1 gives plain, 2 gives diff2, 5 gives diff3.
  return difficulty <= 1 ? plain : difficulty == 2 ? diff2 : diff3;
}
}  // namespace

int EnemyLevelFor(const WaveChildDataClass& g, int difficulty) {
  return ByDifficulty(difficulty, g._level, g._levelDiff2, g._levelDiff3);
}

float HpUpFor(const WaveChildDataClass& g, int difficulty) {
  return ByDifficulty(difficulty, g._hpUp, g._hpUpDiff2, g._hpUpDiff3);
}

float DefenUpFor(const WaveChildDataClass& g, int difficulty) {
  return ByDifficulty(difficulty, g._defenUp, g._defenUpDiff2, g._defenUpDiff3);
}

std::vector<int> EnemyLines(const WaveChildDataClass& group) { return ListText::IntList(group._enemyLines); }
