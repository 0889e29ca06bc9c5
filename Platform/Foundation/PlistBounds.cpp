#include "Platform/Foundation/PlistBounds.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace platform {
namespace {

const std::string tooDeep = "nested more than " + std::to_string(PlistBounds::maxDepth) + " levels deep";
const std::string tooMany = "holds more than " + std::to_string(PlistBounds::maxValues) + " values";
const std::string tooLarge = "copies more than " + std::to_string(PlistBounds::maxCopiedBytes >> 20) +
                             " MiB of strings and data";
const std::string tooManyKeys = "holds a dictionary of more than " + std::to_string(PlistBounds::maxXmlKeys) + " keys";
constexpr std::string_view malformed = "is no well-formed binary property list";
constexpr std::string_view holdsNul = "holds a NUL character";

std::string_view tagName(std::string_view bytes, std::size_t from) {
    std::size_t end = from;
    while (end < bytes.size() && (std::isalnum(static_cast<unsigned char>(bytes[end])) || bytes[end] == '_')) ++end;
    return bytes.substr(from, end - from);
}

// Counts elements, the nesting of arrays and dictionaries and the keys of each dictionary; comments,
// CDATA, processing instructions and the document type hold none.
std::string xmlRefusal(std::string_view bytes) {
    // No XML holds one; the parser keeps it inside a string and ends the process when it is read.
    if (bytes.find('\0') != std::string_view::npos) return std::string(holdsNul);
    // The keys of each open dictionary; an open array counts none.
    constexpr std::size_t inArray = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> open;
    std::size_t values = 0;
    for (std::size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at)) {
        const std::string_view rest = bytes.substr(at);
        std::string_view closer = ">";
        if (rest.starts_with("<!--")) closer = "-->";
        else if (rest.starts_with("<![CDATA[")) closer = "]]>";
        else if (rest.starts_with("<?")) closer = "?>";
        else if (rest.starts_with("<!")) closer = rest.find('[') < rest.find('>') ? "]>" : ">";
        const std::size_t end = bytes.find(closer, at + 1);
        if (end == std::string_view::npos) break;
        if (rest.starts_with("</")) {
            const std::string_view name = tagName(bytes, at + 2);
            if ((name == "array" || name == "dict") && !open.empty()) open.pop_back();
        } else if (!rest.starts_with("<!") && !rest.starts_with("<?")) {
            const std::string_view name = tagName(bytes, at + 1);
            if (++values > PlistBounds::maxValues) return tooMany;
            if (name == "key" && !open.empty() && open.back() != inArray && ++open.back() > PlistBounds::maxXmlKeys)
                return tooManyKeys;
            const bool opens = bytes[end - 1] != '/';
            if (opens && (name == "array" || name == "dict")) {
                if (open.size() == PlistBounds::maxDepth) return tooDeep;
                open.push_back(name == "dict" ? 0 : inArray);
            }
        }
        at = end + closer.size();
    }
    return {};
}

// The object graph of a binary list: its offset table and the references of its containers.
class BinaryGraph {
public:
    static std::optional<BinaryGraph> open(std::string_view bytes) {
        constexpr std::size_t header = 8, trailer = 32;
        if (bytes.size() < header + trailer) return std::nullopt;
        BinaryGraph graph(bytes);
        const std::size_t tail = bytes.size() - trailer;
        graph.offsetSize_ = static_cast<std::uint8_t>(bytes[tail + 6]);
        graph.refSize_ = static_cast<std::uint8_t>(bytes[tail + 7]);
        if (graph.offsetSize_ < 1 || graph.offsetSize_ > 8 || graph.refSize_ < 1 || graph.refSize_ > 8)
            return std::nullopt;
        graph.count_ = graph.number(tail + 8, 8);
        graph.top_ = graph.number(tail + 16, 8);
        graph.table_ = graph.number(tail + 24, 8);
        if (graph.count_ == 0 || graph.top_ >= graph.count_ || graph.table_ < header || graph.table_ > tail ||
            graph.count_ > (tail - graph.table_) / graph.offsetSize_)
            return std::nullopt;
        return graph;
    }

    std::uint64_t top() const { return top_; }
    std::uint64_t count() const { return count_; }

    // The objects `index` refers to (a dictionary's keys and values), and the bytes a string or
    // data object holds once decoded; the refusal when the object cannot be read or must not be.
    std::string_view read(std::uint64_t index, std::vector<std::uint64_t>& references, std::uint64_t& bytes) const {
        references.clear();
        bytes = 0;
        const std::uint64_t at = number(table_ + index * offsetSize_, offsetSize_);
        if (at < 8 || at >= table_) return malformed;
        const std::uint8_t marker = static_cast<std::uint8_t>(bytes_[at]);
        const unsigned kind = marker >> 4;
        const bool holds = kind == 0xA || kind == 0xC || kind == 0xD;
        if (!holds && (kind < 0x4 || kind > 0x7)) return {};
        std::uint64_t length = marker & 0xF, first = at + 1;
        if (length == 0xF) {
            const std::uint8_t sized = static_cast<std::uint8_t>(bytes_[first]);
            const unsigned width = 1u << (sized & 0xF);
            if ((sized >> 4) != 0x1 || width > 8 || first + 1 + width > table_) return malformed;
            length = number(first + 1, width);
            first += 1 + width;
        }
        if (length > table_) return malformed;
        if (!holds) {
            // A string's characters, one or two bytes each, lie before the offset table.
            const std::uint64_t width = kind == 0x6 ? 2 : 1;
            if (width * length > table_ - first) return malformed;
            const std::string_view characters = bytes_.substr(first, width * length);
            if (kind != 0x4 && holdsZero(characters, width)) return holdsNul;
            // Bytes past ASCII would be kept as they are, no UTF-8, and written back unreadable.
            if (kind == 0x5 && std::ranges::any_of(characters, [](char c) { return c & 0x80; })) return malformed;
            // UTF-16 becomes UTF-8 of at most three bytes a unit.
            bytes = kind == 0x6 ? 3 * length : length;
            return {};
        }
        const std::uint64_t refs = kind == 0xD ? 2 * length : length;
        if (refs > (table_ - first) / refSize_) return malformed;
        references.reserve(refs);
        for (std::uint64_t i = 0; i < refs; ++i) {
            const std::uint64_t target = number(first + i * refSize_, refSize_);
            if (target >= count_) return malformed;
            references.push_back(target);
        }
        return {};
    }

private:
    explicit BinaryGraph(std::string_view bytes) : bytes_(bytes) {}

    // Whether a character of `width` bytes is zero: the parser ends the process on a string that
    // holds U+0000 when it is read, or cuts the string short there.
    static bool holdsZero(std::string_view characters, std::uint64_t width) {
        for (std::size_t at = 0; at < characters.size(); at += width)
            if (characters.substr(at, width).find_first_not_of('\0') == std::string_view::npos) return true;
        return false;
    }

    std::uint64_t number(std::uint64_t at, unsigned width) const {
        std::uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes_[at + i]);
        return value;
    }

    std::string_view bytes_;
    std::uint8_t offsetSize_ = 0, refSize_ = 0;
    std::uint64_t count_ = 0, top_ = 0, table_ = 0;
};

// What an object makes when the parser copies it: its values and the bytes of its strings and data.
struct Weight {
    std::uint64_t values = 0, bytes = 0;

    // Adds `other`; false once a bound is passed.
    bool add(const Weight& other) {
        values += other.values;
        bytes += other.bytes;
        return values <= PlistBounds::maxValues && bytes <= PlistBounds::maxCopiedBytes;
    }
    std::string refusal() const { return values > PlistBounds::maxValues ? tooMany : tooLarge; }
};

// Walks the graph from its top without recursing, each object once: the parser copies a shared
// object at every reference, so values and bytes are counted as the parser will make them.
std::string binaryRefusal(std::string_view bytes) {
    const std::optional<BinaryGraph> graph = BinaryGraph::open(bytes);
    if (!graph) return std::string(malformed);
    enum : std::uint8_t { unseen, open, done };
    std::vector<std::uint8_t> state(graph->count(), unseen);
    std::vector<Weight> weights(graph->count());
    struct Frame {
        std::uint64_t index;
        std::vector<std::uint64_t> children;
        std::size_t next = 0;
        Weight weight{1, 0};
    };
    std::vector<Frame> path;
    std::vector<std::uint64_t> children;
    std::uint64_t held = 0;
    // Enters the container `index`, whose references `children` holds.
    auto enter = [&](std::uint64_t index) -> std::string {
        if (path.size() >= PlistBounds::maxDepth) return tooDeep;
        state[index] = open;
        path.push_back({index, children});
        return {};
    };
    if (const std::string_view why = graph->read(graph->top(), children, held); !why.empty()) return std::string(why);
    if (children.empty()) return held > PlistBounds::maxCopiedBytes ? tooLarge : std::string();
    if (auto why = enter(graph->top()); !why.empty()) return why;
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next == frame.children.size()) {
            state[frame.index] = done;
            weights[frame.index] = frame.weight;
            const Weight made = frame.weight;
            path.pop_back();
            if (!path.empty() && !path.back().weight.add(made)) return path.back().weight.refusal();
            continue;
        }
        const std::uint64_t child = frame.children[frame.next++];
        if (state[child] == open) return "refers to itself";
        if (state[child] == done) {
            if (!frame.weight.add(weights[child])) return frame.weight.refusal();
        } else if (const std::string_view why = graph->read(child, children, held); !why.empty()) {
            return std::string(why);
        } else if (children.empty()) {
            state[child] = done;
            weights[child] = {1, held};
            if (!frame.weight.add(weights[child])) return frame.weight.refusal();
        } else if (auto why = enter(child); !why.empty()) {
            return why;
        }
    }
    return {};
}

}  // namespace

std::string PlistBounds::refusal(std::string_view bytes) {
    if (bytes.size() > maxBytes) return "larger than " + std::to_string(maxBytes >> 20) + " MiB";
    return bytes.starts_with("bplist00") ? binaryRefusal(bytes) : xmlRefusal(bytes);
}

}  // namespace platform
