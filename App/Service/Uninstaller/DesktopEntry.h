#pragma once
#include <string>
#include <vector>

namespace sweepora::DesktopEntry {

// The programs a desktop entry file starts: the first word of each Exec line (after "env" and its
// settings) and each TryExec value, unquoted. A file that cannot be read, is no regular file (a
// FIFO is never waited on) or is larger than a desktop entry ever is, names none.
std::vector<std::string> programsOf(const std::string& path);
// The program an Exec value starts.
std::string programOf(const std::string& execValue);

}  // namespace sweepora::DesktopEntry
