#pragma once
#include <optional>
#include <string>

namespace platform {

// Finds image resources of the main bundle by name.
class ResourceLocator {
public:
    // "<name>.png", "<name>@2x.png", "<name>.svg", or the name itself when it carries its extension.
    static std::optional<std::string> find(const std::string& name);
};

}  // namespace platform
