/*
 * Turns English text keys into the chosen language through one string table held in memory for the
 * whole process. A lookup loads that table on demand: the stored code, or one derived from the
 * system's preferred language and then stored, names the bundle folder to read. A change of
 * language stores the new code and swaps the table before it posts the notification, so handlers
 * that look their texts up again get the new wording. Functions that touch the shared folder take
 * its mutex.
 */
#include "App/UI/Text/SwitchLanguageService.h"

#include <map>
#include <mutex>

#include "App/Model/AppModuleService.h"
#include "App/Service/Junk/LocaleWorld.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/StringsTable.h"
#include "Platform/Foundation/UserDefaults.h"

namespace sweepora {

namespace {

struct LoadedFolder {
    std::string path;
    platform::StringsTable::Table table;
};

// Pages look texts up from the main thread, but nothing stops a background caller: the folder is
// swapped under a lock.
std::mutex& folderMutex() {
    static std::mutex mutex;
    return mutex;
}
// The returned reference is unguarded, so callers hold folderMutex() for as long as they use it.
// An empty optional means nothing is loaded, which differs from a loaded folder whose table is
// empty.
std::optional<LoadedFolder>& loadedFolder() {
    static std::optional<LoadedFolder> folder;
    return folder;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string systemLanguage() {
    const auto preferred = LocaleWorld::current()->preferredLanguages();
    return preferred.empty() ? std::string() : preferred.front();
}

// The first run stores English for Spanish and Chinese; the menu shows their own rows.
std::string storedCodeFor(const std::string& system) {
    // Matching by prefix accepts regional codes: "en-GB" gives "en". An empty system language
    // matches nothing and ends at the final "en".
    for (const char* code : {"en", "ja"})
        if (startsWith(system, code)) return code;
    if (startsWith(system, "es")) return "en";
    for (const char* code : {"fr", "de"})
        if (startsWith(system, code)) return code;
    return "en";
}

std::string menuCodeFor(const std::string& system) {
    for (const char* code : {"en", "ja", "es", "fr", "de"})
        if (startsWith(system, code)) return code;
    // Every Chinese variant, such as "zh-Hans-CN", maps to the menu's single Chinese row.
    if (startsWith(system, "zh")) return "zh-Hant";
    return "en";
}

void store(const std::string& code) { platform::UserDefaults::standard()->set(SwitchLanguageService::LocalLanguageKey(), code); }

// Replaces the loaded folder with the one of `code`; none when the bundle lacks it.
void load(const std::string& code) {
    std::optional<LoadedFolder> folder;
    if (auto path = platform::Bundle::mainBundle()->pathForResource(code, "lproj")) {
        auto table = platform::StringsTable::readFile(*path + "/English.strings");
        // A folder without a readable table still counts as loaded, with an empty table: lookups
        // then give back their keys, and isLoaded() prevents another read at each lookup.
        folder = LoadedFolder{*path, table.value_or(platform::StringsTable::Table{})};
    }
    // The file is read before the lock is taken, so lookups on other threads wait only for the
    // swap.
    std::lock_guard lock(folderMutex());
    loadedFolder() = std::move(folder);
}

bool isLoaded() {
    std::lock_guard lock(folderMutex());
    return loadedFolder().has_value();
}

}  // namespace

const std::vector<SwitchLanguageService::Language>& SwitchLanguageService::languages() {
    static const std::vector<Language> table{
        {"en", "English", 1},  {"ja", "日本語", 2},  {"es", "Español", 3},
        {"fr", "Français", 4}, {"de", "Deutsch", 5}, {"zh-Hant", "繁體中文", 6},
    };
    return table;
}

const std::string& SwitchLanguageService::LocalLanguageKey() { return AppModuleService::languageKey(); }

std::string SwitchLanguageService::changeLanguageNotification() {
    return AppModuleService::fileName() + "changeLanguage";
}

const void* SwitchLanguageService::classObject() {
    static const char tag = 0;
    return &tag;
}

std::optional<std::string> SwitchLanguageService::userLanguage() { return AppModuleService::chosenLanguage(); }

void SwitchLanguageService::initUserLanguage() {
    auto code = userLanguage();
    if (!code) {
        code = storedCodeFor(systemLanguage());
        store(*code);
    }
    load(*code);
}

std::string SwitchLanguageService::getCurrentLanguage() {
    if (auto code = userLanguage()) return *code;
    return menuCodeFor(systemLanguage());
}

void SwitchLanguageService::setUserLanguage(const std::string& language) {
    // Nothing is loaded when the code is already stored; if no folder is in memory yet, the next
    // getLocalString() loads it.
    if (userLanguage() == language) return;
    store(language);
    load(language);
}

void SwitchLanguageService::changeLanguage(const std::string& language) {
    setUserLanguage(language);
    platform::NotificationCenter::defaultCenter().post(changeLanguageNotification(), classObject());
}

std::string SwitchLanguageService::getLocalString(const std::string& str) {
    // This must come before the lock below: initUserLanguage() ends in load(), which takes the
    // same non-recursive mutex and would deadlock if it were already held.
    if (!isLoaded()) initUserLanguage();
    std::lock_guard lock(folderMutex());
    // Still empty when the bundle has no folder for the code; the key itself then serves as the
    // text.
    if (!loadedFolder()) return str;
    const auto& table = loadedFolder()->table;
    const auto found = table.find(str);
    return found == table.end() ? str : found->second;
}

std::string SwitchLanguageService::getLocalString(const std::string& str, const std::string& filling) {
    std::string text = getLocalString(str);
    // Only the first "%@" is replaced, and a text without one comes back unchanged.
    if (const auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, filling);
    return text;
}

std::optional<std::string> SwitchLanguageService::getBundle() {
    std::lock_guard lock(folderMutex());
    if (!loadedFolder()) return std::nullopt;
    return loadedFolder()->path;
}

std::unique_ptr<platform::NotificationCenter::Token> SwitchLanguageService::observe(std::function<void()> handler) {
    return platform::NotificationCenter::defaultCenter().addObserver(
        changeLanguageNotification(), nullptr, [handler = std::move(handler)](const platform::Notification&) { handler(); });
}

void SwitchLanguageService::reset() {
    std::lock_guard lock(folderMutex());
    loadedFolder().reset();
}

}  // namespace sweepora
