#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "maximus/maximus_names.h"
#include "maximus/msg_area_writer.h"
#include "util/text.h"

namespace zenor {

namespace {

// Byte 60 of the description: a lower-case x there asks for "/8" behind the ACS level.
constexpr std::uint8_t kEightBitMark = 'x';
constexpr std::size_t kEightBitMarkIndex = 59;
constexpr std::uint8_t kReadOnlyFlag = 0x01;
// Maximus's compiler reads at most this many bytes of a line inside an area block and takes
// the rest as a statement of its own.
constexpr std::size_t kLongestBlockLine = 119;

// zone:net/node.point, the point always written, kept in place so that an Echo area's two
// addresses need no string of their own.
class AddressText {
  public:
    explicit AddressText(const NetAddress& address) {
        char* at = text_;
        at = appendNumber(at, address.zone, ':');
        at = appendNumber(at, address.net, '/');
        at = appendNumber(at, address.node, '.');
        at = std::to_chars(at, std::end(text_), address.point).ptr;
        length_ = static_cast<std::size_t>(at - text_);
    }
    operator std::string_view() const { return {text_, length_}; }  // NOLINT: it is its text
    std::size_t size() const { return length_; }

  private:
    char* appendNumber(char* at, std::uint16_t number, char separator) {
        at = std::to_chars(at, std::end(text_), number).ptr;
        *at++ = separator;
        return at;
    }

    char text_[23];  // 65535:65535/65535.65535
    std::size_t length_;
};

// The origin text as far as it fits into the Origin line whose other pieces are `lineStart`.
std::string_view fittedOrigin(std::string_view origin, std::size_t lineStart) {
    return origin.substr(0, kLongestBlockLine - std::min(lineStart, kLongestBlockLine));
}

// The "x" that asks for "/8" is the operator's mark for this program, not part of what the
// callers are to read: the Desc line shows a blank in its place.
std::string descriptionWithoutMark(std::string_view description) {
    std::string text(description);
    if (text.size() > kEightBitMarkIndex) text[kEightBitMarkIndex] = ' ';
    return text;
}

// The identifier is searched byte for byte in the description's text.
bool hasHighBitId(std::string_view description, const std::string& highBitId) {
    return !highBitId.empty() && description.find(highBitId) != std::string_view::npos;
}

}  // namespace

void MsgAreaWriter::writeAreaBlock(AreaView area, std::string_view prefix, std::string_view name,
                                   AreaStyle style) {
    LineSink& out = msgArea_;

    out.writeLine({prefix, " MsgArea ", maximusName(name)});

    const bool eightBit = area.descriptionChar60() == kEightBitMark;
    out.writeLine({prefix, "   ACS                               ", DecimalText(area.readLevel()),
                   eightBit ? "/8" : ""});
    // Unsigned words: 65535 over 1 is a higher write level.
    if (area.writeLevel() > area.readLevel()) {
        const DecimalText writeLevel(area.writeLevel());
        out.writeLine({prefix, "         Override MESSAGE MSG_ENTER  ", writeLevel});
        out.writeLine({prefix, "         Override MESSAGE MSG_REPLY  ", writeLevel});
        out.writeLine({prefix, "         Override MESSAGE MSG_UPLOAD ", writeLevel});
    }

    const std::string_view description = area.description();
    out.writeLine({prefix, "   Tag   ", area.tag()});
    out.writeLine({prefix, "   Desc  ",
                   eightBit ? descriptionWithoutMark(description) : std::string(description)});
    const bool readOnly = (area.areaFlags() & kReadOnlyFlag) != 0;
    const bool highBit = hasHighBitId(description, highBitId_);
    out.writeLine({prefix, "   Style ", style.format, style.kind, readOnly ? " ReadOnly " : "",
                   highBit ? " HighBit  " : ""});
    out.writeLine({prefix, "   Path  ", area.messagePath()});
    if (style.kind.find("Echo") != std::string_view::npos) {
        const AddressText first(config_.aka(area.originAkaA()));
        const AddressText second(config_.aka(area.originAkaB()));
        constexpr std::string_view kOrigin = "   Origin ";
        const std::size_t lineStart =
            prefix.size() + kOrigin.size() + first.size() + 1 + second.size() + 1;
        out.writeLine(
            {prefix, kOrigin, first, " ", second, " ", fittedOrigin(area.originText(), lineStart)});
    }
    out.writeLine({prefix, "   Renum Max   ", DecimalText(area.renumMax())});
    out.writeLine({prefix, "   Renum Days  ", DecimalText(area.renumDays())});
    out.writeLine({prefix, " End Area"});

    log_.writeLine({prefix, "\xC0\xC4\xC4 ", name});
}

}  // namespace zenor
