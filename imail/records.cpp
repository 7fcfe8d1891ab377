#include "imail/records.h"

#include <algorithm>

#include "imail/record_fields.h"

namespace zenor {

namespace {

std::string_view wholeFieldView(const std::uint8_t* field, std::size_t width) {
    return std::string_view(reinterpret_cast<const char*>(field), width);
}

std::string_view nulCutView(const std::uint8_t* field, std::size_t width) {
    const std::uint8_t* end = field + width;
    const std::uint8_t* nul = std::find(field, end, 0);
    if (nul == end) return std::string_view();  // no terminator within the field
    return wholeFieldView(field, static_cast<std::size_t>(nul - field));
}

template <typename Bytes>
std::string_view field(const Bytes& raw, RecordField where) {
    return fieldText(&raw[where.offset], where.width);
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
    return field(raw, area_field::tag);
}
std::string_view AreaRecord::description() const {
    return field(raw, area_field::description);
}
std::uint8_t AreaRecord::descriptionChar60() const {
    return raw[area_field::descriptionChar60.offset];
}
std::string_view AreaRecord::originText() const {
    return nulCutView(&raw[area_field::originText.offset], area_field::originText.width);
}
std::uint8_t AreaRecord::group() const {
    return raw[area_field::group.offset];
}
std::uint8_t AreaRecord::originAkaA() const {
    return raw[area_field::originAkaA.offset];
}
std::uint8_t AreaRecord::originAkaB() const {
    return raw[area_field::originAkaB.offset];
}
std::uint8_t AreaRecord::areaType() const {
    return raw[area_field::areaType.offset];
}
std::string_view AreaRecord::messagePath() const {
    return nulCutView(&raw[area_field::messagePath.offset], area_field::messagePath.width);
}
std::uint8_t AreaRecord::areaFlags() const {
    return raw[area_field::areaFlags.offset];
}
std::uint8_t AreaRecord::renumDays() const {
    return raw[area_field::renumDays.offset];
}
std::uint16_t AreaRecord::renumMax() const {
    return readWord(&raw[area_field::renumMax.offset]);
}
std::uint16_t AreaRecord::readLevel() const {
    return readWord(&raw[area_field::readLevel.offset]);
}
std::uint16_t AreaRecord::writeLevel() const {
    return readWord(&raw[area_field::writeLevel.offset]);
}

std::string_view ConfigRecord::systemName() const {
    return field(raw, config_field::systemName);
}
NetAddress ConfigRecord::aka(std::uint8_t k) const {
    const std::uint8_t* entry =
        &raw[config_field::akaEntry.offset + config_field::akaEntry.width * k];
    return {readWord(entry), readWord(entry + 2), readWord(entry + 4), readWord(entry + 6)};
}
std::string_view ConfigRecord::netmailPath() const {
    return field(raw, config_field::netmailPath);
}

std::string GroupRecord::groupName() const {
    return nulCutText(&raw[group_field::groupName.offset], group_field::groupName.width);
}
std::int16_t GroupRecord::groupLevel() const {
    return static_cast<std::int16_t>(readWord(&raw[group_field::groupLevel.offset]));
}

}  // namespace zenor
