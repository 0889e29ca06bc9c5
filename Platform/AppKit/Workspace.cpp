#include "Platform/AppKit/Workspace.h"

#include <utility>

#include "Platform/Foundation/FileManager.h"

namespace platform {

namespace {

Workspace::Revealer& revealer() {
    static Workspace::Revealer installed;
    return installed;
}

Workspace::Opener& opener() {
    static Workspace::Opener installed;
    return installed;
}

}  // namespace

bool Workspace::openURL(const std::string& url) { return opener() && opener()(url); }

void Workspace::setOpener(Opener open) { opener() = std::move(open); }

void Workspace::selectFile(const std::string& path, Shown shown) {
    if (!shown) shown = [](bool) {};
    // A file manager asked for a deleted item opens some folder and says it did: check first.
    if (!revealer() || path.empty() || !FileManager::fileExists(path)) return shown(false);
    revealer()(path, std::move(shown));
}

void Workspace::setRevealer(Revealer reveal) { revealer() = std::move(reveal); }

}  // namespace platform
