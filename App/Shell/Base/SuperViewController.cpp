/*
 * Fills a page with the shared module table and ties its language observation to the time between
 * appearing and disappearing.
 */
#include "App/Shell/Base/SuperViewController.h"

#include "App/Model/Modules.h"

namespace sweepora {

const std::map<std::string, int> SuperViewController::versionDict{{"pro", 1}, {"regular", 0}};

SuperViewController::SuperViewController() : modelInfo(Modules::modelInfo()) {}

std::map<int, std::string> SuperViewController::sceneTable(int first, int last, const std::string& scene) {
    std::map<int, std::string> table;
    // Both ends are included: 8 to 15 gives eight entries, and a first above last gives an empty
    // table.
    for (int tag = first; tag <= last; ++tag) table.emplace(tag, scene);
    return table;
}

void SuperViewController::viewWillAppear() {
    platform::ViewController::viewWillAppear();
    language_.observe(sharedAs<platform::ViewController>());
}

void SuperViewController::viewDidDisappear() {
    platform::ViewController::viewDidDisappear();
    language_.stopAll();
}

}  // namespace sweepora
