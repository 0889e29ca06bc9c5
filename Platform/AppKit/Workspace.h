#pragma once
#include <functional>
#include <string>

namespace platform {

// The desktop around the application: showing a file to the user in the file manager.
class Workspace {
public:
    // Shows the file manager at `path`, the item selected; false when nothing could show it. The
    // path is taken as it is: bytes, never percent-decoded.
    using Revealer = std::function<bool(const std::string& path)>;

    static bool selectFile(const std::string& path);
    // The backend's way of doing it; none: nothing can.
    static void setRevealer(Revealer revealer);

    // Hands the address `url` to the application registered for it (a web page to the browser);
    // false when nothing took it.
    using Opener = std::function<bool(const std::string& url)>;
    static bool openURL(const std::string& url);
    static void setOpener(Opener opener);
};

}  // namespace platform
