#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Platform/AppKit/TabViewController.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

// What the file manager's View Files screen offers the container: the file it is to show, chosen
// before it opens, and taking that file once the move to it is done.
class WatchFileReceiver {
public:
    virtual ~WatchFileReceiver() = default;
    static std::optional<platform::URL>& currentPath();
    virtual void setConectView(const platform::URL& path) = 0;
};

// The alternate skin's right-hand container: every screen of the skin is one of its children. It
// starts with the three module pages (status 0, clean 1, toolkit 2) and grows by one child the first
// time each feature screen opens; children are never removed. Main thread only.
class VelmoraMainTabViewController : public platform::TabViewController {
public:
    // Clean feature index (0 to 7) -> storyboard identifier of its scan screen.
    static const std::map<int, std::string> cleanTabDictIndex;
    // Clean feature index -> storyboard identifier of its result screen.
    static const std::map<int, std::string> cleanDetailTabDictIndex;
    // Toolkit feature index (0 to 7) -> storyboard identifier of its first screen.
    static const std::map<int, std::string> toolkitTabDictIndex;
    // Toolkit feature index -> storyboard identifier of its second screen (not every feature has one).
    static const std::map<int, std::string> toolkitDetailTabDictIndex;
    // The children by key: "Status", "Cleaner", "ToolKit", then a feature's untranslated title followed
    // by the screen's identifier. Only grows; every index names an existing child.
    static std::map<std::string, int>& tabDictIndex();
    // The View Files screen's identifier, which stands in none of the tables.
    static inline const std::string watchFileIdentifier = "VelmoraFileManagerWatchFileViewController";
    // Back to the registry as at launch (tests; a new container).
    static void resetTabDictIndex();

    // Switching tabs by selection alone shows the new child at once; the moves below animate.
    VelmoraMainTabViewController();
    // The right-hand pane's size, which the pages are laid out for.
    void loadView() override;

    // Moves from child fromRow to child toRow with `options` and selects toRow once the move is done.
    // A move to the child already shown only selects it: nothing slides and its view stays. A toRow
    // that names no child is ignored; a fromRow that names none selects toRow without a move.
    void transtionViewController(int fromRow, int toRow, unsigned options);
    // The same move; once done, the View Files screen at toRow is handed the file to show (the empty
    // path when none was chosen). Another destination gets no further call.
    void fileManagertranstionViewController(int fromRow, int toRow, unsigned options);

private:
    void move(int fromRow, int toRow, unsigned options, std::function<void()> done);
};

}  // namespace sweepora
