/*
 * Copies DecimalText's digits into a string that outlives the temporary object.
 */
#include "util/text.h"

namespace zenor {

std::string decimal(long long value) {
    return std::string(DecimalText(value));
}

}  // namespace zenor
