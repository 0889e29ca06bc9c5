#pragma once

#include <string>

namespace sweepora::rar {

// Reads the password from standard input: one line, its single trailing line feed dropped. On a
// terminal it asks on standard error and does not echo. Throws ArchiveError when no password comes
// (an empty line or end of input) or the line is longer than `maximumLength` bytes.
std::string readPassword(std::size_t maximumLength = 4096);

}  // namespace sweepora::rar
