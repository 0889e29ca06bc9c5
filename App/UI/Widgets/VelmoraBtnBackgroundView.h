#pragma once
#include "App/UI/Widgets/Backdrops.h"

namespace sweepora {

// The shadow backdrop behind a big feature button of the alternate skin's clean and toolkit pages:
// light and wide while the pointer is over it, dark and tight otherwise. Clicks pass on to the
// next responder.
class VelmoraBtnBackgroundView : public BtnBackgroundView {
public:
    using BtnBackgroundView::BtnBackgroundView;
    static inline const BackdropShadow entered{{0, 0}, 6, 0.2f, platform::Color::black()};
    static inline const BackdropShadow resting{{0, 0}, 8, 1.0f, platform::Color::black()};

protected:
    const BackdropShadow& hoverShadow() const override { return entered; }
    const BackdropShadow& restingShadow() const override { return resting; }
};

}  // namespace sweepora
