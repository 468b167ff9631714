/*
 * Turns the English words and table numbers of the runner's event lines into text in the current
 * language. Hero, Enemy and Item look up a row's name term in the tables that SaveManager holds,
 * and fall back to a plain word with the number. Named puts those names into free text and then
 * passes the result through the phrase table, while Placement and ItemCount build their lines from
 * the same lookups. Only the compiled patterns are kept between calls, so each call asks LG again.
 */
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

// The event lines' own words, each with its term.
struct Phrase {
  const char* english;
  const char* term;
};
constexpr Phrase kPhrases[] = {
    {"draws", "L_runner_draws"},
    {"chases", "L_runner_chases"},
    {"returns to its cell", "L_runner_returns"},
    {"shoots", "L_runner_shoots"},
    {"wave begun", "L_runner_wave_begun"},
    {"killed", "L_runner_killed"},
    {"boss killed", "L_runner_boss_killed"},
    {"arrived", "L_runner_arrived"},
    {"snatched a supply", "L_runner_snatched"},
    {"placed", "L_runner_placed"},
    {"could not place", "L_runner_not_placed"},
    {"on", "L_runner_on"},
};

// The event text with its phrases in the current language: a phrase between
// spaces, or at the text's start or end.
std::string SayPhrases(std::string text) {
  for (const Phrase& p : kPhrases) {
    const std::string word = p.english;
    const std::string said = LG::St(p.term);
    // A result equal to the term itself counts as no translation, and the English stays.
    if (said == word || said == p.term) continue;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
      const bool starts = at == 0 || text[at - 1] == ' ';
      const std::size_t end = at + word.size();
      // Only whole words count: the "on" within "cannon" is stepped over.
      const bool ends = end == text.size() || text[end] == ' ';
      if (!starts || !ends) {
        at = end;
        continue;
      }
      text.replace(at, word.size(), said);
      // Goes on behind the inserted text; a translation that contains its own English phrase would
      // otherwise be replaced again without end.
      at += said.size();
    }
  }
  return text;
}

}  // namespace

std::string RunnerNames::Say(const std::string& phrase) {
  for (const Phrase& p : kPhrases)
    if (phrase == p.english) {
      const std::string said = LG::St(p.term);
      return said == p.term ? phrase : said;
    }
  return phrase;
}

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
  // Nine digits at most keep the number within an int, so std::stoi below cannot overflow.
  static const std::regex unit(R"(\b(hero|enemy) (\d{1,9})\b)");
  std::string out;
  auto from = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), unit), end; it != end; ++it) {
    const std::smatch& m = *it;
    // Copies the text between the last match and this one unchanged; the rest after the last match
    // follows the loop.
    out.append(from, m[0].first);
    const int line = std::stoi(m[2].str());
    out += m[1] == "hero" ? Hero(line) : Enemy(line);
    from = m[0].second;
  }
  out.append(from, text.cend());
  return SayPhrases(out);
}

std::string RunnerNames::Placement(const std::string& line) {
  // For "placed 16 on P=1" the groups are "placed" and "16" and the suffix is "P=1". The match
  // takes the space after "on", so the line below puts it back.
  static const std::regex placed(R"(^(placed|could not place) (\d{1,9}) on )");
  std::smatch m;
  if (!std::regex_search(line, m, placed)) return line;
  return Say(m[1].str()) + " " + Hero(std::stoi(m[2].str())) + " " + Say("on") + " " + m.suffix().str();
}

std::string RunnerNames::ItemCount(int id, long long count) {
  return std::to_string(id) + " x" + std::to_string(count) + " " + Item(id);
}

}  // namespace app
