#pragma once
#include <string>

#include "data/DataTable.h"
#include "data/ListText.h"

// Transfer cost row; the first row whose jobsID lists a hero's job serves it.
#define TansferNeedDataClass_FIELDS(X) \
  X(std::string, name, "") \
  X(std::string, jobsID, "") \
  X(std::string, At1_need, "") \
  X(std::string, At2_need, "") \
  X(std::string, At3_need, "") \
  X(std::string, Bt1_need, "") \
  X(std::string, Bt2_need, "") \
  X(std::string, Bt3_need, "")
VARO_ROW(TansferNeedDataClass, TansferNeedDataClass_FIELDS)
static_assert(TansferNeedDataClass::kFieldCount == 8);

// The first cost row whose jobsID lists the job; -1 when none does.
int TansferNeedLineForJob(const TansferNeedDataClassTable& table, int idJob);
// A transfer point's cost: "="-list of item id and count joined by "|".
std::vector<ItemCount> TransferCost(const std::string& need);
