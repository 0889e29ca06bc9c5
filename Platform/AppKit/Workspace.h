#pragma once
#include <functional>
#include <string>

namespace platform {

// The desktop around the application: showing a file to the user in the file manager.
class Workspace {
public:
    // Told once, on the main thread, whether the file manager shows the item.
    using Shown = std::function<void(bool shown)>;
    // The backend's way of showing `path`: it never waits on the file manager, and calls `shown`
    // once on the main thread.
    using Revealer = std::function<void(const std::string& path, Shown shown)>;

    // Shows the file manager at `path`, the item selected; `shown` (may be none) hears false when
    // nothing is at `path` or nothing could show it. The path is taken as it is: bytes, never
    // percent-decoded. Main thread.
    static void selectFile(const std::string& path, Shown shown = {});
    // None: nothing can.
    static void setRevealer(Revealer revealer);

    // Hands the address `url` to the application registered for it (a web page to the browser);
    // false when nothing took it.
    using Opener = std::function<bool(const std::string& url)>;
    static bool openURL(const std::string& url);
    static void setOpener(Opener opener);
};

}  // namespace platform
