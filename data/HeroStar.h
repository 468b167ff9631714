#pragma once

// The hero star rule: a hero's star (1 to 9, or kStarSurplus once star 9 is reached
// with chips to spare) follows from the total of star chips ever received and the
// hero row's quality. Shared by the client's screens and the local backend.
namespace HeroStar {

inline constexpr int kStarSurplus = 999;

// Chips per step by quality: Q0 8, Q1 5, Q2 2, anything else 1.
int StepFactor(int qualityID);
int GetChStar(int allChip, int qualityID);
// Chips of the step to `nextStar` (999 from 10 on).
int NextLevelNeedChip(int nextStar, int qualityID);
// Chips of the next step; 999 at star 9 and above.
int NextStarUpNeed(int allChip, int qualityID);
// Chips above the total where the current star was reached (all chips at star 1).
int RemainChChip(int allChip, int qualityID);
// Soul chips one sublimation of a full-star hero takes: Q1 4000, Q2 800, Q3 and Q4 60,
// Q0 and any other quality 5000.
int SoulSublimeNeed(int qualityID);

}  // namespace HeroStar
