#pragma once
// The area records of IMAIL.AR sorted by group: what the split writes into each group work
// file, and what the conversion then takes for the group, without reading the file back.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "imail/records.h"
#include "platform/files.h"

namespace zenor {

class GroupRecords {
  public:
    GroupRecords() = default;
    // Takes IMAIL.AR's whole records (a part shorter than a record behind them is no record).
    explicit GroupRecords(FileContent areas);

    // The records of a group, AreaRecord::kSize bytes each, in IMAIL.AR order; none for a
    // group number beyond 255, which no record can hold.
    std::span<const std::uint8_t* const> of(int group) const;

  private:
    FileContent areas_;
    // By the group byte of the record.
    std::array<std::vector<const std::uint8_t*>, kGroupNumbers> records_;
};

}  // namespace zenor
