// Keys typed at a terminal: xterm byte sequences written into a pseudo-terminal and read
// through the keyboard as the program reads them.

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "screen/keys.h"
#include "tests/screen/toolkit_rig.h"

namespace zenor {
namespace {

// Holds both ends of a pseudo-terminal: type() writes to the master, and the keyboard reads the
// same bytes from the slave.
class PseudoTerminal {
  public:
    PseudoTerminal() {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
            throw std::runtime_error("openpty failed");
        }
        // Raw from the start, so nothing typed before the keyboard's first read waits in
        // a line buffer.
        termios mode{};
        ::tcgetattr(slave_, &mode);
        ::cfmakeraw(&mode);
        ::tcsetattr(slave_, TCSANOW, &mode);
    }
    ~PseudoTerminal() {
        ::close(slave_);
        ::close(master_);
    }
    // The object owns both descriptors; a copy would close the same numbers a second time.
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int slave() const { return slave_; }
    void type(const std::string& bytes) const {
        // A partial write counts as failure too, since half a sequence would be read as different
        // keys.
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            throw std::runtime_error("write to pty failed");
        }
    }

  private:
    int master_ = -1;
    int slave_ = -1;
};

// The order of the members matters: they are built from top to bottom, so the terminal is open
// before the keyboard takes its slave end, and the toolkit comes after the three it is built from.
// Destruction runs the other way, closing the terminal last.
struct TerminalToolkit {
    PseudoTerminal terminal;
    Console console;
    Keyboard keyboard{terminal.slave()};
    Heap heap;
    ScreenToolkit toolkit{console, keyboard, heap};
};

TEST(ReadKeyCodeFromTerminal, SequencesBecomeTheCodesOfTheirPcKeys) {
    struct Case {
        const char* key;
        std::string bytes;
        std::vector<int> codes;
    };
    // The number after the semicolon is xterm's modifier: 1 plus 1 for Shift, 2 for Alt and 4 for
    // Ctrl, so ";5" is Ctrl. A plain Esc directly before a letter or digit is Alt with that key.
    // Esc and a comma form no such pair and come out as two codes, 164 and the comma.
    const Case cases[] = {
        {"F1", "\x1bOP", {250}},
        {"F1 (vt)", "\x1b[11~", {250}},
        {"F4", "\x1bOS", {247}},
        {"F5", "\x1b[15~", {246}},
        {"F10", "\x1b[21~", {241}},
        {"Shift+F1", "\x1b[1;2P", {240}},
        {"Shift+F10", "\x1b[21;2~", {231}},
        {"Ctrl+F5", "\x1b[15;5~", {226}},
        {"Ctrl+F6", "\x1b[17;5~", {224}},
        {"Ctrl+F7", "\x1b[18;5~", {223}},
        {"Alt+F1", "\x1b[1;3P", {219}},
        {"Alt+F10", "\x1b[21;3~", {210}},
        {"Up", "\x1b[A", {161}},
        {"Up (application mode)", "\x1bOA", {161}},
        {"Down", "\x1b[B", {160}},
        {"Right", "\x1b[C", {159}},
        {"Left", "\x1b[D", {158}},
        {"Home", "\x1b[H", {173}},
        {"Home (vt)", "\x1b[1~", {173}},
        {"End", "\x1b[F", {171}},
        {"End (vt)", "\x1b[4~", {171}},
        {"Ins", "\x1b[2~", {163}},
        {"Del", "\x1b[3~", {162}},
        {"PgUp", "\x1b[5~", {172}},
        {"PgDn", "\x1b[6~", {170}},
        {"Ctrl+Left", "\x1b[1;5D", {169}},
        {"Ctrl+Right", "\x1b[1;5C", {168}},
        {"Ctrl+Home", "\x1b[1;5H", {157}},
        {"Ctrl+End", "\x1b[1;5F", {167}},
        {"Ctrl+PgDn", "\x1b[6;5~", {166}},
        {"Alt+Q", "\x1bq", {209}},
        {"Alt+Q with Shift", "\x1bQ", {209}},
        {"Alt+M", "\x1bm", {184}},
        {"Alt+1",
         "\x1b"
         "1",
         {183}},
        {"Alt+0",
         "\x1b"
         "0",
         {174}},
        // Keys without an entry give 0 and leave nothing of their sequence behind.
        {"F11", "\x1b[23~", {0}},
        {"Ctrl+PgUp", "\x1b[5;5~", {0}},
        {"Shift+Tab", "\x1b[Z", {0}},
        {"unknown sequence", "\x1b[99;7~", {0}},
        {"Backspace (DEL)", "\x7f", {8}},
        {"Backspace (BS)", "\x08", {8}},
        {"Enter", "\r", {13}},
        {"letter", "a", {97}},
        {"Esc then a comma", "\x1b,", {164, ','}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TerminalToolkit rig;
        // The padding keeps a key that gives too few codes from waiting for ever.
        rig.terminal.type(c.bytes + "zzzz");
        for (const int code : c.codes)
            EXPECT_EQ(readKeyCode(rig.toolkit), code);
        // This must be the first z of the padding; a rest of the sequence, such as its "~", would
        // turn up here instead.
        EXPECT_EQ(readKeyCode(rig.toolkit), 'z');
    }
}

TEST(ReadKeyCodeFromTerminal, EscAloneIsEscAfterAShortWait) {
    TerminalToolkit rig;
    rig.terminal.type("\x1b");
    EXPECT_EQ(readKeyCode(rig.toolkit), kEscCode);
    // Typed only after Esc has been read: sent together, the two bytes would be Alt+Q, code 209.
    rig.terminal.type("q");
    EXPECT_EQ(readKeyCode(rig.toolkit), 'q');
}

TEST(WaitForKeyFromTerminal, ArrowsEnterAndSpaceDoNotEndTheWaitButEscDoes) {
    TerminalToolkit rig;
    // Three of these five keys begin with byte 27, the byte of Esc itself, yet none of them may
    // end the wait.
    rig.terminal.type("\x1b[A\r \x1b[21~\x1bOP");
    rig.terminal.type("\x1b");
    waitForKey(rig.toolkit, kEscCode);
    // The x has to follow the wait, as Esc and x in one go would read as Alt+X and the wait would
    // not end.
    rig.terminal.type("x");
    EXPECT_EQ(readKeyCode(rig.toolkit), 'x');
}

}  // namespace
}  // namespace zenor
