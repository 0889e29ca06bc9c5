/*
 * Builds the titles that usage events carry by adding a fixed suffix to a subject. Some methods
 * take the subject as text; others take an index and look up the module's or category's title
 * through moduleAt().
 */
#include "App/UI/Analytics/AnalyticsEvent.h"

#include "App/Model/Earlier/EarlierModules.h"

namespace sweepora {

namespace {
// A negative index becomes a huge size_t in the cast, so at() throws for it just as for one past
// the end.
const Module& moduleAt(int module) { return AppModuleService::appModules().at(static_cast<std::size_t>(module)); }
}  // namespace

std::string AnalyticsEvent::getMenuButtonName(const std::string& title) { return title + " Menu Button"; }
std::string AnalyticsEvent::getCleanButtonName(const std::string& title) { return title + " Clean Button"; }
std::string AnalyticsEvent::getBackButtonName(const std::string& title) { return title + " Back Button"; }
std::string AnalyticsEvent::getScanButtonName(const std::string& title) { return title + " Scan Button"; }
std::string AnalyticsEvent::getReScanButtonName(const std::string& title) { return title + " Rescan Button"; }

std::string AnalyticsEvent::getReviewButtonName(int module) { return moduleAt(module).title + " Review Button"; }

std::string AnalyticsEvent::getCategoryScanButtonName(int module, int cateIndex) {
    const auto& categories = moduleAt(module).categories;
    // A module without categories gives "None Category Button" whatever cateIndex holds; with
    // them, a category titled "Photos" gives "Photos Category Button".
    const std::string subject =
        categories ? categories->at(static_cast<std::size_t>(cateIndex)).title : std::string("None");
    return subject + " Category Button";
}

std::string AnalyticsEvent::getChangePathButtonName(int module) { return moduleAt(module).title + " ChangePath Button"; }
std::string AnalyticsEvent::getSearchButtonName(int module) { return moduleAt(module).title + " search Button"; }
std::string AnalyticsEvent::getLanguageButtonName(const std::string& language) { return language + " Language Button"; }

}  // namespace sweepora
