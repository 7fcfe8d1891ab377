#pragma once
// Delimited elements, zero-padded numbers, blank removal and trailing trim.

#include <cstdint>
#include <string>
#include <string_view>

#include "util/util_status.h"

namespace zenor {

// One more than the occurrences of delimiter's first character in the first 79 bytes.
std::int16_t countElements(std::string_view text, std::string_view delimiter);
// Element n (from 1), relying on the NUL byte behind a field's text. A part of `text`,
// valid as long as the text it was taken from.
std::string_view getElement(std::string_view text, std::int16_t n, char delimiter);
// Elements 1, 2, 3, ... of a text, each as getElement gives it, one after the other: taking
// every level in order costs one step a level instead of a walk from the start for each.
class ElementWalk {
  public:
    ElementWalk(std::string_view text, char delimiter);
    // Element 1 at the first call, then element 2, and so on.
    std::string_view next();

  private:
    std::string_view working_;
    char delimiter_;
    bool started_ = false;
};
std::string padNumber(std::int16_t value, std::int16_t width);
std::string stripChar(std::string_view text, std::string_view character, UtilStatus& status);
// The first 79 bytes without the run of `character` at their end: a part of `text` as well.
std::string_view stripTrailing(std::string_view text, std::string_view character,
                               UtilStatus& status);

}  // namespace zenor
