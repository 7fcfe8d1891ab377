#pragma once
// Runs the programs these tests drive (tmux, zenor, the toolkit probe) and finds them.

#include <string>
#include <vector>

namespace zenor::testing {

struct ProgramResult {
    int exitCode = -1;   // 128 + signal number when the program was killed
    std::string output;  // standard output
};

// Runs `arguments` (the program found on PATH) with standard input from /dev/null and
// standard output read through a pipe; standard error stays the test's.
ProgramResult runProgram(const std::vector<std::string>& arguments);

std::string zenorBinary();
std::string toolkitProbeBinary();

// `text` quoted for sh, so that paths and arguments pass through a command line unchanged.
std::string shellQuoted(const std::string& text);

}  // namespace zenor::testing
