/*
 * Feeds raw bytes to a Keyboard, through a pseudo terminal or a pipe, and compares what
 * readKeyByte returns one value at a time. On a terminal, escape sequences become PC keys, and a
 * pause decides whether an Esc stands alone; on a pipe the bytes pass through unchanged until the
 * input ends. The terminal tests also check that the mode changes at the first read, not at
 * construction, and is put back when the Keyboard is destroyed.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/pseudo_terminal.h"

namespace zenor {
namespace {

using testing::PseudoTerminal;

// The count must match what was typed: on a terminal, one read too many would wait for a key that
// never comes.
std::vector<int> readKeys(Keyboard& keyboard, std::size_t count) {
    std::vector<int> keys;
    for (std::size_t i = 0; i < count; ++i)
        keys.push_back(keyboard.readKeyByte());
    return keys;
}

TEST(TerminalKeyboard, TranslatesTerminalSequencesIntoPcKeys) {
    struct Case {
        const char* typed;
        // An extended key takes two reads, 0 and then its code; a plain key takes one. Up is {0,
        // 0x48}, the letter a is {'a'}.
        std::vector<int> keys;
    };
    // Extended codes of the PC keyboard (BIOS interrupt 0x16), by key.
    const Case cases[] = {
        {"\x1b[A", {0, 0x48}},
        {"\x1b[B", {0, 0x50}},
        {"\x1b[C", {0, 0x4D}},
        {"\x1b[D", {0, 0x4B}},
        {"\x1bOA", {0, 0x48}},
        {"\x1bOD", {0, 0x4B}},
        {"\x1b[H", {0, 0x47}},
        {"\x1b[1~", {0, 0x47}},
        {"\x1bOH", {0, 0x47}},
        {"\x1b[F", {0, 0x4F}},
        {"\x1b[4~", {0, 0x4F}},
        {"\x1bOF", {0, 0x4F}},
        {"\x1b[2~", {0, 0x52}},
        {"\x1b[3~", {0, 0x53}},
        {"\x1b[5~", {0, 0x49}},
        {"\x1b[6~", {0, 0x51}},
        {"\x1bOP", {0, 0x3B}},
        {"\x1bOS", {0, 0x3E}},
        {"\x1b[11~", {0, 0x3B}},
        {"\x1b[14~", {0, 0x3E}},
        {"\x1b[[A", {0, 0x3B}},
        {"\x1b[15~", {0, 0x3F}},
        {"\x1b[17~", {0, 0x40}},
        {"\x1b[18~", {0, 0x41}},
        {"\x1b[19~", {0, 0x42}},
        {"\x1b[20~", {0, 0x43}},
        {"\x1b[21~", {0, 0x44}},
        {"\x1b[23~", {0, 0x85}},
        {"\x1b[24~", {0, 0x86}},
        {"\x1b[1;2P", {0, 0x54}},
        {"\x1b[15;2~", {0, 0x58}},
        {"\x1b[21;2~", {0, 0x5D}},
        {"\x1b[1;5P", {0, 0x5E}},
        {"\x1bO5Q", {0, 0x5F}},
        {"\x1b[21;5~", {0, 0x67}},
        {"\x1b[1;3P", {0, 0x68}},
        {"\x1b[21;3~", {0, 0x71}},
        {"\x1b[1;5D", {0, 0x73}},
        {"\x1b[1;5C", {0, 0x74}},
        {"\x1b[1;5F", {0, 0x75}},
        {"\x1b[6;5~", {0, 0x76}},
        {"\x1b[1;5H", {0, 0x77}},
        {"\x1b[5;5~", {0, 0x84}},
        {"\x1b[Z", {0, 0x0F}},
        {"\x1b[1;2A", {0, 0x48}},
        {"\x1b[1;7D", {0, 0x9B}},  // Ctrl+Alt: Alt counts, as on the PC
        // Alt with letters and digits, either case.
        {"\x1bq", {0, 0x10}},
        {"\x1bP", {0, 0x19}},
        {"\x1b"
         "a",
         {0, 0x1E}},
        {"\x1bL", {0, 0x26}},
        {"\x1bz", {0, 0x2C}},
        {"\x1bm", {0, 0x32}},
        {"\x1b"
         "1",
         {0, 0x78}},
        {"\x1b"
         "0",
         {0, 0x81}},
        {"\x1bO", {0, 0x18}},
        // Sequences of no PC key are consumed whole.
        {"\x1b[99~", {0, 0xFF}},
        {"\x1b[?1;2c", {0, 0xFF}},
        {"\x1b[<0;10;5M", {0, 0xFF}},
        {"\x1bOx", {0, 0xFF}},
        {"\x1b[1;5X", {0, 0xFF}},
        // Plain bytes; Backspace's DEL is the PC's BS.
        {"a", {'a'}},
        {"\r", {13}},
        {"\x7f", {8}},
        {"\x08", {8}},
        {"\t", {9}},
        {"\x1b\x1b[A", {27, 0, 0x48}},
        {"\x1b", {27}},  // followed by an ordinary key: Esc, then that key
    };
    // One Keyboard serves the whole table, so bytes left over from one case would upset the next.
    PseudoTerminal pty(80, 25);
    Keyboard keyboard(pty.programFd());
    for (const Case& c : cases) {
        // Each case ends with a '!', which must come out next, unchanged.
        pty.type(std::string(c.typed) + "!");
        // For "\x1b[A" the reads must give 0, 0x48, '!'. The '!' also settles the short cases:
        // "\x1bO" followed by '!' is no function key, so it has to come out as Alt+O with the '!'
        // kept for the next read.
        std::vector<int> expected = c.keys;
        expected.push_back('!');
        EXPECT_EQ(readKeys(keyboard, expected.size()), expected)
            << ::testing::PrintToString(c.typed);
    }
}

TEST(TerminalKeyboard, LoneEscIsToldApartByTime) {
    PseudoTerminal pty(80, 25);
    Keyboard keyboard(pty.programFd());
    pty.type("\x1b");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(keyboard.readKeyByte(), 27);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the keyboard gave the rest of a sequence time to arrive; the
    // upper one, that it does not hold a lone Esc back for long.
    EXPECT_GE(waited, std::chrono::milliseconds(40));
    EXPECT_LT(waited, std::chrono::milliseconds(1000));

    // A sequence that arrives in two parts within the time is one key.
    std::thread typist([&] {
        pty.type("\x1b");
        // The 5 ms gap is well inside the 40 ms or more that the first part of the test measured,
        // so the two parts must join into Down: 0, then 0x50.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pty.type("[B");
    });
    EXPECT_EQ(keyboard.readKeyByte(), 0);
    EXPECT_EQ(keyboard.readKeyByte(), 0x50);
    typist.join();
}

TEST(TerminalKeyboard, RawModeKeepsSignalsAndIsRestored) {
    PseudoTerminal pty(80, 25);
    termios cooked{};
    ASSERT_EQ(tcgetattr(pty.programFd(), &cooked), 0);
    // Set explicitly, so that raw mode has something to clear and the comparison at the end does
    // not depend on the terminal's defaults.
    cooked.c_lflag |= ICANON | ECHO | ISIG;
    cooked.c_iflag |= ICRNL;
    ASSERT_EQ(tcsetattr(pty.programFd(), TCSANOW, &cooked), 0);
    {
        // The inner block destroys the Keyboard before the mode is read again, which is what puts
        // the old mode back.
        Keyboard keyboard(pty.programFd());
        termios mode{};
        tcgetattr(pty.programFd(), &mode);
        EXPECT_TRUE(mode.c_lflag & ICANON) << "raw mode waits for the first read";
        // Typed once the keyboard waits, so the cooked mode cannot see it.
        std::thread typist([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            pty.type("\r");
        });
        // With ICRNL in force the terminal would turn the '\r' into '\n' and the result would be
        // 10, so 13 shows that raw mode was on before the key arrived.
        EXPECT_EQ(keyboard.readKeyByte(), 13);
        typist.join();
        tcgetattr(pty.programFd(), &mode);
        EXPECT_FALSE(mode.c_lflag & ICANON);
        EXPECT_FALSE(mode.c_lflag & ECHO);
        EXPECT_TRUE(mode.c_lflag & ISIG) << "Ctrl-C still interrupts";
    }
    termios after{};
    tcgetattr(pty.programFd(), &after);
    EXPECT_EQ(after.c_lflag, cooked.c_lflag);
    EXPECT_EQ(after.c_iflag, cooked.c_iflag);
    // ECHO is on in the cooked mode, so a key typed before the switch would have shown up here.
    EXPECT_EQ(pty.takeOutput(), "") << "nothing echoed";
}

TEST(PipedKeyboard, ReadsBytesAsTheyComeAndEndOfInputIsEsc) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const std::string typed = "ab\x1b[A\x7f";
    ASSERT_EQ(write(pipeFds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    // With the write end closed, reads past the last byte see the end of input; left open, they
    // would wait forever.
    close(pipeFds[1]);
    Keyboard keyboard(pipeFds[0]);
    // Six bytes were written, and the three further reads each give Esc. The arrow sequence and
    // 0x7F come through untranslated, unlike on a terminal.
    EXPECT_EQ(readKeys(keyboard, 9), (std::vector<int>{'a', 'b', 27, '[', 'A', 0x7F, 27, 27, 27}));
    close(pipeFds[0]);

    // A descriptor that cannot be read counts as ended input, so a caller waiting for a key gets
    // Esc and does not hang.
    Keyboard unreadable(-1);
    EXPECT_EQ(readKeys(unreadable, 2), (std::vector<int>{27, 27}));
}

}  // namespace
}  // namespace zenor
