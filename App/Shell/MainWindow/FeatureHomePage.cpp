/*
 * Lays out a module's feature buttons and opens a window for the one clicked. The grid is built
 * when the view loads, and the buttons are filled from the module table at each appearance. A
 * click runs from the button's action through handleEvent to the subclass's showFeatureWindow,
 * which calls back into showCachedWindow with its own window cache and scene tables. The title
 * that comes back is what gets logged.
 */
#include "App/Shell/MainWindow/FeatureHomePage.h"

#include "App/Shell/Base/PageStyling.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/UI/Analytics/AnalyticsController.h"
#include "App/UI/Analytics/AnalyticsEvent.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/FeatureButtonStyle.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

namespace {

constexpr platform::Size pageSize{980, 550};
// The feature button's cell draws its image 45 points from the left: a 154-point face centres it.
constexpr platform::Size slotSize{180, 230};
constexpr platform::Size spacing{50, 30};
// Taken off both sides of a slot: 180 - 2 * 13 leaves a face 154 wide, and 230 - 2 * 13 leaves it
// 204 high.
constexpr double inset = 13;

}  // namespace

// Null when the index is negative or past the module table, so callers check the result before
// use.
ModuleInfoPtr FeatureHomePage::module() const {
    return featureIndex >= 0 && static_cast<std::size_t>(featureIndex) < modelInfo.size()
               ? modelInfo[static_cast<std::size_t>(featureIndex)]
               : nullptr;
}

void FeatureHomePage::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    grid.layout(*page, {.count = slotCount,
                        .perRow = 4,
                        .face = {slotSize.width - 2 * inset, slotSize.height - 2 * inset},
                        .inset = inset,
                        .spacing = spacing,
                        .resizing = Resizing::centred});
    // Qualified because this class's own setView, which fills a button, hides the inherited one.
    platform::ViewController::setView(page);
}

void FeatureHomePage::viewWillAppear() {
    SuperViewController::viewWillAppear();
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    // Done at each appearance, so the titles are looked up again in the language then chosen.
    setBtnView();
}

void FeatureHomePage::viewDidAppear() {
    SuperViewController::viewDidAppear();
    setDrakTopShadowView();
}

void FeatureHomePage::setBtnView() {
    grid.collect(btnDict, btnBGDict, btnBGShadowDict);
    // Stops unless a button was collected for each slot; the loop below indexes all three
    // collections by the same number.
    if (btnDict.size() < grid.slots.size()) return;
    const auto owner = module();
    if (!owner) return;
    // The smaller count wins: with eight buttons and six features, the last two buttons are left
    // as they are, and surplus features get no button.
    const std::size_t count = std::min(owner->featureInfo.size(), btnDict.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& feature = owner->featureInfo[i];
        setView(feature.finder, *btnDict[i], *btnBGShadowDict[i], *btnBGDict[i], feature.image, feature.title);
    }
}

void FeatureHomePage::setView(int64_t finder, MainBtnView& btn, platform::View& btnBGShadow, BtnBackgroundView& btnBG,
                              const std::string& image, const std::string& title) {
    FeatureButtonStyle{.cell = std::make_shared<MainbtnCellView>()}.apply(btn, btnBGShadow, btnBG, finder, image,
                                                                          SwitchLanguageService::getLocalString(title));
    btn.setTarget(shared_from_this());
    // The page owns its view and so the button; a strong link in the button's action would close a
    // cycle and keep the page alive.
    std::weak_ptr<FeatureHomePage> weak = sharedAs<FeatureHomePage>();
    btn.action = [weak](platform::Control& sender) {
        if (const auto self = weak.lock()) self->handleEvent(sender);
    };
}

void FeatureHomePage::setDrakTopShadowView() {
    PageStyling::setDrakTopShadowView(*view(), darkTopShadowView);
    const auto owner = module();
    // The same limit as in setBtnView, and zero when the module is missing, so the loop never
    // indexes past the collected buttons.
    const std::size_t count = owner ? std::min(owner->featureInfo.size(), btnDict.size()) : 0;
    for (std::size_t i = 0; i < count; ++i) btnDict[i]->updateCellView();
}

void FeatureHomePage::handleEvent(platform::Control& sender) {
    if (!dynamic_cast<MainBtnView*>(&sender)) return;
    const auto owner = module();
    if (!owner) return;
    // The title is read here, on the main thread; only the finished event goes to the queue.
    if (const auto title = showFeatureWindow(sender.tag(), owner))
        AnalyticsController::logEvent(AnalyticsEvent::menuButton, *title);
}

// Shows the window for `tag`, creating it on first use. `position` picks the feature within the
// module, while `tag` is the key for both the cache and the scene table; for the toolkit page the
// two differ, as with tag 8 and position 0. Returns nothing for a position outside the module,
// otherwise the feature's title, even when no window could be opened.
template <class FeatureWindow>
std::optional<std::string> FeatureHomePage::showCachedWindow(int tag, int position, const ModuleInfoPtr& module,
                                                             std::map<int, std::shared_ptr<FeatureWindow>>& windows,
                                                             const std::map<std::string, std::string>& storyboards,
                                                             const std::map<int, std::string>& scenes,
                                                             const std::string& kind,
                                                             const std::function<void(FeatureWindow&)>& prepare) {
    if (position < 0 || static_cast<std::size_t>(position) >= module->featureInfo.size()) return std::nullopt;
    const auto& feature = module->featureInfo[static_cast<std::size_t>(position)];
    if (!windows.contains(tag)) {
        // The storyboard depends on the module's edition and the scene on the tag; both must be
        // found before anything is loaded.
        const auto storyboard = storyboards.find(module->version);
        const auto scene = scenes.find(tag);
        if (storyboard == storyboards.end() || scene == scenes.end()) {
            platform::SystemLog::logOnce(kind + "-window:" + module->version,
                                         "No " + kind + " feature window for edition \"" + module->version + "\"");
            return feature.title;
        }
        const auto window = SceneLoader::instantiateAs<FeatureWindow>(storyboard->second, scene->second);
        // A failed load is not cached, so the next click tries again.
        if (!window) return feature.title;
        window->featureInfo() = feature;
        window->modelInfo() = module;
        // Runs after the feature and module are set, so `prepare` can rely on them, and before the
        // window is cached or shown. Later clicks on the same tag skip it.
        if (prepare) prepare(*window);
        windows[tag] = window;
    }
    // The entry exists by now, whether found or just stored. The controller link is null until the
    // window has loaded, and then nothing is shown.
    if (const auto controller = windows[tag]->windowController()) controller->showWindow();
    return feature.title;
}

// The body is in this .cpp while the subclasses call it from their own, so both window types are
// instantiated here; a third type would need its own entry to link.
template std::optional<std::string> FeatureHomePage::showCachedWindow(
    int, int, const ModuleInfoPtr&, std::map<int, std::shared_ptr<CleanWindowControllerProtocol>>&,
    const std::map<std::string, std::string>&, const std::map<int, std::string>&, const std::string&,
    const std::function<void(CleanWindowControllerProtocol&)>&);
template std::optional<std::string> FeatureHomePage::showCachedWindow(
    int, int, const ModuleInfoPtr&, std::map<int, std::shared_ptr<ToolKitWindowProtocol>>&,
    const std::map<std::string, std::string>&, const std::map<int, std::string>&, const std::string&,
    const std::function<void(ToolKitWindowProtocol&)>&);

}  // namespace sweepora
