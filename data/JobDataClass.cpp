/*
 * Reads a job group's wake rule and counts its members; a type list with fewer than two numbers
 * gives no rule, and numbers past the second are ignored.
 */
#include "data/JobDataClass.h"

#include "data/ListText.h"

std::optional<JobGroupWake> JobGroupType(const JobDataClass& group) {
  std::vector<int> v = ListText::IntList(group.type);
  if (v.size() < 2) return std::nullopt;
  return JobGroupWake{v[0], v[1]};
}

int JobGroupSize(const JobDataClass& g) {
  int n = 0;
  // An id of 0 marks an empty slot, so gaps between members do no harm.
  for (int id : {g.idJob1, g.idJob2, g.idJob3, g.idJob4, g.idJob5, g.idJob6, g.idJob7})
    if (id != 0) ++n;
  return n;
}
