#pragma once
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/TextMeasurer.h"

namespace wifitest {

// The known-network list's notice draws the whole of its text above the list, beside which it sits
// in the page: its drawn lines, spaces aside, spell the value (the last not cut with an ellipsis),
// and none runs past the field's edge (as a clipped single line does).
inline void expectWholeNoticeAbove(const platform::TextField& notice, const platform::View& list,
                                   const std::string& language) {
    std::string drawn;
    for (const auto& line : notice.lines()) {
        drawn += line.string();
        EXPECT_LE(platform::TextMeasurer::size(line).width, notice.bounds().width()) << language << ": " << line.string();
    }
    const auto bare = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    EXPECT_EQ(bare(drawn), bare(notice.stringValue())) << language;
    EXPECT_GE(notice.frame().minY(), list.frame().maxY()) << language;
}

}  // namespace wifitest
