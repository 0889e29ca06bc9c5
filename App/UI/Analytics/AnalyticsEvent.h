#pragma once
#include <string>

namespace sweepora {

// Names of the usage events and the titles they carry.
class AnalyticsEvent {
public:
    static inline const std::string menuButton = "MenuButtonEvent";
    static inline const std::string scanButton = "ScanButtonEvent";
    static inline const std::string reviewButton = "RE-ViewButtonEvent";
    static inline const std::string rescanButton = "RE-ScanButtonEvent";
    static inline const std::string backButton = "BackButtonEvent";
    static inline const std::string cleanButton = "CleanButtonEvent";
    static inline const std::string categoryButton = "CategoryButtonEvent";
    static inline const std::string changePathButton = "ChangePathEvent";
    static inline const std::string languageButton = "LanguageEvent";
    static inline const std::string searchButton = "SearchEvent";

    static std::string getMenuButtonName(const std::string& title);
    static std::string getCleanButtonName(const std::string& title);
    static std::string getBackButtonName(const std::string& title);
    static std::string getScanButtonName(const std::string& title);
    static std::string getReScanButtonName(const std::string& title);
    // `module` (and `cateIndex`) must be valid indices of the earlier module table.
    static std::string getReviewButtonName(int module);
    static std::string getCategoryScanButtonName(int module, int cateIndex);
    static std::string getChangePathButtonName(int module);
    static std::string getSearchButtonName(int module);
    // The language menu's row title, e.g. "Deutsch Language Button".
    static std::string getLanguageButtonName(const std::string& language);
};

}  // namespace sweepora
