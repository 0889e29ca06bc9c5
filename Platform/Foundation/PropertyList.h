#pragma once
#include "Platform/Foundation/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

enum class PlistFormat { XML, Binary };

// Reading and writing property lists (XML and binary), on libplist.
class PropertyList {
public:
    // Parses XML or binary bytes (the format is detected); nothing, with `why` set, when they are
    // not a property list or exceed PlistBounds (nested too deep, too large, too many values).
    static std::optional<PlistValue> fromBytes(std::string_view bytes, std::string* why = nullptr);
    // The same for the regular file at `path`; a FIFO, device or folder is refused unread.
    // `readError` receives why the file could not be read, when it could not.
    static std::optional<PlistValue> readFile(const std::string& path, std::string* why = nullptr,
                                              std::error_code* readError = nullptr);
    // The format of property-list bytes, so a rewrite can keep the one a file was in.
    static PlistFormat formatOf(std::string_view bytes);

    static std::string toBytes(const PlistValue& value, PlistFormat format = PlistFormat::XML);
    // Writes the file atomically (see FileManager::writeAtomically).
    static std::error_code writeFile(const std::string& path, const PlistValue& value,
                                     PlistFormat format = PlistFormat::XML);
};

}  // namespace platform
