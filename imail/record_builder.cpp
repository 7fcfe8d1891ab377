/*
 * Fills raw records field by field, at the offsets record_fields.h gives. Texts go through put,
 * 16-bit numbers through putWord and single bytes through putByte, while the bytes methods write
 * anywhere in the record. Each setter returns its builder so that calls chain, and where two calls
 * touch the same bytes, their order matters. raw hands out a copy of the whole record as it stands
 * at that moment.
 */
#include "imail/record_builder.h"

#include <algorithm>
#include <cstring>

namespace zenor {

namespace {
// The text into the field, followed by a NUL when it is shorter.
template <typename Bytes>
void put(Bytes& raw, RecordField field, std::string_view data) {
    const std::size_t offset = field.offset, width = field.width;
    // A text longer than the field is cut to its width, so it cannot run into the next field.
    const std::size_t n = std::min(data.size(), width);
    std::memcpy(&raw[offset], data.data(), n);
    // In the 27-byte group name, 26 characters get a NUL at offset 26; 27 characters get none, and
    // nulCutText then reads the name as empty. Bytes behind the NUL keep what they held.
    if (n < width) raw[offset + n] = 0;
}
template <typename Bytes>
void putWord(Bytes& raw, RecordField field, std::uint16_t value) {
    const std::size_t offset = field.offset;
    // Low byte first: 300 (0x012C) is stored as 2C 01.
    raw[offset] = static_cast<std::uint8_t>(value & 0xFF);
    raw[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}
template <typename Bytes>
void putByte(Bytes& raw, RecordField field, std::uint8_t value) {
    raw[field.offset] = value;
}
template <typename Bytes>
std::string asString(const Bytes& raw) {
    // The explicit length keeps the zero bytes; without it the string would end at the first one.
    return std::string(reinterpret_cast<const char*>(raw.data()), raw.size());
}
}  // namespace

AreaBuilder& AreaBuilder::tag(std::string_view text) {
    put(record_.raw, area_field::tag, text);
    return *this;
}
AreaBuilder& AreaBuilder::description(std::string_view text) {
    put(record_.raw, area_field::description, text);
    return *this;
}
AreaBuilder& AreaBuilder::originText(std::string_view text) {
    put(record_.raw, area_field::originText, text);
    return *this;
}
AreaBuilder& AreaBuilder::group(std::uint8_t value) {
    putByte(record_.raw, area_field::group, value);
    return *this;
}
AreaBuilder& AreaBuilder::originAkas(std::uint8_t a, std::uint8_t b) {
    putByte(record_.raw, area_field::originAkaA, a);
    putByte(record_.raw, area_field::originAkaB, b);
    return *this;
}
AreaBuilder& AreaBuilder::areaType(std::uint8_t value) {
    putByte(record_.raw, area_field::areaType, value);
    return *this;
}
AreaBuilder& AreaBuilder::messagePath(std::string_view text) {
    put(record_.raw, area_field::messagePath, text);
    return *this;
}
AreaBuilder& AreaBuilder::areaFlags(std::uint8_t value) {
    putByte(record_.raw, area_field::areaFlags, value);
    return *this;
}
AreaBuilder& AreaBuilder::deleted() {
    // Sets one bit and keeps the other seven: 0x01 becomes 0x21. areaFlags, in contrast, replaces
    // its whole byte.
    record_.raw[area_field::deletedFlags.offset] |= area_field::kDeletedBit;
    return *this;
}
AreaBuilder& AreaBuilder::renum(std::uint16_t max, std::uint8_t days) {
    putWord(record_.raw, area_field::renumMax, max);
    putByte(record_.raw, area_field::renumDays, days);
    return *this;
}
AreaBuilder& AreaBuilder::levels(std::uint16_t read, std::uint16_t write) {
    putWord(record_.raw, area_field::readLevel, read);
    putWord(record_.raw, area_field::writeLevel, write);
    return *this;
}
AreaBuilder& AreaBuilder::bytes(std::size_t offset, std::string_view data) {
    // Copied as given, neither cut nor closed with a NUL, so offset plus length must stay within
    // the record's 2,228 bytes.
    std::memcpy(&record_.raw[offset], data.data(), data.size());
    return *this;
}
std::string AreaBuilder::raw() const {
    return asString(record_.raw);
}

ConfigBuilder::ConfigBuilder() {
    // A later call of version replaces these four bytes; with structure 5, otherImailVersion
    // reports nothing.
    version(1, 75, 5, 10);
}
ConfigBuilder& ConfigBuilder::version(std::uint8_t releaseMajor, std::uint8_t releaseMinor,
                                      std::uint8_t structureMajor, std::uint8_t structureMinor) {
    const std::uint8_t bytes[] = {releaseMajor, releaseMinor, structureMajor, structureMinor};
    // The width of 4 must match the array's length, and the array's order is the order in the
    // record.
    std::memcpy(&record_.raw[config_field::version.offset], bytes, config_field::version.width);
    return *this;
}
ConfigBuilder& ConfigBuilder::systemName(std::string_view text) {
    put(record_.raw, config_field::systemName, text);
    return *this;
}
ConfigBuilder& ConfigBuilder::aka(std::uint8_t k, NetAddress address) {
    // Entry 1 starts at 33 + 8 = 41, right behind systemName, which covers bytes 4 to 40; entry 0
    // shares bytes 33 to 40 with that name.
    const std::size_t at = config_field::akaEntry.offset + config_field::akaEntry.width * k;
    putWord(record_.raw, {at, 2}, address.zone);
    putWord(record_.raw, {at + 2, 2}, address.net);
    putWord(record_.raw, {at + 4, 2}, address.node);
    putWord(record_.raw, {at + 6, 2}, address.point);
    return *this;
}
ConfigBuilder& ConfigBuilder::netmailPath(std::string_view text) {
    put(record_.raw, config_field::netmailPath, text);
    return *this;
}
ConfigBuilder& ConfigBuilder::bytes(std::size_t offset, std::string_view data) {
    std::memcpy(&record_.raw[offset], data.data(), data.size());
    return *this;
}
std::string ConfigBuilder::raw() const {
    return asString(record_.raw);
}

GroupBuilder& GroupBuilder::name(std::string_view text) {
    put(record_.raw, group_field::groupName, text);
    return *this;
}
GroupBuilder& GroupBuilder::level(std::int16_t value) {
    // A negative level keeps its bit pattern: -1 is stored as FF FF, which groupLevel turns back
    // into -1.
    putWord(record_.raw, group_field::groupLevel, static_cast<std::uint16_t>(value));
    return *this;
}
GroupBuilder& GroupBuilder::bytes(std::size_t offset, std::string_view data) {
    std::memcpy(&record_.raw[offset], data.data(), data.size());
    return *this;
}
std::string GroupBuilder::raw() const {
    return asString(record_.raw);
}

}  // namespace zenor
