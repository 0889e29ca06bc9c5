#pragma once
#include <functional>
#include <string>

namespace sweepora::LinkOpener {

// Opens a web address in the user's browser ("xdg-open", run off the main thread). Only http and
// https addresses with a host are opened; anything else is refused. True when it was handed on.
// `opened` runs, off the main thread, once the opener reports success.
bool openWebLink(const std::string& link, std::function<void()> opened = {});

}  // namespace sweepora::LinkOpener
