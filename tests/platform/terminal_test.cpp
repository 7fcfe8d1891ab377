/*
 * Checks what a Terminal sends for the contents of a Console. The tests change the console, let
 * the terminal present or finish, take the bytes from a PseudoTerminal and either compare them
 * directly or feed them to an AnsiScreen, whose cells, colours and cursor are then compared with
 * the console. Because the AnsiScreen keeps its state between feeds, the output has to be fed in
 * order and without gaps. The last group covers outputs that get plain text at the end instead of
 * a drawn screen.
 */
#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/cp437.h"
#include "tests/platform/ansi_screen.h"
#include "tests/platform/environment.h"
#include "tests/platform/pseudo_terminal.h"

namespace zenor {
namespace {

using testing::AnsiScreen;
using testing::EnvironmentVariable;
using testing::PseudoTerminal;

// ANSI foreground numbers of the PC colours 0-15: 1 is blue (34), 4 red (31), 6 brown (33).
constexpr int kAnsiForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                     90, 94, 92, 96, 91, 95, 93, 97};

// The character the screen shows for a cell byte, read back from its UTF-8 form.
char32_t screenCharacter(std::uint8_t byte) {
    // Decodes the UTF-8 form by its length, up to three bytes. Byte 0xC9 gives E2 95 94, so (0x2
    // << 12) | (0x15 << 6) | 0x14 = U+2554.
    std::string utf8;
    appendScreenUtf8(utf8, byte);
    const auto unit = [&](std::size_t i) { return static_cast<char32_t>(utf8[i] & 0x3F); };
    const auto lead = static_cast<std::uint8_t>(utf8[0]);
    if (utf8.size() == 1) return lead;
    if (utf8.size() == 2) return (static_cast<char32_t>(lead & 0x1F) << 6) | unit(1);
    return (static_cast<char32_t>(lead & 0x0F) << 12) | (unit(1) << 6) | unit(2);
}

// Every cell byte with a spread of attributes, the bottom-right cell included.
ScreenBuffer patternScreen() {
    ScreenBuffer screen{};
    for (int i = 0; i < kScreenBytes / 2; ++i) {
        // 7 has no common factor with 256, so any 256 cells in a row hold all byte values once.
        screen[2 * i] = static_cast<std::uint8_t>(i * 7);
        // Adding the row number i / 80 shifts the attributes from row to row; without it a given
        // character byte would come with the same attribute wherever it appears.
        screen[2 * i + 1] = static_cast<std::uint8_t>(i * 13 + i / 80);
    }
    return screen;
}

void expectShows(const AnsiScreen& shown, const Console& console, bool colour) {
    // Stops at five bad cells, so that one wrong colour doesn't flood the log with a message for
    // the whole screen.
    int failures = 0;
    for (int row = 1; row <= kScreenRows && failures < 5; ++row) {
        for (int column = 1; column <= kScreenColumns && failures < 5; ++column) {
            const Cell cell = console.cell(column, row);
            const AnsiScreen::Cell& got = shown.cell(column, row);
            // 0 stands for the terminal's own colour, which is what is expected when colours are
            // off.
            const int foreground = colour ? kAnsiForeground[cell.attribute & 0x0F] : 0;
            // Background numbers are the foreground ones plus 10. Attribute 0x1E: low four bits 14
            // give 93, bits 4 to 6 give 1 and so 34 + 10 = 44, and bit 7 is clear, so no blink.
            const int background = colour ? kAnsiForeground[(cell.attribute >> 4) & 0x07] + 10 : 0;
            const bool blink = (cell.attribute & 0x80) != 0;
            if (got.character != screenCharacter(cell.character) || got.foreground != foreground ||
                got.background != background || got.blink != blink) {
                ++failures;
                ADD_FAILURE() << "cell " << column << "," << row << ": byte " << int(cell.character)
                              << " attribute " << int(cell.attribute) << " shown as U+" << std::hex
                              << int(got.character) << std::dec << " fg " << got.foreground
                              << " bg " << got.background << " blink " << got.blink;
            }
        }
    }
    // front() is evaluated only when the check fails, that is when the list has an entry.
    EXPECT_TRUE(shown.unknownSequences().empty()) << shown.unknownSequences().front();
}

// The environment is set in the constructor and the tests build their Terminal afterwards in the
// test body, so it starts under a known TERM and without NO_COLOR. As a local it is also destroyed
// before the pty and the console it was given.
class AnsiTerminal : public ::testing::Test {
  protected:
    AnsiTerminal() {
        term.set("xterm-256color");
        noColour.remove();
    }
    EnvironmentVariable term{"TERM"};
    EnvironmentVariable noColour{"NO_COLOR"};
    PseudoTerminal pty{80, 25};
    AnsiScreen shown{80, 25};
    Console console;

    void show() { shown.feed(pty.takeOutput()); }
};

TEST_F(AnsiTerminal, ClearsTheScreenAndDrawsEveryCellWithGlyphsAndColours) {
    Terminal terminal(console, pty.programFd());
    // Taken by hand instead of with show(), because the raw bytes are searched before they are fed
    // to the screen.
    const std::string start = pty.takeOutput();
    EXPECT_NE(start.find("\x1b[H\x1b[2J"), std::string::npos);
    EXPECT_EQ(start.find("\x1b[?1049h"), std::string::npos) << "no alternate screen";
    shown.feed(start);

    console.loadBuffer(patternScreen());
    console.moveCursor(17, 9);
    terminal.present();
    show();
    expectShows(shown, console, true);
    EXPECT_EQ(shown.cursorColumn(), 17);
    EXPECT_EQ(shown.cursorRow(), 9);
    EXPECT_TRUE(shown.cursorVisible());

    // The glyphs of the PC's screen, checked against its character set.
    ScreenBuffer glyphs{};
    // 0x0A and 0x1B have to arrive as glyphs: sent as they are, they would move the cursor or
    // begin an escape sequence.
    const std::uint8_t bytes[] = {0x00, 0x01, 0x0A, 0x1B, 0x7F, 0xB0, 0xC9, 0xFE, 0xFF};
    const char32_t expected[] = {U' ',      U'\u263A', U'\u25D9', U'\u2190', U'\u2302',
                                 U'\u2591', U'\u2554', U'\u25A0', U'\u00A0'};
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        glyphs[2 * i] = bytes[i];
        glyphs[2 * i + 1] = 0x1E;  // yellow on blue
    }
    console.loadBuffer(glyphs);
    terminal.present();
    show();
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        EXPECT_EQ(shown.cell(static_cast<int>(i) + 1, 1).character, expected[i]) << i;
        EXPECT_EQ(shown.cell(static_cast<int>(i) + 1, 1).foreground, 93);
        EXPECT_EQ(shown.cell(static_cast<int>(i) + 1, 1).background, 44);
    }
    expectShows(shown, console, true);
}

TEST_F(AnsiTerminal, SendsOnlyWhatChanged) {
    Terminal terminal(console, pty.programFd());
    console.writeLine("Status");
    terminal.present();
    show();

    // Nothing changed since the last present, so not even a cursor move may be sent.
    terminal.present();
    EXPECT_EQ(pty.takeOutput(), "");

    console.setTextColour(14);
    console.writeAt(10, 5, "Areas");
    terminal.present();
    const std::string update = pty.takeOutput();
    // "Areas" takes five bytes; the limit leaves room for a cursor move and one colour change but
    // not for redrawing a row.
    EXPECT_LT(update.size(), 40u) << update;
    std::size_t colourCodes = 0;
    // Counts the letter that ends an SGR sequence. This works because the text written above
    // contains no "m".
    for (std::size_t at = update.find("m"); at != std::string::npos;
         at = update.find("m", at + 1)) {
        ++colourCodes;
    }
    EXPECT_EQ(colourCodes, 1u) << "one attribute change, one SGR: " << update;
    shown.feed(update);
    expectShows(shown, console, true);
    // Five letters from column 10 leave the cursor at column 15.
    EXPECT_EQ(shown.cursorColumn(), 15);
    EXPECT_EQ(shown.cursorRow(), 5);

    console.moveCursor(1, 20);
    terminal.present();
    // The sequence names the row first, so moveCursor(1, 20) becomes 20;1.
    EXPECT_EQ(pty.takeOutput(), "\x1b[20;1H");
}

TEST_F(AnsiTerminal, PresentsAtABoundedRateAndBeforeWaiting) {
    Terminal terminal(console, pty.programFd());
    // From here the console's own calls reach the terminal; the test makes no present() call.
    console.setObserver(&terminal);
    const auto start = std::chrono::steady_clock::now();
    console.write("A");
    console.write("B");
    // The check below is made only if both writes fell within 30 ms, safely inside the 40 ms
    // interval. On a slow machine the second write may rightly be presented at once.
    const bool quick = std::chrono::steady_clock::now() - start < std::chrono::milliseconds(30);
    show();
    EXPECT_EQ(shown.cell(1, 1).character, U'A');
    if (quick) {
        EXPECT_EQ(shown.cell(2, 1).character, U' ') << "presented again within 40 ms";
    }

    // Even a delay of zero counts as waiting, so the "B" held back so far must be sent now.
    console.delay(0);
    show();
    EXPECT_EQ(shown.cell(2, 1).character, U'B');

    console.write("C");
    console.sound(800);
    show();
    EXPECT_EQ(shown.cell(3, 1).character, U'C') << "the screen is up to date at the bell";
    EXPECT_EQ(shown.bells(), 1);
    // The terminal is destroyed before the fixture's console, which must not keep a pointer to it.
    console.setObserver(nullptr);
}

TEST_F(AnsiTerminal, ShowsAndHidesTheCursorWithTheConsole) {
    Terminal terminal(console, pty.programFd());
    console.setCursorShape(0x20, 0);
    terminal.present();
    show();
    EXPECT_FALSE(shown.cursorVisible());
    console.setCursorShape(6, 7);
    terminal.present();
    show();
    EXPECT_TRUE(shown.cursorVisible());
}

TEST_F(AnsiTerminal, FinishLeavesTheScreenWithThePromptBelowItInTheTerminalsColours) {
    {
        Terminal terminal(console, pty.programFd());
        console.setBackground(1);
        console.clearWindow();
        console.setTextColour(12 + 16);
        console.setCursorShape(0x20, 0);
        console.writeLine("first");
        console.writeLine("second");
        // The cursor is put on row 10 to show that finish() goes by the used rows: the last text
        // is on row 2, so the prompt belongs on row 3. The blue blanks below don't count as used.
        console.moveCursor(1, 10);
        terminal.finish();
        show();
        EXPECT_EQ(shown.cursorRow(), 3);
        EXPECT_EQ(shown.cursorColumn(), 1);
        EXPECT_TRUE(shown.cursorVisible());
        EXPECT_EQ(shown.cell(1, 2).character, U's');
        // Neither this second call nor the destructor at the end of the block may send anything
        // more.
        terminal.finish();
    }
    EXPECT_EQ(pty.takeOutput(), "") << "finished once";
    // The used rows keep the PC's look; below them the terminal's own colours are back.
    EXPECT_EQ(shown.cell(80, 2).background, 44);
    int coloured = 0;
    for (int row = 3; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column)
            coloured += shown.cell(column, row).background != 0 ? 1 : 0;
    }
    EXPECT_EQ(coloured, 0) << "cells below the used rows keep a background";
    // Fed straight to the screen model, the letter lands on the prompt's place and takes whatever
    // attributes finish() left in force.
    shown.feed("x");
    EXPECT_EQ(shown.cell(1, 3).foreground, 0);
    EXPECT_EQ(shown.cell(1, 3).background, 0);
    EXPECT_FALSE(shown.cell(1, 3).blink);
}

TEST_F(AnsiTerminal, FinishScrollsWhenTheBottomRowIsUsed) {
    Terminal terminal(console, pty.programFd());
    // With row 25 used there is no row left for the prompt, so the screen moves up by one and
    // "bottom" ends on row 24.
    console.writeAt(1, 25, "bottom");
    terminal.finish();
    show();
    EXPECT_EQ(shown.cursorRow(), 25);
    EXPECT_EQ(shown.cell(1, 24).character, U'b');
    EXPECT_EQ(shown.cell(1, 25).character, U' ');
}

TEST_F(AnsiTerminal, NoColorDropsColoursButKeepsBlink) {
    // Has to come before the Terminal is built, as the setting of TERM does.
    noColour.set("1");
    Terminal terminal(console, pty.programFd());
    console.loadBuffer(patternScreen());
    terminal.present();
    show();
    expectShows(shown, console, false);
}

std::u32string shownText(const AnsiScreen& shown, int row, int length) {
    std::u32string text;
    for (int column = 1; column <= length; ++column)
        text += shown.cell(column, row).character;
    return text;
}

// On 24 rows the screen's 25th row is not shown during the run; at the end the terminal
// scrolls up for it, and once more for the prompt.
TEST(AnsiTerminalOf24Rows, ShowsTheBottomRowAtTheEndByScrollingUp) {
    EnvironmentVariable term("TERM");
    term.set("xterm");
    EnvironmentVariable noColour("NO_COLOR");
    noColour.remove();
    PseudoTerminal pty(80, 24);
    AnsiScreen shown(80, 24);
    Console console;
    Terminal terminal(console, pty.programFd());
    console.setBackground(1);
    console.clearWindow();
    console.writeAt(1, 3, "third");
    console.writeAt(1, 24, "above");
    console.writeAt(1, 25, "bottom");
    terminal.present();
    shown.feed(pty.takeOutput());
    // Six columns are compared although "above" has five letters: the last "m" of "bottom" would
    // show in the sixth.
    EXPECT_EQ(shownText(shown, 24, 6), U"above ") << "the 25th row was drawn over the 24th";
    EXPECT_FALSE(shown.cursorVisible()) << "the cursor is on the row not shown";

    terminal.finish();
    shown.feed(pty.takeOutput());
    // Two scrolls, one for row 25 and one for the prompt, move row 3 to 1, row 24 to 22 and row 25
    // to 23.
    EXPECT_EQ(shownText(shown, 1, 5), U"third");
    EXPECT_EQ(shownText(shown, 22, 6), U"above ");
    EXPECT_EQ(shownText(shown, 23, 6), U"bottom");
    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(shown.cell(column, 23).background, 44) << column;
        EXPECT_EQ(shown.cell(column, 24).background, 0) << column;
    }
    EXPECT_EQ(shown.cursorRow(), 24);
    EXPECT_EQ(shown.cursorColumn(), 1);
    EXPECT_TRUE(shown.cursorVisible());
    EXPECT_TRUE(shown.unknownSequences().empty()) << shown.unknownSequences().front();
}

// One output that gets plain text. Zero columns stand for a pipe instead of a pseudo-terminal, and
// what also becomes the test's name, so it must be unique and made of letters, digits or
// underscores.
struct PlainCase {
    const char* what;
    int columns;
    int rows;
    const char* term;
    const char* note;  // on standard error
};

class PlainTerminal : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainTerminal, PrintsTheUsedRowsAtTheEndOnly) {
    const PlainCase& c = GetParam();
    EnvironmentVariable term("TERM");
    term.set(c.term);
    Console console;
    console.writeLine("Hello   ");
    console.lineEnd();
    // The explicit length keeps the zero byte, which would otherwise end the string. Zero is
    // printed as a blank and 0x1B as an arrow, so the "[2J" behind it stays plain text.
    console.write(std::string("\x01 box\x00\xC9\xCD\xBB\x1b[2J", 13));
    console.writeAt(75, 6, std::string("end\x00\x00\x00", 6));
    console.writeAt(1, 7, std::string("\x00\x00  ", 4));
    // Rows 1 to 6 are printed without their trailing blanks and zero bytes; the empty rows 2, 4
    // and 5 stay as bare line ends. Row 7 holds nothing but zeros and blanks, so it isn't a used
    // row and is left out.
    const std::string expected =
        "Hello\n\n\u263A box \u2554\u2550\u2557\u2190[2J\n\n\n" + std::string(74, ' ') + "end\n";

    // Standard error is captured from before the Terminal is built until after it has ended, so
    // the note is caught whenever it is written.
    std::string output;
    ::testing::internal::CaptureStderr();
    if (c.columns == 0) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        {
            // No finish() here: the destructor at the end of the block has to print the rows.
            Terminal terminal(console, pipeFds[1]);
            terminal.present();
            terminal.bell();
        }
        // While a write end is open, read() waits for more instead of returning 0, and the loop
        // below would hang.
        close(pipeFds[1]);
        char buffer[4096];
        ssize_t got;
        while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        }
        close(pipeFds[0]);
    } else {
        PseudoTerminal pty(c.columns, c.rows);
        Terminal terminal(console, pty.programFd());
        terminal.present();
        terminal.bell();
        EXPECT_EQ(pty.takeOutput(), "") << "nothing before the end";
        terminal.finish();
        output = pty.takeOutput();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.note);
    EXPECT_EQ(output, expected);
}

// 79 columns and 23 rows are each one below the limit of 80 x 24. The pipe and the "dumb" terminal
// get plain output without a note.
INSTANTIATE_TEST_SUITE_P(
    Terminals, PlainTerminal,
    ::testing::Values(PlainCase{"pipe", 0, 0, "xterm", ""},
                      PlainCase{"narrow", 79, 24, "xterm",
                                "zenor: terminal 79 x 24 is smaller than 80 x 24: plain "
                                "output at the end\n"},
                      PlainCase{"short", 80, 23, "xterm",
                                "zenor: terminal 80 x 23 is smaller than 80 x 24: plain "
                                "output at the end\n"},
                      PlainCase{"dumb", 80, 25, "dumb", ""}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace zenor
