/*
 * Builds a four-row privacy list and checks what each row shows, reveals or opens. Lambdas stand
 * in for the workspace's revealer and opener and write each call into one ordered list, so the
 * test can tell which action a row took and that the others took none. The same two rows are then
 * driven again with both hooks refusing, and a modal handler captures the resulting alerts as
 * text. The hooks are static and hold references to locals, so they are cleared at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "App/Screens/Privacy/PrivacyCells.h"
#include "App/Screens/Privacy/PrivacyListSources.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/Alert.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/App/UI/Support/UiFixture.h"

namespace sweepora {
namespace {

// The flat list of records held as file-tree nodes: each row knows what it may open.
TEST(PrivacyFileList, RowsRevealExistingFilesOpenWebAddressesAndNothingElse) {
    test::UiFixture ui;
    ui.useShippedResources();
    std::vector<std::string> shown;
    platform::Workspace::setRevealer([&](const std::string& path, platform::Workspace::Shown done) {
        shown.push_back("reveal " + path);
        done(true);
    });
    platform::Workspace::setOpener([&](const std::string& url) { return shown.push_back("open " + url), true; });
    // One character past the cut where the temporary folder leaves room, else longer.
    const std::string file = ui.root() + "/" + std::string(40 - std::min<std::size_t>(ui.root().size(), 39), 'f');
    // The file has to be on disk before the row for it is made, since a path to a missing file
    // yields a row that reveals nothing.
    platform::FileManager::writeAtomically(file, "x");
    auto node = [](std::string name, platform::URL url) {
        FolderInfoFields fields;
        fields.name = std::move(name);
        fields.url = std::move(url);
        return FolderInfo::make(std::move(fields));
    };
    // Row 0 has a file that exists, row 1 only a web address as its name, row 2 a missing file,
    // and row 3 a name that merely begins with "http" beside a URL of another scheme.
    auto source = std::make_shared<PrivacyDetailDD>(std::vector<FolderInfoPtr>{
        node("report", platform::URL::fileURLWithPath(file)), node("https://a.test/page", platform::URL()),
        node("gone", platform::URL::fileURLWithPath("/nowhere/gone")),
        node("http evil", *platform::URL::fromString("javascript:x"))});
    auto outline = std::make_shared<platform::OutlineView>(platform::Rect{0, 0, 550, 300});
    outline->addTableColumn(platform::TableColumn::make("files", 550));
    PrivacyCellView::registerIn(*outline, source->cellViewName);
    auto row = [&](std::size_t index) {
        return std::dynamic_pointer_cast<PrivacyCellView>(source->viewFor(*outline, nullptr, source->files[index]));
    };
    const auto revealing = row(0);
    ASSERT_TRUE(revealing);
    EXPECT_TRUE(revealing->show);
    // With a root of 30 characters the name gets 10, making a path of 41: the first 40 stay and
    // the last gives way to the dots. The tooltip keeps the whole path.
    EXPECT_EQ(revealing->detailPath.lock()->stringValue(), file.substr(0, 40) + "...");
    EXPECT_EQ(revealing->detailPath.lock()->toolTip, file);
    revealing->showFolder();
    const auto opening = row(1);
    opening->showFolder();
    EXPECT_EQ(shown, (std::vector<std::string>{"reveal " + file, "open https://a.test/page"}));
    // The action is called even though the flag is false, to prove that it does nothing by itself;
    // the count must stay at the two earlier entries.
    for (std::size_t index : {2u, 3u}) {
        const auto cell = row(index);
        EXPECT_FALSE(cell->show) << index;
        cell->showFolder();
    }
    EXPECT_EQ(shown.size(), 2u);

    // The pointer over a row shows its reveal only where the row can reveal something.
    const auto hidden = row(2);
    hidden->mouseEntered(platform::Event{});
    EXPECT_TRUE(hidden->showFileBTN.lock()->isHidden());
    revealing->mouseEntered(platform::Event{});
    EXPECT_FALSE(revealing->showFileBTN.lock()->isHidden());

    // A refused reveal or open says so in the row's own words, as written, under the confirmation
    // button of the language chosen.
    std::vector<std::string> said;
    platform::ModalHost::shared().setHandler([&](const platform::ModalHost::Request& request) {
        if (request.alert)
            said.push_back(request.alert->messageText + ": " + request.alert->informativeText + " [" +
                           request.alert->buttons().front()->title() + "]");
        // An empty answer means no button was chosen; only the alert's text matters here.
        return std::optional<platform::ModalHost::Answer>();
    });
    platform::Workspace::setRevealer([](const std::string&, platform::Workspace::Shown shown) { shown(false); });
    platform::Workspace::setOpener([](const std::string&) { return false; });
    // The language changes after the rows were built, so the button title must be looked up when
    // the alert is made, while the messages stay in English.
    SwitchLanguageService::changeLanguage("zh-Hant");
    revealing->showFolder();
    opening->showFolder();
    SwitchLanguageService::changeLanguage("en");
    platform::ModalHost::shared().setHandler(nullptr);
    EXPECT_EQ(said, (std::vector<std::string>{"ERROR: This file can not be opened! [好]",
                                              "ERROR: This url can not be opened! [好]"}));
    platform::Workspace::setRevealer(nullptr);
    platform::Workspace::setOpener(nullptr);
}

}  // namespace
}  // namespace sweepora
