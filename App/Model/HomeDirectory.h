#pragma once
#include <string>

namespace sweepora {

// The current user's home folder, an absolute path without a trailing "/", asked for on every call.
// The table loaders expand "file://~/" with it.
std::string userHomeDirectory();

}  // namespace sweepora
