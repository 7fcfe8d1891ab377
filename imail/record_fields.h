#pragma once
// Where each field that zenor reads lies in IMAIL 1.7x's records (structure version 5.10):
// offset and width in bytes. The readers and the record builder of the tests both take
// them from here.

#include <cstddef>
#include <cstdint>

namespace zenor {

struct RecordField {
    std::size_t offset;
    std::size_t width;
};

// AreaRecord, 2228 bytes (IMAIL.AR and the group work files).
namespace area_field {
inline constexpr RecordField tag{0, 51};
inline constexpr RecordField description{51, 61};
inline constexpr RecordField descriptionChar60{110, 1};  // inside the description
inline constexpr RecordField originText{112, 64};
inline constexpr RecordField group{176, 1};
inline constexpr RecordField originAkaA{177, 1};
inline constexpr RecordField originAkaB{178, 1};
inline constexpr RecordField areaType{228, 1};
inline constexpr RecordField messagePath{230, 80};
// Bit 5 set: IMAIL has deleted the area; the record stays until IMAIL packs its files.
inline constexpr RecordField deletedFlags{310, 1};
inline constexpr std::uint8_t kDeletedBit = 0x20;
inline constexpr RecordField areaFlags{311, 1};
inline constexpr RecordField renumDays{314, 1};
inline constexpr RecordField renumMax{315, 2};
inline constexpr RecordField readLevel{394, 2};
inline constexpr RecordField writeLevel{396, 2};
// Every field above lies in the record's first this many bytes.
inline constexpr std::size_t kFieldBytes = writeLevel.offset + writeLevel.width;
}  // namespace area_field

// ConfigRecord, 12632 bytes (IMAIL.CF).
namespace config_field {
// IMAIL's release (major, minor) and the structure version of its files (major, minor), a
// byte each: 1, 75, 5, 10 for IMAIL 1.75.
inline constexpr RecordField version{0, 4};
inline constexpr RecordField systemName{4, 37};
// Entry k of the address table: zone, net, node, point as words at 33 + 8k.
inline constexpr RecordField akaEntry{33, 8};
inline constexpr RecordField netmailPath{9001, 80};
}  // namespace config_field

// GroupRecord, 215 bytes (IMAIL.GR).
namespace group_field {
inline constexpr RecordField groupName{0, 27};
inline constexpr RecordField groupLevel{167, 2};
}  // namespace group_field

}  // namespace zenor
