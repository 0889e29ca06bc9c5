#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Model/ModuleInfo.h"
#include "App/Model/ToolKitWindowProtocol.h"
#include "App/Shell/Base/LanguageObservation.h"
#include "Platform/AppKit/ViewController.h"

namespace sweepora {

// Base of the main window's pages: the module table, the routing tables that name the storyboard
// and scene of a feature window, one cache per kind of feature window (never evicted, so a closed
// window comes back as it was), and re-applying texts on a language change while on screen.
class SuperViewController : public platform::ViewController {
public:
    // Child page of a module container per edition.
    static const std::map<std::string, int> versionDict;

    const std::map<std::string, std::string> storyBoardCleanDict{{"pro", "proCleanModel"},
                                                                 {"regular", "regularCleanModel"}};
    const std::map<std::string, std::string> storyBoardToolKitDict{{"pro", "proToolKitModel"},
                                                                   {"regular", "regularToolKitModel"}};
    const std::map<int, std::string> cleanProWindowNameDict = sceneTable(0, 7, "MainWindowController");
    const std::map<int, std::string> toolKitProWindowNameDict = sceneTable(8, 15, "ToolKitMainWindowController");
    // Position of a module in the module table, by name.
    const std::map<std::string, int> classification{{"Status", 0}, {"Clean", 1}, {"ToolKit", 2}};

    // The table's own module objects, shared with every other page.
    std::vector<ModuleInfoPtr> modelInfo;
    std::map<int, std::shared_ptr<CleanWindowControllerProtocol>> cleanInitWindow;
    std::map<int, std::shared_ptr<ToolKitWindowProtocol>> toolKitInitWindow;

    SuperViewController();

    void viewWillAppear() override;
    void viewDidDisappear() override;
    std::size_t languageObserverCount() const { return language_.count(); }

private:
    static std::map<int, std::string> sceneTable(int first, int last, const std::string& scene);
    LanguageObservation language_;
};

}  // namespace sweepora
