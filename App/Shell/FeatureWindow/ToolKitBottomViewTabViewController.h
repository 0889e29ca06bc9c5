#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Shell/FeatureWindow/HideKindReceiver.h"
#include "Platform/AppKit/TabViewController.h"

namespace sweepora {

class ToolKitRootViewController;

// The page tabs of a toolkit window: the screens of all eight toolkit features, in the order of
// ToolKitSuperViewController::ViewDictionary. At its first appearance it moves to its feature's
// first screen; from then on the screens move between their pages through the transitions below.
class ToolKitBottomViewTabViewController : public platform::TabViewController {
public:
    // Scene identifiers of the children, in tab order.
    static const std::vector<std::string>& screenIdentifiers();

    std::shared_ptr<ToolKitRootViewController> rootViewController() const { return rootViewController_.lock(); }

    void viewWillAppear() override;
    void initViewDictonary();

    using platform::TabViewController::transition;
    // From child `oldInt` to child `toInt` with `option`; tab `toInt` is selected once the move has
    // completed. Indices without a child are ignored.
    void transition(int oldInt, int toInt, unsigned option);
    void FileManagerTransition(int oldInt, int toInt, unsigned option) { transition(oldInt, toInt, option); }
    // The same, first telling a destination that works in a hide mode which one.
    void HideTransition(int oldInt, int toInt, unsigned option, HideKind kind);

private:
    std::shared_ptr<platform::ViewController> child(int index) const;
    std::weak_ptr<ToolKitRootViewController> rootViewController_;
};

}  // namespace sweepora
