#pragma once
#include <optional>
#include <string>

#include "data/DataTable.h"

// Job or mettle group of the synergy display.
#define JobDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(int, groupPavID, 0) \
  X(std::string, type, "") \
  X(std::string, description, "") \
  X(std::string, tip_des, "") \
  X(int, idJob1, 0) \
  X(int, idJob2, 0) \
  X(int, idJob3, 0) \
  X(int, idJob4, 0) \
  X(int, idJob5, 0) \
  X(int, idJob6, 0) \
  X(int, idJob7, 0)
VARO_ROW(JobDataClass, JobDataClass_FIELDS)
static_assert(JobDataClass::kFieldCount == 12);

// The group's key (job or mettle) and the hero count that wakes it, from `type`.
struct JobGroupWake {
  int key = 0;
  int count = 0;
};
std::optional<JobGroupWake> JobGroupType(const JobDataClass& group);
// Number of non-empty member slots.
int JobGroupSize(const JobDataClass& group);
