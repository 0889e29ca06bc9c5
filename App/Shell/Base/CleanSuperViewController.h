#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Shell/Base/LanguageObservation.h"
#include "Platform/AppKit/ViewController.h"

namespace platform {
class Button;
class TextField;
class View;
class Window;
}  // namespace platform

namespace sweepora {

// Base of the pages of a clean feature window. The window hands itself to its root page as
// `windowDelegate`; the pages read and write the feature through it. Held weakly: the clean home
// page's cache keeps the window alive for the rest of the process. It also holds the state per
// feature of the window's screens, the routing table from "<feature title><state>" to the tab that
// shows it and the language handling every page shares.
class CleanSuperViewController : public platform::ViewController {
public:
    enum class statusEnum { scan, scanning, scanDone, detail, cleanning, cleanDone };
    static std::string rawValue(statusEnum status);
    // Matched exactly; nothing for an unknown text.
    static std::optional<statusEnum> status(const std::string& rawValue);
    // Tab of the clean window's page tabs per page key: the scan and result pages of the eight clean
    // features (16 entries).
    static const std::map<std::string, int>& ViewDictionary();
    // The tab of `title` in `state`; nothing when the table has no such page.
    static std::optional<int> tabIndex(const std::string& title, statusEnum state);

    std::shared_ptr<CleanWindowControllerProtocol> windowDelegate() const { return windowDelegate_.lock(); }
    void setWindowDelegate(const std::shared_ptr<CleanWindowControllerProtocol>& window) { windowDelegate_ = window; }
    // The window of the nearest page up the parent chain that holds one (the root page's); a page
    // hosted elsewhere (a toolkit window, a window of its own) names its model here.
    virtual std::shared_ptr<CleanWindowControllerProtocol> hostingWindow() const;
    // That window's feature, held by the window; null without one.
    FeatureInfo* hostingFeature() const;

    std::map<std::string, statusEnum> viewStatus;
    std::map<std::string, std::string> popUpItemName;

    void viewWillAppear() override;
    void viewDidDisappear() override;
    std::size_t languageObserverCount() const { return language_.count(); }

    // The page's dark top shadow, kept by the caller in `darkTopShadowView` (see PageStyling).
    void setDrakTopShadowView(std::shared_ptr<platform::View>& darkTopShadowView);
    // Closes `window` when there is one, then shows the main window.
    void backToMainWindow(const std::shared_ptr<platform::Window>& window);

    // Select-all boxes that may be asked for from any thread: the states are read on the main
    // thread, combined on a global queue and shown on the main queue; a box, label or page gone
    // by then is left alone. The right box combines the items of the category at `cateFinder` in
    // the window's full list (none for a position outside it).
    void gobalDispatchHandlerUpdateLaftSelectAll(platform::Button& leftSelectAllBtn, platform::TextField& leftSelectTextFiled);
    void gobalDispatchHandlerUpdateRightSelectAll(platform::Button& rightSelectAllBtn,
                                                  platform::TextField& rightSelectTextFiled, int64_t cateFinder);

private:
    void dispatchSelectAll(platform::Button& box, platform::TextField& label,
                           std::function<std::vector<int64_t>(const FeatureInfo&)> states);

    std::weak_ptr<CleanWindowControllerProtocol> windowDelegate_;
    LanguageObservation language_;
};

}  // namespace sweepora
