// One input is the bytes of a desktop entry file, read as an application's entry (the programs and
// the icon it names) and as the user's autostart override of a system entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "App/Service/Maintenance/AutostartOverride.h"
#include "App/Service/Uninstaller/DesktopEntry.h"
#include "Platform/Foundation/Locations.h"

namespace {

// A folder of this process's own, where the input is written as the user's override.
const std::string& entryFile() {
    static const std::string file = [] {
        char folder[] = "/tmp/desktop-entry-fuzzer-XXXXXX";
        if (!::mkdtemp(folder)) std::abort();
        static const std::string made = folder;
        std::atexit([] { std::filesystem::remove_all(made); });
        ::setenv("XDG_CONFIG_HOME", folder, 1);
        const std::string autostart = platform::Locations::autostart();
        if (::mkdir(autostart.c_str(), 0700) != 0) std::abort();
        return autostart + "/entry.desktop";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(entryFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    sweepora::DesktopEntry::namesOf(entryFile());
    sweepora::AutostartOverride::hides("/etc/xdg/autostart/entry.desktop");
    return 0;
}
