#include "imail/records.h"

#include <algorithm>

namespace zenor {

namespace {
// AreaRecord offsets.
constexpr std::size_t kTagOffset = 0, kTagWidth = AreaRecord::kTagWidth;
constexpr std::size_t kDescriptionOffset = 51, kDescriptionWidth = 61;
constexpr std::size_t kDescriptionChar60Offset = 110;
constexpr std::size_t kOriginTextOffset = 112, kOriginTextWidth = 64;
constexpr std::size_t kGroupOffset = AreaRecord::kGroupOffset;
constexpr std::size_t kOriginAkaAOffset = 177;
constexpr std::size_t kOriginAkaBOffset = 178;
constexpr std::size_t kAreaTypeOffset = 228;
constexpr std::size_t kMessagePathOffset = 230, kMessagePathWidth = 80;
constexpr std::size_t kAreaFlagsOffset = 311;
constexpr std::size_t kRenumDaysOffset = 314;
constexpr std::size_t kRenumMaxOffset = 315;
constexpr std::size_t kReadLevelOffset = 394;
constexpr std::size_t kWriteLevelOffset = 396;
// ConfigRecord offsets.
constexpr std::size_t kSystemNameOffset = 4, kSystemNameWidth = 37;
constexpr std::size_t kAkaTableOffset = 33, kAkaEntrySize = 8;
constexpr std::size_t kNetmailPathOffset = 9001, kNetmailPathWidth = 80;
// GroupRecord offsets.
constexpr std::size_t kGroupNameOffset = 0, kGroupNameWidth = 27;
constexpr std::size_t kGroupLevelOffset = 167;

std::string_view wholeFieldView(const std::uint8_t* field, std::size_t width) {
    return std::string_view(reinterpret_cast<const char*>(field), width);
}

std::string_view nulCutView(const std::uint8_t* field, std::size_t width) {
    const std::uint8_t* end = field + width;
    const std::uint8_t* nul = std::find(field, end, 0);
    if (nul == end) return std::string_view();  // no terminator within the field
    return wholeFieldView(field, static_cast<std::size_t>(nul - field));
}

}  // namespace

std::string_view fieldText(const std::uint8_t* field, std::size_t width) {
    const std::uint8_t* end = field + width;
    return wholeFieldView(field, static_cast<std::size_t>(std::find(field, end, 0) - field));
}

std::string nulCutText(const std::uint8_t* field, std::size_t width) {
    return std::string(nulCutView(field, width));
}

std::uint16_t readWord(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::string_view AreaRecord::tag() const {
    return fieldText(&raw[kTagOffset], kTagWidth);
}
std::string_view AreaRecord::description() const {
    return fieldText(&raw[kDescriptionOffset], kDescriptionWidth);
}
std::uint8_t AreaRecord::descriptionChar60() const {
    return raw[kDescriptionChar60Offset];
}
std::string_view AreaRecord::originText() const {
    return nulCutView(&raw[kOriginTextOffset], kOriginTextWidth);
}
std::uint8_t AreaRecord::group() const {
    return raw[kGroupOffset];
}
std::uint8_t AreaRecord::originAkaA() const {
    return raw[kOriginAkaAOffset];
}
std::uint8_t AreaRecord::originAkaB() const {
    return raw[kOriginAkaBOffset];
}
std::uint8_t AreaRecord::areaType() const {
    return raw[kAreaTypeOffset];
}
std::string_view AreaRecord::messagePath() const {
    return nulCutView(&raw[kMessagePathOffset], kMessagePathWidth);
}
std::uint8_t AreaRecord::areaFlags() const {
    return raw[kAreaFlagsOffset];
}
std::uint8_t AreaRecord::renumDays() const {
    return raw[kRenumDaysOffset];
}
std::uint16_t AreaRecord::renumMax() const {
    return readWord(&raw[kRenumMaxOffset]);
}
std::uint16_t AreaRecord::readLevel() const {
    return readWord(&raw[kReadLevelOffset]);
}
std::uint16_t AreaRecord::writeLevel() const {
    return readWord(&raw[kWriteLevelOffset]);
}

std::string_view ConfigRecord::systemName() const {
    return fieldText(&raw[kSystemNameOffset], kSystemNameWidth);
}
NetAddress ConfigRecord::aka(std::uint8_t k) const {
    const std::uint8_t* entry = &raw[kAkaTableOffset + kAkaEntrySize * k];
    return {readWord(entry), readWord(entry + 2), readWord(entry + 4), readWord(entry + 6)};
}
std::string_view ConfigRecord::netmailPath() const {
    return fieldText(&raw[kNetmailPathOffset], kNetmailPathWidth);
}

std::string GroupRecord::groupName() const {
    return nulCutText(&raw[kGroupNameOffset], kGroupNameWidth);
}
std::int16_t GroupRecord::groupLevel() const {
    return static_cast<std::int16_t>(readWord(&raw[kGroupLevelOffset]));
}

}  // namespace zenor
