#include "App/Alternate/Shell/VelmoraSuperViewController.h"

#include "App/Model/Modules.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

VelmoraSuperViewController::VelmoraSuperViewController() : modelInfo(Modules::modelInfo()) {}

void VelmoraSuperViewController::viewWillAppear() {
    platform::ViewController::viewWillAppear();
    // A page its container placed (the top bar) keeps the resizing it was given.
    if (view()->autoresizingMask == platform::viewNotSizable) view()->autoresizingMask = pageResizing;
    // Appearing again without having disappeared keeps one registration.
    language_.stopAll();
    language_.observe(sharedAs<platform::ViewController>());
}

void VelmoraSuperViewController::viewDidDisappear() {
    platform::ViewController::viewDidDisappear();
    language_.stopAll();
}

}  // namespace sweepora
