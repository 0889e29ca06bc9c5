/*
 * Reads NetworkManager's group-and-key text into plain values. One line scanner, forEachKey,
 * splits the text and hands each key to a lambda that picks what it wants; parse and
 * parseSeenBssids differ in that lambda and in what they do once the scan is over. Values reach
 * the lambda trimmed but still escaped, so decoding them is its job.
 */
#include "HelperTool/Operations/NetworkKeyfile.h"

#include <sstream>

namespace sweepora {
namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r";
    std::string::size_type first = text.find_first_not_of(blanks);
    // Text of blanks alone ends here, since substr would throw with npos as its start.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The key-file escapes: \s \t \n \r \\ and, kept as given, anything else.
std::string unescaped(const std::string& value) {
    std::string out;
    for (std::string::size_type i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        // The increment consumes the escaped character, so an escaped backslash followed by s
        // gives a backslash and an s, not a space.
        switch (char c = value[++i]) {
        case 's': out += ' '; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: out += c; break;
        }
    }
    return out;
}

std::vector<std::string> listItems(const std::string& value) {
    std::vector<std::string> items;
    std::string item;
    for (char c : value) {
        if (c == ';' || c == ',') {
            if (!trimmed(item).empty()) items.push_back(trimmed(item));
            item.clear();
        } else {
            item += c;
        }
    }
    if (!trimmed(item).empty()) items.push_back(trimmed(item));
    return items;
}

// Older files store an SSID as its bytes in decimal, each followed by ";".
std::string ssidOf(const std::string& value) {
    // Only digits and semicolons, with a semicolon at the end, count as the byte form: 72;105;
    // becomes Hi, while 72;105 stays text.
    if (value.empty() || value.back() != ';' || value.find_first_not_of("0123456789;") != std::string::npos)
        return unescaped(value);
    std::string bytes;
    for (const std::string& item : listItems(value)) {
        // The length test comes first and keeps stoi within range. One number above 255, as in
        // 72;300; makes the whole value text.
        if (item.size() > 3 || std::stoi(item) > 255) return unescaped(value);
        bytes += static_cast<char>(std::stoi(item));
    }
    return bytes;
}

// Calls `visit(group, key, value)` for every key line; comments and blank lines are skipped.
template <typename Visit>
void forEachKey(const std::string& text, Visit visit) {
    std::istringstream lines(text);
    std::string line, group;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            group = line.substr(1, line.size() - 2);
            continue;
        }
        // The first equals sign splits the line, so a value may hold more of them.
        std::string::size_type equals = line.find('=');
        if (equals != std::string::npos)
            visit(group, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
}

}  // namespace

std::optional<NetworkKeyfile> NetworkKeyfile::parse(const std::string& text) {
    NetworkKeyfile network;
    bool wifi = false;
    std::vector<std::string> seen;
    forEachKey(text, [&](const std::string& group, const std::string& key, const std::string& value) {
        if (group == "connection") {
            if (key == "type") wifi = value == "wifi" || value == "802-11-wireless";
            if (key == "uuid") network.uuid = value;
        } else if (group == "wifi" || group == "802-11-wireless") {
            if (key == "ssid") network.ssid = ssidOf(value);
            if (key == "bssid") network.bssids.insert(network.bssids.begin(), value);
            if (key == "seen-bssids") seen = listItems(value);
        }
    });
    // Decided after the whole scan, so the connection group may follow the wifi one.
    if (!wifi) return std::nullopt;
    // Appended last, so a locked BSSID comes first wherever its key stands in the text.
    network.bssids.insert(network.bssids.end(), seen.begin(), seen.end());
    return network;
}

std::vector<std::pair<std::string, std::vector<std::string>>> NetworkKeyfile::parseSeenBssids(
    const std::string& text) {
    std::vector<std::pair<std::string, std::vector<std::string>>> seen;
    forEachKey(text, [&](const std::string& group, const std::string& key, const std::string& value) {
        // Entries keep the text's order, and a key listed twice gives two entries.
        if (group == "seen-bssids") seen.emplace_back(key, listItems(value));
    });
    return seen;
}

}  // namespace sweepora
