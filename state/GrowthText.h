#pragma once
#include <string>
#include <vector>

// Splitting and reading the "|"-joined number texts of the table rows.
namespace GrowthText {

// The parts of a text joined by sep; a text without sep is one part.
std::vector<std::string> Split(const std::string& text, char sep = '|');
// A decimal number with a point; nullopt-like false when the text is not one.
bool ReadFloat(const std::string& text, double& out);
bool ReadInt(const std::string& text, int& out);

}  // namespace GrowthText
