/*
 * Checks the way from PC key bytes to one-byte key codes. An ordinary key is one byte and keeps
 * its value, except Esc, which becomes 164; an extended key is a 0 followed by a second byte,
 * which translateExtendedKey looks up. readKeyCode joins the two paths and gives 0 for a second
 * byte without an entry, and waitForKey reads codes until the wanted one comes. The table below is
 * the reference for the lookup, both for the bytes it lists and, by exclusion, for all others.
 */
#include "screen/keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/screen/toolkit_rig.h"

namespace zenor {
namespace {

using testing::ToolkitRig;

// `key` only labels a failure; `secondByte` is what follows the 0 of an extended key, and `code`
// is the expected result.
struct KeyEntry {
    const char* key;
    std::uint8_t secondByte;
    std::uint8_t code;
};

// The translation table, key by key (PC extended codes of a US keyboard).
const KeyEntry kTable[] = {
    {"F1", 0x3B, 250},         {"F2", 0x3C, 249},        {"F3", 0x3D, 248},
    {"F4", 0x3E, 247},         {"F5", 0x3F, 246},        {"F6", 0x40, 245},
    {"F7", 0x41, 244},         {"F8", 0x42, 243},        {"F9", 0x43, 242},
    {"F10", 0x44, 241},        {"Shift+F1", 0x54, 240},  {"Shift+F2", 0x55, 239},
    {"Shift+F3", 0x56, 238},   {"Shift+F4", 0x57, 237},  {"Shift+F5", 0x58, 236},
    {"Shift+F6", 0x59, 235},   {"Shift+F7", 0x5A, 234},  {"Shift+F8", 0x5B, 233},
    {"Shift+F9", 0x5C, 232},   {"Shift+F10", 0x5D, 231}, {"Ctrl+F1", 0x5E, 230},
    {"Ctrl+F2", 0x5F, 229},    {"Ctrl+F3", 0x60, 228},   {"Ctrl+F4", 0x61, 227},
    {"Ctrl+F5", 0x62, 226},    {"Ctrl+F6", 0x63, 224},   {"Ctrl+F7", 0x64, 223},
    {"Ctrl+F8", 0x65, 222},    {"Ctrl+F9", 0x66, 221},   {"Ctrl+F10", 0x67, 220},
    {"Alt+F1", 0x68, 219},     {"Alt+F2", 0x69, 218},    {"Alt+F3", 0x6A, 217},
    {"Alt+F4", 0x6B, 216},     {"Alt+F5", 0x6C, 215},    {"Alt+F6", 0x6D, 214},
    {"Alt+F7", 0x6E, 213},     {"Alt+F8", 0x6F, 212},    {"Alt+F9", 0x70, 211},
    {"Alt+F10", 0x71, 210},    {"Alt+Q", 0x10, 209},     {"Alt+W", 0x11, 208},
    {"Alt+E", 0x12, 207},      {"Alt+R", 0x13, 206},     {"Alt+T", 0x14, 205},
    {"Alt+Y", 0x15, 204},      {"Alt+U", 0x16, 203},     {"Alt+I", 0x17, 202},
    {"Alt+O", 0x18, 201},      {"Alt+P", 0x19, 200},     {"Alt+A", 0x1E, 199},
    {"Alt+S", 0x1F, 198},      {"Alt+D", 0x20, 197},     {"Alt+F", 0x21, 196},
    {"Alt+G", 0x22, 195},      {"Alt+H", 0x23, 194},     {"Alt+J", 0x24, 193},
    {"Alt+K", 0x25, 192},      {"Alt+L", 0x26, 191},     {"Alt+Z", 0x2C, 190},
    {"Alt+X", 0x2D, 189},      {"Alt+C", 0x2E, 188},     {"Alt+V", 0x2F, 187},
    {"Alt+B", 0x30, 186},      {"Alt+N", 0x31, 185},     {"Alt+M", 0x32, 184},
    {"Alt+1", 0x78, 183},      {"Alt+2", 0x79, 182},     {"Alt+3", 0x7A, 181},
    {"Alt+4", 0x7B, 180},      {"Alt+5", 0x7C, 179},     {"Alt+6", 0x7D, 178},
    {"Alt+7", 0x7E, 177},      {"Alt+8", 0x7F, 176},     {"Alt+9", 0x80, 175},
    {"Alt+0", 0x81, 174},      {"Home", 0x47, 173},      {"PgUp", 0x49, 172},
    {"End", 0x4F, 171},        {"PgDn", 0x51, 170},      {"Ctrl+Left", 0x73, 169},
    {"Ctrl+Right", 0x74, 168}, {"Ctrl+End", 0x75, 167},  {"Ctrl+PgDn", 0x76, 166},
    {"Ctrl+PrtSc", 0x72, 165}, {"Ins", 0x52, 163},       {"Del", 0x53, 162},
    {"Up", 0x48, 161},         {"Down", 0x50, 160},      {"Right", 0x4D, 159},
    {"Left", 0x4B, 158},       {"Ctrl+Home", 0x77, 157},
};

TEST(TranslateExtendedKey, GivesEachEntryItsCode) {
    for (const KeyEntry& entry : kTable) {
        EXPECT_EQ(translateExtendedKey(entry.secondByte), entry.code) << entry.key;
    }
}

TEST(TranslateExtendedKey, EveryOtherSecondByteHasNoEntry) {
    std::set<int> listed;
    for (const KeyEntry& entry : kTable)
        listed.insert(entry.secondByte);
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 0; byte <= 255; ++byte) {
        if (listed.count(byte) != 0) continue;
        EXPECT_FALSE(translateExtendedKey(static_cast<std::uint8_t>(byte)).has_value()) << byte;
    }
}

// The codes run from 157 to 250 with just these two left out, so that no extended key can be taken
// for Esc or for the character 225.
TEST(TranslateExtendedKey, NoExtendedKeyGivesTheCodesOfEscOr225) {
    std::set<int> codes;
    for (int byte = 0; byte <= 255; ++byte) {
        if (auto code = translateExtendedKey(static_cast<std::uint8_t>(byte))) codes.insert(*code);
    }
    EXPECT_EQ(codes.count(164), 0u);
    EXPECT_EQ(codes.count(225), 0u);
    // A std::set is sorted, so its first and last elements are the lowest and the highest code.
    EXPECT_EQ(*codes.begin(), 157);
    EXPECT_EQ(*codes.rbegin(), 250);
}

TEST(ReadKeyCode, ReadsPcKeyBytesAsOneCodeEach) {
    struct Case {
        std::string bytes;
        std::uint8_t code;
    };
    // Extended keys need the explicit length 2, since a string built from the bare literal would
    // end at its leading 0. Codes are not unique: the character 0x9D and Ctrl+Home both give 157,
    // and 0xA4 gives 164 just as Esc does.
    const Case cases[] = {
        {"\x1b", 164},
        {"\r", 13},
        {"\x08", 8},
        {"a", 97},
        {std::string("\0\x3b", 2), 250},  // F1
        {std::string("\0\x71", 2), 210},  // Alt+F10
        {std::string("\0\x63", 2), 224},  // Ctrl+F6
        {std::string("\0\x64", 2), 223},  // Ctrl+F7
        {std::string("\0\x48", 2), 161},  // Up
        {std::string("\0\x77", 2), 157},  // Ctrl+Home
        {std::string("\0\x0f", 2), 0},    // Shift+Tab: no entry
        {std::string("\0\x85", 2), 0},    // F11: no entry
        {std::string("\0\x1b", 2), 0},    // an extended 27 is not Esc
        {"\x9d", 157},                    // ordinary characters 157..250 stay
        {"\xa4", 164},                    // n with tilde reads as Esc's code
        {"\xe1", 225},                    // sharp s stays distinct
    };
    for (const Case& c : cases) {
        // The added q exposes a second byte left unread: after F1 that would be 0x3B, a semicolon.
        ToolkitRig rig(c.bytes + "q");
        EXPECT_EQ(readKeyCode(rig.toolkit), c.code) << ::testing::PrintToString(c.bytes);
        // Both bytes of an extended key are consumed, and nothing more.
        EXPECT_EQ(readKeyCode(rig.toolkit), 'q') << ::testing::PrintToString(c.bytes);
    }
}

// The end of input is not a one-time event: every further read gives Esc again, so a loop waiting
// for Esc cannot hang on exhausted input.
TEST(ReadKeyCode, EndOfInputCountsAsEsc) {
    ToolkitRig rig("a");
    EXPECT_EQ(readKeyCode(rig.toolkit), 'a');
    EXPECT_EQ(readKeyCode(rig.toolkit), kEscCode);
    EXPECT_EQ(readKeyCode(rig.toolkit), kEscCode);
}

TEST(WaitForKey, ReturnsOnTheGivenCodeAndDropsTheKeysBefore) {
    // The length 9 counts Enter, Space, two bytes each for Up and F1, then a, Esc and b; it is
    // needed because of the zeros inside. The literal is split because a and b are hex digits and
    // would be drawn into the escape before them.
    ToolkitRig rig(
        std::string("\r \0\x48\0\x3b"
                    "a\x1b"
                    "b",
                    9));
    waitForKey(rig.toolkit, kEscCode);
    EXPECT_EQ(readKeyCode(rig.toolkit), 'b');

    // Without any key the wait still has to return, through the Esc that the end of input stands
    // for.
    ToolkitRig noInput;
    waitForKey(noInput.toolkit, kEscCode);
}

}  // namespace
}  // namespace zenor
