#pragma once
#include <memory>
#include <string>

#include "App/Screens/Lists/DetailDD.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Privacy/Flow/PrivacyOpening.h"

namespace sweepora {

// A privacy row's button: reveals the record's local file, or opens its web address in the browser.
// A refused reveal or open says so in an alert.
class PrivacyWatchPathBtn : public DetailOpenFileBtnView {
public:
    using DetailOpenFileBtnView::DetailOpenFileBtnView;
    PrivacyOpening::Target target;
    void performClick() override;

    // What an alert says when the reveal or the open is refused.
    struct Refusal {
        std::string title = "Error";
        std::string file = "Open file failed";
        std::string url = "Open url failed";
    };
    // What the button does; also what the flat list's rows do, with their own words.
    static void act(const PrivacyOpening::Target& target);
    static void act(const PrivacyOpening::Target& target, const Refusal& refusal);
};

// The title of a privacy row: a click does nothing (a trace has no file to preview).
class PrivacyDetailDetailTitleTextField : public PointingHand<platform::TextField, Tracking::boundsOfNow> {
public:
    using PointingHand::PointingHand;
    void mouseDown(const platform::Event&) override {}
};

// A trace row of the privacy outline: the file row with the title that does nothing and the button
// that shows the trace's page or file.
class PrivacyDetailCellView : public DetailDetailCellView {
public:
    using DetailDetailCellView::DetailDetailCellView;
    static void registerIn(platform::TableView& table, const std::string& identifier);

protected:
    std::shared_ptr<platform::TextField> makeTitle(platform::Rect frame) const override;
    std::shared_ptr<DetailOpenFileBtnView> makeRevealButton(platform::Rect frame) const override;
};

// A row of the flat privacy file list: `show` false keeps its reveal from appearing or acting.
class PrivacyCellView : public DetailCellView {
public:
    using DetailCellView::DetailCellView;
    bool show = true;
    PrivacyOpening::Target target;
    void showFolder();
    void mouseEntered(const platform::Event& event) override;
    static void registerIn(platform::TableView& table, const std::string& identifier);
};

}  // namespace sweepora
