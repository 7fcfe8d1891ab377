#pragma once
// IMAIL 1.7x (structure version 5.10) record layouts. Records are read from their raw
// bytes with little-endian readers at named offsets; an area record keeps its 2228 bytes
// so it can be copied unchanged into a group work file.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "imail/record_fields.h"

namespace zenor {

// A FixedText field's text: its bytes before the first NUL, or all `width` bytes when it
// holds no NUL. What IMAIL leaves behind the NUL from an earlier, longer value is no text.
inline std::string_view fieldText(const std::uint8_t* field, std::size_t width) {
    const std::uint8_t* end = field + width;
    return std::string_view(reinterpret_cast<const char*>(field),
                            static_cast<std::size_t>(std::find(field, end, 0) - field));
}
// A FixedText field cut at its first NUL; empty when the field holds no NUL at all. As a
// view into the field, and as a text of its own.
std::string_view nulCutView(const std::uint8_t* field, std::size_t width);
std::string nulCutText(const std::uint8_t* field, std::size_t width);
inline std::uint16_t readWord(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// An area record's fields, read in place from its 2228 bytes wherever they lie (IMAIL.AR's
// content in memory, an AreaRecord), so a record is never copied just to be looked at. The
// texts are views into those bytes and live as long as they do. The readers are defined here
// so that the conversion, which reads a dozen fields of every area, does not call for each.
class AreaView {
  public:
    explicit AreaView(const std::uint8_t* raw) : raw_(raw) {}

    std::string_view tag() const { return text(area_field::tag); }
    std::string_view description() const { return text(area_field::description); }
    std::uint8_t descriptionChar60() const { return byte(area_field::descriptionChar60); }
    std::string_view originText() const { return nulCut(area_field::originText); }
    std::uint8_t group() const { return byte(area_field::group); }
    std::uint8_t originAkaA() const { return byte(area_field::originAkaA); }
    std::uint8_t originAkaB() const { return byte(area_field::originAkaB); }
    std::uint8_t areaType() const { return byte(area_field::areaType); }
    std::string_view messagePath() const { return nulCut(area_field::messagePath); }
    std::uint8_t areaFlags() const { return byte(area_field::areaFlags); }
    bool isDeleted() const {
        return (byte(area_field::deletedFlags) & area_field::kDeletedBit) != 0;
    }
    std::uint8_t renumDays() const { return byte(area_field::renumDays); }
    std::uint16_t renumMax() const { return word(area_field::renumMax); }
    std::uint16_t readLevel() const { return word(area_field::readLevel); }
    std::uint16_t writeLevel() const { return word(area_field::writeLevel); }

  private:
    std::string_view text(RecordField field) const {
        return fieldText(raw_ + field.offset, field.width);
    }
    std::string_view nulCut(RecordField field) const {
        return nulCutView(raw_ + field.offset, field.width);
    }
    std::uint8_t byte(RecordField field) const { return raw_[field.offset]; }
    std::uint16_t word(RecordField field) const { return readWord(raw_ + field.offset); }

    const std::uint8_t* raw_;
};

// The group numbers an area record's one-byte group field can hold, 0 to 255: IMAIL.GR's
// records 1 to 255 name them, and no conversion goes beyond the last.
inline constexpr int kLastGroupNumber = 255;
inline constexpr std::size_t kGroupNumbers = kLastGroupNumber + 1;

// An area record's bytes of its own.
struct AreaRecord {
    static constexpr std::size_t kSize = 2228;
    static constexpr std::size_t kTagWidth = area_field::tag.width;
    static constexpr std::size_t kGroupOffset = area_field::group.offset;
    std::array<std::uint8_t, kSize> raw{};

    // Its fields, valid while the record is neither changed nor gone.
    operator AreaView() const { return AreaView(raw.data()); }  // NOLINT: a record is its view
};

struct NetAddress {
    std::uint16_t zone, net, node, point;
};

struct ConfigRecord {
    static constexpr std::size_t kSize = 12632;
    std::vector<std::uint8_t> raw = std::vector<std::uint8_t>(kSize, 0);

    std::string_view systemName() const;   // field text, 37 bytes at 4
    NetAddress aka(std::uint8_t k) const;  // 8 bytes at 33 + 8k
    std::string_view netmailPath() const;  // field text, 80 bytes at 9001
};

struct GroupRecord {
    static constexpr std::size_t kSize = 215;
    std::array<std::uint8_t, kSize> raw{};

    std::string groupName() const;    // NUL-cut, 27 bytes at 0
    std::int16_t groupLevel() const;  // 167, signed
};

}  // namespace zenor
