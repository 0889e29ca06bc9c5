#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sweepora {

// The parts of a locale identifier such as "zh_Hant_TW" or "ca_ES_VALENCIA" (empty when absent).
struct LocaleParts {
    std::string language;
    std::string script;
    std::string region;
    std::string variant;

    // Splits at "_" or "-": a four-letter part after the language is the script, then a two-letter or
    // three-digit part is the region, and whatever follows is the variant.
    static LocaleParts parse(const std::string& identifier);
};

// The locale data the language-pack finder needs. The system one reads the environment; tests install
// a fixed world.
class LocaleWorld {
public:
    virtual ~LocaleWorld() = default;

    // The user's preferred languages in order, as BCP 47 tags ("fr-CA", "zh-Hant-TW").
    virtual std::vector<std::string> preferredLanguages() const = 0;
    // The current locale's identifier ("fr_CA") and its language code ("fr", or "" when it has none).
    virtual std::string currentLocaleIdentifier() const = 0;
    virtual std::string currentLanguageCode() const = 0;
    // Every locale identifier the platform knows.
    virtual std::vector<std::string> knownIdentifiers() const = 0;
    // The identifier's name in the current locale, and in English; none when unknown.
    virtual std::optional<std::string> displayName(const std::string& identifier) const = 0;
    virtual std::optional<std::string> englishName(const std::string& identifier) const = 0;

    // The world in use: the environment's unless a test installed another.
    static std::shared_ptr<const LocaleWorld> current();
    static void install(std::shared_ptr<const LocaleWorld> world);
};

// Preferred languages from LANGUAGE (a colon list) or else LC_ALL, LC_MESSAGES, LANG; the current locale
// from LC_ALL, LC_MESSAGES, LANG ("C" and "POSIX" read as en_US); identifiers and English names from a
// built-in table of common locales. Names are given in English whatever the current locale is.
class EnvironmentLocaleWorld : public LocaleWorld {
public:
    std::vector<std::string> preferredLanguages() const override;
    std::string currentLocaleIdentifier() const override;
    std::string currentLanguageCode() const override;
    std::vector<std::string> knownIdentifiers() const override;
    std::optional<std::string> displayName(const std::string& identifier) const override;
    std::optional<std::string> englishName(const std::string& identifier) const override;
};

}  // namespace sweepora
