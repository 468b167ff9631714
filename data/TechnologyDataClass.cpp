/*
 * Parses a node's factor text, testing for the words Role and Level before reading a technology
 * line.
 */
#include "data/TechnologyDataClass.h"

#include "data/ListText.h"

TechUnlock ParseTechFactor(const TechnologyDataClass& node) {
  TechUnlock out;
  if (node.factor.find('|') == std::string::npos) return out;
  std::vector<std::string> parts = ListText::Split(node.factor, '|');
  out.level = ListText::IntOr0(parts[1]);
  if (parts[0] == "Role") {
    out.kind = TechUnlock::Kind::Role;
  } else if (parts[0] == "Level") {
    out.kind = TechUnlock::Kind::Level;
  } else {
    out.kind = TechUnlock::Kind::Technology;
    out.line = ListText::IntOr0(parts[0]);
  }
  return out;
}
