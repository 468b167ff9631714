#pragma once
#include <string_view>

// Hero experience for the level-up that reaches `targetLevel`, from a hero row's
// `expBase` and `expGrowing` lists (five "|"-separated entries each, one per
// level band). Shared by the client's hero editor and the local backend.
int HeroExpNeed(std::string_view expBase, std::string_view expGrowing, int targetLevel);
