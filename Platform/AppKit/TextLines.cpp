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

// The characters of a text: where each starts in UTF-16 units, whether it is a space, and whether
// it ends a line whatever the width (a return before it counts as a space).
struct Characters {
    std::vector<std::size_t> units;  // one more than there are characters: the end
    std::vector<bool> spaces, breaks, mayStart;

    explicit Characters(const std::string& text) {
        const auto starts = characterStarts(text);
        std::size_t unit = 0;
        for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
            units.push_back(unit);
            const std::string character = text.substr(starts[i], starts[i + 1] - starts[i]);
            spaces.push_back(character == " " || character == "\t" || character == "\u3000" || character == "\r");
            breaks.push_back(character == "\n");
            mayStart.push_back(mayStartLine(character));
            unit += utf16Length(character);
        }
        units.push_back(unit);
    }
    std::size_t count() const { return spaces.size(); }
    std::size_t nextBreak(std::size_t from) const {
        while (from < count() && !breaks[from]) ++from;
        return from;
    }
};

// The text with its line ends and returns as spaces, to be measured and cut as one line.
AttributedString onOneLine(const AttributedString& text) {
    AttributedString line;
    for (const auto& run : text.runs()) {
        std::string piece = text.substring(run.range);
        std::replace_if(piece.begin(), piece.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        line.append(AttributedString(piece, run.attributes));
    }
    return line;
}

double widthOf(const AttributedString& text) { return TextMeasurer::size(text).width; }

}  // namespace

bool mayStartLine(std::string_view character) {
    // Every mark below is a three-byte character led by 0xE3 or 0xEF: others are let through at once,
    // as each character of every wrapped text is asked.
    const auto lead = character.empty() ? 0 : static_cast<unsigned char>(character.front());
    if (lead != 0xE3 && lead != 0xEF) return true;
    static const std::vector<std::string_view> neverFirst{
        "\u3041", "\u3043", "\u3045", "\u3047", "\u3049", "\u3063", "\u3083", "\u3085", "\u3087", "\u308E",
        "\u30A1", "\u30A3", "\u30A5", "\u30A7", "\u30A9", "\u30C3", "\u30E3", "\u30E5", "\u30E7", "\u30EE",
        "\u30F5", "\u30F6", "\u30FC", "\u3001", "\u3002", "\u300D", "\u300F", "\uFF09"};
    return std::none_of(neverFirst.begin(), neverFirst.end(),
                        [&](std::string_view mark) { return character.starts_with(mark); });
}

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
    // The characters up to `end`, without the spaces they end on.
    const auto shown = [&](std::size_t from, std::size_t end) {
        while (end > from + 1 && characters.spaces[end - 1]) --end;
        return part(from, end);
    };
    // The most characters from `from` up to `to` that fit, and at least one.
    const auto mostThatFit = [&](std::size_t from, std::size_t to, const auto& piece) {
        std::size_t low = from + 1, high = to;
        while (low < high) {
            const std::size_t mid = (low + high + 1) / 2;
            if (widthOf(piece(from, mid)) <= width)
                low = mid;
            else
                high = mid - 1;
        }
        return low;
    };
    const auto oneLine = [&](std::size_t from, std::size_t to) { return onOneLine(part(from, to)); };
    std::vector<AttributedString> lines;
    std::size_t start = 0;
    bool wrappedHere = false;
    while (start < count) {
        // A line that follows a wrap does not start with the spaces it wrapped at; one that follows a
        // line end keeps them.
        if (wrappedHere)
            while (start < count && characters.spaces[start]) ++start;
        if (start == count) break;
        const std::size_t lineEnd = characters.nextBreak(start);
        const bool last = maxLines != 0 && lines.size() + 1 == maxLines;
        if (last) {
            // What is left, lines after this one included, cut to this one.
            const AttributedString rest = oneLine(start, count);
            if (widthOf(rest) <= width) lines.push_back(rest);
            else if (mode == LineBreakMode::byClipping) lines.push_back(oneLine(start, mostThatFit(start, count, oneLine)));
            else lines.push_back(truncated(rest, width, LineBreakMode::byTruncatingTail));
            break;
        }
        if (widthOf(part(start, lineEnd)) <= width) {
            // An empty line still stands as tall as its line end.
            if (lineEnd == count) lines.push_back(part(start, lineEnd));
            else lines.push_back(lineEnd > start ? shown(start, lineEnd) : oneLine(lineEnd, lineEnd + 1));
            start = lineEnd + 1;
            wrappedHere = false;
            continue;
        }
        const std::size_t low = mostThatFit(start, lineEnd, part);
        // Whole words where a space lets the line break; by character where none does, and then not
        // before a character no line may start with (it takes the one before it along).
        std::size_t end = low;
        if (mode != LineBreakMode::byCharWrapping) {
            bool atSpace = false;
            for (std::size_t at = low; at > start && !atSpace; --at)
                if (at < lineEnd && characters.spaces[at]) end = at, atSpace = true;
            if (!atSpace)
                while (end > start + 1 && end < lineEnd && !characters.mayStart[end]) --end;
        }
        lines.push_back(shown(start, end));
        start = end;
        wrappedHere = true;
    }
    return lines;
}

}  // namespace platform::TextLines
