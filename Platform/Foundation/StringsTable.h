#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads string tables: lines of "key" = "value"; with /* */ and // comments, the escapes \" \\ \n
// \t \r \0 \' and \Uxxxx / \uxxxx, unquoted keys and values made of letters, digits and "_.-:/$",
// the short form "key"; (value = key), in UTF-8 (BOM optional) or UTF-16 with a BOM. A table written
// as a property list with a dictionary of strings at its root is read too. Results are UTF-8.
class StringsTable {
public:
    using Table = std::map<std::string, std::string>;

    // Nothing when the text is not a well-formed table.
    static std::optional<Table> parse(std::string_view bytes);
    static std::optional<Table> readFile(const std::string& path);
};

}  // namespace platform
