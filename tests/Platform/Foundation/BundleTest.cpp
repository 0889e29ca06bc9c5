/*
 * Builds small application bundles in a temporary folder and checks how a bundle finds its
 * resources, executable, Info.plist values and display name. The layout is Contents/Info.plist
 * beside Contents/Resources, with localized files in .lproj folders. One test also redirects the
 * main bundle, which is state shared by the whole process and has to be put back, and one looks
 * into the bundle that the build itself produced.
 */
#include "Platform/Foundation/Bundle.h"

#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

using platform::Bundle;

namespace {

// CFBundleExecutable is what the expected executable path is built from; Company stands for a key
// outside the usual set, read through the generic lookup.
const char* infoPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleExecutable</key><string>Fixture</string>
<key>CFBundleIdentifier</key><string>com.example.Fixture</string>
<key>Company</key><string>velmora</string>
</dict></plist>)";

}  // namespace

TEST(BundleTest, FindsResourcesUnlocalizedFirst) {
    testsupport::TempDir dir;
    std::string app = dir.mkdir("Fixture.app");
    dir.write("Fixture.app/Contents/Info.plist", infoPlist);
    dir.write("Fixture.app/Contents/Resources/SweeporaFeature.plist");
    dir.write("Fixture.app/Contents/Resources/en.lproj/English.strings");
    dir.write("Fixture.app/Contents/Resources/fr.lproj/English.strings");
    dir.write("Fixture.app/Contents/Resources/Base.lproj/Main.storyboard");
    dir.write("Fixture.app/Contents/Resources/en.lproj/Main.storyboard");
    dir.write("Fixture.app/Contents/Resources/Tools/nmap");

    Bundle bundle(app);
    EXPECT_EQ(bundle.resourcePath(), app + "/Contents/Resources");
    // No Contents/MacOS folder is written here, so the path comes from the plist alone and says
    // nothing about the file being there.
    EXPECT_EQ(bundle.executablePath(), app + "/Contents/MacOS/Fixture");
    EXPECT_EQ(bundle.bundleIdentifier(), "com.example.Fixture");
    ASSERT_NE(bundle.objectForInfoDictionaryKey("Company"), nullptr);
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("Company")->asString(), "velmora");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("Missing"), nullptr);

    const std::string resources = bundle.resourcePath();
    EXPECT_EQ(bundle.pathForResource("SweeporaFeature", "plist"), resources + "/SweeporaFeature.plist");
    // Both en and fr hold this file; with no localization named, the en one is the answer.
    EXPECT_EQ(bundle.pathForResource("English", "strings"), resources + "/en.lproj/English.strings");
    EXPECT_EQ(bundle.pathForResource("English", "strings", "", "fr"), resources + "/fr.lproj/English.strings");
    // Base.lproj comes before en.lproj when both hold the resource.
    EXPECT_EQ(bundle.pathForResource("Main", "storyboard"), resources + "/Base.lproj/Main.storyboard");
    EXPECT_EQ(bundle.pathForResource("nmap", "", "Tools"), resources + "/Tools/nmap");
    // A named localization is searched strictly: ja does not fall back to en, and fr does not fall
    // back to the unlocalized file on the next line.
    EXPECT_FALSE(bundle.pathForResource("English", "strings", "", "ja"));
    EXPECT_FALSE(bundle.pathForResource("SweeporaFeature", "plist", "", "fr"));
    EXPECT_FALSE(bundle.pathForResource("Nothing", "plist"));
}

TEST(BundleTest, MainBundleIsRedirectable) {
    testsupport::TempDir dir;
    dir.write("Other.app/Contents/Info.plist", infoPlist);
    Bundle::setMainBundlePath(dir / "Other.app");
    EXPECT_EQ(Bundle::mainBundle()->bundlePath(), dir / "Other.app");
    EXPECT_EQ(Bundle::mainBundle()->bundleIdentifier(), "com.example.Fixture");
    // Ends the redirection, which would otherwise carry over into later tests in the same process.
    Bundle::setMainBundlePath("");
    // The test executable lies outside any bundle: its folder stands for the bundle.
    EXPECT_NE(Bundle::mainBundle()->bundlePath(), dir / "Other.app");
    EXPECT_TRUE(Bundle::mainBundle()->infoDictionary().empty());

    // A bundle can be made for a folder that does not exist; it reports no info keys and no
    // executable instead of throwing.
    Bundle broken(dir / "Missing.app");
    EXPECT_TRUE(broken.infoDictionary().empty());
    EXPECT_FALSE(broken.executablePath());
}

TEST(BundleTest, BuiltBundleHasItsInfoKeys) {
    Bundle bundle(testsupport::bundleDir());
    // The key is printed on failure, since the three share one expectation.
    for (const char* key : {"Company", "File Name", "CFBundleShortVersionString"})
        EXPECT_NE(bundle.objectForInfoDictionaryKey(key), nullptr) << key;
}

// Windows and dialogs carry the name of the brand that runs.
TEST(BundleTest, DisplayNameIsTheShownNameElseTheNameElseTheFolder) {
    testsupport::TempDir dir;
    // Each call uses a folder of its own, so the cases do not overwrite one another and the last
    // can take its name from the folder.
    const auto bundleWith = [&](const std::string& folder, const std::string& keys) {
        dir.write(folder + "/Contents/Info.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + keys + "</dict></plist>");
        return Bundle(dir / folder);
    };
    EXPECT_EQ(bundleWith("A.app",
                         "<key>CFBundleDisplayName</key><string>Shown</string>"
                         "<key>CFBundleName</key><string>Named</string>")
                  .displayName(),
              "Shown");
    // A display name that is present but empty counts as missing, so CFBundleName is used.
    EXPECT_EQ(bundleWith("B.app",
                         "<key>CFBundleDisplayName</key><string></string>"
                         "<key>CFBundleName</key><string>Named</string>")
                  .displayName(),
              "Named");
    // With neither key, the folder name serves without its .app ending.
    EXPECT_EQ(bundleWith("Brand.app", "").displayName(), "Brand");
}
