#include "App/Alternate/Uninstaller/AlternateUninstallerScenes.h"

#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Uninstaller/VelmoraPrivacyDetailViewController.h"
#include "App/Alternate/Uninstaller/VelmoraUninstallerDetailViewController.h"
#include "App/Alternate/Uninstaller/VelmoraUninstallerOverViewController.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::AlternateUninstallerScenes {

namespace {

template <class Screen>
void scene(const std::string& identifier) {
    platform::Storyboard::registerScene(VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit), identifier,
                                        [] { return std::make_shared<Screen>(); });
}

}  // namespace

void registerAll() {
    scene<VelmoraUninstallerOverViewController>("VelmoraUninstallerOverViewController");
    scene<VelmoraUninstallerDetailViewController>("VelmoraUninstallerDetailViewController");
    scene<VelmoraPrivacyDetailViewController>("VelmoraPrivacyDetailViewController");
}

}  // namespace sweepora::AlternateUninstallerScenes
