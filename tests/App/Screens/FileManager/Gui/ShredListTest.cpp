/*
 * Checks the rows of a table whose data source and delegate are one ShredderDD object against the
 * entries held by ShredService. The service is reached through static functions, so its list
 * outlives a test and the fixture empties it before and after each one. A test adds items through
 * the service, calls reloadData, then inspects the cells that row() fetches. The workspace
 * revealer and the modal host are shared in the same way and are put back in the destructor.
 */
#include <gtest/gtest.h>

#include "App/Screens/FileManager/ShredderDD.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/Service/FileManager/ShredService.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ModalHost.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "tests/App/Service/FileManager/EmptyShredList.h"
#include "tests/App/Shell/Support/ShellFixture.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

class ShredList : public test::ShellFixture {
protected:
    ShredList() {
        sweepora::test::emptyShredList();
        table->addTableColumn(platform::TableColumn::make("c", 420));
        ShredCellView::registerIn(*table);
        table->setDataSource(list);
        table->setDelegate(list);
    }
    ~ShredList() override {
        // Rows look their icons up on one serial queue: once a last lookup is answered, the rows'
        // are too, and none still runs while the process exits.
        bool answered = false;
        // The main queue is pumped only when the request itself returns nothing, and for at most
        // 30 seconds. The callback writes to a local by reference, so the wait also keeps that
        // local alive until the answer arrives.
        if (!FileIcons::request(dir.write("last lookup", ""), {16, 16}, [&](auto) { answered = true; }))
            platform::DispatchQueue::pumpMainUntil([&] { return answered; }, std::chrono::seconds(30));
        sweepora::test::emptyShredList();
        // The second test installs a revealer that refers to its own locals. These are gone by the
        // time this destructor runs, so the revealer must not stay installed.
        platform::Workspace::setRevealer(nullptr);
        platform::ModalHost::shared().reset();
    }
    // The cast gives null when there is no view at that index or it is of another type, hence the
    // null checks before a cell's fields are read.
    std::shared_ptr<ShredCellView> row(int index) {
        return std::dynamic_pointer_cast<ShredCellView>(table->viewAt(0, index, true));
    }

    testsupport::TempDir dir;
    std::shared_ptr<platform::TableView> table = platform::TableView::make({0, 0, 420, 200});
    std::shared_ptr<ShredderDD> list = std::make_shared<ShredderDD>();
};

// The rows are the service's entries by position, files before folders, and follow its changes.
TEST_F(ShredList, ShowsTheServicesEntriesInItsOrder) {
    const std::string folder = dir.mkdir("photos"), file = dir.write("zebra.txt", "x");
    dir.write("photos/beach.jpg", "y");
    // The folder is added first yet expected in row 1, which shows that the order does not follow
    // insertion. The picture inside it gets no row of its own, so two rows are expected, not
    // three.
    ASSERT_TRUE(ShredService::addFileOrDict(folder).first);
    ASSERT_TRUE(ShredService::addFileOrDict(file).first);
    table->reloadData();
    ASSERT_EQ(table->numberOfRows(), 2);
    for (const auto& [index, path, name] : {std::tuple{0, file, "zebra.txt"}, std::tuple{1, folder, "photos"}}) {
        const auto cell = row(index);
        ASSERT_NE(cell, nullptr) << index;
        EXPECT_EQ(cell->path, path);
        EXPECT_EQ(cell->categoryTitle.lock()->stringValue(), name);
        EXPECT_EQ(cell->categoryDescription.lock()->toolTip, path);
    }
    // Index 0 is zebra.txt, so the folder moves up from row 1 to row 0.
    ShredService::removeFileOrDirectory(0);
    table->reloadData();
    ASSERT_EQ(table->numberOfRows(), 1);
    EXPECT_EQ(row(0)->path, folder);
}

// The reveal button shows only under the pointer; an item the file manager cannot show says so.
TEST_F(ShredList, ARowRevealsItsItemFromTheButtonShownUnderThePointer) {
    const std::string file = dir.write("letter.txt", "x");
    ASSERT_TRUE(ShredService::addFileOrDict(file).first);
    table->reloadData();
    const auto cell = row(0);
    ASSERT_NE(cell, nullptr);
    const auto reveal = cell->showFolderImg.lock();
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->isHidden());
    cell->mouseEntered({});
    EXPECT_FALSE(reveal->isHidden());
    cell->mouseExited({});
    EXPECT_TRUE(reveal->isHidden());

    std::vector<std::string> revealed;
    bool shows = true;
    platform::Workspace::setRevealer([&](const std::string& path, platform::Workspace::Shown shown) {
        revealed.push_back(path);
        shown(shows);
    });
    auto& host = platform::ModalHost::shared();
    host.reset();
    reveal->performClick();
    EXPECT_TRUE(host.questions().empty());
    shows = false;
    // The button is chosen before the click, so that the answer is ready when the question comes
    // up.
    host.pressButton(0);
    reveal->performClick();
    // Both clicks reach the revealer with the same path, but only the second, answered with false,
    // leaves a question behind.
    EXPECT_EQ(revealed, (std::vector<std::string>{file, file}));
    EXPECT_EQ(host.questions(), (std::vector<std::string>{"ERROR"}));
}

}  // namespace
}  // namespace sweepora
