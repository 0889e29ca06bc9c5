#pragma once
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Appearance.h"
#include "Platform/AppKit/Qt/QtBackend.h"
#include "Platform/AppKit/Qt/Screenshot.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora::test {

// An archive window (of either skin) as "<folder>/<name>-Light.png", "-Dark.png" and
// "-Japanese.png", redrawn in each look; it is left in the light look and English.
inline void shootArchiveWindow(platform::Window& shown, const std::string& folder, const std::string& name) {
    for (const auto& [look, appearance, language] : std::vector<std::tuple<std::string, platform::Appearance, std::string>>{
             {"Light", platform::Appearance::aqua(), "en"},
             {"Dark", platform::Appearance::darkAqua(), "en"},
             {"Japanese", platform::Appearance::aqua(), "ja"}}) {
        SwitchLanguageService::changeLanguage(language);
        shown.setAppearance(appearance);
        platform::QtBackend::processEvents();
        while (platform::DispatchQueue::drainMain() > 0) {}
        const std::string path = folder + "/" + name + "-" + look + ".png";
        EXPECT_TRUE(platform::renderWindowToPNG(shown, path)) << path;
    }
    SwitchLanguageService::changeLanguage("en");
    shown.setAppearance(platform::Appearance::aqua());
}

}  // namespace sweepora::test
