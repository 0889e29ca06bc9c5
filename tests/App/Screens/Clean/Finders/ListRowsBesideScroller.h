#pragma once
#include <gtest/gtest.h>

#include "App/Screens/Clean/Similar/SimilarDetailListStyleViewController.h"
#include "App/Screens/Lists/FileControls.h"
#include <memory>
#include <vector>

#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/ScrollView.h"

namespace sweepora::test {

// Every shown row of the similar pictures' list keeps its controls clear of the list's scroll bar,
// which overlays the list's right edge once the rows outgrow the pane (the bar's place is kept
// while it hides).
inline void expectRowsBesideTheScroller(SimilarDetailListStyleViewController& list) {
    const auto outline = list.detailOutlineView.lock();
    const auto scroll = list.detailScrollView.lock();
    ASSERT_TRUE(outline && scroll && scroll->verticalScroller());
    ASSERT_GT(outline->numberOfRows(), 0);
    const double bar = scroll->verticalScroller()->frame().minX();
    EXPECT_GT(bar, 0);
    for (int row = 0; row < outline->numberOfRows(); ++row) {
        const auto cell = std::dynamic_pointer_cast<SimilarListCellView>(outline->viewAt(0, row, true));
        ASSERT_NE(cell, nullptr) << row;
        const std::vector<std::shared_ptr<platform::View>> buttons{cell->viewBtn.lock(), cell->openBtn.lock()};
        for (const auto& button : buttons) {
            const platform::Rect shown = button->convertRectTo(button->bounds(), scroll.get());
            EXPECT_LE(shown.maxX(), bar) << "row " << row << ": a button under the scroll bar";
            EXPECT_GT(shown.minX(), 0) << row;
        }
    }
}

}  // namespace sweepora::test
