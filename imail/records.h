#pragma once
// IMAIL 1.7x (structure version 5.10) record layouts. Records are read from their raw
// bytes with little-endian readers at named offsets; an area record keeps its 2228 bytes
// so it can be copied unchanged into a group work file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "imail/record_fields.h"

namespace zenor {

// A FixedText field's text: its bytes before the first NUL, or all `width` bytes when it
// holds no NUL. What IMAIL leaves behind the NUL from an earlier, longer value is no text.
std::string_view fieldText(const std::uint8_t* field, std::size_t width);
// A FixedText field cut at its first NUL; empty when the field holds no NUL at all.
std::string nulCutText(const std::uint8_t* field, std::size_t width);
std::uint16_t readWord(const std::uint8_t* at);

// An area record's fields, read in place from its 2228 bytes wherever they lie (IMAIL.AR's
// content in memory, an AreaRecord), so a record is never copied just to be looked at. The
// texts are views into those bytes and live as long as they do.
class AreaView {
  public:
    explicit AreaView(const std::uint8_t* raw) : raw_(raw) {}

    std::string_view tag() const;            // field text, 51 bytes at 0
    std::string_view description() const;    // field text, 61 bytes at 51
    std::uint8_t descriptionChar60() const;  // offset 110
    std::string_view originText() const;     // NUL-cut, 64 bytes at 112
    std::uint8_t group() const;              // 176
    std::uint8_t originAkaA() const;         // 177
    std::uint8_t originAkaB() const;         // 178
    std::uint8_t areaType() const;           // 228
    std::string_view messagePath() const;    // NUL-cut, 80 bytes at 230
    std::uint8_t areaFlags() const;          // 311
    std::uint8_t renumDays() const;          // 314
    std::uint16_t renumMax() const;          // 315
    std::uint16_t readLevel() const;         // 394
    std::uint16_t writeLevel() const;        // 396

  private:
    const std::uint8_t* raw_;
};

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
