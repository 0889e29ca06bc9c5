#pragma once
#include <string>

namespace sweepora {

// A message for the user from a hide flow, already in the current language; the engine's own
// messages are part of it as they come.
struct HideNotice {
    std::string title;
    std::string text;

    // As a modal alert.
    void show() const;
};

}  // namespace sweepora
