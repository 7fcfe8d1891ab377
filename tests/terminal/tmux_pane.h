#pragma once
// A program running in a real terminal: one pane of a private tmux server, started
// detached at a chosen size, whose screen is read back with capture-pane.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zenor::testing {

class TmuxPane {
  public:
    static bool installed();

    // Runs `script` with /bin/sh in `directory`, in a pane of `columns` x `rows` cells.
    TmuxPane(int columns, int rows, const std::string& directory, const std::string& script);
    ~TmuxPane();  // ends the server and with it the pane's programs
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // One text per pane row, trailing blanks dropped.
    std::vector<std::string> rows() const;
    // As rows(), beginning with the rows scrolled off the top into the pane's history.
    std::vector<std::string> rowsWithHistory() const;
    // The pane's rows with the SGR sequences that give each cell's colours, trailing blanks
    // kept so that a blank cell's background shows.
    std::string colourCapture() const;

    // Reads the rows every few milliseconds until `ready` holds for them or `timeout` has
    // passed; returns whether it held.
    bool waitUntil(const std::function<bool(const std::vector<std::string>&)>& ready,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Waits until a row starts with `prefix`; returns its number from 1, or 0.
    int waitForRowStarting(const std::string& prefix,
                           std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // Keys by tmux's names: "Enter", "Up", "Escape", "C-c".
    void sendKeys(const std::vector<std::string>& keys) const;
    // Waits until the program on the pane's terminal has switched it out of line mode to
    // read single keys, so that keys typed from now on are neither echoed nor held back.
    bool waitUntilReadingKeys(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Waits until the program on the pane's terminal has read every byte typed so far.
    bool waitUntilInputTaken(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // A tmux format of the pane, such as "#{cursor_flag}".
    std::string display(const std::string& format) const;
    // Reads `format` every few milliseconds until it shows `value` or `timeout` has passed;
    // returns what it showed last.
    std::string waitForDisplay(const std::string& format, const std::string& value,
                               std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

  private:
    // Reads the pane's terminal with `check` every few milliseconds until it holds.
    bool pollTerminal(const std::function<bool(int fd)>& check,
                      std::chrono::milliseconds timeout) const;
    std::string tmux(std::vector<std::string> arguments) const;
    // capture-pane's rows with `options`, trailing blanks dropped.
    std::vector<std::string> capturedRows(std::vector<std::string> options) const;
    std::string socket_;
    std::string socketPath_;
};

// A script for the pane's sh: `command`, then the markers "EXIT=<status>" and "TTY=same" or
// "TTY=changed" (whether the terminal's mode is what it was before), below whatever the
// program left on the screen. An interrupt ends the command but not the script.
std::string scriptWithMarkers(const std::string& command);

// Where `prefix` starts a row of `rows`: its number from 1, or 0.
int rowStarting(const std::vector<std::string>& rows, const std::string& prefix);

}  // namespace zenor::testing
