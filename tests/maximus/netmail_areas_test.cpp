/*
 * Runs writeNetmailAreas over IMAIL.CF files made in a scratch directory and checks what reaches
 * MSGAREA.CTL, the log and the screen. Each record yields one block through the harness's writer,
 * which keeps the addresses of the last one for the areas written afterwards. An absent file or a
 * partial last record ends in a DosError instead. Fetching an output through the harness closes
 * both files, so it has to follow the last write.
 */
#include "maximus/netmail_areas.h"

#include <gtest/gtest.h>

#include <string>

#include "imail/record_builder.h"
#include "platform/dos_error.h"
#include "tests/maximus/maximus_harness.h"
#include "tests/support/native_names.h"

namespace zenor {
namespace {

using testing::crlf;
using testing::MaximusHarness;

// The eight lines written for one IMAIL.CF record.
std::string netmailBlock(const std::string& systemName, const std::string& netmailPath) {
    // The trailing blanks belong to the fixed lines, while Desc and Path end with the field's
    // text, unpadded.
    return crlf({"", "  MsgArea Netmail                     ",
                 "    ACS   SysOp                       ",
                 "    Desc  The IMAIL NetMail Area for " + systemName,
                 "    Style *.MSG Net Pvt               ", "    Path  " + netmailPath,
                 "  End MsgArea                         ", ""});
}

TEST(NetmailAreas, OneRecordGivesOneBlockWithTheFieldsTexts) {
    MaximusHarness harness;
    std::string config = ConfigBuilder()
                             .systemName("My BBS")
                             .netmailPath("C:\\MAIL\\NET")
                             .aka(0, {2, 999, 100, 0})
                             .raw();
    // Leftovers behind the NULs are no text (a LF among them would break the line); the
    // address table starts inside the system name's field, so its first entry is among them.
    config[4 + 20] = '\n';
    // The name starts at 4 and takes six bytes, the path starts at 9001 and takes eleven, so
    // positions 20 and 60 within them lie behind the terminating NULs.
    config[9001 + 60] = 'Q';
    harness.dir.writeFile("IMAIL/IMAIL.CF", config);

    writeNetmailAreas("IMAIL", harness.writer, harness.logFile, harness.status);

    EXPECT_EQ(harness.msgArea(), netmailBlock("My BBS", "C:\\MAIL\\NET"));
    EXPECT_EQ(harness.log(), crlf({"Reading IMAIL" + testing::kSeparator + "IMAIL.CF",
                                   "1 config records found."}));
    EXPECT_EQ(harness.screenText(7, 16, 27),
              "Reading IMAIL" + testing::kSeparator + "IMAIL.CF     ");
}

TEST(NetmailAreas, TwoRecordsGiveTwoBlocksAndKeepTheLastRecord) {
    MaximusHarness harness;
    // Fields filled to their full width carry no NUL and are written in full.
    const std::string fullName(37, 'N');
    const std::string fullPath(80, 'P');
    harness.dir.writeFile(
        "IMAIL/IMAIL.CF",
        ConfigBuilder().systemName("First").netmailPath("A").raw() +
            ConfigBuilder().systemName(fullName).netmailPath(fullPath).aka(1, {3, 4, 5, 6}).raw());

    writeNetmailAreas("IMAIL", harness.writer, harness.logFile, harness.status);
    // The areas after them take their Origin addresses from the last record.
    harness.writer.beginGroup("ECHO Echoes");
    // Both indexes are 1, so the address in entry 1 of the second record, 3:4/5.6, appears twice
    // in the Origin line.
    harness.writer.writeArea(AreaBuilder().tag("E").areaType(0x82).originAkas(1, 1).record());
    harness.writer.endGroup();

    const std::string msgArea = harness.msgArea();
    // The match starts at the CR LF of the blank line written before the group's division; adding
    // 2 keeps that line end, hence the extra CR LF expected after the two blocks.
    EXPECT_EQ(msgArea.substr(0, msgArea.find("\r\nMsgDivisionBegin") + 2),
              netmailBlock("First", "A") + netmailBlock(fullName, fullPath) + "\r\n");
    EXPECT_NE(msgArea.find("\r\n   Origin 3:4/5.6 3:4/5.6 \r\n"), std::string::npos) << msgArea;
    EXPECT_EQ(harness.log(),
              crlf({"Reading IMAIL" + testing::kSeparator + "IMAIL.CF", "2 config records found.",
                    "ECHO Echoes", "\xC4\xC4\xC4 ECHO Echoes", "\xC0\xC4\xC4 E"}));
}

TEST(NetmailAreas, EmptyFileWritesNoBlock) {
    MaximusHarness harness;
    // Zero bytes hold zero whole records, so this is no error and both log lines still appear.
    harness.dir.writeFile("IMAIL/IMAIL.CF", "");
    writeNetmailAreas("IMAIL", harness.writer, harness.logFile, harness.status);
    EXPECT_EQ(harness.msgArea(), "");
    EXPECT_EQ(harness.log(), crlf({"Reading IMAIL" + testing::kSeparator + "IMAIL.CF",
                                   "0 config records found."}));
}

TEST(NetmailAreas, MissingFileAndShortRecordEndTheRun) {
    {
        // The harness creates the IMAIL directory, so only the file itself is absent here.
        MaximusHarness harness;
        try {
            writeNetmailAreas("IMAIL", harness.writer, harness.logFile, harness.status);
            FAIL() << "no error for a missing IMAIL.CF";
        } catch (const DosError& error) {
            EXPECT_EQ(error.code(), dos::kFileNotFound);
        }
    }
    {
        MaximusHarness harness;
        const std::string record = ConfigBuilder().systemName("One").raw();
        // One whole record and the first 100 bytes of another: the short read fails the run, and
        // the complete record gets no block either.
        harness.dir.writeFile("IMAIL/IMAIL.CF", record + record.substr(0, 100));
        try {
            writeNetmailAreas("IMAIL", harness.writer, harness.logFile, harness.status);
            FAIL() << "no error for a trailing partial record";
        } catch (const DosError& error) {
            EXPECT_EQ(error.code(), dos::kDiskReadError);
        }
        // IMAIL.CF is read whole before its blocks are written.
        EXPECT_EQ(harness.msgArea(), "");
    }
}

}  // namespace
}  // namespace zenor
