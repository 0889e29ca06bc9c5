#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "App/Service/Uninstaller/DesktopEntry.h"
#include "App/Service/Uninstaller/InstalledApplication.h"
#include "App/Service/Uninstaller/LeftoverNames.h"
#include "App/Service/Uninstaller/UninstallFolderInfo.h"
#include "Platform/Foundation/Locations.h"
#include "tests/App/Service/Uninstaller/UninstallerFixture.h"
#include "tests/Support/PeakMemory.h"

namespace sweepora {
namespace {

using uninstallertest::World;

// The rule errs towards not matching: a whole name, or the name followed by a separator.
TEST(LeftoverNamesTest, NamesThatMustAndMustNotMatch) {
    struct Case {
        const char* child;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"notes", "notes", true},
        {"Notes", "notes", true},
        {"notes", "Notes", true},
        {"notes.conf", "Notes", true},
        {"notes-backup", "notes", true},
        {"notes_cache", "notes", true},
        {"notes data", "notes", true},
        {"com.acme.Editor.plist", "com.acme.Editor", true},
        {"com.acme.editor", "com.acme.Editor", true},
        {"notesapp", "notes", false},
        {"mynotes", "notes", false},
        {"group.com.acme.Editor.shared", "com.acme.Editor", false},
        {"com.acme.EditorHelper.plist", "com.acme.Editor", false},
        {"com.acme", "com.acme.Editor", false},
        {"no", "no", false},
        {"ab.conf", "ab", false},
        {"anything", "", false},
        {"notes%2Econf", "notes", false},
        {"notes+", "notes", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeftoverNames::matches(c.child, c.name), c.matches) << c.child << " / " << c.name;
        // The search looks children up by their keys: the same answer.
        const auto keys = LeftoverNames::keysOf(c.child);
        const bool found = std::string(c.name).size() >= LeftoverNames::shortestName &&
                           std::find(keys.begin(), keys.end(), LeftoverNames::folded(c.name)) != keys.end();
        EXPECT_EQ(found, c.matches) << c.child << " / " << c.name;
    }
}

TEST(LeftoverNamesTest, KeysOfAChildAreWhatALookupByNameFinds) {
    EXPECT_EQ(LeftoverNames::keysOf("Com.Acme.Editor.plist"),
              (std::vector<std::string>{"com", "com.acme", "com.acme.editor", "com.acme.editor.plist"}));
    EXPECT_EQ(LeftoverNames::keysOf("ab"), std::vector<std::string>{});
    EXPECT_EQ(LeftoverNames::keysOf("ab.c"), std::vector<std::string>{"ab.c"});
}

TEST(InstalledApplicationTest, AppImageNamesLoseVersionAndArchitecture) {
    const std::pair<const char*, const char*> cases[] = {
        {"Notes-2.1.0-x86_64.AppImage", "Notes"},
        {"krita-5.2.0-x86_64.appimage", "krita"},
        {"FreeCAD_0.21.2-Linux-x86_64.AppImage", "FreeCAD"},
        {"appimagetool-x86_64.AppImage", "appimagetool"},
        {"Obsidian v1.4.AppImage", "Obsidian"},
        {"Editor.AppImage", "Editor"},
        {"2048.AppImage", "2048"},
    };
    for (const auto& [file, name] : cases) EXPECT_EQ(InstalledApplication::appImageName(file), name) << file;
    EXPECT_TRUE(InstalledApplication::isAppImageName("a.APPIMAGE"));
    EXPECT_FALSE(InstalledApplication::isAppImageName(".AppImage"));
    EXPECT_TRUE(InstalledApplication::isBundleName("Editor.app"));
    EXPECT_FALSE(InstalledApplication::isBundleName("Editor.App"));
}

TEST(DesktopEntryTest, ProgramIsTheFirstWordAfterEnv) {
    EXPECT_EQ(DesktopEntry::programOf("/opt/Notes.AppImage %U"), "/opt/Notes.AppImage");
    EXPECT_EQ(DesktopEntry::programOf("\"/home/u/My Apps/Notes.AppImage\" --no-sandbox %F"),
              "/home/u/My Apps/Notes.AppImage");
    EXPECT_EQ(DesktopEntry::programOf("env APPIMAGE_SILENT=1 LANG=C /opt/Notes.AppImage"), "/opt/Notes.AppImage");
    EXPECT_EQ(DesktopEntry::programOf(""), "");
}

class LeftoverSearchTest : public World {};

TEST_F(LeftoverSearchTest, FindsTheLeftoversOfAnAppImageAndABundleAndNothingElse) {
    const auto notes = appImage(inHome("Applications/Notes-2.1.0-x86_64.AppImage"));
    const auto editor = bundle(at("opt/Editor.app"), "com.acme.Editor");
    const auto config = platform::Locations::preferences();
    const auto expectedNotes = std::set<std::string>{
        folder(config + "/notes"),
        write(config + "/Notes.conf"),
        folder(platform::Locations::caches() + "/notes-cache"),
        folder(platform::Locations::logs() + "/Notes"),
        write(platform::Locations::autostart() + "/notes.desktop", "[Desktop Entry]\nExec=whatever\n"),
        write(platform::Locations::userApplications() + "/appimagekit-notes.desktop",
              "[Desktop Entry]\nName=Notes\nExec=\"" + notes + "\" %U\n"),
        write(platform::Locations::systemAutostart() + "/notes-sync.desktop", "[Desktop Entry]\n"),
        // Bytes as they are: never decoded.
        write(config + "/notes.%41bc"),
    };
    // Not the application's: another name, a hidden item, a second level, an entry for another
    // program named like it, and an item too short to match.
    folder(config + "/notesapp");
    folder(config + "/.notes");
    folder(config + "/acme/notes");
    write(platform::Locations::userApplications() + "/notes.desktop", "[Desktop Entry]\nExec=/usr/bin/notes\n");
    write(config + "/no");
    const auto expectedEditor = std::set<std::string>{
        folder(platform::Locations::flatpakData() + "/com.acme.Editor"),
        write(config + "/com.acme.editor.json"),
        folder(config + "/Editor"),
        write(platform::Locations::userApplications() + "/editor.desktop",
              "[Desktop Entry]\nTryExec=" + editor + "/Contents/MacOS/run\n"),
    };
    folder(config + "/com.acme.EditorHelper");
    folder(config + "/group.com.acme.Editor.shared");

    EXPECT_EQ(UninstallFolderInfo::matchAppInfoList(notes), expectedNotes);
    EXPECT_EQ(UninstallFolderInfo::matchAppInfoList(at("opt"), std::string("Editor.app")), expectedEditor);
    // The regular search stays inside the user's own folders.
    auto regular = expectedNotes;
    regular.erase(platform::Locations::systemAutostart() + "/notes-sync.desktop");
    EXPECT_EQ(UninstallFolderInfo::matchRegularAppInfoList(notes), regular);
}

// An entry as large as an entry is read (a quarter of a megabyte) whose program nests a bundle in a
// bundle at every level costs a few times its size to list, not its length once per level (gigabytes),
// and still names the bundle it lies in.
TEST_F(LeftoverSearchTest, AProgramNestingBundlesAtEveryLevelIsListedInBoundedMemory) {
    const auto editor = bundle(at("opt/Editor.app"), "com.acme.Editor");
    std::string program = editor;
    while (program.size() < 250 * 1024) program += "/a.app";
    const auto hostile = write(platform::Locations::userApplications() + "/nested.desktop",
                               "[Desktop Entry]\nExec=" + program + "\n");
    write(platform::Locations::userApplications() + "/nested-too.desktop", "[Desktop Entry]\nExec=" + program + "\n");
    const auto peak = testsupport::peakBytesOf([&] {
        const auto matched = UninstallFolderInfo::matchAppInfoList(at("opt"), std::string("Editor.app"));
        if (!matched.contains(hostile)) throw std::runtime_error("the entry is not the bundle's");
    });
    ASSERT_TRUE(peak.has_value()) << "the listing ran out of memory or did not find the entry";
    EXPECT_LT(*peak, 64LL << 20);
}

TEST_F(LeftoverSearchTest, NothingThePackageManagerOwnsNorANamedPlaceNorTheApplicationItself) {
    const auto tool = appImage(platform::Locations::applicationSupport() + "/applications.AppImage");
    const auto owned = write(platform::Locations::systemAutostart() + "/applications-sync.desktop");
    packageOwns("tool", {"/etc/xdg/autostart/applications-sync.desktop"});
    const auto kept = folder(platform::Locations::caches() + "/applications");
    // The desktop entries folder, which the name matches, is a named place; the application itself
    // lies in a search folder and matches its own name.
    folder(platform::Locations::userApplications());
    EXPECT_EQ(UninstallFolderInfo::matchAppInfoList(tool), std::set<std::string>{kept});
    (void)owned;
}

// An AppImage's own desktop entry brings its icon: by name in the user's icon theme folders and
// beside the entry, or by a path beside it. An icon another entry names, one reached through a
// linked theme folder, one a package owns and the entry of another copy of the same name stay.
TEST_F(LeftoverSearchTest, AnAppImagesOwnDesktopEntryBringsItsIcon) {
    using L = platform::Locations;
    const auto entries = L::userApplications(), icons = L::applicationSupport() + "/icons";
    const auto notes = appImage(inHome("Applications/Notes-2.1.0-x86_64.AppImage"));
    const auto viewer = appImage(inHome("Applications/Viewer.AppImage"));
    const auto other = appImage(inHome("Downloads/Notes-2.1.0-x86_64.AppImage"));
    const auto expected = std::set<std::string>{
        write(entries + "/appimagekit_1f2e-Notes.desktop",
              "[Desktop Entry]\nExec=" + notes + " %U\nIcon=appimagekit_1f2e_notes\n"),
        write(icons + "/hicolor/256x256/apps/appimagekit_1f2e_notes.png"),
        write(icons + "/hicolor/scalable/apps/appimagekit_1f2e_notes.svg"),
        write(entries + "/appimagekit_1f2e_notes.png"),
        write(entries + "/notes-tray.desktop", "[Desktop Entry]\nExec=" + notes + " --tray\nIcon=" + entries +
                                                   "/notes-tray.xpm\n"),
        write(entries + "/notes-tray.xpm"),
        // An entry whose program is gone from where it named it (moved to the Trash, say) goes by
        // the file's name.
        write(entries + "/notes-moved.desktop",
              "[Desktop Entry]\nExec=" + inHome("Old/Notes-2.1.0-x86_64.AppImage") + "\n"),
    };
    // Not its own: a shared icon (also named by the viewer's entry and by a system entry), an icon
    // in a theme folder that is a link to the system's icons, one a package owns, a name that is a
    // path outside the icon folders, and the entry of the copy in Downloads.
    write(entries + "/notes-shared.desktop", "[Desktop Entry]\nExec=" + notes + "\nIcon=shared\n");
    write(entries + "/viewer.desktop", "[Desktop Entry]\nExec=" + viewer + "\nIcon=shared\n");
    write(icons + "/hicolor/48x48/apps/shared.png");
    write(entries + "/notes-system.desktop", "[Desktop Entry]\nExec=" + notes + "\nIcon=org.example.notes\n");
    write(L::systemApplications() + "/org.example.notes.desktop", "[Desktop Entry]\nIcon=org.example.notes\n");
    write(icons + "/hicolor/64x64/apps/org.example.notes.png");
    const auto systemIcons = folder(at("usr/share/icons/linked/48x48/apps"));
    write(systemIcons + "/notes-linked.png");
    std::filesystem::create_directory_symlink(at("usr/share/icons/linked"), icons + "/linked");
    write(entries + "/notes-linked.desktop", "[Desktop Entry]\nExec=" + notes + "\nIcon=notes-linked\n");
    const auto owned = write(icons + "/hicolor/32x32/apps/notes-owned.png");
    packageOwns("notes-icons", {owned.substr(L::root().size())});
    write(entries + "/notes-owned.desktop", "[Desktop Entry]\nExec=" + notes + "\nIcon=notes-owned\n");
    write(entries + "/notes-far.desktop",
          "[Desktop Entry]\nExec=" + notes + "\nIcon=" + icons + "/../../../etc-notes.png\n");
    write(inHome("etc-notes.png"));
    write(entries + "/notes-copy.desktop", "[Desktop Entry]\nExec=" + other + "\nIcon=notes-copy\n");
    write(icons + "/notes-copy.png");

    auto found = UninstallFolderInfo::matchAppInfoList(notes);
    for (const auto& entry : {"/notes-shared.desktop", "/notes-system.desktop", "/notes-linked.desktop",
                              "/notes-owned.desktop", "/notes-far.desktop"})
        EXPECT_EQ(found.erase(entries + entry), 1u) << entry << ": its entry all the same";
    EXPECT_EQ(found, expected);
}

// The desktop entry of an AppImage's own name beside it, which gives it its icon, goes with it, and
// so do the icon files beside it that no other entry names. Another entry beside it, a linked entry
// and a shared icon stay.
TEST_F(LeftoverSearchTest, AnAppImagesEntryAndIconBesideItGoWithIt) {
    const auto apps = inHome("Applications");
    const auto notes = appImage(apps + "/Notes-2.1.0-x86_64.AppImage");
    const auto viewer = appImage(apps + "/Viewer.AppImage");
    const auto linked = appImage(apps + "/Linked.AppImage");
    const auto notesOwn = std::set<std::string>{
        write(apps + "/Notes-2.1.0-x86_64.desktop", "[Desktop Entry]\nExec=./Notes-2.1.0-x86_64.AppImage\nIcon=notes\n"),
        write(apps + "/notes.png"),
        write(apps + "/notes.svg"),
    };
    write(apps + "/notes-extra.desktop", "[Desktop Entry]\nIcon=other\n");
    const auto viewerEntry = write(apps + "/Viewer.desktop", "[Desktop Entry]\nIcon=shared\n");
    write(apps + "/Paint.desktop", "[Desktop Entry]\nIcon=shared\n");
    write(apps + "/shared.png");
    std::filesystem::create_symlink(write(inHome("elsewhere.desktop"), "[Desktop Entry]\nIcon=linked\n"),
                                    apps + "/Linked.desktop");
    write(apps + "/linked.png");

    EXPECT_EQ(UninstallFolderInfo::matchAppInfoList(notes), notesOwn);
    EXPECT_EQ(UninstallFolderInfo::matchAppInfoList(viewer), std::set<std::string>{viewerEntry});
    EXPECT_TRUE(UninstallFolderInfo::matchAppInfoList(linked).empty());
}

TEST_F(LeftoverSearchTest, NoApplicationAtThePathFindsNothing) {
    folder(platform::Locations::preferences() + "/Missing");
    EXPECT_TRUE(UninstallFolderInfo::matchAppInfoList(at("opt/Missing.app")).empty());
    folder(at("opt/Plain.app"));  // no identifier
    folder(platform::Locations::preferences() + "/Plain");
    EXPECT_TRUE(UninstallFolderInfo::matchAppInfoList(at("opt/Plain.app")).empty());
}

}  // namespace
}  // namespace sweepora
