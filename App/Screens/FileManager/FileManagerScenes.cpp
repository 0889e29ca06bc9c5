/*
 * Ties the scene names of the file manager's pages and windows to the factories that make them,
 * under both storyboard names. Code that opens a scene by name needs this registration to have run
 * first.
 */
#include "App/Screens/FileManager/FileManagerScenes.h"

#include "App/Screens/FileManager/FileManagerCountViewController.h"
#include "App/Screens/FileManager/FileManagerOverViewViewController.h"
#include "App/Screens/FileManager/FileManagerShredViewController.h"
#include "App/Screens/FileManager/FileManagerViewFileViewController.h"
#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::FileManagerScenes {

void registerAll() {
    for (const std::string storyboard : {"proToolKitModel", "regularToolKitModel"}) {
        // Pages are made as shared objects because their `loadView` hands out weak references to
        // themselves.
        platform::Storyboard::registerScene(storyboard, "FileManagerOverViewViewController",
                                            [] { return std::make_shared<FileManagerOverViewViewController>(); });
        platform::Storyboard::registerScene(storyboard, "FileManagerViewFileViewController",
                                            [] { return std::make_shared<FileManagerViewFileViewController>(); });
        platform::Storyboard::registerScene(storyboard, "FileManagerShredWindowController", [] {
            return SceneLoader::windowScene<FileManagerShredWindowController, FileManagerShredViewController>(
                {360, 240, 720, 420});
        });
        // The word count action of the file viewer looks this name up and casts the window's
        // content controller to the page type given here, so name and page type must change
        // together with it.
        platform::Storyboard::registerScene(storyboard, "FileManagerCountWindowController", [] {
            return SceneLoader::windowScene<FileManagerCountWindowController, FileManagerCountViewController>(
                {540, 340, 360, 220});
        });
    }
}

}  // namespace sweepora::FileManagerScenes
