/*
 * Stores and reads values by type name; string() goes through propertyList(), so an absent type
 * yields none.
 */
#include "Platform/AppKit/Pasteboard.h"

#include "Platform/Foundation/URL.h"

namespace platform {

void Pasteboard::setFileNames(const std::vector<std::string>& paths) {
    PlistValue::Array list;
    for (const auto& path : paths) list.emplace_back(path);
    // An empty list is still stored, so the type is present without paths.
    values_[PasteboardType::filenames] = PlistValue(std::move(list));
    // File drags also carry the first file's URL, as the file manager's do.
    if (!paths.empty()) setString(URL::fileURLWithPath(paths.front()).absoluteString(), PasteboardType::fileURL);
}

std::optional<std::string> Pasteboard::string(const std::string& type) const {
    const auto* value = propertyList(type);
    return value ? value->asString() : std::nullopt;
}

// The pointer leads into the map: clearContents() leaves it dangling, and setting the type again
// changes what it shows.
const PlistValue* Pasteboard::propertyList(const std::string& type) const {
    const auto it = values_.find(type);
    return it == values_.end() ? nullptr : &it->second;
}

std::vector<std::string> Pasteboard::types() const {
    std::vector<std::string> out;
    for (const auto& entry : values_) out.push_back(entry.first);
    return out;
}

}  // namespace platform
