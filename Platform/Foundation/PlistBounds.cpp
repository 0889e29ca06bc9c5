#include "Platform/Foundation/PlistBounds.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
namespace {

const std::string tooDeep = "nested more than " + std::to_string(PlistBounds::maxDepth) + " levels deep";
const std::string tooMany = "holds more than " + std::to_string(PlistBounds::maxValues) + " values";

std::string_view tagName(std::string_view bytes, std::size_t from) {
    std::size_t end = from;
    while (end < bytes.size() && (std::isalnum(static_cast<unsigned char>(bytes[end])) || bytes[end] == '_')) ++end;
    return bytes.substr(from, end - from);
}

// Counts elements and the nesting of arrays and dictionaries; comments, CDATA, processing
// instructions and the document type hold none.
std::string xmlRefusal(std::string_view bytes) {
    std::size_t depth = 0, values = 0;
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
            if ((name == "array" || name == "dict") && depth > 0) --depth;
        } else if (!rest.starts_with("<!") && !rest.starts_with("<?")) {
            const std::string_view name = tagName(bytes, at + 1);
            if (++values > PlistBounds::maxValues) return tooMany;
            const bool opens = bytes[end - 1] != '/';
            if (opens && (name == "array" || name == "dict") && ++depth > PlistBounds::maxDepth) return tooDeep;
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

    // The objects `index` refers to (a dictionary's keys and values), nothing for a value that
    // holds none; false when the object cannot be read.
    bool references(std::uint64_t index, std::vector<std::uint64_t>& out) const {
        out.clear();
        const std::uint64_t at = number(table_ + index * offsetSize_, offsetSize_);
        if (at < 8 || at >= table_) return false;
        const std::uint8_t marker = static_cast<std::uint8_t>(bytes_[at]);
        const unsigned kind = marker >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) return true;
        std::uint64_t length = marker & 0xF, first = at + 1;
        if (length == 0xF) {
            const std::uint8_t sized = static_cast<std::uint8_t>(bytes_[first]);
            const unsigned width = 1u << (sized & 0xF);
            if ((sized >> 4) != 0x1 || width > 8 || first + 1 + width > table_) return false;
            length = number(first + 1, width);
            first += 1 + width;
        }
        const std::uint64_t refs = kind == 0xD ? 2 * length : length;
        if (length > table_ || refs > (table_ - first) / refSize_) return false;
        out.reserve(refs);
        for (std::uint64_t i = 0; i < refs; ++i) {
            const std::uint64_t target = number(first + i * refSize_, refSize_);
            if (target >= count_) return false;
            out.push_back(target);
        }
        return true;
    }

private:
    explicit BinaryGraph(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t number(std::uint64_t at, unsigned width) const {
        std::uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes_[at + i]);
        return value;
    }

    std::string_view bytes_;
    std::uint8_t offsetSize_ = 0, refSize_ = 0;
    std::uint64_t count_ = 0, top_ = 0, table_ = 0;
};

// Walks the graph from its top without recursing, each object once: the parser copies a shared
// object at every reference, so the values are counted as the parser will make them.
std::string binaryRefusal(std::string_view bytes) {
    const std::optional<BinaryGraph> graph = BinaryGraph::open(bytes);
    const std::string malformed = "is no well-formed binary property list";
    if (!graph) return malformed;
    enum : std::uint8_t { unseen, open, done };
    std::vector<std::uint8_t> state(graph->count(), unseen);
    std::vector<std::uint64_t> values(graph->count(), 0);
    struct Frame {
        std::uint64_t index;
        std::vector<std::uint64_t> children;
        std::size_t next = 0;
        std::uint64_t values = 1;
    };
    std::vector<Frame> path;
    std::vector<std::uint64_t> children;
    // Enters the container `index`, whose references `children` holds.
    auto enter = [&](std::uint64_t index) -> std::string {
        if (path.size() >= PlistBounds::maxDepth) return tooDeep;
        state[index] = open;
        path.push_back({index, children});
        return {};
    };
    if (!graph->references(graph->top(), children)) return malformed;
    if (auto why = enter(graph->top()); !why.empty()) return why;
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next == frame.children.size()) {
            state[frame.index] = done;
            values[frame.index] = frame.values;
            const std::uint64_t made = frame.values;
            path.pop_back();
            if (!path.empty() && (path.back().values += made) > PlistBounds::maxValues) return tooMany;
            continue;
        }
        const std::uint64_t child = frame.children[frame.next++];
        if (state[child] == open) return "refers to itself";
        if (state[child] == done) {
            if ((frame.values += values[child]) > PlistBounds::maxValues) return tooMany;
        } else if (!graph->references(child, children)) {
            return malformed;
        } else if (children.empty()) {
            state[child] = done;
            values[child] = 1;
            if (++frame.values > PlistBounds::maxValues) return tooMany;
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
