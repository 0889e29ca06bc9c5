/*
 * Drives installed Chromium and Firefox ESR over a redirected home, so that the scan and the clean
 * are tried on profiles that real browsers wrote. A browser first loads a page from a loopback
 * server or a file and quits; the profile is then scanned, records are ticked by setting their
 * state, the clean runs, and the databases are read back directly through SQLite. Opening the
 * cleaned profile once more shows that the browser still accepts it. The fixture holds the
 * temporary root, the redirection, the page and the server that the tests share. A browser that is
 * not installed or cannot start leads to a skip, not a failure.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include "App/Service/Privacy/BrowserLock.h"
#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "App/Service/Privacy/PrivacyService.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Locations.h"
#include "Platform/Foundation/Process.h"
#include "tests/Support/RedirectedPlaces.h"
#include "tests/Support/TempDir.h"

namespace sweepora {
namespace {

using namespace std::chrono_literals;
using PrivacyInfos::BowserList;

// The script stores one key when the page loads, so that a load can leave local storage for the
// scan to list, beside the visit.
const char* const page =
    "<html><head><title>Local Page</title></head><body>hello<script>localStorage.setItem('k', "
    "'v');</script></body></html>";

// An HTTP server on 127.0.0.1 that answers every request with the page and a cookie.
class LoopbackServer {
public:
    // Port 0, left by the zeroed address, makes the kernel pick a free port, which getsockname
    // reads back for url(). If a call fails the constructor returns early: port_ stays 0 and no
    // thread starts, which the destructor allows for.
    LoopbackServer() {
        // Close-on-exec keeps the browsers started later from inheriting the listening socket;
        // accept4 does the same for each client.
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 16) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // The socket already listens when the thread starts, so an early connection waits in the
        // backlog. Clients are served one after another, each on a connection closed after its
        // answer.
        thread_ = std::thread([this] {
            while (!stopping_) {
                int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
                if (client < 0) break;
                char request[4096];
                // One read is enough, since the request is not looked at: whatever path is asked
                // for, the answer is the same.
                [[maybe_unused]] auto got = ::read(client, request, sizeof request);
                std::string body = page;
                // Max-Age gives the cookie a day to live, so it outlasts the browser session that
                // received it and is there for the scan after the browser has quit. Content-Length
                // is taken from the body, so the page can change without touching the headers.
                std::string response =
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nSet-Cookie: flavour=oat; Max-Age=86400\r\n"
                    "Connection: close\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body;
                [[maybe_unused]] auto sent = ::write(client, response.data(), response.size());
                ::close(client);
            }
        });
    }
    // The flag is set first, then shutdown wakes the thread if it is blocked in accept, which then
    // fails and ends the loop. The join has to follow, because destroying a thread that is still
    // joinable terminates the program.
    ~LoopbackServer() {
        stopping_ = true;
        ::shutdown(socket_, SHUT_RDWR);
        ::close(socket_);
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/page.html"; }

private:
    int socket_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it on one thread while the server loop reads it on
    // another.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Gives the first column of the query's last row as text, since the callback overwrites the value
// for each row. A database that cannot be opened gives "<no database>", and a failing query or one
// without rows gives "<error>", so neither can pass for a count such as "0" or for "ok".
std::string scalar(const std::string& database, const std::string& query) {
    sqlite3* db = nullptr;
    std::string value = "<no database>";
    // Opened read-only, so a check neither creates a missing database nor writes to the one it
    // inspects.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        value = "<error>";
        sqlite3_exec(
            db, query.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
                // Zero tells SQLite to go on; another value would abort the query.
                return 0;
            },
            &value, nullptr);
    }
    // Needed after a failed open too, because SQLite usually hands back a handle even then;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return value;
}

// Runs `statements` on the database, as another program of the machine might have written them.
bool write(const std::string& database, const std::string& statements) {
    // Without the create flag a missing database makes this fail instead of leaving an empty file
    // behind. The statements run in order and stop at the first error; those before it stay in
    // force unless the text opens a transaction itself.
    sqlite3* db = nullptr;
    bool done = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

class RealBrowsers : public ::testing::Test {
protected:
    // The members are built before this body runs, so the home created here is already the
    // redirected one.
    RealBrowsers() : places_(root_.path()) {
        platform::FileManager::createDirectory(platform::Locations::home(), true);
        pageFile_ = root_.write("pages/local.html", page);
    }

    // Runs a browser with the redirected home as its home, bounded in time.
    platform::ProcessResult browse(const std::string& program, const std::vector<std::string>& arguments) {
        platform::ProcessOptions options;
        // A browser that hangs is given up after 90 seconds, so it cannot block the test run.
        options.timeout = 90s;
        options.environment = {{"HOME", platform::Locations::home()}, {"MOZ_CRASHREPORTER_DISABLE", "1"}};
        return platform::Process::run(program, arguments, options);
    }

    // The data folder is the one the scan reads. Dumping the DOM makes headless Chromium load the
    // page, print it and quit, which is what lets browse() return; the test that needs a browser
    // to stay open removes that switch.
    std::vector<std::string> chromiumArguments(const std::string& url) {
        std::vector<std::string> arguments{"--headless=new",
                                           "--disable-background-networking",
                                           "--disable-component-update",
                                           "--disable-sync",
                                           "--no-first-run",
                                           "--disable-gpu",
                                           "--user-data-dir=" + platform::Locations::chromiumData(),
                                           "--dump-dom",
                                           url};
        // Chromium refuses to start as root with its sandbox on. The switch goes in front so that
        // the URL stays last.
        if (geteuid() == 0) arguments.insert(arguments.begin(), "--no-sandbox");
        return arguments;
    }

    // The folder name has to match the Path entry that makeFirefoxProfile() writes into
    // profiles.ini.
    std::string firefoxProfile() const { return platform::Locations::firefoxData() + "/test.default-esr"; }

    // Taking a screenshot makes headless Firefox load the page and then quit, so browse() returns.
    // The picture goes to the temporary root, outside the profile under test.
    std::vector<std::string> firefoxArguments(const std::string& url) {
        return {"--headless", "--no-remote", "--profile", firefoxProfile(), "--screenshot", root_ / "shot.png", url};
    }

    // Has to run before Firefox starts, since user.js is read at startup. The preferences turn off
    // checks, updates and reports that the browser would otherwise make on its own, and
    // profiles.ini registers the profile.
    void makeFirefoxProfile() {
        platform::FileManager::createDirectory(firefoxProfile(), true);
        // The path is cut down to one relative to the root, so the profile must lie below it. With
        // a root of "/tmp/x" (6 characters) and a profile at "/tmp/x/home/p", substr(7) drops the
        // root and its slash and leaves "home/p".
        root_.write(firefoxProfile().substr(root_.path().size() + 1) + "/user.js",
                    "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
                    "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
                    "user_pref(\"toolkit.telemetry.enabled\", false);\n"
                    "user_pref(\"app.update.enabled\", false);\n"
                    "user_pref(\"browser.safebrowsing.malware.enabled\", false);\n"
                    "user_pref(\"browser.safebrowsing.phishing.enabled\", false);\n"
                    "user_pref(\"network.captive-portal-service.enabled\", false);\n"
                    "user_pref(\"network.connectivity-service.enabled\", false);\n"
                    "user_pref(\"extensions.update.enabled\", false);\n"
                    "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n");
        platform::FileManager::writeAtomically(
            platform::Locations::firefoxData() + "/profiles.ini",
            "[Profile0]\nName=test\nIsRelative=1\nPath=test.default-esr\nDefault=1\n");
    }

    // The category titled `title` of a new scan.
    std::optional<CategoryInfo> scanned(const std::string& title) {
        // Each call scans again, so the result shows the profile as it is at that moment; a title
        // that the scan does not give yields nullopt.
        for (auto& category : PrivacyService::scanBrowsers())
            if (category.title == title) return category;
        return std::nullopt;
    }

    // The order matters: places_ is built from the path of root_, so root_ must be declared before
    // it. Destruction runs the other way, so the server stops first and the temporary folder goes
    // last.
    testsupport::TempDir root_;
    testsupport::RedirectedPlaces places_;
    std::string pageFile_;
    LoopbackServer server_;
};

// The kind's enum value is its index in the category's details, so this relies on the scan listing
// kinds in enum order. A missing index throws instead of reading past the end. The reference is
// valid only while the category lives.
DetailInfoPtr& node(CategoryInfo& category, BowserList kind) {
    return category.details.at(static_cast<std::size_t>(kind));
}

// Ticks a kind and the records directly below it with state 1. The category gets -1, the state
// used here for a node of which only a part is ticked.
void tickWhole(CategoryInfo& category, BowserList kind) {
    auto& kindNode = node(category, kind);
    kindNode->state = 1;
    for (auto& record : kindNode->children) record->state = 1;
    category.state = -1;
}

TEST_F(RealBrowsers, ChromiumProfileIsScannedCleanedAndStillOpens) {
    if (!platform::FileManager::fileExists("/usr/bin/chromium")) GTEST_SKIP() << "chromium is not installed";
    // The two loads differ on purpose: both leave a visit, but only the served page brings a
    // cookie. Each run has ended before the next step, so the scan finds a profile that no browser
    // is using.
    for (const auto& url : {server_.url(), "file://" + pageFile_}) {
        auto result = browse("/usr/bin/chromium", chromiumArguments(url));
        if (!result.succeeded()) GTEST_SKIP() << "chromium cannot start here: " << result.standardError.substr(0, 400);
    }
    std::string profile = platform::Locations::chromiumData() + "/Default";
    auto category = scanned("Chromium");
    ASSERT_TRUE(category);
    EXPECT_EQ(category->description, "");
    ASSERT_EQ(node(*category, BowserList::Visit)->children.size(), 2u);
    ASSERT_EQ(node(*category, BowserList::Cookie)->children.size(), 1u);
    EXPECT_EQ(node(*category, BowserList::Cookie)->children[0]->title, "127.0.0.1");
    EXPECT_FALSE(node(*category, BowserList::LocalStore)->children.empty());

    // The visit of the served page only, and every cookie.
    auto& visits = node(*category, BowserList::Visit);
    // Of the two visits only the served page's is ticked, so the kind itself is marked as partly
    // ticked below.
    for (auto& record : visits->children) record->state = record->url.absoluteString() == server_.url() ? 1 : 0;
    visits->state = -1;
    tickWhole(*category, BowserList::Cookie);
    auto tally = PrivacyFolderInfo::cleanChrome(*category);
    // One ticked visit and one cookie make 2.
    EXPECT_EQ(tally.number, 2);
    EXPECT_TRUE(tally.failures.empty());
    EXPECT_EQ(scalar(profile + "/History", "pragma integrity_check"), "ok");
    EXPECT_EQ(scalar(profile + "/Cookies", "pragma integrity_check"), "ok");
    EXPECT_EQ(scalar(profile + "/Cookies", "select count(*) from cookies"), "0");
    // Two visits less the ticked one leaves one, and the join that follows shows it to be the file
    // page's.
    EXPECT_EQ(scalar(profile + "/History", "select count(*) from visits"), "1");
    EXPECT_EQ(scalar(profile + "/History", "select urls.url from urls join visits on visits.url = urls.id"),
              "file://" + pageFile_);
    // The address bar suggests from the pages table: the served page left it with its visit.
    const std::string servedPage = "select count(*) from urls where url = '" + server_.url() + "'";
    EXPECT_EQ(scalar(profile + "/History", servedPage), "0");

    // The browser opens the cleaned profile again, and its databases are whole.
    auto again = browse("/usr/bin/chromium", chromiumArguments("file://" + pageFile_));
    EXPECT_TRUE(again.succeeded()) << again.standardError.substr(0, 400);
    EXPECT_EQ(scalar(profile + "/History", "pragma integrity_check"), "ok");
    EXPECT_EQ(scalar(profile + "/Cookies", "pragma integrity_check"), "ok");
    // The visit that was kept plus the one just made by opening the file page again.
    EXPECT_EQ(scalar(profile + "/History", "select count(*) from visits"), "2");
    EXPECT_EQ(scalar(profile + "/History", servedPage), "0");
    auto rescanned = scanned("Chromium");
    ASSERT_TRUE(rescanned);
    // The file page sets no cookie, so one listed here would have survived the clean.
    EXPECT_EQ(node(*rescanned, BowserList::Cookie)->children.size(), 0u);
}

TEST_F(RealBrowsers, FirefoxProfileIsScannedCleanedAndStillOpens) {
    if (!platform::FileManager::fileExists("/usr/bin/firefox-esr")) GTEST_SKIP() << "firefox-esr is not installed";
    makeFirefoxProfile();
    auto result = browse("/usr/bin/firefox-esr", firefoxArguments(server_.url()));
    if (!result.succeeded()) GTEST_SKIP() << "firefox-esr cannot start here: " << result.standardError.substr(0, 400);
    auto category = scanned("Firefox");
    ASSERT_TRUE(category);
    EXPECT_EQ(category->description, "");
    auto& visits = node(*category, BowserList::Visit);
    ASSERT_EQ(visits->children.size(), 1u);
    EXPECT_EQ(visits->children[0]->url.absoluteString(), server_.url());
    ASSERT_EQ(node(*category, BowserList::Cookie)->children.size(), 1u);

    tickWhole(*category, BowserList::Visit);
    tickWhole(*category, BowserList::Cookie);
    tickWhole(*category, BowserList::LocalStore);
    // The bookmarks the browser made at its first start (on a loaded machine it may have quit before
    // making them): each stays.
    const std::string bookmarked = "select count(*) from moz_places where foreign_count > 0";
    // Read before the clean and compared with the count after it, so the check holds for whatever
    // number of bookmarks the browser made, zero included.
    const std::string bookmarksBefore = scalar(firefoxProfile() + "/places.sqlite", bookmarked);
    auto tally = PrivacyFolderInfo::cleanFirefox(*category);
    EXPECT_TRUE(tally.failures.empty());
    // At least the one visit and the one cookie. Local storage is ticked too, and its share is not
    // fixed here, hence a lower bound and not an exact number.
    EXPECT_GE(tally.number, 2);
    EXPECT_EQ(scalar(firefoxProfile() + "/places.sqlite", "pragma integrity_check"), "ok");
    EXPECT_EQ(scalar(firefoxProfile() + "/cookies.sqlite", "pragma integrity_check"), "ok");
    EXPECT_EQ(scalar(firefoxProfile() + "/places.sqlite", "select count(*) from moz_historyvisits"), "0");
    EXPECT_EQ(scalar(firefoxProfile() + "/cookies.sqlite", "select count(*) from moz_cookies"), "0");
    // The address bar suggests from the places and their origins: the visited page left both, the
    // bookmarked pages the browser ships stayed, with no visit to their name.
    const std::string visitedPlaces =
        "select count(*) from moz_places where url like 'http://127.0.0.1%' or visit_count > 0 or last_visit_date "
        "is not null";
    const std::string loopbackOrigins = "select count(*) from moz_origins where host like '127.0.0.1%'";
    EXPECT_EQ(scalar(firefoxProfile() + "/places.sqlite", visitedPlaces), "0");
    EXPECT_EQ(scalar(firefoxProfile() + "/places.sqlite", loopbackOrigins), "0");
    EXPECT_EQ(scalar(firefoxProfile() + "/places.sqlite", bookmarked), bookmarksBefore);

    auto again = browse("/usr/bin/firefox-esr", firefoxArguments("file://" + pageFile_));
    EXPECT_TRUE(again.succeeded()) << again.standardError.substr(0, 400);
    EXPECT_EQ(scalar(firefoxProfile() + "/places.sqlite", "pragma integrity_check"), "ok");
    EXPECT_EQ(scalar(firefoxProfile() + "/cookies.sqlite", "pragma integrity_check"), "ok");
    // Only the file page opened just now: the clean had brought the count to 0. That visit is also
    // why the broader visitedPlaces query is not repeated here, and the next check asks for
    // loopback addresses alone.
    EXPECT_EQ(scalar(firefoxProfile() + "/places.sqlite", "select count(*) from moz_historyvisits"), "1");
    EXPECT_EQ(scalar(firefoxProfile() + "/places.sqlite", loopbackOrigins), "0");
    EXPECT_EQ(scalar(firefoxProfile() + "/places.sqlite", "select count(*) from moz_places where url like 'http://127.0.0.1%'"), "0");
}

// The downloads history of a profile the browser made, holding other annotations beside the
// download's: a whole clean of the kind takes the listed download rows and nothing else.
TEST_F(RealBrowsers, FirefoxDownloadsHistoryTakesOnlyTheListedAnnotations) {
    if (!platform::FileManager::fileExists("/usr/bin/firefox-esr")) GTEST_SKIP() << "firefox-esr is not installed";
    makeFirefoxProfile();
    auto result = browse("/usr/bin/firefox-esr", firefoxArguments(server_.url()));
    if (!result.succeeded()) GTEST_SKIP() << "firefox-esr cannot start here: " << result.standardError.substr(0, 400);
    const std::string places = firefoxProfile() + "/places.sqlite";
    // Makes sure that three annotation names exist, then gives the page with the lowest id one
    // annotation of each. Only the destinationFileURI row is expected to count as a download; the
    // other two, one of them also named as a download's, are there to be kept. The browser has
    // quit by now, so it does not hold the database.
    ASSERT_TRUE(write(places,
                      "insert or ignore into moz_anno_attributes (name) values ('downloads/destinationFileURI'), "
                      "('downloads/metaData'), ('road/bookmarkNote');"
                      "insert into moz_annos (place_id, anno_attribute_id, content, flags, expiration, type, dateAdded, "
                      "lastModified) select (select min(id) from moz_places), id, 'file:///nowhere/' || name, 0, 4, 3, "
                      "1700000000000000, 1700000000000000 from moz_anno_attributes where name in "
                      "('downloads/destinationFileURI', 'downloads/metaData', 'road/bookmarkNote');"));
    const std::string others =
        "select count(*) from moz_annos join moz_anno_attributes on moz_annos.anno_attribute_id = "
        "moz_anno_attributes.id where moz_anno_attributes.name != 'downloads/destinationFileURI'";
    const std::string before = scalar(places, "select count(*) from moz_annos");
    const std::string othersBefore = scalar(places, others);
    // Without other annotations the later comparison would hold even if there were nothing to
    // spare.
    ASSERT_NE(othersBefore, "0");

    auto category = scanned("Firefox");
    ASSERT_TRUE(category);
    // The three rows added above must show up as a single record.
    ASSERT_EQ(node(*category, BowserList::Download)->children.size(), 1u);
    tickWhole(*category, BowserList::Download);
    auto tally = PrivacyFolderInfo::cleanFirefox(*category);
    EXPECT_TRUE(tally.failures.empty());
    EXPECT_EQ(tally.number, 1);
    EXPECT_EQ(scalar(places, "pragma integrity_check"), "ok");
    EXPECT_EQ(scalar(places, others), othersBefore);
    // Exactly one row goes. If the three added rows were the only ones, the total falls from 3 to
    // 2 while the count of the others stays at 2. A query that failed would give text that stoi
    // throws on.
    EXPECT_EQ(std::stoi(scalar(places, "select count(*) from moz_annos")), std::stoi(before) - 1);

    auto again = browse("/usr/bin/firefox-esr", firefoxArguments("file://" + pageFile_));
    EXPECT_TRUE(again.succeeded()) << again.standardError.substr(0, 400);
    EXPECT_EQ(scalar(places, "pragma integrity_check"), "ok");
}

// A browser that runs on its profile holds it: the scan says so on each of its kinds, the clean
// writes nothing and says why, and once the browser has quit the same clean goes through.
class RunningRealBrowser {
public:
    // Process::run blocks until the browser ends, so it gets a thread of its own. The thread uses
    // this object's flags through `this`, so the object must stay in place until quit() has joined
    // it.
    RunningRealBrowser(std::string program, std::vector<std::string> arguments) {
        thread_ = std::thread([this, program = std::move(program), arguments = std::move(arguments)] {
            platform::ProcessOptions options;
            options.timeout = 120s;
            options.environment = {{"HOME", platform::Locations::home()}, {"MOZ_CRASHREPORTER_DISABLE", "1"}};
            // This is how quit() reaches the running browser: the process is cancelled once the
            // flag is set.
            options.cancelled = [this] { return stopping_.load(); };
            platform::Process::run(program, arguments, options);
            // Set however the run ended, by itself, by timeout or by cancelling, so a waiting test
            // can notice a browser that went away early.
            ended_ = true;
        });
    }
    // A failed ASSERT leaves the test early; the browser is still stopped and its thread joined on
    // the way out.
    ~RunningRealBrowser() { quit(); }
    bool ended() const { return ended_; }
    // Can be called again: the test calls it and the destructor does so once more, when there is
    // no longer a thread to join. On return the run is over.
    void quit() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    std::atomic<bool> stopping_{false}, ended_{false};
    std::thread thread_;
};

// Checks every 50 ms for up to 60 seconds on a clock that system time changes do not move. The
// final check catches a condition that came true during the last sleep.
bool waitFor(const std::function<bool()>& condition) {
    for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(50ms))
        if (condition()) return true;
    return condition();
}

TEST_F(RealBrowsers, NothingIsWrittenWhileARealBrowserRunsOnItsProfile) {
    struct Browser {
        const char* program;
        const char* title;
    };
    std::vector<std::string> ran;
    for (const Browser& browser : {Browser{"/usr/bin/chromium", "Chromium"}, Browser{"/usr/bin/firefox-esr", "Firefox"}}) {
        SCOPED_TRACE(browser.title);
        // Moves on to the next browser, since GTEST_SKIP here would leave the whole test and the
        // other browser untried.
        if (!platform::FileManager::fileExists(browser.program)) continue;
        const bool chromium = std::string(browser.title) == "Chromium";
        if (!chromium) makeFirefoxProfile();
        // This first run quits by itself and leaves a finished profile holding the cookie, before
        // the browser is started again to stay open.
        auto made = browse(browser.program, chromium ? chromiumArguments(server_.url()) : firefoxArguments(server_.url()));
        if (!made.succeeded()) continue;
        std::vector<std::string> arguments =
            chromium ? chromiumArguments(server_.url())
                     : std::vector<std::string>{"--headless", "--no-remote", "--profile", firefoxProfile(), server_.url()};
        // Without this switch, and for Firefox without the screenshot, nothing tells the browser
        // to quit after loading the page, so it keeps its profile in use.
        if (chromium) std::erase(arguments, std::string("--dump-dom"));
        const std::string cookies =
            chromium ? platform::Locations::chromiumData() + "/Default/Cookies" : firefoxProfile() + "/cookies.sqlite";
        // Builds a new lock object on each call, so every poll asks about the profile anew.
        // Chromium's lock is looked up for the whole data folder, Firefox's for the single
        // profile.
        const auto lockOf = [&] {
            return chromium ? BrowserLock(BrowserLock::Family::Chromium, platform::Locations::chromiumData())
                            : BrowserLock(BrowserLock::Family::Firefox, firefoxProfile());
        };
        RunningRealBrowser running(browser.program, arguments);
        // Waiting for either event makes a browser that dies at startup fail the test at once
        // instead of after 60 seconds; the second half then rejects the case where it ended.
        ASSERT_TRUE(waitFor([&] { return lockOf().held() || running.ended(); }) && !running.ended())
            << "the browser took its profile";
        auto category = scanned(browser.title);
        ASSERT_TRUE(category);
        for (const auto& kind : category->details)
            if (kind->title != "Downloaded Files") {
                EXPECT_TRUE(TraceKind::of(kind)->running()) << kind->title;
            }
        tickWhole(*category, BowserList::Cookie);
        tickWhole(*category, BowserList::Visit);
        const std::string before = scalar(cookies, "select count(*) from " + std::string(chromium ? "cookies" : "moz_cookies"));
        // Both families go through cleanChrome in this test, Firefox's category included. The
        // ticked cookies and visits must give a tally of 0 and failures that all name the running
        // browser as the cause.
        auto refused = PrivacyFolderInfo::cleanChrome(*category);
        EXPECT_EQ(refused.number, 0);
        ASSERT_FALSE(refused.failures.empty());
        for (const auto& failure : refused.failures) EXPECT_EQ(failure.problem, DatabaseProblem::Running) << failure.store;

        running.quit();
        // The lock gets up to 60 seconds to go after the browser's run has ended, so the next scan
        // does not meet it still held.
        ASSERT_TRUE(waitFor([&] { return !lockOf().held(); })) << "the lock is let go with the browser";
        // The second clean works on a fresh scan, not on the category read while the browser was
        // running.
        auto category2 = scanned(browser.title);
        ASSERT_TRUE(category2);
        tickWhole(*category2, BowserList::Cookie);
        auto cleaned = PrivacyFolderInfo::cleanChrome(*category2);
        EXPECT_TRUE(cleaned.failures.empty());
        EXPECT_EQ(scalar(cookies, "select count(*) from " + std::string(chromium ? "cookies" : "moz_cookies")), "0");
        EXPECT_NE(before, "0");
        ran.push_back(browser.title);
    }
    // One browser that went through is enough for the test to count; it is skipped only when none
    // did. The names of those that ran are kept in the test's report.
    if (ran.empty()) GTEST_SKIP() << "no browser can start here";
    RecordProperty("browsers", ::testing::PrintToString(ran));
}

}  // namespace
}  // namespace sweepora
