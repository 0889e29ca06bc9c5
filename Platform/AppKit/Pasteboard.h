#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/PlistValue.h"

namespace platform {

// Type names as AppKit spells them.
namespace PasteboardType {
inline const std::string string = "public.utf8-plain-text";
inline const std::string url = "public.url";
inline const std::string fileURL = "public.file-url";
inline const std::string filenames = "NSFilenamesPboardType";  // a property list: an array of paths
}  // namespace PasteboardType

// What a drag carries: values by type.
class Pasteboard {
public:
    void setString(const std::string& value, const std::string& type) { values_[type] = PlistValue(value); }
    void setPropertyList(const PlistValue& value, const std::string& type) { values_[type] = value; }
    // A file drag from the file manager: the list of paths under NSFilenamesPboardType.
    void setFileNames(const std::vector<std::string>& paths);

    std::optional<std::string> string(const std::string& type) const;
    const PlistValue* propertyList(const std::string& type) const;
    std::vector<std::string> types() const;
    void clearContents() { values_.clear(); }

private:
    std::map<std::string, PlistValue> values_;
};

}  // namespace platform
