#pragma once
#include <string>
#include <vector>

namespace sweepora {

// What a launch asks of the application: files to open, or a service to run on files (a file
// manager's action on the selected items starts the program with "--service=<name>" first).
struct LaunchRequest {
    // Empty: open `files` (none: just come to the front).
    std::string service;
    // Absolute, so that the running instance that may take them over reads the same files.
    std::vector<std::string> files;

    static LaunchRequest fromArguments(const std::vector<std::string>& arguments);
};

}  // namespace sweepora
