#include "Platform/AppKit/Workspace.h"

#include <utility>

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

bool Workspace::selectFile(const std::string& path) { return revealer() && revealer()(path); }

void Workspace::setRevealer(Revealer reveal) { revealer() = std::move(reveal); }

}  // namespace platform
