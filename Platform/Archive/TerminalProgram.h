#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Runs a program on a pseudo-terminal of its own, so that a secret it asks for is typed there
// instead of appearing among its arguments, which every user can read in /proc.
struct TerminalRun {
    int exitStatus = -1;  // -1 when it could not start, was killed or asked twice
    std::string output;   // the end of what it printed (never the answer: the terminal does not echo)
    bool stopped = false;  // killed because `keepGoing` said no
};

// `answer` is typed once, the first time the output holds `prompt`; a second prompt (a wrong
// answer) ends the program. It is killed after `timeout`, or as soon as `keepGoing`, asked a few
// times a second, says no.
TerminalRun runOnTerminal(const std::string& executablePath, const std::vector<std::string>& arguments,
                          const std::string& prompt, const std::string& answer, std::chrono::milliseconds timeout,
                          const std::function<bool()>& keepGoing = {});

}  // namespace platform
