#pragma once
#include <string>
#include <vector>

namespace sweepora::DesktopIcon {

// The user's own files of the icon a desktop entry in `entryFolder` names by its Icon value: a path
// that lies beside the entry or below the user's icon folders, or, for a name, the picture files
// (png, svg, xpm) of that name beside the entry, directly in an icon folder or in an icon theme's
// size and context folders there. Only regular files reached through real folders count, so a
// linked theme folder never leads into the system's icons.
std::vector<std::string> filesOf(const std::string& icon, const std::string& entryFolder);

}  // namespace sweepora::DesktopIcon
