#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Archive/DecompressionSignleViewDelete.h"
#include "tests/App/Screens/Clean/Gui/CleanWindowFixture.h"

namespace platform {
class Window;
}

namespace sweepora::test {

// Hears the reports of extraction windows.
struct RecordingReceiver : DecompressionSignleViewDelete {
    std::vector<bool> reports;
    void done(bool reuslt) override { reports.push_back(reuslt); }
};

// The archive scenes registered, the archive windows as a person finds them, and screenshots of
// one in the light, dark and Japanese looks.
class ArchiveWindowsFixture : public CleanWindowFixture {
protected:
    ArchiveWindowsFixture();
    ~ArchiveWindowsFixture() override;

    // The open windows titled `title`, oldest first.
    static std::vector<std::shared_ptr<platform::Window>> windowsTitled(const std::string& title);
    // Opens an extraction window for `archive`, reporting to `receiver`; that window, shown or closed.
    std::shared_ptr<platform::Window> openExtraction(const std::string& archive,
                                                     const std::shared_ptr<DecompressionSignleViewDelete>& receiver);
    // "<name>-Light.png", "<name>-Dark.png" and "<name>-Japanese.png" of `shown`.
    void shootWindow(platform::Window& shown, const std::string& name);
    static const std::vector<std::string>& asked();
    // Who any home-relative path lands under.
    std::string home() const;
    std::string write(const std::string& relative, const std::string& contents = "x") const;
};

}  // namespace sweepora::test
