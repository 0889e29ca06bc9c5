#pragma once
#include <string>

namespace sweepora {

// The current user's home folder, an absolute path without a trailing "/", asked for on every call.
// The table loaders expand "file://~/" with it. It is the account's own home, not "/Users/" and the
// login name: Linux has no /Users, and homes lie where the account entry says.
std::string userHomeDirectory();

}  // namespace sweepora
