#pragma once
#include <cstddef>
#include <vector>

#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/TextAttributes.h"

namespace platform::TextLines {

// The UTF-16 units `from` to `to` of `text`, with their attributes.
AttributedString slice(const AttributedString& text, std::size_t from, std::size_t to);

// `text` cut to one line no wider than `width`, with an ellipsis at its head, middle or tail as
// `mode` truncates; as it is when it fits or when `mode` does not truncate.
AttributedString truncated(const AttributedString& text, double width, LineBreakMode mode);

// `text` in lines no wider than `width`, at most `maxLines` of them (0: as many as it takes).
// Lines break at spaces, and a word wider than a line (Japanese has no spaces) by character;
// byCharWrapping breaks by character only; a line end always starts a new line. Text left over
// after the last line runs on in that line, cut with an ellipsis at its end, except in byClipping,
// which cuts it off.
std::vector<AttributedString> wrapped(const AttributedString& text, double width, LineBreakMode mode, std::size_t maxLines);

}  // namespace platform::TextLines
