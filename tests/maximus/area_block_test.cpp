/*
 * Checks the lines that one area record becomes in MSGAREA.CTL, and the log line beside them,
 * without the division logic. The tests build an AreaRecord, hand it to the writer through
 * MsgAreaWriterProbe and read the result from the rig's msgArea and log strings. blockLines splits
 * the text so that a line can be addressed by its position. Those positions shift with the data: a
 * higher write level puts three Override lines behind ACS, and an area that is no echo has no
 * Origin line.
 */
#include <gtest/gtest.h>

#include <string>

#include "imail/record_builder.h"
#include "maximus/msg_area_writer.h"
#include "tests/maximus/maximus_harness.h"

namespace zenor {

// A single area block, behind an indentation and under a name the division rules would give.
struct MsgAreaWriterProbe {
    static void writeAreaBlock(MsgAreaWriter& writer, AreaView area, std::string_view prefix,
                               std::string_view name, AreaStyle style) {
        writer.writeAreaBlock(area, prefix, name, style);
    }
};

namespace {

using testing::ConversionRig;
using testing::lf;

// The block as the conversion writes it behind `prefix`, under the name `name`.
void writeAreaBlock(ConversionRig& rig, AreaView area, std::string_view prefix,
                    std::string_view name, std::string_view format, std::string_view kind) {
    // Format comes first and kind second. Both are string views, so a swap would still compile and
    // show up only in the Style line.
    MsgAreaWriterProbe::writeAreaBlock(rig.writer, area, prefix, name, {format, kind});
}

// The blanks at the end belong to the expected output. Formats are padded to 7 characters and
// kinds to 13, so the flags behind them start in the same column for each combination.
constexpr const char* kSquish = "Squish ";
constexpr const char* kStarMsg = "*.MSG  ";
constexpr const char* kEcho = "Echo  Pub    ";
constexpr const char* kLocal = "Local Pub Pvt";
constexpr const char* kNet = "Net   Pvt    ";

// Copies the builder's bytes by iterator and not as a C string, so NULs inside the record survive.
ConfigRecord configOf(const ConfigBuilder& config) {
    const std::string raw = config.raw();
    ConfigRecord record;
    record.raw.assign(raw.begin(), raw.end());
    return record;
}

// The lines of one block as they stand in MSGAREA.CTL.
std::vector<std::string> blockLines(const ConversionRig& rig) {
    const std::string& text = rig.msgArea;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // An empty line is kept as an empty string. "a\n\nb\n" gives "a", "" and "b" and leaves start
    // at 5, the size of the text.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    // A rest without its LF is not pushed into the result, so without this check it would merely
    // look like a missing line.
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

bool hasLineStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& line : lines) {
        if (line.rfind(start, 0) == 0) return true;
    }
    return false;
}

// Override appears because write level 20 is above read level 10, ReadOnly comes from flag 1,
// HighBit from "(dt)" in the description, and Origin from the echo kind. The one-blank prefix goes
// in front of each block line and of the log line.
TEST(AreaBlock, EchoAreaWithEveryOptionalLineByteForByte) {
    ConversionRig rig("(dt)", false,
                      configOf(ConfigBuilder().aka(0, {2, 999, 100, 0}).aka(1, {2, 999, 100, 1})));
    // Bytes that IMAIL left behind the NULs of tag and description are no text: a LF among
    // them would otherwise break the line for Maximus's compiler.
    const AreaRecord area = AreaBuilder()
                                .tag("FIDO.GER.SYSOP")
                                .bytes(40, "z\nz")
                                .description("German sysops (dt)")
                                .bytes(51 + 30, "\x01\n(dt)")
                                .levels(10, 20)
                                .areaFlags(1)
                                .messagePath("C:\\MAX\\MSG\\GERSYSOP")
                                .originText("Test BBS")
                                .originAkas(0, 1)
                                .renum(500, 30)
                                .record();

    writeAreaBlock(rig, area, " ", "SYSOP", kSquish, kEcho);

    EXPECT_EQ(
        rig.msgArea,
        lf({"  MsgArea SYSOP", "    ACS                               10",
            "          Override MESSAGE MSG_ENTER  20", "          Override MESSAGE MSG_REPLY  20",
            "          Override MESSAGE MSG_UPLOAD 20", "    Tag   FIDO.GER.SYSOP",
            "    Desc  German sysops (dt)", "    Style Squish Echo  Pub     ReadOnly  HighBit  ",
            "    Path  C:\\MAX\\MSG\\GERSYSOP", "    Origin 2:999/100.0 2:999/100.1 Test BBS",
            "    Renum Max   500", "    Renum Days  30", "  End Area"}));
    EXPECT_EQ(rig.log, " \xC0\xC4\xC4 SYSOP\n");
}

// Fields that were not set still get their lines, with empty text or 0. Desc, Path and Origin then
// end in blanks, which count in this comparison.
TEST(AreaBlock, WithoutPrefixEveryLineStartsAtTheLiteral) {
    ConversionRig rig;
    const AreaRecord area = AreaBuilder().tag("NEWS").record();

    writeAreaBlock(rig, area, "", "NEWS", kStarMsg, kEcho);

    EXPECT_EQ(rig.msgArea, lf({" MsgArea NEWS", "   ACS                               0",
                               "   Tag   NEWS", "   Desc  ", "   Style *.MSG  Echo  Pub    ",
                               "   Path  ", "   Origin 0:0/0.0 0:0/0.0 ", "   Renum Max   0",
                               "   Renum Days  0", " End Area"}));
    EXPECT_EQ(rig.log, "\xC0\xC4\xC4 NEWS\n");
}

// The ACS line carries the read level alone, so a higher write level needs the three Override
// lines for entering, replying and uploading. With equal or lower write levels they are left out.
TEST(AreaBlock, OverrideLinesOnlyForAHigherWriteLevelComparedUnsigned) {
    struct Case {
        std::uint16_t read, write;
        const char* expectedOverride;  // nullptr: no Override lines
    };
    // The last case sits right at the sign bit: as a signed word 32768 would be -32768, below the
    // read level 0, and its Override lines would vanish.
    const Case cases[] = {
        {1, 65535, "65535"}, {65535, 1, nullptr},  // 65535 as a signed word would be -1 and lower
        {20, 20, nullptr},   {30, 20, nullptr},   {0, 32768, "32768"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.read) + " / " + std::to_string(c.write));
        ConversionRig rig;
        const AreaRecord area = AreaBuilder().tag("A").levels(c.read, c.write).record();
        writeAreaBlock(rig, area, "", "A", kSquish, kLocal);
        const auto lines = blockLines(rig);
        // ASSERT ends the test before an index past the end is read; EXPECT would report the short
        // block and carry on.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1], "   ACS                               " + std::to_string(c.read));
        // The whole block is searched and not just index 2, so an Override line in a wrong place
        // fails as well.
        if (c.expectedOverride == nullptr) {
            EXPECT_FALSE(hasLineStartingWith(lines, "         Override"));
            continue;
        }
        ASSERT_GE(lines.size(), 5u);
        const std::string value = c.expectedOverride;
        EXPECT_EQ(lines[2], "         Override MESSAGE MSG_ENTER  " + value);
        EXPECT_EQ(lines[3], "         Override MESSAGE MSG_REPLY  " + value);
        EXPECT_EQ(lines[4], "         Override MESSAGE MSG_UPLOAD " + value);
        EXPECT_EQ(lines[5].substr(0, 9), "   Tag   ");
    }
}

// The mark counts only as a lower-case x at offset 59. After 58 letters the x lies at offset 58
// and is plain text, and an upper-case X stays as it is. In the last case 61 of the 62 characters
// are printed: the x becomes a blank, y stays and z is dropped.
TEST(AreaBlock, LowerCaseXAsSixtiethDescriptionCharacterAddsEightBitAccess) {
    const std::string a59(59, 'a');
    struct Case {
        std::string description;
        const char* acs;
        std::string desc;
    };
    // The x that is the mark reaches no caller: the Desc line has a blank in its place.
    const Case cases[] = {
        {a59 + "x", "   ACS                               7/8", a59 + " "},
        {a59 + "X", "   ACS                               7", a59 + "X"},
        {std::string(58, 'a') + "x", "   ACS                               7",
         std::string(58, 'a') + "x"},
        {a59 + "xyz", "   ACS                               7/8", a59 + " y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ConversionRig rig;
        // Equal levels keep the Override lines out, so Desc stands at index 3.
        const AreaRecord area =
            AreaBuilder().tag("A").description(c.description).levels(7, 7).record();
        writeAreaBlock(rig, area, "", "A", kSquish, kEcho);
        const auto lines = blockLines(rig);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1], c.acs);
        EXPECT_EQ(lines[3], "   Desc  " + c.desc);
    }
}

// Only the lowest flag bit means ReadOnly: 0xFE sets all the others and adds nothing. The
// identifier is compared with its case, so "(DT)" does not match "(dt)".
TEST(AreaBlock, StyleFlagsAndHighBitIdentifier) {
    struct Case {
        const char* description;
        std::string highBitId;
        std::uint8_t flags;
        const char* style;
    };
    // Each flag adds ten characters with its blanks, " ReadOnly " and " HighBit  ", which leaves
    // two blanks between the words when both are set.
    const Case cases[] = {
        {"Deutsche Sysops (dt)", "(dt)", 0, "   Style Squish Echo  Pub     HighBit  "},
        {"Deutsche Sysops (dt)", "(DT)", 0, "   Style Squish Echo  Pub    "},
        {"Deutsche Sysops", "", 0, "   Style Squish Echo  Pub    "},
        {"", "", 0, "   Style Squish Echo  Pub    "},
        {"Sysops", "", 1, "   Style Squish Echo  Pub     ReadOnly "},
        {"Sysops", "", 0xFE, "   Style Squish Echo  Pub    "},
        {"Sysops (dt)", "(dt)", 0xFF, "   Style Squish Echo  Pub     ReadOnly  HighBit  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.description) + " id " + c.highBitId);
        ConversionRig rig(c.highBitId);
        const AreaRecord area =
            AreaBuilder().tag("A").description(c.description).areaFlags(c.flags).record();
        writeAreaBlock(rig, area, "", "A", kSquish, kEcho);
        const auto lines = blockLines(rig);
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[4], c.style);
    }
}

// "Plain" and its NUL take offsets 51 to 56, and "8BIT" starts at 91, still inside the description
// field. A search over the raw field instead of the text up to the NUL would add HighBit here.
TEST(AreaBlock, HighBitIdentifierBehindTheDescriptionsNulIsNoMatch) {
    ConversionRig rig("8BIT");
    const AreaRecord area =
        AreaBuilder().tag("A").description("Plain").bytes(51 + 40, "8BIT").record();
    writeAreaBlock(rig, area, "", "A", kStarMsg, kLocal);
    const auto lines = blockLines(rig);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[4], "   Style *.MSG  Local Pub Pvt");
}

// Maximus joins names with "." and splits words at blanks and tabs; a line never breaks
// inside a text.
TEST(AreaBlock, NamesAndTextsAsMaximusReadsThem) {
    struct Case {
        const char* name;
        std::string tag;
        const char* msgAreaLine;
        std::string tagLine;
        std::string logLine;  // the name as the division logic gave it
    };
    // In the MsgArea name a point, blank, tab, CR, LF or 0x1A becomes an underscore. The Tag and
    // log lines keep points and tabs and turn just CR, LF and 0x1A into blanks, since those would
    // break the line or, for DOS programs, end the file.
    const Case cases[] = {
        {"V1.0", "/DEV/V1.0", " MsgArea V1_0", "   Tag   /DEV/V1.0", "\xC0\xC4\xC4 V1.0"},
        {"MAX.Z.", "MAX.Z.", " MsgArea MAX_Z_", "   Tag   MAX.Z.", "\xC0\xC4\xC4 MAX.Z."},
        {"A B\tC", "A B\tC", " MsgArea A_B_C", "   Tag   A B\tC", "\xC0\xC4\xC4 A B\tC"},
        {"CR\rLF\nEOF\x1A", "CR\rLF\nEOF\x1A", " MsgArea CR_LF_EOF_", "   Tag   CR LF EOF ",
         "\xC0\xC4\xC4 CR LF EOF "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ConversionRig rig;
        const AreaRecord area = AreaBuilder().tag(c.tag).record();
        writeAreaBlock(rig, area, "", c.name, kStarMsg, kLocal);
        const auto lines = blockLines(rig);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.msgAreaLine);
        EXPECT_EQ(lines[2], c.tagLine);
        EXPECT_EQ(rig.log, c.logLine + "\n");
    }
}

// Maximus's compiler reads at most 119 bytes of a line inside an area block.
TEST(AreaBlock, OriginLineIsCutToWhatTheCompilerReads) {
    struct Case {
        std::string prefix;
        std::size_t expectedLength;
    };
    const std::string origin(63, 'o');
    // The fixed part is 10 characters of "   Origin " plus two addresses of 23, each followed by a
    // blank: 58. Of the 63 letters 61 remain without a prefix (119 - 58) and 59 behind two blanks.
    // With 120 blanks the limit is passed before the text begins; the addresses are still written
    // whole, and the line ends at 178.
    const Case cases[] = {
        {"", 119},
        {"  ", 119},
        {std::string(120, ' '), 120 + 10 + 23 + 1 + 23 + 1},  // nothing of the text fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix.size());
        ConversionRig rig("", false,
                          configOf(ConfigBuilder()
                                       .aka(0, {65535, 65535, 65535, 65535})
                                       .aka(1, {65535, 65535, 65535, 65535})));
        const AreaRecord area = AreaBuilder().tag("A").originText(origin).originAkas(0, 1).record();
        writeAreaBlock(rig, area, c.prefix, "A", kSquish, kEcho);
        const auto lines = blockLines(rig);
        const std::string start =
            c.prefix + "   Origin 65535:65535/65535.65535 65535:65535/65535.65535 ";
        ASSERT_GE(lines.size(), 7u);
        EXPECT_EQ(lines[6].substr(0, start.size()), start);
        EXPECT_EQ(lines[6].size(), c.expectedLength);
        // npos comes back both when nothing but o follows and when nothing follows at all, so the
        // check also fits the case without any origin text.
        EXPECT_EQ(lines[6].find_first_not_of('o', start.size()), std::string::npos);
    }
    // A short origin text stays whole.
    ConversionRig rig;
    const AreaRecord area = AreaBuilder().tag("A").originText("Short").record();
    writeAreaBlock(rig, area, "", "A", kSquish, kEcho);
    EXPECT_EQ(blockLines(rig)[6], "   Origin 0:0/0.0 0:0/0.0 Short");
}

// The record is the same in all six cases and holds an origin text and addresses, so the kind
// alone decides and the format plays no part. Without Origin, Renum Max moves up from index 7 to 6
// and the block shrinks from 10 lines to 9.
TEST(AreaBlock, OriginLineOnlyForEchomail) {
    struct Case {
        const char* format;
        const char* kind;
        bool origin;
    };
    const Case cases[] = {
        {kStarMsg, kEcho, true},  {kSquish, kEcho, true},  {kStarMsg, kLocal, false},
        {kSquish, kLocal, false}, {kStarMsg, kNet, false}, {kSquish, kNet, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + c.kind);
        ConversionRig rig("", false, configOf(ConfigBuilder().aka(3, {1, 2, 3, 4})));
        const AreaRecord area =
            AreaBuilder().tag("A").originText("Home").originAkas(3, 3).messagePath("P").record();
        writeAreaBlock(rig, area, "", "A", c.format, c.kind);
        const auto lines = blockLines(rig);
        EXPECT_EQ(lines[4], std::string("   Style ") + c.format + c.kind);
        EXPECT_EQ(lines[5], "   Path  P");
        if (c.origin) {
            EXPECT_EQ(lines[6], "   Origin 1:2/3.4 1:2/3.4 Home");
            EXPECT_EQ(lines.size(), 10u);
        } else {
            EXPECT_EQ(lines[6], "   Renum Max   0");
            EXPECT_EQ(lines.size(), 9u);
        }
    }
}

// originAkas picks addresses by their index in the configuration and prints them in the order
// given, here 255 before 0. Index 255 fits a byte only if it is read as unsigned.
TEST(AreaBlock, OriginAddressesAndNumbersAtTheirLimits) {
    ConversionRig rig(
        "", false,
        configOf(ConfigBuilder().aka(0, {2, 999, 100, 0}).aka(255, {65535, 65535, 65535, 65535})));
    // The origin text fills its field without a NUL, so its NUL-cut text is empty; the
    // message path likewise.
    const AreaRecord area = AreaBuilder()
                                .tag("A")
                                .originAkas(255, 0)
                                .bytes(112, std::string(64, 'o'))
                                .bytes(230, std::string(80, 'p'))
                                .renum(65535, 255)
                                .levels(65535, 65535)
                                .record();
    writeAreaBlock(rig, area, "", "A", kSquish, kEcho);
    const auto lines = blockLines(rig);
    // Ten lines also prove that equal levels of 65535 bring no Override lines, so the fixed
    // indexes below hold.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "   ACS                               65535");
    EXPECT_EQ(lines[5], "   Path  ");
    EXPECT_EQ(lines[6], "   Origin 65535:65535/65535.65535 2:999/100.0 ");
    EXPECT_EQ(lines[7], "   Renum Max   65535");
    EXPECT_EQ(lines[8], "   Renum Days  255");
}

}  // namespace
}  // namespace zenor
