#pragma once
#include <string>
#include <system_error>

namespace sweepora {

// Switching a system-wide autostart entry off and on for this user alone, as the desktop's autostart
// rules allow without root: an entry of the same name in the user's autostart folder overrides the
// system's, and one with "Hidden=true" keeps the desktop from starting it. The system's file is never
// touched. Any thread; each call reads or writes the disk.
namespace AutostartOverride {

// The user's entry that overrides the system entry at `systemEntry`.
std::string overridePath(const std::string& systemEntry);
// Whether the user's override hides the entry: a regular file whose [Desktop Entry] group says
// Hidden=true. One larger than a desktop entry ever is hides nothing: an entry of the user's own.
bool hides(const std::string& systemEntry);
// Whether the user's entry at `userEntry` is the hiding override of a system-wide entry that is
// there: that entry's switch, not an entry of the user's own.
bool isOverride(const std::string& userEntry);
// Writes the hiding override, making the user's autostart folder when missing. Refused (EEXIST)
// when the user has an override of another kind, an entry of the user's own that stays as it is.
std::error_code hide(const std::string& systemEntry);
// Removes the hiding override; nothing to do when there is none.
std::error_code show(const std::string& systemEntry);

}  // namespace AutostartOverride

}  // namespace sweepora
