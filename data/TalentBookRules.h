#pragma once
#include <string>

#include "data/TalentDataClass.h"

// Break-through value of a "|"-list at a talent level (see TalentBreakThroughBonus).
float TalentBreakThroughValue(const std::string& tupoAtts, int level);

// The book rules the client and the backend share. A book's level runs 1..20
// and its star 1..5; item 7 is talent EXP, item 1 gold.
constexpr int kTalentMaxLevel = 20;
constexpr int kTalentMaxStar = 5;
// Talent EXP to reach a level: paid only at 5, 10, 15 and 20; 0 for a quality outside 0..4.
int TalentLevelUpNeedExp(int targetLevel, int quality);
// Gold to reach a level: the sum of every level's band price from 2 up to the target.
int TalentLevelUpNeedGold(int targetLevel, int quality);
// Talent EXP a copy of a full-star book turns into.
int TalentFullStarCopyExp(int quality);
// Copies needed for one star above the one before (0 for star 1).
int TalentStarNeedCopies(int star, int quality);
// The star that a number of copies gives.
int TalentStarFromCopies(int copies, int quality);
// Whether a book's main effect works for a hero: its row says every hero, or
// the hero's recomLines list the book's line.
bool TalentWorksForHero(const TalentDataClass& talent, int talentLine, const std::string& heroRecomLines);
