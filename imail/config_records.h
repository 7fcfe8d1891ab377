#pragma once
#include <string_view>
#include <vector>

#include "imail/records.h"

namespace zenor {
// The records of IMAIL.CF in the IMAIL directory, one per system IMAIL serves, in file order;
// a part shorter than a record behind them is no record.
std::vector<ConfigRecord> readConfigRecords(std::string_view imailPath);
}  // namespace zenor
