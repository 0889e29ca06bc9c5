/*
 * Checks how the language is chosen on a first run, stored, switched and announced, and what a
 * text lookup gives when a table or key is absent. The fixture writes tables for en, fr and ja
 * only, and installs a fixed list of system languages where the choice depends on it. The service
 * and the locale world are process-wide, so each test starts from a cleared stored language and a
 * reset service.
 */
#include "App/UI/Text/SwitchLanguageService.h"

#include <gtest/gtest.h>

#include "App/Service/Junk/LocaleWorld.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/App/UI/Support/UiFixture.h"

namespace sweepora {
namespace {

// Answers with a given list of preferred languages, so that the result does not depend on the
// machine running the test.
class FixedLanguages : public EnvironmentLocaleWorld {
public:
    explicit FixedLanguages(std::vector<std::string> languages) : languages_(std::move(languages)) {}
    std::vector<std::string> preferredLanguages() const override { return languages_; }

private:
    std::vector<std::string> languages_;
};

class SwitchLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each table words "Scan" with its own code, as "Scan-fr", so a looked-up text shows which
        // table it came from.
        for (const char* code : {"en", "fr", "ja"})
            fixture.writeResource(std::string(code) + ".lproj/English.strings",
                                  std::string("\"Scan\" = \"Scan-") + code + "\";\n");
        // With the stored language gone and the service reset, the next call behaves as on a first
        // run.
        platform::UserDefaults::standard()->removeObject(SwitchLanguageService::LocalLanguageKey());
        SwitchLanguageService::reset();
    }
    void TearDown() override { LocaleWorld::install(nullptr); }

    static void systemLanguages(std::vector<std::string> languages) {
        LocaleWorld::install(std::make_shared<FixedLanguages>(std::move(languages)));
    }

    test::UiFixture fixture;
};

TEST_F(SwitchLanguageTest, FirstRunMapsTheSystemLanguage) {
    struct Case {
        std::vector<std::string> system;
        const char* currentBeforeLookup;
        const char* stored;
        const char* text;
    };
    // A language is first mapped from the front of the system list and then checked against the
    // bundle at the first lookup. "es-ES" maps to "es", but there is no es.lproj, so "en" is
    // stored; "pt-BR" maps to "en" at once.
    const Case cases[] = {
        {{"fr-CA"}, "fr", "fr", "Scan-fr"},
        {{"es-ES"}, "es", "en", "Scan-en"},
        {{"zh-Hans-CN"}, "zh-Hant", "en", "Scan-en"},
        {{"ja-JP", "fr"}, "ja", "ja", "Scan-ja"},
        {{"pt-BR"}, "en", "en", "Scan-en"},
        {{}, "en", "en", "Scan-en"},
    };
    for (const auto& c : cases) {
        // Each row has to be a first run of its own; otherwise it would find the language stored
        // by the row before.
        SetUp();
        systemLanguages(c.system);
        const std::string label = c.system.empty() ? "none" : c.system.front();
        // This must come before the lookup below, which stores the language and can change the
        // answer, as from "es" to "en".
        EXPECT_EQ(SwitchLanguageService::getCurrentLanguage(), c.currentBeforeLookup) << label;
        EXPECT_EQ(SwitchLanguageService::getLocalString("Scan"), c.text) << label;
        EXPECT_EQ(SwitchLanguageService::userLanguage(), c.stored) << label;
        EXPECT_EQ(SwitchLanguageService::getCurrentLanguage(), c.stored) << label;
    }
}

TEST_F(SwitchLanguageTest, ChangeSwitchesTextsAndAlwaysNotifies) {
    systemLanguages({"en-US"});
    int notified = 0;
    const void* sender = nullptr;
    // The token is kept in a variable to the end of the test, since dropping it would end the
    // observation.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        SwitchLanguageService::changeLanguageNotification(), nullptr, [&](const platform::Notification& n) { ++notified, sender = n.object; });

    SwitchLanguageService::changeLanguage("fr");
    EXPECT_EQ(SwitchLanguageService::getLocalString("Scan"), "Scan-fr");
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(sender, SwitchLanguageService::classObject());

    // The same language again: nothing is reloaded (a changed table stays unseen), yet pages hear it.
    fixture.writeResource("fr.lproj/English.strings", "\"Scan\" = \"changed\";\n");
    SwitchLanguageService::changeLanguage("fr");
    EXPECT_EQ(SwitchLanguageService::getLocalString("Scan"), "Scan-fr");
    EXPECT_EQ(notified, 2);
}

TEST_F(SwitchLanguageTest, MissingKeysAndFoldersShowTheKey) {
    SwitchLanguageService::changeLanguage("ja");
    EXPECT_EQ(SwitchLanguageService::getLocalString("Clean"), "Clean");
    SwitchLanguageService::changeLanguage("de");  // no de.lproj in this bundle
    // A language chosen explicitly does not fall back to English as on a first run: it stays "de",
    // has no bundle, and "Scan" comes back as the key itself.
    EXPECT_FALSE(SwitchLanguageService::getBundle());
    EXPECT_EQ(SwitchLanguageService::getLocalString("Scan"), "Scan");
    EXPECT_EQ(SwitchLanguageService::getCurrentLanguage(), "de");
}

TEST_F(SwitchLanguageTest, StoredValueThatIsNotATextCountsAsAbsent) {
    systemLanguages({"fr-FR"});
    // A number under the language key is treated like no value: the system language is mapped
    // again, and the lookup then stores "fr" in its place.
    platform::UserDefaults::standard()->set(SwitchLanguageService::LocalLanguageKey(), 7);
    EXPECT_EQ(SwitchLanguageService::getCurrentLanguage(), "fr");
    EXPECT_EQ(SwitchLanguageService::getLocalString("Scan"), "Scan-fr");
    EXPECT_EQ(SwitchLanguageService::userLanguage(), "fr");
}

TEST_F(SwitchLanguageTest, ObserversHearChangesOnlyWhileTheyHoldTheirToken) {
    int heard = 0;
    {
        auto token = SwitchLanguageService::observe([&] { ++heard; });
        SwitchLanguageService::changeLanguage("ja");
    }
    // The token went with the block above, so this second change is not heard and the count stays
    // at 1.
    SwitchLanguageService::changeLanguage("en");
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace sweepora
