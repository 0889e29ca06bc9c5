#pragma once
#include <functional>
#include <string>

namespace sweepora::LinkOpener {

// Opens a web address in the user's browser ("xdg-open", run off the main thread). Only http and
// https addresses with a host are opened; anything else is refused, as xdg-open hands a file: or
// a custom address to whatever program the desktop pairs with it, which a settings or string
// table value would then start. True when it was handed on. `opened` runs, off the main thread,
// once the opener reports success.
bool openWebLink(const std::string& link, std::function<void()> opened = {});

}  // namespace sweepora::LinkOpener
