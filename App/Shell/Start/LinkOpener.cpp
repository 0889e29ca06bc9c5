#include "App/Shell/Start/LinkOpener.h"

#include "App/UI/Widgets/EnterCallBackTextField.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Process.h"
#include "Platform/Foundation/URL.h"

namespace sweepora::LinkOpener {

bool openWebLink(const std::string& link, std::function<void()> opened) {
    const auto url = platform::URL::fromString(link);
    if (!url || !EnterCallBackTextField::isWebLink(*url)) return false;
    platform::DispatchQueue::global().async([link, opened = std::move(opened)] {
        if (platform::Process::runProgram("xdg-open", {link}).succeeded() && opened) opened();
    });
    return true;
}

}  // namespace sweepora::LinkOpener
