#pragma once
#include <functional>
#include <string>

#include "tests/Integration/Display/driver/Person.h"

namespace roadtest {

// Desktop entries below the home's Desktop folder: "Viewer.desktop", whose Icon= is a progressive
// JPEG that takes its decoder many seconds, "Player.desktop", whose Icon= is an ICO of 65,535
// pictures, "Editor.desktop", whose Icon= is a red square that decodes at once, and "Notes.txt".
void furnishSlowIcons(const World& world);
std::string slowIconEntry(const World& world, const std::string& name);

// What a page shows once it took the entry `name`.
using Taken = std::function<Road::Matcher(const std::string& name)>;

// Drags "Editor.desktop" onto the key window's drop area: its red icon (three quarters of its
// picture, transparent around) comes, at the size of the picture it replaces ("<step>-icon").
void dropAndSeeTheIcon(Road& road, const World& world, const std::string& step, const Taken& taken);

// Drags the entry `slow` ("Viewer.desktop" or "Player.desktop") onto the key window's drop area: it
// is taken at once, the drop ending and the page showing what `taken` matches while its icon
// decodes, the drop area's generic picture meanwhile ("<step>-taken"); then "Notes.txt" is, while
// that icon still decodes (a window that waited for the icon would answer neither drag nor probe).
void dropWhileItsIconDecodes(Road& road, const World& world, const std::string& step, const std::string& slow,
                             const Taken& taken);

// Both, the slow one last: icons are looked up one at a time, and one decoding holds those asked
// after it.
void dropEntriesOn(Road& road, const World& world, const std::string& step, const std::string& slow,
                   const Taken& taken);

}  // namespace roadtest
