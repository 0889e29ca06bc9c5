#pragma once
#include <cstddef>
#include <memory>

#include "App/Alternate/Clean/VelmoraCleanScanViewController.h"
#include "App/Model/SettingInfo.h"
#include "App/Model/ToolKitWindowProtocol.h"

namespace sweepora {

// The maintenance scan screen, opened from the toolkit page: one tile per category, the scan through
// the shared scan flow, and View to the maintenance root screen. The screen is the feature's record
// for every maintenance screen: the toolkit page gives it the feature and module, the scan writes its
// results there, and the root screen reads and changes them through it.
class VelmoraMaintanenceOverViewController : public VelmoraCleanScanViewController, public ToolKitWindowProtocol {
public:
    std::shared_ptr<platform::WindowController> windowController() const override {
        return VelmoraCleanScanViewController::windowController();
    }
    std::optional<FeatureInfo>& featureInfo() override { return VelmoraCleanScanViewController::featureInfo(); }
    ModuleInfoPtr& modelInfo() override { return VelmoraCleanScanViewController::modelInfo(); }
    std::shared_ptr<platform::Responder> firstResponse() const override { return firstResponse_.lock(); }
    void setFirstResponse(const std::shared_ptr<platform::Responder>& responder) override {
        firstResponse_ = responder;
    }

    // The longest path line, in UTF-16 code units.
    static constexpr std::size_t pathUnits = 30;

    void loadView() override;
    // Back to the toolkit page.
    void backAction() override;
    ScanFlow::Parameters flowParameters() const override;

protected:
    void convertView() override;
    // The battery, keep-awake and DNS tiles hold nothing to remove.
    bool showsSize(const CategoryInfo& category) const override;
    // View names the bytes found also before the first scan: none yet.
    bool showsBytes() const override { return true; }
    // The percent line's word, as the settings table words it.
    std::string scanWord() const override;
    // The scan's moves title the button as the settings table words it, untranslated; the next
    // drawing of the screen translates "Rescan".
    std::string movedTitle(const std::string& key) const override { return SettingInfo::valueOf(key); }

private:
    std::weak_ptr<platform::Responder> firstResponse_;
};

}  // namespace sweepora
