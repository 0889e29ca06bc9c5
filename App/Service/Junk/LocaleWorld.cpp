#include "App/Service/Junk/LocaleWorld.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>

namespace sweepora {
namespace {

const std::map<std::string, std::string>& languageNames() {
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"}, {"am", "Amharic"}, {"ar", "Arabic"}, {"az", "Azerbaijani"},
        {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"bn", "Bangla"}, {"bs", "Bosnian"},
        {"ca", "Catalan"}, {"cs", "Czech"}, {"cy", "Welsh"}, {"da", "Danish"}, {"de", "German"},
        {"el", "Greek"}, {"en", "English"}, {"eo", "Esperanto"}, {"es", "Spanish"},
        {"et", "Estonian"}, {"eu", "Basque"}, {"fa", "Persian"}, {"fi", "Finnish"},
        {"fil", "Filipino"}, {"fo", "Faroese"}, {"fr", "French"}, {"ga", "Irish"},
        {"gl", "Galician"}, {"gu", "Gujarati"}, {"he", "Hebrew"}, {"hi", "Hindi"},
        {"hr", "Croatian"}, {"hu", "Hungarian"}, {"hy", "Armenian"}, {"id", "Indonesian"},
        {"is", "Icelandic"}, {"it", "Italian"}, {"ja", "Japanese"}, {"ka", "Georgian"},
        {"kk", "Kazakh"}, {"km", "Khmer"}, {"kn", "Kannada"}, {"ko", "Korean"}, {"ky", "Kyrgyz"},
        {"lo", "Lao"}, {"lt", "Lithuanian"}, {"lv", "Latvian"}, {"mk", "Macedonian"},
        {"ml", "Malayalam"}, {"mn", "Mongolian"}, {"mr", "Marathi"}, {"ms", "Malay"},
        {"mt", "Maltese"}, {"my", "Burmese"}, {"nb", "Norwegian Bokmål"}, {"ne", "Nepali"},
        {"nl", "Dutch"}, {"nn", "Norwegian Nynorsk"}, {"pa", "Punjabi"}, {"pl", "Polish"},
        {"ps", "Pashto"}, {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"},
        {"si", "Sinhala"}, {"sk", "Slovak"}, {"sl", "Slovenian"}, {"sq", "Albanian"},
        {"sr", "Serbian"}, {"sv", "Swedish"}, {"sw", "Swahili"}, {"ta", "Tamil"}, {"te", "Telugu"},
        {"th", "Thai"}, {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"ur", "Urdu"}, {"uz", "Uzbek"},
        {"vi", "Vietnamese"}, {"zh", "Chinese"}, {"zu", "Zulu"},
    };
    return names;
}

const std::map<std::string, std::string>& regionNames() {
    static const std::map<std::string, std::string> names = {
        {"AR", "Argentina"}, {"AT", "Austria"}, {"AU", "Australia"}, {"BE", "Belgium"},
        {"BR", "Brazil"}, {"CA", "Canada"}, {"CH", "Switzerland"}, {"CN", "China"},
        {"DE", "Germany"}, {"ES", "Spain"}, {"FR", "France"}, {"GB", "United Kingdom"},
        {"HK", "Hong Kong"}, {"IE", "Ireland"}, {"IN", "India"}, {"IT", "Italy"}, {"MX", "Mexico"},
        {"NL", "Netherlands"}, {"NZ", "New Zealand"}, {"PT", "Portugal"}, {"SG", "Singapore"},
        {"TW", "Taiwan"}, {"US", "United States"}, {"ZA", "South Africa"}, {"419", "Latin America"},
    };
    return names;
}

const std::map<std::string, std::string>& scriptNames() {
    static const std::map<std::string, std::string> names = {
        {"Hans", "Simplified"}, {"Hant", "Traditional"}, {"Latn", "Latin"}, {"Cyrl", "Cyrillic"},
        {"Arab", "Arabic"},
    };
    return names;
}

// Region-specific identifiers known besides every bare language.
const std::vector<std::string>& regionalIdentifiers() {
    static const std::vector<std::string> identifiers = {
        "de_AT", "de_CH", "de_DE", "en_AU", "en_CA", "en_GB", "en_IE", "en_IN", "en_NZ", "en_US",
        "en_ZA", "es_419", "es_AR", "es_ES", "es_MX", "fr_BE", "fr_CA", "fr_CH", "fr_FR", "it_CH",
        "it_IT", "nl_BE", "nl_NL", "pt_BR", "pt_PT", "sr_Latn", "zh_Hans", "zh_Hant", "zh_Hans_CN",
        "zh_Hant_HK", "zh_Hant_TW",
    };
    return identifiers;
}

bool isAlphaOfLength(const std::string& part, size_t length) {
    if (part.size() != length) return false;
    for (char c : part)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

bool isDigitsOfLength(const std::string& part, size_t length) {
    if (part.size() != length) return false;
    for (char c : part)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The POSIX locale value with its encoding and modifier cut off: "fr_CA.UTF-8@euro" -> "fr_CA".
std::string localeName(std::string value) {
    value = value.substr(0, value.find_first_of(".@"));
    if (value.empty() || value == "C" || value == "POSIX") return "en_US";
    return value;
}

std::string firstSet(std::initializer_list<const char*> variables) {
    for (const char* name : variables) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

std::string messagesLocale() { return localeName(firstSet({"LC_ALL", "LC_MESSAGES", "LANG"})); }

std::string toTag(std::string identifier) {
    for (char& c : identifier)
        if (c == '_') c = '-';
    return identifier;
}

std::mutex& worldLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<const LocaleWorld>& installedWorld() {
    static std::shared_ptr<const LocaleWorld> world;
    return world;
}

}  // namespace

LocaleParts LocaleParts::parse(const std::string& identifier) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : identifier) {
        if (c == '_' || c == '-') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);

    LocaleParts result;
    size_t at = 0;
    result.language = parts[at++];
    if (at < parts.size() && isAlphaOfLength(parts[at], 4)) result.script = parts[at++];
    if (at < parts.size() && (isAlphaOfLength(parts[at], 2) || isDigitsOfLength(parts[at], 3)))
        result.region = parts[at++];
    for (; at < parts.size(); ++at) {
        if (!result.variant.empty()) result.variant += "_";
        result.variant += parts[at];
    }
    return result;
}

std::shared_ptr<const LocaleWorld> LocaleWorld::current() {
    std::lock_guard guard(worldLock());
    if (!installedWorld()) installedWorld() = std::make_shared<EnvironmentLocaleWorld>();
    return installedWorld();
}

void LocaleWorld::install(std::shared_ptr<const LocaleWorld> world) {
    std::lock_guard guard(worldLock());
    installedWorld() = std::move(world);
}

std::vector<std::string> EnvironmentLocaleWorld::preferredLanguages() const {
    std::vector<std::string> tags;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string text = list;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(':', start);
            if (end == std::string::npos) end = text.size();
            if (end > start) tags.push_back(toTag(localeName(text.substr(start, end - start))));
            start = end + 1;
        }
    }
    if (tags.empty()) tags.push_back(toTag(messagesLocale()));
    return tags;
}

std::string EnvironmentLocaleWorld::currentLocaleIdentifier() const { return messagesLocale(); }

std::string EnvironmentLocaleWorld::currentLanguageCode() const {
    return LocaleParts::parse(messagesLocale()).language;
}

std::vector<std::string> EnvironmentLocaleWorld::knownIdentifiers() const {
    std::vector<std::string> identifiers;
    for (const auto& [code, name] : languageNames()) identifiers.push_back(code);
    identifiers.insert(identifiers.end(), regionalIdentifiers().begin(), regionalIdentifiers().end());
    return identifiers;
}

std::optional<std::string> EnvironmentLocaleWorld::displayName(const std::string& identifier) const {
    return englishName(identifier);
}

std::optional<std::string> EnvironmentLocaleWorld::englishName(const std::string& identifier) const {
    LocaleParts parts = LocaleParts::parse(identifier);
    auto language = languageNames().find(parts.language);
    if (language == languageNames().end()) return std::nullopt;
    std::vector<std::string> qualifiers;
    if (auto script = scriptNames().find(parts.script); script != scriptNames().end())
        qualifiers.push_back(script->second);
    if (auto region = regionNames().find(parts.region); region != regionNames().end())
        qualifiers.push_back(region->second);
    std::string name = language->second;
    for (size_t i = 0; i < qualifiers.size(); ++i) name += (i == 0 ? " (" : ", ") + qualifiers[i];
    if (!qualifiers.empty()) name += ")";
    return name;
}

}  // namespace sweepora
