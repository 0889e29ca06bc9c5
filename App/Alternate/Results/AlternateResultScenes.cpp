/*
 * Registers a factory for each result screen under the clean storyboard's name, so a screen can be
 * made by storyboard and identifier. registerAll has to run before the first such lookup.
 */
#include "App/Alternate/Results/AlternateResultScenes.h"

#include "App/Alternate/Results/VelmoraCleanDetailViewController.h"
#include "App/Alternate/Results/VelmoraCleanDuplicateDetailViewController.h"
#include "App/Alternate/Results/VelmoraCleanSimilarDetailViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "Platform/AppKit/Storyboard.h"

namespace sweepora::AlternateResultScenes {

namespace {

// The factory captures nothing and makes a new Screen on each call, so registering creates no
// screen. Screen must be constructible without arguments.
template <class Screen>
void scene(const std::string& storyboard, const std::string& identifier) {
    platform::Storyboard::registerScene(storyboard, identifier, [] { return std::make_shared<Screen>(); });
}

}  // namespace

void registerAll() {
    const auto clean = VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::clean);
    scene<VelmoraCleanDetailViewController>(clean, "VelmoraCleanDetailViewController");
    scene<VelmoraCleanDuplicateDetailViewController>(clean, "VelmoraCleanDuplicateDetailViewController");
    scene<VelmoraCleanLargeAndOldFileDetailViewController>(clean, "VelmoraCleanLargeAndOldFileDetailViewController");
    scene<VelmoraCleanSimilarDetailViewController>(clean, "VelmoraCleanSimilarDetailViewController");
}

}  // namespace sweepora::AlternateResultScenes
