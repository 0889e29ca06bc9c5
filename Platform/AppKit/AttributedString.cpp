/*
 * Stores UTF-8 text but addresses it in UTF-16 units, converting by walking the lead bytes from
 * the start. Attributes live in ordered, adjoining runs: an edit splits runs at the range's ends,
 * changes those inside and then merges equal neighbours, so runs stay as few as possible.
 */
#include "Platform/AppKit/AttributedString.h"

#include <algorithm>

namespace platform {

namespace {
// Bytes of the UTF-8 sequence starting with `lead`, and how many UTF-16 units it makes.
std::pair<std::size_t, std::size_t> sequence(unsigned char lead) {
    if (lead < 0x80) return {1, 1};
    if ((lead & 0xE0) == 0xC0) return {2, 1};
    if ((lead & 0xF0) == 0xE0) return {3, 1};
    if ((lead & 0xF8) == 0xF0) return {4, 2};
    // A stray continuation byte or invalid lead still advances by one, so the scanning loops end.
    return {1, 1};
}

std::size_t byteOffset(const std::string& utf8, std::size_t units) {
    std::size_t bytes = 0;
    // Stops only between sequences: for a four-byte character, one unit already moves past all
    // four bytes, so a surrogate pair is never cut.
    while (bytes < utf8.size() && units > 0) {
        const auto [len, u] = sequence(static_cast<unsigned char>(utf8[bytes]));
        bytes = std::min(utf8.size(), bytes + len);
        units = units > u ? units - u : 0;
    }
    return bytes;
}
}  // namespace

std::size_t utf16Length(const std::string& utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [len, u] = sequence(static_cast<unsigned char>(utf8[i]));
        i += len;
        units += u;
    }
    return units;
}

AttributedString::AttributedString(std::string text, const TextAttributes& attributes)
    : text_(std::move(text)), length_(utf16Length(text_)) {
    if (length_ > 0) runs_.push_back({{0, length_}, attributes});
}

TextAttributes AttributedString::attributes(std::size_t index) const {
    for (const auto& run : runs_)
        if (index >= run.range.location && index < run.range.end()) return run.attributes;
    return {};
}

void AttributedString::splitAt(std::size_t index) {
    for (auto it = runs_.begin(); it != runs_.end(); ++it) {
        // Strict on both sides, so an index on a run boundary splits nothing and no empty run
        // appears.
        if (index > it->range.location && index < it->range.end()) {
            Run tail{{index, it->range.end() - index}, it->attributes};
            it->range.length = index - it->range.location;
            runs_.insert(it + 1, tail);
            return;
        }
    }
}

void AttributedString::coalesce() {
    std::vector<Run> merged;
    for (auto& run : runs_) {
        if (!merged.empty() && merged.back().attributes == run.attributes)
            merged.back().range.length += run.range.length;
        else
            merged.push_back(run);
    }
    runs_ = std::move(merged);
}

template <typename Apply>
void AttributedString::edit(TextRange range, Apply apply) {
    const std::size_t begin = std::min(range.location, length_);
    const std::size_t end = std::min(range.end(), length_);
    if (begin >= end) return;
    // With one run of length 10 and the range {3, 4}, the two splits leave {0, 3}, {3, 4} and {7,
    // 3}, and only the middle one is changed.
    splitAt(begin);
    splitAt(end);
    for (auto& run : runs_)
        if (run.range.location >= begin && run.range.end() <= end) apply(run.attributes);
    coalesce();
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range) {
    edit(range, [&](TextAttributes& a) { a.merge(attributes); });
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range) {
    edit(range, [&](TextAttributes& a) { a = attributes; });
}

void AttributedString::append(const AttributedString& other) {
    for (auto run : other.runs_) {
        // Shifts by the length before the append, so length_ may grow only after this loop.
        run.range.location += length_;
        runs_.push_back(run);
    }
    text_ += other.text_;
    length_ += other.length_;
    coalesce();
}

std::string AttributedString::substring(TextRange range) const {
    // Both offsets stop at the end of the text, so a range past it gives a shorter or empty string
    // and substr does not throw.
    const std::size_t from = byteOffset(text_, range.location);
    const std::size_t to = byteOffset(text_, range.end());
    return text_.substr(from, to - from);
}

}  // namespace platform
