#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataTable.h"

struct RowTypeInfo;

// One fault in the game's content: the table (its path under the content
// tables, e.g. "Level/DataLevel(Cloud)"), the row (-1: the whole table), the field
// (empty: the whole row or table) and what is wrong.
struct ContentProblem {
  std::string table;
  int row = -1;
  std::string field;
  std::string message;
  std::string Text() const;  // "<table> row <row> field <field>: <message>"
};

struct ContentReport {
  std::vector<ContentProblem> problems;
  // Assets that no table of the game names (tables kept for the local backend,
  // or strays); they are not read, so they are listed apart and do not fail.
  std::vector<ContentProblem> notes;
  int tablesRead = 0;
  bool clean() const { return problems.empty(); }
};

// Checks the table assets under <contentRoot>/tables: every catalogued start-up
// table is present and parses with no logged error (named and on-demand tables
// when present), every wave table and every table a row names exists and parses,
// every reference between tables lands on an existing row, and every list text
// parses. Every term key ("L_...") a read table or a scene description under
// <contentRoot>/scenes uses has an entry in <contentRoot>/l10n/terms.json, and
// every entry there has a text in each of its languages, all with the same slots
// ("[f1]", "[q0]") as the first language's.
ContentReport CheckContent(const std::filesystem::path& contentRoot);
