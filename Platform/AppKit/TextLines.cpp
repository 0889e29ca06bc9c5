#include "Platform/AppKit/TextLines.h"

#include <algorithm>
#include <string>

#include "Platform/AppKit/TextMeasurer.h"

namespace platform::TextLines {

namespace {

// Where each character of a UTF-8 text begins, and its end.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// The characters of a text: where each starts in UTF-16 units, and whether it is a space.
struct Characters {
    std::vector<std::size_t> units;  // one more than there are characters: the end
    std::vector<bool> spaces;

    explicit Characters(const std::string& text) {
        const auto starts = characterStarts(text);
        std::size_t unit = 0;
        for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
            units.push_back(unit);
            const std::string character = text.substr(starts[i], starts[i + 1] - starts[i]);
            spaces.push_back(character == " " || character == "\t" || character == "\u3000");
            unit += utf16Length(character);
        }
        units.push_back(unit);
    }
    std::size_t count() const { return spaces.size(); }
};

double widthOf(const AttributedString& text) { return TextMeasurer::size(text).width; }

}  // namespace

AttributedString slice(const AttributedString& text, std::size_t from, std::size_t to) {
    AttributedString cut;
    for (const auto& run : text.runs()) {
        const std::size_t start = std::max(run.range.location, from), end = std::min(run.range.end(), to);
        if (start < end) cut.append(AttributedString(text.substring({start, end - start}), run.attributes));
    }
    return cut;
}

AttributedString truncated(const AttributedString& text, double width, LineBreakMode mode) {
    const bool head = mode == LineBreakMode::byTruncatingHead;
    const bool middle = mode == LineBreakMode::byTruncatingMiddle;
    if ((!head && !middle && mode != LineBreakMode::byTruncatingTail) || text.length() == 0 || widthOf(text) <= width)
        return text;
    const std::string whole = text.string();
    const auto attributes = text.attributes(0);
    const auto starts = characterStarts(whole);
    const std::size_t count = starts.size() - 1;
    const std::string ellipsis = "\u2026";
    const auto keeping = [&](std::size_t kept) {
        const std::size_t front = head ? 0 : middle ? (kept + 1) / 2 : kept;
        const std::size_t back = kept - front;
        return AttributedString(whole.substr(0, starts[front]) + ellipsis + whole.substr(starts[count - back]), attributes);
    };
    // The most characters that fit beside the ellipsis.
    std::size_t low = 0, high = count - 1;
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (widthOf(keeping(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return keeping(low);
}

std::vector<AttributedString> wrapped(const AttributedString& text, double width, LineBreakMode mode, std::size_t maxLines) {
    const Characters characters(text.string());
    const std::size_t count = characters.count();
    const auto part = [&](std::size_t from, std::size_t to) {
        return slice(text, characters.units[from], characters.units[to]);
    };
    std::vector<AttributedString> lines;
    std::size_t start = 0;
    while (start < count) {
        // A line that follows a break does not start with the spaces it broke at.
        if (!lines.empty())
            while (start < count && characters.spaces[start]) ++start;
        if (start == count) break;
        const AttributedString rest = part(start, count);
        if (widthOf(rest) <= width) {
            lines.push_back(rest);
            break;
        }
        // The most characters from `start` that fit, and at least one.
        std::size_t low = start + 1, high = count;
        while (low < high) {
            const std::size_t mid = (low + high + 1) / 2;
            if (widthOf(part(start, mid)) <= width)
                low = mid;
            else
                high = mid - 1;
        }
        const bool last = maxLines != 0 && lines.size() + 1 == maxLines;
        if (last) {
            lines.push_back(mode == LineBreakMode::byClipping ? part(start, low)
                                                              : truncated(rest, width, LineBreakMode::byTruncatingTail));
            break;
        }
        // Whole words where a space lets the line break; by character where none does.
        std::size_t end = low;
        if (mode != LineBreakMode::byCharWrapping)
            for (std::size_t at = low; at > start; --at)
                if (at < count && characters.spaces[at]) {
                    end = at;
                    break;
                }
        std::size_t shownEnd = end;
        while (shownEnd > start + 1 && characters.spaces[shownEnd - 1]) --shownEnd;
        lines.push_back(part(start, shownEnd));
        start = end;
    }
    return lines;
}

}  // namespace platform::TextLines
