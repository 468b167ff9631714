/*
 * Finds the cost row for a job and parses a cost text into item counts.
 */
#include "data/TansferNeedDataClass.h"

#include <algorithm>

int TansferNeedLineForJob(const TansferNeedDataClassTable& table, int idJob) {
  if (!table.Rows) return -1;
  for (std::size_t i = 0; i < table.Rows->size(); ++i) {
    std::vector<int> jobs = ListText::IntList((*table.Rows)[i].jobsID);
    // Compares whole numbers, so job 1 does not match a listed 11; the lowest matching row wins.
    if (std::find(jobs.begin(), jobs.end(), idJob) != jobs.end()) return static_cast<int>(i);
  }
  return -1;
}

std::vector<ItemCount> TransferCost(const std::string& need) {
  std::vector<ItemCount> out;
  if (ListText::IsNone(need)) return out;
  for (const std::string& pair : ListText::Split(need, '=')) {
    if (pair.empty()) continue;
    std::vector<std::string> parts = ListText::Split(pair, '|');
    // "7|100=1|5000" gives two costs; a piece without a count is skipped.
    if (parts.size() < 2) continue;
    out.push_back({ListText::IntOr0(parts[0]), ListText::IntOr0(parts[1])});
  }
  return out;
}
