#pragma once
#include <functional>
#include <string>

namespace platform {

// The desktop's clipboard, plain text only. Without a backend it is a text of this process; the
// Qt backend connects it to the desktop's.
namespace Clipboard {
std::string text();
void setText(const std::string& text);
void setBackend(std::function<std::string()> read, std::function<void(const std::string&)> write);
}  // namespace Clipboard

}  // namespace platform
