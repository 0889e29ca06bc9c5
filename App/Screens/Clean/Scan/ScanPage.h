#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Clean/Flow/ScanFlow.h"
#include "App/Screens/Clean/Scan/ScanRings.h"
#include "App/Shell/Base/CleanSuperViewController.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "Platform/AppKit/Animation.h"

namespace platform {
class Button;
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

class BtnView;
class DrawCyclesView;
class HomeBackView;
class ScanAnimationView;
class ScanBtnBGView;

// What both scan pages share: the layout of the ring with the scan button, the path and percent
// lines, the title, the re-scan and back buttons, and the page's side of its ScanFlow (the look
// per scan state, the reports, the hand-over to the result page, the access notice). A page adds
// what it shows of the categories in `categoryCustomView`.
class ScanPage : public CleanSuperViewController, public SwitchLanguageProtocol, public DarkBottomProtocol {
public:
    std::weak_ptr<platform::TextField> scanPath;
    std::weak_ptr<platform::TextField> scanPercent;
    std::weak_ptr<platform::TextField> titleLabel;
    std::weak_ptr<platform::TextField> descLabel;
    std::weak_ptr<platform::View> categoryCustomView;
    std::weak_ptr<BtnView> scanBtn;
    std::weak_ptr<ScanBtnBGView> scanBgView;
    std::weak_ptr<platform::ImageView> scanCircleImageView;
    std::weak_ptr<platform::View> scanCircleBgView;
    std::weak_ptr<platform::Button> rescanBtn;
    std::weak_ptr<HomeBackView> backBtn;
    // The views of each row by key: dot, title, size.
    std::map<int64_t, std::vector<std::shared_ptr<platform::View>>> cateArray;
    std::shared_ptr<ScanAnimationView> animaCycle;
    std::shared_ptr<platform::View> darkTopShadowView;
    // What runs the feature's scanner, on the scan queue; set it before a scan starts.
    ScanLauncher launcher = ScanServices::launch;

    ScanFlow& flow();
    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    // Lays the page out for the feature's scan state.
    virtual void setView();
    void updateView() override;
    void setDrakTopShadowView() override;
    // Empties the ring and pulses the icon: the start of every scan.
    void startAnimation();
    void SwitchLanguage() override;
    // The notice of a scan not started because `folder` cannot be read.
    static void accessDenied(const std::string& folder);

    void scanAction();
    void rescanAction();
    void backAction();

protected:
    // The category rows or the summary line: before any scan (`scanned` false) or after one.
    virtual void showCategories(bool scanned) = 0;
    virtual void scanStarted() = 0;
    virtual void categoryDone(int64_t index, int64_t size) = 0;
    virtual void scanEnded(int64_t total) = 0;
    virtual void lookChanged(ScanFlow::Look look);
    // Whether a change of language while a scan runs leaves the page's texts as they are: those the
    // scan's end sets come in the new language, the others when the page is next drawn.
    virtual bool keepsTextsWhileScanning() const { return false; }
    // What sets this page's flow apart; read once, when the flow is made.
    virtual ScanFlow::Parameters flowParameters() const;

    // The row under `key`: made at `origin` the first time, its texts set every time; a negative
    // size shows no size.
    void showRow(int64_t key, platform::Point origin, const std::string& title, int64_t size);
    std::shared_ptr<CleanWindowControllerProtocol> window() const { return hostingWindow(); }
    // View: to the feature's result page.
    virtual void handOver();
    // A move of `keyPath` from `from` to `to` over `seconds`, eased in and out, that stays where it
    // ends until it is removed.
    static platform::Animation easedMove(const char* keyPath, double from, double to, double seconds);

private:
    void setButtonTitle(const std::string& title);
    void setBackdrop(ScanRings::Backdrop look);

    std::shared_ptr<ScanFlow> flow_;
    bool updateCircleView_ = true;
};

}  // namespace sweepora
