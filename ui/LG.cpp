#include "ui/LG.h"

// No localisation package is wired yet: every term stands for itself.
std::string LG::St(const std::string& term) { return term; }
