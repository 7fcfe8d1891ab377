/*
 * Pins down the exact bytes the text helpers return, including NULs left at the end of an element.
 * Element tests build fixed-size fields because the walk takes its lengths from the position of
 * the first NUL. Expected texts with NULs use the s suffix, since a plain literal would end at the
 * first one. The strip tests also follow the status byte, which the two strip functions treat
 * differently.
 */
#include "util/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace zenor {
namespace {

using namespace std::string_literals;

// A 51-byte IMAIL tag field: the text, its NUL and NUL bytes behind it.
std::string tagField(const std::string& text) {
    // The text may have at most 51 characters; a longer one would wrap the unsigned subtraction.
    // At exactly 51 no NUL follows it.
    return text + std::string(51 - text.size(), '\0');
}

// An empty text still counts as one element. In the last row the first point is the 79th character
// and counts, which gives 2.
TEST(CountElementsTest, CountsDelimitersInTheFirst79Characters) {
    struct Case {
        std::string text;
        std::string delimiter;
        std::int16_t expected;
    };
    const Case cases[] = {
        {"", ".", 1},
        {"A", ".", 1},
        {"A.B", ".", 2},
        {".A.", ".", 3},
        {"/A/", "/", 3},
        {"A.B", ".x", 2},  // only the first character of the delimiter text counts
        {"A.B", "", 1},    // no delimiter at all
        {std::string(78, 'a') + "..", ".", 2},  // the 80th character is not looked at
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countElements(c.text, c.delimiter), c.expected) << '"' << c.text << '"';
    }
}

// The NUL stands at 14, so the step to element 2 keeps 14 bytes from offset 5: GER.SYSOP and five
// NULs. The next step finds the NUL at 9 and keeps 9 bytes from offset 4, which is SYSOP with four
// NULs. Step 4 finds no delimiter and cuts at the NUL; step 5 finds no NUL and keeps nothing. An n
// below 1 gives element 1, as the loop does not run.
TEST(GetElementTest, WalksATagFieldUpToItsNul) {
    const std::string field = tagField("FIDO.GER.SYSOP");
    struct Case {
        std::int16_t n;
        std::string expected;
    };
    const Case cases[] = {
        {-1, "FIDO"},          {0, "FIDO"},  {1, "FIDO"}, {2, "GER"},
        {3, "SYSOP\0\0\0\0"s}, {4, "SYSOP"}, {5, ""},     {6, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getElement(field, c.n, '.'), c.expected) << "n = " << c.n;
    }
}

// A leading delimiter makes element 1 empty, so the X of /X/A/B is element 2. In .A. the second
// step keeps A, the point and one NUL, and the third is left with that NUL alone.
TEST(GetElementTest, EdgesOfTheWalk) {
    struct Case {
        std::string text;
        std::int16_t n;
        char delimiter;
        std::string expected;
    };
    const Case cases[] = {
        // Without a delimiter even the first element is empty.
        {tagField("NETMAIL"), 1, '.', ""},
        // Without a NUL nothing is kept after the first step.
        {"A.B.C", 1, '.', "A"},
        {"A.B.C", 2, '.', ""},
        {tagField(".A."), 1, '.', ""},
        {tagField(".A."), 2, '.', "A"},
        {tagField(".A."), 3, '.', "\0"s},
        {tagField("/X/A/B"), 2, '/', "X"},
        {tagField("/X/A/B"), 4, '/', "B\0"s},
        // The text is not cut to 79 characters.
        {std::string(100, 'a') + ".B" + std::string(3, '\0'), 2, '.', "B\0\0\0"s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getElement(c.text, c.n, c.delimiter), c.expected)
            << '"' << c.text << "\" n = " << c.n;
    }
}

// Zeros go in front of the whole text, sign included, so -5 becomes 0-5. The width is a minimum:
// longer numbers stay whole, and a width of 0 or less adds nothing.
TEST(PadNumberTest, PadsWithZerosOnTheLeft) {
    struct Case {
        std::int16_t value;
        std::int16_t width;
        std::string expected;
    };
    const Case cases[] = {
        {1, 3, "001"},
        {12, 3, "012"},
        {255, 3, "255"},
        {256, 3, "256"},
        {0, 3, "000"},
        {1000, 3, "1000"},
        {-5, 3, "0-5"},
        {7, 0, "7"},
        {7, -4, "7"},
        {-32768, 3, "-32768"},
        // A short string holds 255 characters at most.
        {1, 300, std::string(254, '0') + "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(padNumber(c.value, c.width), c.expected) << c.value << " width " << c.width;
    }
}

// Neither strip function sets 99, so finding it afterwards proves the status was not written.
constexpr UtilStatus kUntouched = 99;

// Emptiness is judged before the removal, so four blanks give an empty result with status 0. The
// cut to 79 also comes first: the b behind 79 letters and a blank does not move up.
TEST(StripCharTest, RemovesEveryOccurrenceAndReports) {
    struct Case {
        std::string text;
        std::string character;
        std::string expected;
        UtilStatus status;
    };
    const Case cases[] = {
        {" 1 2 3 ", " ", "123", 0},
        {"", " ", "", 10},
        {"    ", " ", "", 0},
        {"a,b,", ",;", "ab", 0},
        {"a b", "", "a b", 0},
        {std::string(100, 'x'), " ", std::string(79, 'x'), 0},
        {std::string(79, 'a') + " b", " ", std::string(79, 'a'), 0},
    };
    for (const auto& c : cases) {
        UtilStatus status = kUntouched;
        EXPECT_EQ(stripChar(c.text, c.character, status), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(status, c.status) << '"' << c.text << '"';
    }
}

// Status 10 for an empty text is the one status written; otherwise the caller's value stays. In
// the last row the cut to 79 drops the second point and the y, which leaves the first point at the
// end to be trimmed.
TEST(StripTrailingTest, RemovesOnlyTheRunAtTheEnd) {
    struct Case {
        std::string text;
        std::string character;
        std::string expected;
        UtilStatus status;
    };
    const Case cases[] = {
        {"SYSOP\0\0\0\0"s, "\0"s, "SYSOP", kUntouched},
        {"\0\0\0"s, "\0"s, "", kUntouched},
        {"", "\0"s, "", 10},
        {"..A..B..", ".", "..A..B", kUntouched},
        {"A.", ".", "A", kUntouched},
        {"A", ".", "A", kUntouched},
        {"A..", "", "A..", kUntouched},
        {std::string(100, 'x'), ".", std::string(79, 'x'), kUntouched},
        {std::string(78, 'x') + "..y", ".", std::string(78, 'x'), kUntouched},
    };
    for (const auto& c : cases) {
        // Set anew for each row, or the 10 from the empty text would carry over into the rows
        // after it.
        UtilStatus status = kUntouched;
        EXPECT_EQ(stripTrailing(c.text, c.character, status), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(status, c.status) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace zenor
