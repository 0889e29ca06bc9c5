#include "Platform/AppKit/Workspace.h"

#include <utility>

namespace platform {

namespace {

Workspace::Revealer& revealer() {
    static Workspace::Revealer installed;
    return installed;
}

}  // namespace

bool Workspace::selectFile(const std::string& path) { return revealer() && revealer()(path); }

void Workspace::setRevealer(Revealer reveal) { revealer() = std::move(reveal); }

}  // namespace platform
