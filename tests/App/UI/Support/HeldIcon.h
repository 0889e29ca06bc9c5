#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/Screens/Lists/FileIcons.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/ProgramPaths.h"
#include "tests/Support/BundleRenderer.h"
#include "tests/Support/TempDir.h"

namespace testsupport {

// Items whose icon stays pending for as long as a test holds it: desktop entries whose Icon= is an
// SVG of their own, drawn by a stand-in for the renderer program that waits on a FIFO until
// release(), then draws one opaque red pixel. Any other drawing or decode goes to the bundle's
// renderer. A view that waits for an item's icon on the main thread waits for the test, and comes
// back only once the renderer's deadline has ended the drawing.
class HeldIcon {
public:
    HeldIcon() {
        ::mkfifo(fifo().c_str(), 0600);
        dir_.write("held.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
        const auto renderer = bundleDir() + "/Contents/Resources/PagePreview";
        const auto standIn = writeScript(dir_ / "PagePreview",
                                         "if [ \"$1\" != enlarged ] || [ \"$4\" != '" + svg() + "' ]; then exec '" +
                                             renderer + "' \"$@\"; fi\n"
                                             "exec 3<>'" + fifo() + "'\n"
                                             "echo begun >> '" + dir_ / "begun" + "'\n"
                                             "read -r line <&3\n"
                                             "printf '1 1\\n\\377\\000\\000\\377'\n");
        platform::ProgramPaths::replace("PagePreview", standIn);
    }
    ~HeldIcon() {
        release();
        useBundleRenderer();
    }
    HeldIcon(const HeldIcon&) = delete;
    HeldIcon& operator=(const HeldIcon&) = delete;

    // A new item (its own path: nothing of an earlier one is kept for it) whose icon is held.
    std::string item(const std::string& name) const {
        return dir_.write(name + ".desktop", "[Desktop Entry]\nType=Application\nName=" + name + "\nIcon=" + svg() + "\n");
    }

    // How many of the items' icons began to be drawn; whether one of them waits now.
    int begun() const {
        std::ifstream log(dir_ / "begun");
        int lines = 0;
        for (std::string line; std::getline(log, line);) ++lines;
        return lines;
    }
    bool waiting() const {
        const int writer = ::open(fifo().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0) return false;
        ::close(writer);
        return true;
    }

    // Turns the main queue until `count` icons began to be drawn (generously bounded).
    bool awaitBegun(int count) const {
        return platform::DispatchQueue::pumpMainUntil([&] { return begun() >= count; }, std::chrono::seconds(60));
    }

    // Lets every waiting drawing end with its picture.
    void release() {
        const int writer = ::open(fifo().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0) return;
        for (const int all = begun(); released_ < all; ++released_)
            if (::write(writer, "\n", 1) != 1) break;
        ::close(writer);
    }

    // Whether `image` is the icon the stand-in draws.
    static bool isIcon(const std::shared_ptr<platform::Image>& image) {
        return image && image->kind() == platform::Image::Kind::bitmap && image->pixels().size() == 4 &&
               image->pixels()[0] == 0xFF && image->pixels()[1] == 0;
    }

private:
    std::string fifo() const { return dir_ / "hold"; }
    std::string svg() const { return dir_ / "held.svg"; }

    TempDir dir_;
    int released_ = 0;
};

// What a view that shows an item's icon must do, `show` showing an item in it and `shown` the image
// view that shows it then: come back while the icon is held, showing the picture named `fallback`,
// and show the icon once it is drawn. With an `other` item, an icon drawn after the view moved on to
// `other` is not shown over other's picture.
inline void expectIconsAsTheyCome(HeldIcon& held, const std::function<void(const std::string&)>& show,
                                  const std::function<std::shared_ptr<platform::ImageView>()>& shown,
                                  const std::string& fallback, const std::optional<std::string>& other = {}) {
    show(held.item("first"));
    ASSERT_TRUE(held.awaitBegun(1));
    ASSERT_TRUE(held.waiting()) << "the view waited for the icon";
    ASSERT_NE(shown(), nullptr);
    ASSERT_NE(shown()->image(), nullptr);
    EXPECT_EQ(shown()->image()->name(), fallback);
    held.release();
    EXPECT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return HeldIcon::isIcon(shown()->image()); },
                                                       std::chrono::seconds(60)));
    if (!other) return;
    const auto second = held.item("second");
    show(second);
    ASSERT_TRUE(held.awaitBegun(2));
    ASSERT_TRUE(held.waiting());
    show(*other);
    const auto view = shown();
    held.release();
    bool drawn = false;
    drawn = sweepora::FileIcons::request(second, view->frame().size, [&](auto) { drawn = true; }) != nullptr;
    ASSERT_TRUE(platform::DispatchQueue::pumpMainUntil([&] { return drawn; }, std::chrono::seconds(60)));
    platform::DispatchQueue::drainMain();
    EXPECT_FALSE(HeldIcon::isIcon(shown()->image())) << "the first item's icon over the other's picture";
    // The other's icon ends before the test does: a read left on the pool would meet the toolkit
    // torn down at the process's exit.
    EXPECT_TRUE(platform::DispatchQueue::finishWork(std::chrono::seconds(60))) << "work outlasted the test";
}

}  // namespace testsupport
