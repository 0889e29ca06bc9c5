#include "App/Shell/Base/LanguageObservation.h"

#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/ViewController.h"

namespace sweepora {

void LanguageObservation::observe(const std::shared_ptr<platform::ViewController>& page) {
    std::weak_ptr<platform::ViewController> weak = page;
    tokens_.push_back(SwitchLanguageService::observe([weak] {
        if (const auto strong = weak.lock()) switchLanguage(*strong);
    }));
}

void LanguageObservation::switchLanguage(platform::ViewController& page) {
    if (auto* adopter = dynamic_cast<SwitchLanguageProtocol*>(&page)) adopter->SwitchLanguage();
}

}  // namespace sweepora
