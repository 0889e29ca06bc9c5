#pragma once
#include "Platform/AppKit/ButtonCell.h"

namespace sweepora {

// Back buttons: the bezel reaches 10 points beyond the frame on every side; the title sits one
// point higher.
class BackBtnCellView : public platform::ButtonCell {
public:
    void draw(const platform::Rect& frame, platform::View& controlView) override;
    platform::Rect drawTitle(const platform::AttributedString& title, const platform::Rect& frame,
                             platform::View& controlView) override;
};

// Feature buttons: the image at (45, 23) of the button, the title 8 points lower. A title wider
// than the button less its margins takes two lines, and only when two do not hold it a smaller font:
// on one line at its own size the longer translations ran past the face and were cut off at the
// button's edges.
class MainbtnCellView : public platform::ButtonCell {
public:
    static constexpr double titleMargin = 6;
    void drawImage(const platform::Image& image, const platform::Rect& frame, platform::View& controlView) override;
    platform::Rect drawTitle(const platform::AttributedString& title, const platform::Rect& frame,
                             platform::View& controlView) override;

protected:
    // Where the image is drawn, at the size the layout gave it, and how far the title drops.
    virtual platform::Point imageOrigin() const { return {45, 23}; }
    virtual double titleDrop() const { return 8; }
};

// Big action buttons: the bezel reaches 10 points beyond the frame left and right, 7.5 above and
// 12.5 below; the title is raised by an eighth of its height.
class CenterBtnCellView : public platform::ButtonCell {
public:
    void draw(const platform::Rect& frame, platform::View& controlView) override;
    platform::Rect titleRect(const platform::Rect& bounds) const override;
};

// The DNS flush button: the bezel reaches 10 points beyond the frame on every side; the title is
// raised by a quarter of its height.
class DNSBtnCellView : public platform::ButtonCell {
public:
    void draw(const platform::Rect& frame, platform::View& controlView) override;
    platform::Rect titleRect(const platform::Rect& bounds) const override;
};

}  // namespace sweepora
