/*
 * Compares names of files and folders with application names, either directly with matches or
 * through keys prepared by keysOf for a lookup table.
 */
#include "App/Service/Uninstaller/LeftoverNames.h"

namespace sweepora::LeftoverNames {

bool isSeparator(char c) { return c == '.' || c == '-' || c == '_' || c == ' '; }

std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool matches(std::string_view childName, std::string_view name) {
    if (name.size() < shortestName || childName.size() < name.size()) return false;
    if (folded(childName.substr(0, name.size())) != folded(name)) return false;
    return childName.size() == name.size() || isSeparator(childName[name.size()]);
}

// Gives the rule of matches as exact keys: "Org.Notes-2" yields "org", "org.notes" and
// "org.notes-2". A name below the shortest length yields none.
std::vector<std::string> keysOf(std::string_view childName) {
    const std::string name = folded(childName);
    std::vector<std::string> keys;
    for (std::size_t at = shortestName; at < name.size(); ++at)
        if (isSeparator(name[at])) keys.push_back(name.substr(0, at));
    if (name.size() >= shortestName) keys.push_back(name);
    return keys;
}

}  // namespace sweepora::LeftoverNames
