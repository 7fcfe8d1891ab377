#pragma once
// How a piece of text goes into a written line: copied with every byte that would end the
// line, or the whole text for DOS, turned into a blank. The text file's own line ends are
// then the only ones (TextFile).

#include <cstddef>
#include <cstring>
#include <string_view>

namespace zenor::linesafe {

// Ctrl-Z: DOS programs take it as the end of a text file.
inline constexpr char kEndOfText = '\x1A';

inline char blanked(char c) {
    return c == '\r' || c == '\n' || c == kEndOfText ? ' ' : c;
}

// Runs of bytes the compiler keeps in one register each and works on at once.
typedef unsigned char Run16 __attribute__((vector_size(16)));
typedef unsigned char Run8 __attribute__((vector_size(8)));
typedef unsigned char Run4 __attribute__((vector_size(4)));

// `size` >= the run's width: the piece run by run, its last run overlapping the one before
// it rather than ending in single bytes. Blanking twice gives the same bytes.
template <typename Run>
inline char* copyRuns(const char* from, std::size_t size, char* to) {
    constexpr std::size_t kWidth = sizeof(Run);
    const auto blankedRun = [](Run run) {
        const Run ends = reinterpret_cast<Run>(run == '\r') | reinterpret_cast<Run>(run == '\n') |
                         reinterpret_cast<Run>(run == kEndOfText);
        return (run & ~ends) | (static_cast<unsigned char>(' ') & ends);
    };
    Run run;
    std::size_t at = 0;
    for (; at + kWidth <= size; at += kWidth) {
        std::memcpy(&run, from + at, kWidth);
        run = blankedRun(run);
        std::memcpy(to + at, &run, kWidth);
    }
    if (at < size) {
        std::memcpy(&run, from + size - kWidth, kWidth);
        run = blankedRun(run);
        std::memcpy(to + size - kWidth, &run, kWidth);
    }
    return to + size;
}

// Copies `bytes` to `to`, blanked, and returns where the copy ends. Sixteen, eight or four
// bytes at a time, each run copied and blanked in a register; only a piece of one to three
// bytes goes byte by byte. Writes nothing beyond the piece's own length.
inline char* copy(std::string_view bytes, char* to) {
    const char* from = bytes.data();
    const std::size_t size = bytes.size();
    if (size >= 16) return copyRuns<Run16>(from, size, to);
    if (size >= 8) return copyRuns<Run8>(from, size, to);
    if (size >= 4) return copyRuns<Run4>(from, size, to);
    for (std::size_t i = 0; i < size; ++i)
        to[i] = blanked(from[i]);
    return to + size;
}

}  // namespace zenor::linesafe
