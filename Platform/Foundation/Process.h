#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

struct ProcessOptions {
    std::optional<std::string> standardInput;        // written to the program, then closed
    std::optional<std::chrono::milliseconds> timeout; // the program and its process group are killed then
    std::optional<std::string> currentDirectory;
    std::map<std::string, std::string> environment;   // added to (or replacing in) the inherited one
    std::function<bool()> cancelled;  // asked a few times a second; true ends the program as a timeout does
    // Each piece of standard output as it is read, on the caller's thread (it is kept in the result too).
    std::function<void(std::string_view)> standardOutputRead;
};

struct ProcessResult {
    std::error_code launchError;    // set when the program could not be started
    int exitStatus = -1;            // exit code of a normal exit, else -1
    std::optional<int> terminationSignal;
    bool timedOut = false;
    bool cancelled = false;  // ended because `cancelled` answered true
    std::chrono::microseconds processorTime{};  // what the program and its waited-for children spent
    std::string standardOutput;
    std::string standardError;

    bool succeeded() const { return !launchError && !timedOut && !cancelled && exitStatus == 0; }
};

// Runs outside programs with an argument vector, never through a shell.
class Process {
public:
    // Runs `executablePath` with `arguments` (argv[1...]) and waits for it to end.
    static ProcessResult run(const std::string& executablePath, const std::vector<std::string>& arguments,
                             const ProcessOptions& options = {});
    // Runs the program registered for `name` in ProgramPaths; launchError is
    // std::errc::no_such_file_or_directory when it is unknown.
    static ProcessResult runProgram(const std::string& name, const std::vector<std::string>& arguments,
                                    const ProcessOptions& options = {});
};

}  // namespace platform
