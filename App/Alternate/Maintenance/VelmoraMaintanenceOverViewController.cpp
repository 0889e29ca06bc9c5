/*
 * Adapts the shared scan screen to maintenance by making the screen its own window record.
 * loadView sets that record up, the scan runs with this screen's path limit, and convertView
 * passes the record on to the root screen, so both screens work on the same feature and results.
 */
#include "App/Alternate/Maintenance/VelmoraMaintanenceOverViewController.h"

#include "App/Alternate/Maintenance/VelmoraMaintanenceRootViewController.h"
#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Maintenance/MaintenanceRootLeftCategoryDD.h"

namespace sweepora {

void VelmoraMaintanenceOverViewController::loadView() {
    // A delegate set before loading is kept; the screen names itself just where none was given.
    VelmoraCleanScanViewController::loadView();
    // The screen's own record is the window its scan flow and the root screen work on.
    if (!windowDelegate()) setWindowDelegate(sharedAs<VelmoraMaintanenceOverViewController>());
}

ScanFlow::Parameters VelmoraMaintanenceOverViewController::flowParameters() const {
    // Starts from the base's parameters and replaces the path limit alone.
    auto parameters = VelmoraCleanScanViewController::flowParameters();
    parameters.pathUnits = pathUnits;
    return parameters;
}

void VelmoraMaintanenceOverViewController::backAction() { VelmoraRouter::back(*this, "ToolKit"); }

// Without a container or a feature there is nowhere to open the screen and no title for it, so
// nothing happens.
void VelmoraMaintanenceOverViewController::convertView() {
    const auto container = VelmoraRouter::containerOf(*this);
    const auto* feature = hostingFeature();
    if (!container || !feature) return;
    const auto window = hostingWindow();
    VelmoraRouter::open(*container, VelmoraRouter::Storyboard::toolKit, VelmoraMaintanenceRootViewController::identifier,
                        feature->title, [window](const std::shared_ptr<platform::ViewController>& screen) {
                            const auto root = std::dynamic_pointer_cast<VelmoraCleanSuperViewController>(screen);
                            // Fills in the record just when the screen has none, so a root screen
                            // that already has its record keeps it.
                            if (root && !root->windowDelegate()) root->setWindowDelegate(window);
                        });
}

std::string VelmoraMaintanenceOverViewController::scanWord() const { return AlternateStyling::displayText("Scan"); }

bool VelmoraMaintanenceOverViewController::showsSize(const CategoryInfo& category) const {
    return !MaintenanceRootLeftCategoryDD::isUtility(category.type);
}

}  // namespace sweepora
