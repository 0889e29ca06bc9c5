#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

// The big feature buttons of a home or feature page, each a shadow backdrop of type Backdrop under
// a gradient face under the button, laid out in centred rows. The page owns the views; the grid
// keeps them weakly.
template <class Backdrop>
class FeatureButtonGrid {
public:
    struct Slot {
        std::weak_ptr<MainBtnView> button;
        std::weak_ptr<Backdrop> backdrop;
        std::weak_ptr<platform::View> gradient;
    };

    struct Shape {
        std::size_t count;
        std::size_t perRow;
        platform::Size face;
        // The backdrop reaches this far beyond the face on every side.
        double inset;
        platform::Size spacing;
        // Where the rows' middle lies above the page's bottom; the page's middle when 0.
        double middleY = 0;
        // How the views follow a resized page.
        unsigned resizing = platform::viewNotSizable;
    };

    // Adds the slots to `page`, row after row from the top, each row centred. They lie in one view
    // that follows a resized page as `shape.resizing` says: the slots move as one, keeping their
    // spacing, and each slot's three views stay one over the other.
    void layout(platform::View& page, const Shape& shape) {
        slots.clear();
        const platform::Size size = page.frame().size;
        const platform::Size slot{shape.face.width + 2 * shape.inset, shape.face.height + 2 * shape.inset};
        const auto rowWidth = [&](std::size_t inRow) {
            return static_cast<double>(inRow) * slot.width + static_cast<double>(inRow - 1) * shape.spacing.width;
        };
        const std::size_t rows = (shape.count + shape.perRow - 1) / shape.perRow;
        const double height =
            static_cast<double>(rows) * slot.height + static_cast<double>(rows - 1) * shape.spacing.height;
        const double widest = rowWidth(std::min(shape.perRow, shape.count));
        const double top = (shape.middleY > 0 ? shape.middleY : size.height / 2) + height / 2;
        auto all = platform::View::make({(size.width - widest) / 2, top - height, widest, height});
        all->autoresizingMask = shape.resizing;
        page.addSubview(all);
        for (std::size_t i = 0; i < shape.count; ++i) {
            const std::size_t row = i / shape.perRow;
            const std::size_t inRow = std::min(shape.perRow, shape.count - row * shape.perRow);
            const double x = (widest - rowWidth(inRow)) / 2 +
                             static_cast<double>(i % shape.perRow) * (slot.width + shape.spacing.width);
            const double y =
                height - static_cast<double>(row + 1) * slot.height - static_cast<double>(row) * shape.spacing.height;
            auto backdrop = std::make_shared<Backdrop>(platform::Rect{{x, y}, slot});
            const platform::Rect face{{x + shape.inset, y + shape.inset}, shape.face};
            auto gradient = platform::View::make(face);
            auto button = std::make_shared<MainBtnView>(face);
            for (const auto& view : std::vector<std::shared_ptr<platform::View>>{backdrop, gradient, button})
                all->addSubview(view);
            slots.push_back({button, backdrop, gradient});
        }
    }

    // Refills the three lists with the slots' views in order; stops at a slot whose views are gone.
    void collect(std::vector<std::shared_ptr<MainBtnView>>& buttons, std::vector<std::shared_ptr<Backdrop>>& backdrops,
                 std::vector<std::shared_ptr<platform::View>>& gradients) const {
        buttons.clear();
        backdrops.clear();
        gradients.clear();
        for (const auto& slot : slots) {
            const auto button = slot.button.lock();
            const auto backdrop = slot.backdrop.lock();
            const auto gradient = slot.gradient.lock();
            if (!button || !backdrop || !gradient) return;
            buttons.push_back(button);
            backdrops.push_back(backdrop);
            gradients.push_back(gradient);
        }
    }

    std::vector<Slot> slots;
};

}  // namespace sweepora
