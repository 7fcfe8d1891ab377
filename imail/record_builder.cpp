#include "imail/record_builder.h"

#include <algorithm>
#include <cstring>

namespace zenor {

namespace {
template <typename Bytes>
void put(Bytes& raw, std::size_t offset, std::string_view data, std::size_t width) {
    const std::size_t n = std::min(data.size(), width);
    std::memcpy(&raw[offset], data.data(), n);
    if (n < width) raw[offset + n] = 0;
}
template <typename Bytes>
void putWord(Bytes& raw, std::size_t offset, std::uint16_t value) {
    raw[offset] = static_cast<std::uint8_t>(value & 0xFF);
    raw[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}
template <typename Bytes>
std::string asString(const Bytes& raw) {
    return std::string(reinterpret_cast<const char*>(raw.data()), raw.size());
}
}  // namespace

AreaBuilder& AreaBuilder::tag(std::string_view text) {
    put(record_.raw, 0, text, 51);
    return *this;
}
AreaBuilder& AreaBuilder::description(std::string_view text) {
    put(record_.raw, 51, text, 61);
    return *this;
}
AreaBuilder& AreaBuilder::originText(std::string_view text) {
    put(record_.raw, 112, text, 64);
    return *this;
}
AreaBuilder& AreaBuilder::group(std::uint8_t value) {
    record_.raw[176] = value;
    return *this;
}
AreaBuilder& AreaBuilder::originAkas(std::uint8_t a, std::uint8_t b) {
    record_.raw[177] = a;
    record_.raw[178] = b;
    return *this;
}
AreaBuilder& AreaBuilder::areaType(std::uint8_t value) {
    record_.raw[228] = value;
    return *this;
}
AreaBuilder& AreaBuilder::messagePath(std::string_view text) {
    put(record_.raw, 230, text, 80);
    return *this;
}
AreaBuilder& AreaBuilder::areaFlags(std::uint8_t value) {
    record_.raw[311] = value;
    return *this;
}
AreaBuilder& AreaBuilder::renum(std::uint16_t max, std::uint8_t days) {
    putWord(record_.raw, 315, max);
    record_.raw[314] = days;
    return *this;
}
AreaBuilder& AreaBuilder::levels(std::uint16_t read, std::uint16_t write) {
    putWord(record_.raw, 394, read);
    putWord(record_.raw, 396, write);
    return *this;
}
AreaBuilder& AreaBuilder::bytes(std::size_t offset, std::string_view data) {
    std::memcpy(&record_.raw[offset], data.data(), data.size());
    return *this;
}
std::string AreaBuilder::raw() const {
    return asString(record_.raw);
}

ConfigBuilder& ConfigBuilder::systemName(std::string_view text) {
    put(record_.raw, 4, text, 37);
    return *this;
}
ConfigBuilder& ConfigBuilder::aka(std::uint8_t k, NetAddress address) {
    const std::size_t at = 33 + 8u * k;
    putWord(record_.raw, at, address.zone);
    putWord(record_.raw, at + 2, address.net);
    putWord(record_.raw, at + 4, address.node);
    putWord(record_.raw, at + 6, address.point);
    return *this;
}
ConfigBuilder& ConfigBuilder::netmailPath(std::string_view text) {
    put(record_.raw, 9001, text, 80);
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
    put(record_.raw, 0, text, 27);
    return *this;
}
GroupBuilder& GroupBuilder::level(std::int16_t value) {
    putWord(record_.raw, 167, static_cast<std::uint16_t>(value));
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
