/*
 * Passes clipboard text to the installed backend functions, or keeps it in a string of this
 * process.
 */
#include "Platform/AppKit/Clipboard.h"

namespace platform::Clipboard {

namespace {
struct Backend {
    std::string own;
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
};
Backend& backend() {
    static Backend b;
    return b;
}
}  // namespace

// Reading and writing each check their own function, so installing only one leaves the other on
// the process's string.
std::string text() { return backend().read ? backend().read() : backend().own; }

void setText(const std::string& text) {
    if (backend().write) return backend().write(text);
    backend().own = text;
}

void setBackend(std::function<std::string()> read, std::function<void(const std::string&)> write) {
    backend().read = std::move(read);
    backend().write = std::move(write);
}

}  // namespace platform::Clipboard
