#include "App/Screens/Maintenance/MaintenancePane.h"

#include "App/Screens/Maintenance/MaintenanceRootViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

void MaintenancePane::loadView() {
    content_ = platform::View::make({0, 0, 580, 356});
    platform::ViewController::setView(content_);
}

void MaintenancePane::viewWillAppear() {
    platform::ViewController::viewWillAppear();
    content_->setWantsLayer(true);
    content_->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_right_table_color"));
    for (const auto& view : std::vector(content_->subviews())) view->removeFromSuperview();
    setView();
}

std::shared_ptr<MaintenanceRootViewController> MaintenancePane::rootPage() const {
    const auto container = parent();
    return std::dynamic_pointer_cast<MaintenanceRootViewController>(container ? container->parent() : nullptr);
}

const CategoryInfo* MaintenancePane::currentCategory() const {
    const auto root = rootPage();
    return root ? root->currentMaintenanceCategory() : nullptr;
}

std::string MaintenancePane::local(const std::string& key) { return SwitchLanguageService::getLocalString(key); }

std::shared_ptr<platform::TextField> MaintenancePane::addLabel(platform::View& parent, platform::Rect frame,
                                                               const std::string& text, const std::string& style,
                                                               platform::TextAlignment alignment) {
    auto field = platform::TextField::label(text);
    field->setFrame(frame);
    UIUtil::setTextAttribute(*field, UIInfo::nsMyUI(style), alignment);
    parent.addSubview(field);
    return field;
}

void MaintenancePane::setRows(platform::View& container, const std::vector<std::string>& texts, const std::string& style) {
    for (const auto& view : std::vector(container.subviews())) view->removeFromSuperview();
    const platform::Size size = container.frame().size;
    for (size_t i = 0; i < texts.size(); ++i)
        addLabel(container, {0, size.height - 28.0 * static_cast<double>(i + 1), size.width, 28}, local(texts[i]), style);
}

}  // namespace sweepora
