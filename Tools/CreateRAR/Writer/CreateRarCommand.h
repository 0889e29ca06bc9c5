#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sweepora::createrar {

// What the command line asks for: a [-u] [-ep1] [-m0] [-p] [--] <archive> <paths...>
struct Request {
    bool encrypt = false;  // -p: the password comes on standard input, never on the command line
    std::string archivePath;
    std::vector<std::string> paths;
};

// The request, or why the arguments (after the program's name) are not one.
struct Parsed {
    std::optional<Request> request;
    std::string problem;
};
Parsed parseArguments(const std::vector<std::string>& arguments);

// Runs the command: writes the archive and prints "Done" on success (exit status 0); on failure
// prints why on standard error, exits non-zero and leaves no archive.
int runCommand(int argc, char** argv);

}  // namespace sweepora::createrar
