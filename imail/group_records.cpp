#include "imail/group_records.h"

#include <utility>

namespace zenor {

namespace {
// The group bytes lie a record (2,228 bytes) apart, too far for the processor to see the
// pattern: each is asked for this many records ahead, so the memory works on several at once.
// It saves a wait on memory per record of a large IMAIL.AR; bash bench/run.sh (32,000 areas)
// measures it.
constexpr std::size_t kRecordsAhead = 16;
}  // namespace

GroupRecords::GroupRecords(FileContent areas) : areas_(std::move(areas)) {
    const std::span<const std::uint8_t> bytes = areas_.bytes();
    const std::size_t count = bytes.size() / AreaRecord::kSize;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kRecordsAhead < count)
            __builtin_prefetch(
                &bytes[(i + kRecordsAhead) * AreaRecord::kSize + AreaRecord::kGroupOffset]);
        const std::uint8_t* record = &bytes[i * AreaRecord::kSize];
        records_[record[AreaRecord::kGroupOffset]].push_back(record);
    }
}

std::span<const std::uint8_t* const> GroupRecords::of(int group) const {
    if (group < 0 || group >= static_cast<int>(records_.size())) return {};
    return records_[static_cast<std::size_t>(group)];
}

}  // namespace zenor
