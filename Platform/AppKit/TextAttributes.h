#pragma once
#include <optional>
#include <string>

#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/Font.h"

namespace platform {

// Raw values as AppKit gives them.
enum class TextAlignment : int { left = 0, center = 1, right = 2, justified = 3, natural = 4 };
enum class LineBreakMode : int { byWordWrapping = 0, byCharWrapping = 1, byClipping = 2, byTruncatingHead = 3,
                                 byTruncatingTail = 4, byTruncatingMiddle = 5 };

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::natural;
    LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;
    double headIndent = 0;
    double firstLineHeadIndent = 0;
    double tailIndent = 0;  // > 0 from the leading margin, < 0 from the trailing one, 0 none
    double lineSpacing = 0;
    friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

// The standard attributed-text keys, one field each; an unset field means the key is absent.
struct TextAttributes {
    std::optional<Color> foregroundColor;
    std::optional<Color> backgroundColor;
    std::optional<Font> font;
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<int> underlineStyle;
    std::optional<std::string> link;
    std::optional<double> kern;

    // Fields set in `other` replace ours.
    void merge(const TextAttributes& other);
    bool empty() const { return *this == TextAttributes{}; }
    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

}  // namespace platform
