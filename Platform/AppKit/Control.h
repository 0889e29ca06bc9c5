#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/AppKit/AttributedString.h"
#include "Platform/AppKit/View.h"

namespace platform {

// A view that sends an action when the user works it. The action is a closure; the target, when
// one is set, is held weakly and the action is not sent once it is gone.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    using View::View;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    int tag() const override { return controlTag_; }
    void setTag(int tag) override { controlTag_ = tag; }

    virtual std::string stringValue() const { return stringValue_; }
    virtual void setStringValue(std::string value);
    int intValue() const;
    double doubleValue() const;
    void setIntValue(int value) { setStringValue(std::to_string(value)); }
    void setDoubleValue(double value);
    // The value with the control's font, colour and alignment unless one was set.
    virtual AttributedString attributedStringValue() const;
    virtual void setAttributedStringValue(AttributedString value);

    std::optional<Font> font;
    TextAlignment alignment = TextAlignment::natural;
    bool isContinuous = false;
    bool isHighlighted = false;

    Action action;
    void setTarget(const std::shared_ptr<void>& target);
    std::shared_ptr<void> target() const { return target_.lock(); }
    // Sends the action; false when there is none or its target is gone.
    bool sendAction();
    // A click as the user makes it, also from code.
    virtual void performClick();

    // A press on an enabled control is a whole click (AppKit tracks the mouse until it is
    // released inside); the release that follows is then consumed.
    void mouseDown(const Event& event) override;
    void mouseUp(const Event&) override {}

protected:
    std::optional<AttributedString> attributedValue_;

private:
    bool enabled_ = true;
    int controlTag_ = 0;
    std::string stringValue_;
    std::weak_ptr<void> target_;
    bool hasTarget_ = false;
};

}  // namespace platform
