#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"

namespace sweepora {

// The language of the texts: chosen from the system on first use, then as the user picks it in
// the language menu, kept in the user defaults. Texts are keys (their English wording) looked up
// in the string table "English" of the language's folder <code>.lproj among the bundle's resources.
class SwitchLanguageService {
public:
    struct Language {
        std::string code;       // also the name of the bundle folder <code>.lproj
        std::string menuTitle;  // the row's title in the language menu
        int row;                // 1-based row of the language menu
    };
    static const std::vector<Language>& languages();

    // The text of `str` in the chosen language; the key itself when the table lacks it.
    static std::string getLocalString(const std::string& str);
    // getLocalString(str) with its "%@" replaced by `filling`.
    static std::string getLocalString(const std::string& str, const std::string& filling);
    // The stored code, or the system's language as the menu names it; changes nothing.
    static std::string getCurrentLanguage();
    // Stores and loads `language` (unless already stored), then always posts the change notification.
    static void changeLanguage(const std::string& language);
    static void setUserLanguage(const std::string& language);
    static void initUserLanguage();
    static std::optional<std::string> userLanguage();
    // The folder of the loaded language, when one is loaded.
    static std::optional<std::string> getBundle();

    // "<File Name>SwitchLanguageService"
    static const std::string& LocalLanguageKey();
    // "<File Name>changeLanguage", posted with classObject() as its sender.
    static std::string changeLanguageNotification();
    static const void* classObject();
    // Runs `handler` after each language change while the token lives (page bases hold one while
    // their page is on screen).
    [[nodiscard]] static std::unique_ptr<platform::NotificationCenter::Token> observe(std::function<void()> handler);

    // Forgets the loaded folder, as at launch (tests).
    static void reset();
};

}  // namespace sweepora
