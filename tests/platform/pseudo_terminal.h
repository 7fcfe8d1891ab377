#pragma once
// A pseudo-terminal for tests: the program side is a real terminal of a chosen size, and
// what the program writes to it is collected from the other side by a reader thread.

#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace zenor::testing {

class PseudoTerminal {
  public:
    PseudoTerminal(int columns, int rows);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The program's side, a terminal in raw mode (no translation of output or input).
    int programFd() const { return slave_; }
    // Types bytes as the terminal's keyboard would.
    void type(std::string_view bytes) const;
    // What the program wrote since the last call, once it has been quiet for a moment.
    std::string takeOutput();
    // Closes the program's side in this process (a child keeps its copy).
    void closeProgramSide();

  private:
    void readLoop();
    int master_ = -1;
    int slave_ = -1;
    std::mutex mutex_;
    std::string output_;
    bool stopping_ = false;
    std::thread reader_;
};

}  // namespace zenor::testing
