#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "Platform/AppKit/TextAttributes.h"

namespace platform {

// A character range in UTF-16 units, as AppKit counts them.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    std::size_t end() const { return location + length; }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// UTF-8 text with attribute runs that cover it without gaps.
class AttributedString {
public:
    struct Run {
        TextRange range;
        TextAttributes attributes;
        friend bool operator==(const Run&, const Run&) = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, const TextAttributes& attributes = {});

    const std::string& string() const { return text_; }
    std::size_t length() const { return length_; }  // UTF-16 units
    const std::vector<Run>& runs() const { return runs_; }

    // The attributes at a UTF-16 index (empty past the end).
    TextAttributes attributes(std::size_t index) const;
    // Merges into, or replaces, the attributes over a range; ranges past the end are clipped.
    void addAttributes(const TextAttributes& attributes, TextRange range);
    void setAttributes(const TextAttributes& attributes, TextRange range);
    void addAttributes(const TextAttributes& attributes) { addAttributes(attributes, {0, length_}); }
    void append(const AttributedString& other);

    // The UTF-8 text of a UTF-16 range.
    std::string substring(TextRange range) const;

    friend bool operator==(const AttributedString&, const AttributedString&) = default;

private:
    template <typename Apply>
    void edit(TextRange range, Apply apply);
    void splitAt(std::size_t index);
    void coalesce();

    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> runs_;
};

// UTF-16 length of UTF-8 text (invalid bytes count as one unit each).
std::size_t utf16Length(const std::string& utf8);

}  // namespace platform
