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

std::string_view AreaView::tag() const {
    return field(raw_, area_field::tag);
}
std::string_view AreaView::description() const {
    return field(raw_, area_field::description);
}
std::uint8_t AreaView::descriptionChar60() const {
    return raw_[area_field::descriptionChar60.offset];
}
std::string_view AreaView::originText() const {
    return nulCutView(&raw_[area_field::originText.offset], area_field::originText.width);
}
std::uint8_t AreaView::group() const {
    return raw_[area_field::group.offset];
}
std::uint8_t AreaView::originAkaA() const {
    return raw_[area_field::originAkaA.offset];
}
std::uint8_t AreaView::originAkaB() const {
    return raw_[area_field::originAkaB.offset];
}
std::uint8_t AreaView::areaType() const {
    return raw_[area_field::areaType.offset];
}
std::string_view AreaView::messagePath() const {
    return nulCutView(&raw_[area_field::messagePath.offset], area_field::messagePath.width);
}
std::uint8_t AreaView::areaFlags() const {
    return raw_[area_field::areaFlags.offset];
}
std::uint8_t AreaView::renumDays() const {
    return raw_[area_field::renumDays.offset];
}
std::uint16_t AreaView::renumMax() const {
    return readWord(&raw_[area_field::renumMax.offset]);
}
std::uint16_t AreaView::readLevel() const {
    return readWord(&raw_[area_field::readLevel.offset]);
}
std::uint16_t AreaView::writeLevel() const {
    return readWord(&raw_[area_field::writeLevel.offset]);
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
