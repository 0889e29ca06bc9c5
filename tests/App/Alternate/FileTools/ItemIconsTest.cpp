/*
 * Drops one text file on two pages opened from the toolkit and checks the icon each displays. A
 * table pairs a button position with a getter for that page's icon view, so the same steps serve
 * both pages through their common `DestinationViewDelegate`.
 */
#include <gtest/gtest.h>

#include <functional>

#include "App/Alternate/FileTools/VelmoraDecompresssionViewController.h"
#include "App/Alternate/FileTools/VelmoraFileManagerOverViewController.h"
#include "App/UI/Widgets/DestinationView.h"
#include "Platform/AppKit/ImageView.h"
#include "tests/App/Alternate/FileTools/FileToolsFixture.h"
#include "tests/App/UI/Support/HeldIcon.h"

namespace sweepora {
namespace {

class ItemIconsTest : public test::FileToolsFixture {};

// The archive and file manager pages show the dropped item's icon in the drop area's place.
TEST_F(ItemIconsTest, ADroppedItemShowsItsIconAsItComes) {
    struct Case {
        int position;
        std::function<std::shared_ptr<platform::ImageView>(platform::ViewController&)> shown;
    };
    // The casts are to references, so a position that opens another page throws instead of reading
    // a wrong object.
    const Case cases[] = {
        {6, [](auto& page) { return dynamic_cast<VelmoraDecompresssionViewController&>(page).itemIcon; }},
        {4, [](auto& page) { return dynamic_cast<VelmoraFileManagerOverViewController&>(page).currentDropSubView; }},
    };
    for (const auto& [position, shown] : cases) {
        SCOPED_TRACE(position);
        // The second round clicks the toolkit's button while the first page is still selected; no
        // step back is needed.
        const auto page = openFeature(position);
        ASSERT_NE(page, nullptr);
        const auto taker = std::dynamic_pointer_cast<DestinationViewDelegate>(page);
        ASSERT_NE(taker, nullptr);
        testsupport::HeldIcon held;
        // The getter reads the page's member anew on each call, so an image view the page replaces
        // after the drop is seen too.
        testsupport::expectIconsAsTheyCome(
            held, [&](const std::string& path) { taker->processURL(urls({path})); }, [&] { return shown(*page); },
            "File", write("plain.txt", "words"));
    }
}

}  // namespace
}  // namespace sweepora
