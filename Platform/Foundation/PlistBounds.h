#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// What a property list may hold before it is parsed. The parser and the readers descend one call
// per level and keep every value in memory, so a deep or huge list (a hostile Info.plist, a broken
// settings file) would end the process instead of being refused. So would a string holding U+0000
// (a NUL byte in XML, a zero unit in binary UTF-16): the parser asserts on it when it is read.
struct PlistBounds {
    static constexpr std::size_t maxBytes = std::size_t{32} << 20;
    static constexpr std::size_t maxDepth = 128;       // nested arrays and dictionaries
    static constexpr std::size_t maxValues = 1000000;  // every value, keys and shared objects counted each time
    // The keys of one XML dictionary: the parser looks for each key it adds among those before, so
    // reading 490,000 keys took 5.6 s, where 100,000 take a fifth of a second.
    static constexpr std::size_t maxXmlKeys = 100000;
    // The bytes of every string and data as parsed, a shared one counted at each reference: a small
    // binary list may refer a thousand times to one large string.
    static constexpr std::size_t maxCopiedBytes = maxBytes;

    // Why `bytes` (XML or binary) exceed a bound, empty when they do not. Malformed bytes pass:
    // the parser refuses them itself.
    static std::string refusal(std::string_view bytes);
};

}  // namespace platform
