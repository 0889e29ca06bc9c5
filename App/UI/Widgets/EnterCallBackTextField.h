#pragma once
#include <functional>
#include <optional>

#include "App/UI/Widgets/PointingHand.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

// A text that acts as a link: the pointing hand over it, and a click hands `path` to `callBack`.
class EnterCallBackTextField : public PointingHand<platform::TextField, Tracking::boundsOfNow> {
public:
    using PointingHand::PointingHand;

    std::function<void(const std::optional<platform::URL>& url)> callBack;
    std::optional<platform::URL> path;

    // Whether a link may be opened as a web address: http or https with a host. Callbacks that
    // open `path` in a browser check it first.
    static bool isWebLink(const platform::URL& url);

    void mouseDown(const platform::Event& event) override;
};

}  // namespace sweepora
