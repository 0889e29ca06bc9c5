#pragma once
#include <string>
#include <vector>

namespace sweepora::DesktopEntry {

// What a desktop entry file names: the programs it starts (the first word of each Exec line, after
// "env" and its settings, and each TryExec value, unquoted) and its Icon value. A file that cannot
// be read, is no regular file (a FIFO is never waited on) or is larger than a desktop entry ever is,
// names nothing.
struct Names {
    std::vector<std::string> programs;
    std::string icon;
};
Names namesOf(const std::string& path);
// The program an Exec value starts.
std::string programOf(const std::string& execValue);

}  // namespace sweepora::DesktopEntry
