/*
 * Looks an image name up in the main bundle by trying a fixed series of file names and returning
 * the first path that exists there.
 */
#include "Platform/AppKit/ResourceLocator.h"

#include "Platform/Foundation/Bundle.h"

namespace platform {

std::optional<std::string> ResourceLocator::find(const std::string& name) {
    const auto bundle = Bundle::mainBundle();
    if (!bundle) return std::nullopt;
    for (const auto& [file, type] : {std::pair{name, std::string("png")}, std::pair{name + "@2x", std::string("png")},
                                     std::pair{name, std::string("svg")}}) {
        if (auto path = bundle->pathForResource(file, type)) return path;
    }
    // Reached only after the fixed series failed, so "a.png" is first looked up with "png" as its
    // type.
    if (name.find('.') != std::string::npos) return bundle->pathForResource(name, "");
    return std::nullopt;
}

}  // namespace platform
