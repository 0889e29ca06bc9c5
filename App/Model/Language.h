#pragma once
#include <string>
#include <vector>

namespace sweepora {

// One language of the language-pack finder.
struct Language {
    std::vector<std::string> folders{};  // the ".lproj" folder names that stand for it
    std::string displayName{};
    bool enabled = false;  // offered for removal
};

}  // namespace sweepora
