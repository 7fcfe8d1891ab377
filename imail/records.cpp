/*
 * Reads typed values out of raw records by offset and width. Text that nulCutView returns still
 * lies in the record's own bytes, so it holds only while they stay in place unchanged; nulCutText
 * makes a copy.
 */
#include "imail/records.h"

#include <algorithm>

#include "imail/record_fields.h"

namespace zenor {

namespace {

template <typename Bytes>
std::string_view field(const Bytes& raw, RecordField where) {
    return fieldText(&raw[where.offset], where.width);
}

}  // namespace

std::string_view nulCutView(const std::uint8_t* field, std::size_t width) {
    const std::uint8_t* end = field + width;
    const std::uint8_t* nul = std::find(field, end, 0);
    // Empty therefore means either a leading NUL or a field filled to its last byte.
    if (nul == end) return std::string_view();  // no terminator within the field
    return std::string_view(reinterpret_cast<const char*>(field),
                            static_cast<std::size_t>(nul - field));
}

std::string nulCutText(const std::uint8_t* field, std::size_t width) {
    return std::string(nulCutView(field, width));
}

std::string_view ConfigRecord::systemName() const {
    return field(raw, config_field::systemName);
}
NetAddress ConfigRecord::aka(std::uint8_t k) const {
    const std::uint8_t* entry =
        &raw[config_field::akaEntry.offset + config_field::akaEntry.width * k];
    // Entry 2 starts at 33 + 16 = 49, with its zone at 49 and its point at 55.
    return {readWord(entry), readWord(entry + 2), readWord(entry + 4), readWord(entry + 6)};
}
std::string_view ConfigRecord::netmailPath() const {
    return field(raw, config_field::netmailPath);
}

std::string GroupRecord::groupName() const {
    // A copy, because readGroupTable reads each following record into the same buffer.
    return nulCutText(&raw[group_field::groupName.offset], group_field::groupName.width);
}
std::int16_t GroupRecord::groupLevel() const {
    return static_cast<std::int16_t>(readWord(&raw[group_field::groupLevel.offset]));
}

}  // namespace zenor
