#pragma once
#include "App/UI/Widgets/PointingHand.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Color.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

// A layer shadow: offset, a rectangle inset from the bounds as its path, opacity and colour.
struct BackdropShadow {
    platform::Size offset;
    double inset;
    float opacity;
    platform::Color color;

    void applyTo(platform::Layer& layer, platform::Size bounds) const;
    // Gives the view a layer and applies the shadow to it over the view's bounds.
    void showOn(platform::View& view) const;
};

// The shadow behind a feature button: it spreads and fades while the pointer is over it.
class BtnBackgroundView : public platform::View {
public:
    using View::View;
    static inline const BackdropShadow entered{{0, 0}, 10, 0.2f, platform::Color::black()};
    static inline const BackdropShadow resting{{0, 0}, 13, 1.0f, platform::Color::black()};

    void viewDidMoveToWindow() override;
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;

protected:
    virtual const BackdropShadow& hoverShadow() const { return entered; }
    virtual const BackdropShadow& restingShadow() const { return resting; }
};

// The backdrop of the big action buttons: the pointing hand while the pointer is over it, and a
// shadow in the clear colour.
class ScanBtnBGView : public PointingHand<platform::View, Tracking::boundsOfNow> {
public:
    using PointingHand::PointingHand;
    static inline const BackdropShadow entered{{0, 0}, 8, 0.3f, platform::Color::clear()};
    static inline const BackdropShadow resting{{4, 4}, 4, 0.5f, platform::Color::clear()};

    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
};

// A button that shows the pointing hand while the pointer is over it.
class BtnView : public PointingHand<platform::Button, Tracking::boundsOfNow> {
public:
    using PointingHand::PointingHand;
};

// The action buttons of the alternate skin's tool screens; they behave as BtnView.
class WatchBtnView : public BtnView {
public:
    using BtnView::BtnView;
};

}  // namespace sweepora
