#include "platform/process.h"

namespace zenor {

std::string runtimeErrorReport(const DosError& error) {
    return "Runtime error " + std::to_string(error.code()) + ": " + dosErrorMeaning(error.code()) +
           " (" + error.operation() + " \"" + error.path() + "\")";
}

}  // namespace zenor
