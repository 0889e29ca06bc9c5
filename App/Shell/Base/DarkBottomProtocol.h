#pragma once

namespace sweepora {

// What a window controller asks of the page it shows after the appearance changed.
class DarkBottomProtocol {
public:
    virtual ~DarkBottomProtocol() = default;
    // Redraws the page's top shadow: shown in the dark look, hidden in the light one. It never makes
    // the application active: the desktop's look changes while a person works in another program,
    // and raising this window then would take the keyboard from what they are typing.
    virtual void setDrakTopShadowView() = 0;
    // Re-applies the page's theme colours and fonts; pages without such work keep this no-op.
    virtual void updateView() {}
};

}  // namespace sweepora
