#include <nlohmann/json.hpp>

#include "App/Service/Privacy/BinaryCookies.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/App/Service/Privacy/Support/BrowserFixtures.h"

namespace privacytest {

namespace {

void write(const std::string& path, const std::string& bytes) { platform::FileManager::writeAtomically(path, bytes); }

}  // namespace

sweepora::BinaryCookie cookieRecord(const std::string& domain, const std::string& name, const std::string& path) {
    std::string strings = domain + '\0' + name + '\0' + path + '\0' + "value" + '\0';
    std::string bytes(56, '\0');
    auto put32 = [&](std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xff);
    };
    put32(0, static_cast<uint32_t>(56 + strings.size()));
    put32(16, 56);
    put32(20, static_cast<uint32_t>(56 + domain.size() + 1));
    put32(24, static_cast<uint32_t>(56 + domain.size() + name.size() + 2));
    put32(28, static_cast<uint32_t>(56 + domain.size() + name.size() + path.size() + 3));
    return {domain, name, path, 0, 0, bytes + strings};
}

int64_t chromiumTime(int64_t unixSeconds) { return (unixSeconds + 11644473600LL) * 1000000LL; }

void fillChromium(const std::string& profile, const std::string& downloaded) {
    std::string t1 = std::to_string(chromiumTime(1700000000)), t2 = std::to_string(chromiumTime(1700000100));
    std::string download =
        "insert into downloads (id, guid, current_path, target_path, start_time, received_bytes, total_bytes, state, "
        "danger_type, interrupt_reason, hash, end_time, opened, last_access_time, transient, referrer, site_url, "
        "embedder_download_data, tab_url, tab_referrer_url, http_method, by_ext_id, by_ext_name, by_web_app_id, etag, "
        "last_modified, mime_type, original_mime_type) values ";
    auto row = [&](int id, const std::string& path, const std::string& time) {
        return "(" + std::to_string(id) + ", 'g', '" + path + "', '" + path + "', " + time +
               ", 0, 0, 1, 0, 0, x'', 0, 0, 0, 0, '', '', '', '', '', '', '', '', '', '', '', '', '')";
    };
    sql(profile + "/History",
        chromiumHistorySchema() +
            "insert into urls (id, url, title, last_visit_time) values (1, 'https://a.test/', 'A', " + t1 +
            "), (2, 'https://b.test/page', '', " + t2 +
            ");"
            "insert into visits (id, url, visit_time) values (10, 1, " +
            t1 + "), (11, 1, " + t2 + "), (12, 2, " + t2 + ");" + download + row(1, downloaded, t1) + ", " +
            row(2, "/nowhere/gone.bin", t2) + ";insert into keyword_search_terms values (3, 1, 'kittens', 'kittens');");
    std::string cookie =
        "insert into cookies (creation_utc, host_key, top_frame_site_key, name, value, encrypted_value, path, "
        "expires_utc, is_secure, is_httponly, last_access_utc, has_expires, is_persistent, priority, samesite, "
        "source_scheme, source_port, last_update_utc, source_type, has_cross_site_ancestor) values ";
    auto cookieRow = [&](const std::string& host, const std::string& name, const std::string& time) {
        return "(" + time + ", '" + host + "', '', '" + name +
               "', 'v', x'', '/', 0, 0, 0, 0, 0, 1, 1, 0, 2, 443, 0, 0, 0)";
    };
    sql(profile + "/Cookies", std::string(chromiumCookiesSchema) + cookie + cookieRow("a.test", "one", t1) + ", " +
                                  cookieRow("a.test", "two", t1) + ", " + cookieRow("b.test", "one", t2) + ";");
    sql(profile + "/Login Data",
        std::string(chromiumLoginDataSchema) +
            "insert into logins (origin_url, username_value, signon_realm, date_created, blacklisted_by_user, scheme) "
            "values ('https://a.test/login', 'me, myself', 'https://a.test/', " +
            t1 + ", 0, 0);");
    sql(profile + "/Web Data", std::string(chromiumWebDataSchema) +
                                   "insert into autofill (name, value, date_created) values ('email', 'me@a.test', "
                                   "1700000000), ('email', 'other@b.test', 1700000100);");
    platform::FileManager::createDirectory(profile + "/Local Storage/leveldb", true);
    write(profile + "/Local Storage/leveldb/000003.log", "level");
    write(profile + "/Local Storage/https_a.test_0.localstorage", "store");
    write(profile + "/Local Storage/https_a.test_0.localstorage-journal", "journal");
}

void fillFirefox(const std::string& profile, const std::string& downloaded) {
    sql(profile + "/places.sqlite",
        firefoxPlacesSchema() +
            // Its keyword keeps the page, as the browser counts it.
            "insert into moz_places (id, url, title, last_visit_date, visit_count, foreign_count) values (1, "
            "'https://a.test/', 'A', 1700000100000000, 2, 1);"
            "insert into moz_historyvisits (id, place_id, visit_date) values (20, 1, 1700000000000000), (21, 1, "
            "1700000100000000);"
            "insert into moz_anno_attributes values (1, 'downloads/destinationFileURI'), (2, 'downloads/metaData');"
            "insert into moz_annos (id, place_id, anno_attribute_id, content, dateAdded) values (30, 1, 1, 'file://" +
            downloaded +
            "', 1700000000000000), (31, 1, 2, '{\"state\":1}', 1700000000000000);"
            "insert into moz_keywords (id, keyword, place_id) values (40, 'k', 1);");
    sql(profile + "/cookies.sqlite",
        std::string(firefoxCookiesSchema) +
            "insert into moz_cookies (id, name, value, host, path, creationTime) values (50, "
            "'one', 'v', 'a.test', '/', 1700000000000000), (51, 'two', 'v', 'b.test', '/', "
            "1700000000000000);");
    sql(profile + "/formhistory.sqlite",
        std::string(firefoxFormHistorySchema) +
            "insert into moz_formhistory (id, fieldname, value, firstUsed) values (60, "
            "'searchbar-history', 'kittens', 1700000000000000);");
    write(profile + "/logins.json",
          R"({"nextId":9,"logins":[{"id":7,"hostname":"https://a.test","formSubmitURL":"https://a.test/login","timeCreated":1700000000000,"encryptedUsername":"MDIE"},)"
          R"({"id":8,"hostname":"https://b.test","formSubmitURL":"","timeCreated":1700000100000}],"potentiallyVulnerablePasswords":[],"version":3})");
    platform::FileManager::createDirectory(profile + "/storage/default/https+++a.test/ls", true);
    write(profile + "/storage/default/https+++a.test/ls/data.sqlite", "data");
}

void fillSafari(const std::string& folder, const std::string& downloaded) {
    sql(folder + "/History.db", std::string(safariHistorySchema) +
                                    "insert into history_items (id, url, visit_count, daily_visit_counts, "
                                    "should_recompute_derived_visit_counts, "
                                    "visit_count_score) values (1, 'https://a.test/', 2, x'', 0, 0);"
                                    "insert into history_visits (id, history_item, visit_time, title) values (70, 1, "
                                    "0, 'A'), (71, 1, 1, NULL);");
    platform::FileManager::createDirectory(folder + "/LocalStorage", true);
    write(folder + "/LocalStorage/https_a.test_0.localstorage", "store");
    write(folder + "/LocalStorage/https_a.test_0.localstorage-wal", "wal");
    sql(folder + "/LocalStorage/StorageTracker.db", std::string(safariStorageTrackerSchema) +
                                                        "insert into origins values ('https_a.test_0', '" + folder +
                                                        "/LocalStorage/https_a.test_0.localstorage');");
    platform::PlistValue::Dictionary first{{"DownloadEntryPath", downloaded}, {"DownloadEntryIdentifier", "dl-1"}};
    platform::PlistValue::Dictionary second{{"DownloadEntryPath", "~/Downloads/gone.zip"},
                                            {"DownloadEntryIdentifier", "dl-1-and-more"}};
    platform::PlistValue::Dictionary list{{"DownloadHistory", platform::PlistValue::Array{first, second}},
                                          {"DownloadHistoryVersion", 2}};
    platform::PropertyList::writeFile(folder + "/Downloads.plist", list);
    sweepora::BinaryCookies cookies;
    cookies.pages = {{cookieRecord("a.test", "one", "/"), cookieRecord("a.test", "two", "/")},
                     {cookieRecord("b.test", "one", "/")}};
    cookies.trailer = std::string("\x07\x17\x20\x05\x00\x00\x00\x4b", 8) + "settings";
    write(folder + "/Cookies.binarycookies", cookies.serialize());
}

}  // namespace privacytest
