#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"

namespace platform {
class ViewController;
}

namespace sweepora {

// A page base's registrations for the language-change notification. Each observe() adds one, as a
// page that appears twice without disappearing is registered twice; stopAll() removes all at once.
class LanguageObservation {
public:
    // Calls SwitchLanguage() of `page` on every change when the page adopts SwitchLanguageProtocol.
    void observe(const std::shared_ptr<platform::ViewController>& page);
    void stopAll() { tokens_.clear(); }
    std::size_t count() const { return tokens_.size(); }

    // The handler the notification runs: SwitchLanguage() when the page adopts the protocol.
    static void switchLanguage(platform::ViewController& page);

private:
    std::vector<std::unique_ptr<platform::NotificationCenter::Token>> tokens_;
};

}  // namespace sweepora
