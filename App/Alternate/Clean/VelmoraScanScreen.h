#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Alternate/Clean/ScanRingAnimator.h"
#include "App/Alternate/Clean/VelmoraCleanSuperViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Clean/Flow/ScanFlow.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class ImageView;
class TextField;
class View;
}  // namespace platform

namespace sweepora {

class BtnView;
class LeftScanView;
class NewBackBtnView;
class RightScanView;
class ScanBtnBGView;
class WatchBtnView;

// What both scan screens of the alternate skin share: the page with the turning ring, the Scan /
// Stop / Rescan button and the View button with the bytes found, the path and percent lines, and
// the screen's side of its ScanFlow. View stops a running scan and opens the feature's result tab
// once it has ended. A screen adds what it shows of the categories and its flow's parameters.
class VelmoraScanScreen : public VelmoraCleanSuperViewController, public SwitchLanguageProtocol {
public:
    std::weak_ptr<platform::View> scanView;
    std::weak_ptr<platform::TextField> scanPath;
    std::weak_ptr<platform::TextField> scanPercent;
    std::weak_ptr<platform::TextField> titleLabel;
    std::weak_ptr<platform::TextField> descLabel;
    std::weak_ptr<platform::View> categoryCustomView;
    std::weak_ptr<BtnView> scanBtn;
    std::weak_ptr<WatchBtnView> viewBtn;
    std::weak_ptr<platform::ImageView> imageView;
    std::weak_ptr<LeftScanView> leftScanAnimationView;
    std::weak_ptr<RightScanView> rightScanAnimationView;
    std::weak_ptr<platform::View> rotationView;
    std::weak_ptr<ScanBtnBGView> scanBgView;
    std::weak_ptr<platform::TextField> backTitle;
    std::weak_ptr<NewBackBtnView> backBtn;
    // The bytes the View button shows.
    int64_t totalSize = 0;
    // What runs the feature's scanner, on the scan queue; set it before a scan starts.
    ScanLauncher launcher = ScanServices::launch;

    ScanFlow& flow();
    ScanRingAnimator& ring();
    // The feature's number; -1 without a feature.
    int64_t finder() const;

    void loadView() override;
    void viewWillAppear() override;
    // Lays the screen out for the feature's scan state; again on every language change.
    virtual void setView();
    void SwitchLanguage() override { setView(); }
    // The path and percent lines show only while scanning.
    void setScanView(bool isScan);

    // Scan, Stop (asks the running scan to end) or Rescan.
    void scanAction();
    // View: the results, once a running scan has stopped.
    void cleanBtnAction();
    virtual void backAction() { VelmoraCleanSuperViewController::backAction(); }

    // What the screen's flow takes: the path line's length, the access check.
    virtual ScanFlow::Parameters flowParameters() const = 0;

protected:
    // Where View leads: the feature's result screen in the clean features' storyboard.
    struct ResultScreen {
        VelmoraRouter::Storyboard storyboard;
        std::string identifier;
    };
    virtual std::optional<ResultScreen> resultScreen() const;
    // The categories as the last scan left them (sizes 0 before any).
    virtual void showCategories() {}
    // A scan started; a category finished during it.
    virtual void scanStarted() {}
    virtual void categoryDone(int64_t index, int64_t size);
    virtual void scanEnded(int64_t total);
    // The scan button's title for `look`: as the scan's move to it words it (`moved`), or as the
    // screen is drawn.
    void titleScanButton(ScanFlow::Look look, bool moved);
    // How a move of the scan words the button's "Stop" and "Rescan": in the language.
    virtual std::string movedTitle(const std::string& key) const;
    // "View", with the bytes found when `showsBytes()`.
    void showTotal();
    // Whether View shows the bytes: during and after a scan, and before one for a feature with
    // categories (their sizes are counted from nought).
    virtual bool showsBytes() const;
    // The word before the percent figure.
    virtual std::string scanWord() const;
    // Whether the feature's scan runs, is stopping or has ended.
    bool scanned() const;
    // `text` as shown, centred in the theme entry `font`.
    static void setButtonTitle(BtnView& button, const std::string& text, const std::string& font);
    // After the scan has ended on View: the feature's result screen.
    virtual void convertView();

private:
    void showPath(const std::string& text);

    std::shared_ptr<ScanFlow> flow_;
    std::shared_ptr<ScanRingAnimator> ring_;
};

}  // namespace sweepora
