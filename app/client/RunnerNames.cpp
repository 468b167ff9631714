#include "app/client/RunnerNames.h"

#include <regex>

#include "state/SaveManager.h"
#include "ui/LG.h"

namespace app {

namespace {

// The row's name term of a table, through the localisation; the fallback when the row is not there.
template <class Holder>
std::string RowName(const Holder& holder, int line, const std::string& fallback) {
  if (!holder || !holder->Table || line < 0 || line >= holder->Count()) return fallback;
  return LG::St((*holder)[line].name);
}

}  // namespace

std::string RunnerNames::Hero(int line) {
  const SaveManager* s = SaveManager::me;
  return s ? RowName(s->dataTankM, line, "hero " + std::to_string(line)) : "hero " + std::to_string(line);
}

std::string RunnerNames::Enemy(int line) {
  const SaveManager* s = SaveManager::me;
  return s ? RowName(s->dataEnemyM, line, "enemy " + std::to_string(line)) : "enemy " + std::to_string(line);
}

std::string RunnerNames::Item(int id) {
  const SaveManager* s = SaveManager::me;
  return s ? RowName(s->dataItemM, id, "item " + std::to_string(id)) : "item " + std::to_string(id);
}

std::string RunnerNames::Named(const std::string& text) {
  static const std::regex unit(R"(\b(hero|enemy) (\d{1,9})\b)");
  std::string out;
  auto from = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), unit), end; it != end; ++it) {
    const std::smatch& m = *it;
    out.append(from, m[0].first);
    const int line = std::stoi(m[2].str());
    out += m[1] == "hero" ? Hero(line) : Enemy(line);
    from = m[0].second;
  }
  out.append(from, text.cend());
  return out;
}

std::string RunnerNames::Placement(const std::string& line) {
  static const std::regex placed(R"(^(placed|could not place) (\d{1,9}) on )");
  std::smatch m;
  if (!std::regex_search(line, m, placed)) return line;
  return m[1].str() + " " + Hero(std::stoi(m[2].str())) + " on " + m.suffix().str();
}

std::string RunnerNames::ItemCount(int id, long long count) {
  return std::to_string(id) + " x" + std::to_string(count) + " " + Item(id);
}

}  // namespace app
