#include "App/Screens/Uninstaller/UninstallerDetailViewController.h"

#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

using Status = ToolKitSuperViewController::statusEnum;

void UninstallerDetailViewController::viewWillAppear() {
    TopBarFolding<UninstallerPanes>::viewWillAppear();
    if (const auto search = searchField.lock()) search->setHidden(true);
}

void UninstallerDetailViewController::viewDidAppear() {
    TopBarFolding<UninstallerPanes>::viewDidAppear();
    platform::DispatchQueue::main().async([weak = searchField] {
        if (const auto search = weak.lock()) search->setHidden(false);
    });
}

void UninstallerDetailViewController::backAction() {
    if (const auto* feature = hostingFeature())
        ToolKitHosting::slide(*this, feature->title, Status::overview, platform::transitionSlideRight);
}

void UninstallerDetailViewController::updateView() {
    if (const auto* feature = hostingFeature()) ToolKitHosting::updatePage(*this, feature->title, Status::overview);
}

}  // namespace sweepora
