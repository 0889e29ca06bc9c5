/*
 * Holds the tables that map a feature's index to its screen identifiers, the registry of opened
 * screens, and the moves between the container's children. Both public moves go through `move`,
 * which checks the rows, runs the transition and selects the target only when it ends. The file
 * manager's variant adds a last step that hands over the chosen file. Registry and chosen path are
 * function statics, so every container shares them.
 */
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"

#include <memory>

#include "App/Alternate/Shell/VelmoraLayout.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

namespace {

// The numbers must match the order in which the three module pages are added as children, since
// they are used as child indexes.
std::map<std::string, int> launchRegistry() { return {{"Status", 0}, {"Cleaner", 1}, {"ToolKit", 2}}; }

}  // namespace

// Several features share an identifier, 0 and 1 for example, so the identifier alone can't tell
// their children apart; the registry key therefore starts with the feature's title.
const std::map<int, std::string> VelmoraMainTabViewController::cleanTabDictIndex{
    {0, "VelmoraCleanScanViewController"},          {1, "VelmoraCleanScanViewController"},
    {2, "VelmoraCleanScanViewController"},          {3, "VelmoraCleanConcisionScanViewController"},
    {4, "VelmoraCleanScanViewController"},          {5, "VelmoraCleanConcisionScanViewController"},
    {6, "VelmoraCleanConcisionScanViewController"}, {7, "VelmoraCleanConcisionScanViewController"}};

const std::map<int, std::string> VelmoraMainTabViewController::cleanDetailTabDictIndex{
    {0, "VelmoraCleanDetailViewController"},
    {1, "VelmoraCleanDetailViewController"},
    {2, "VelmoraCleanDetailViewController"},
    {3, "VelmoraCleanSimilarDetailViewController"},
    {4, "VelmoraCleanDetailViewController"},
    {5, "VelmoraCleanDetailViewController"},
    {6, "VelmoraCleanLargeAndOldFileDetailViewController"},
    {7, "VelmoraCleanDuplicateDetailViewController"}};

const std::map<int, std::string> VelmoraMainTabViewController::toolkitTabDictIndex{
    {0, "VelmoraUninstallerOverViewController"}, {1, "VelmoraMaintanenceOverViewController"},
    {2, "VelmoraUninstallerOverViewController"}, {3, "VelmoraUSBOVerViewController"},
    {4, "VelmoraFileManagerOverViewController"}, {5, "VelmoraHiddenOverViewController"},
    {6, "VelmoraDecompresssionViewController"},  {7, "VelmoraWiFiOverViewController"}};

// Features 3, 4 and 6 have no entry, so a lookup has to allow for a missing key; `at(3)` would
// throw.
const std::map<int, std::string> VelmoraMainTabViewController::toolkitDetailTabDictIndex{
    {0, "VelmoraUninstallerDetailViewController"},
    {1, "VelmoraMaintanenceRootViewController"},
    {2, "VelmoraPrivacyDetailViewController"},
    {5, "VelmoraHiddenHideViewController"},
    {7, "VelmoraWiFiRootViewContoller"}};

// Built on first use and returned by reference, so an entry added by a caller is seen by all later
// ones.
std::map<std::string, int>& VelmoraMainTabViewController::tabDictIndex() {
    static std::map<std::string, int> registry = launchRegistry();
    return registry;
}

// Only the registry goes back; the children of an existing container stay, so the two match again
// only with a container that holds just the module pages.
void VelmoraMainTabViewController::resetTabDictIndex() { tabDictIndex() = launchRegistry(); }

// The move reads this path without clearing it, so a choice stays in force until the next one is
// written.
std::optional<platform::URL>& WatchFileReceiver::currentPath() {
    static std::optional<platform::URL> path;
    return path;
}

VelmoraMainTabViewController::VelmoraMainTabViewController() { transitionOptions = platform::transitionNone; }

void VelmoraMainTabViewController::loadView() { setView(platform::View::make({{0, 0}, VelmoraLayout::containerSize})); }

void VelmoraMainTabViewController::transtionViewController(int fromRow, int toRow, unsigned options) {
    move(fromRow, toRow, options, {});
}

void VelmoraMainTabViewController::fileManagertranstionViewController(int fromRow, int toRow, unsigned options) {
    std::weak_ptr<VelmoraMainTabViewController> weak = sharedAs<VelmoraMainTabViewController>();
    // Runs after toRow is selected. `move` has already checked toRow, and children are never
    // removed, so the index still holds when the transition ends.
    move(fromRow, toRow, options, [weak, toRow] {
        const auto self = weak.lock();
        if (!self) return;
        const auto& kids = self->children();
        auto* receiver = dynamic_cast<WatchFileReceiver*>(kids[static_cast<std::size_t>(toRow)].get());
        if (!receiver) return;
        const auto& path = WatchFileReceiver::currentPath();
        receiver->setConectView(path ? *path : platform::URL::fileURLWithPath(""));
    });
}

void VelmoraMainTabViewController::move(int fromRow, int toRow, unsigned options, std::function<void()> done) {
    const auto& kids = children();
    const auto count = static_cast<int>(kids.size());
    // With three children a toRow of 3 ends here, and `done` is not called.
    if (toRow < 0 || toRow >= count) return;
    std::weak_ptr<VelmoraMainTabViewController> weak = sharedAs<VelmoraMainTabViewController>();
    // The weak capture lets the container go away during a transition; the selection and `done`
    // are then skipped.
    const auto select = [weak, toRow, done = std::move(done)] {
        const auto self = weak.lock();
        if (!self) return;
        self->setSelectedTabViewItemIndex(toRow);
        if (done) done();
    };
    // Handing one child to a transition as both ends would take its view out of the container.
    if (fromRow == toRow || fromRow < 0 || fromRow >= count) {
        // No transition is involved here, so the selection and `done` have both run before `move`
        // returns.
        select();
        return;
    }
    transition(kids[static_cast<std::size_t>(fromRow)], kids[static_cast<std::size_t>(toRow)], options, select);
}

}  // namespace sweepora
