#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/TextAttributes.h"

namespace platform::TextLines {

// The UTF-16 units `from` to `to` of `text`, with their attributes.
AttributedString slice(const AttributedString& text, std::size_t from, std::size_t to);

// `text` cut to one line no wider than `width`, with an ellipsis at its head, middle or tail as
// `mode` truncates; as it is when it fits or when `mode` does not truncate.
AttributedString truncated(const AttributedString& text, double width, LineBreakMode mode);

// Whether a line may start with the character `character` begins with: Japanese lines never start
// with a small kana, the long vowel mark, a comma, a full stop or a closing bracket.
bool mayStartLine(std::string_view character);

// `text` in lines no wider than `width`, at most `maxLines` of them (0: as many as it takes).
// Lines break at spaces, and a word wider than a line (Japanese has no spaces) by character, never
// before a character no line may start with;
// byCharWrapping breaks by character only; a line end always starts a new line. Text left over
// after the last line runs on in that line, cut with an ellipsis at its end, except in byClipping,
// which cuts it off.
std::vector<AttributedString> wrapped(const AttributedString& text, double width, LineBreakMode mode, std::size_t maxLines);

}  // namespace platform::TextLines
