#pragma once
#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Shell/FeatureWindow/FeatureWindowController.h"

namespace platform {
class TabViewController;
}  // namespace platform

namespace sweepora {

class CleanSuperViewController;

// The window of one clean feature; its root page is a clean page, the scan and result pages sit in
// a plain tab container.
class MainWindowController
    : public FeatureWindowController<CleanWindowControllerProtocol, CleanSuperViewController,
                                     platform::TabViewController> {};

}  // namespace sweepora
