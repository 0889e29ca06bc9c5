// Command-line driver for memory.sh: makes a Chromium profile whose History holds many visits, and
// reads it as the scan does, one measurement per process.
//
//   privacy_bench_tool history PROFILE [VISITS [ADDRESS_BYTES]]   writes PROFILE/History (VISITS visits,
//                                                                  4 a page, addresses padded to ADDRESS_BYTES)
//   privacy_bench_tool read PROFILE               prints the visit records read, their texts' bytes and
//                                                 the stores of visits it could not read, with why
//   privacy_bench_tool clean PROFILE              reads, then cleans every visit (the history whole)
#include <sqlite3.h>

#include <cstdint>
#include <iostream>
#include <string>

#include "App/Service/Privacy/PrivacyFolderInfo.h"
#include "App/Service/Privacy/PrivacyInfos.h"
#include "App/Service/Privacy/SQLiteUtil.h"
#include "App/Service/Privacy/TraceRecord.h"
#include "Platform/Foundation/FileManager.h"

namespace {

int usage() {
    std::cerr << "usage: privacy_bench_tool history PROFILE [VISITS [ADDRESS_BYTES]] | read PROFILE | clean PROFILE\n";
    return 2;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Pages of about the length real ones have: a 50-byte address and a 30-byte title; `addressBytes`
// pads longer addresses.
int makeHistory(const std::string& profile, int64_t visits, std::size_t addressBytes) {
    platform::FileManager::createDirectory(profile, true);
    const std::string path = profile + "/History";
    platform::FileManager::removeFile(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return 1;
    bool ok = exec(db,
                   "create table urls(id integer primary key autoincrement, url longvarchar, title longvarchar, "
                   "visit_count integer default 0 not null, typed_count integer default 0 not null, last_visit_time "
                   "integer not null, hidden integer default 0 not null);"
                   "create table visits(id integer primary key autoincrement, url integer not null, visit_time integer "
                   "not null, from_visit integer, transition integer default 0 not null, segment_id integer);"
                   "create index visits_time_index on visits (visit_time);"
                   "begin;");
    sqlite3_stmt* page = nullptr;
    sqlite3_stmt* visit = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db, "insert into urls (id, url, title, visit_count, last_visit_time) values (?, ?, ?, 4, ?)",
                            -1, &page, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, "insert into visits (url, visit_time) values (?, ?)", -1, &visit, nullptr) == SQLITE_OK;
    const int64_t epoch = 13300000000000000;
    for (int64_t i = 0; ok && i < visits; ++i) {
        int64_t id = i / 4 + 1;
        if (i % 4 == 0) {
            std::string url = "https://site" + std::to_string(id % 5000) + ".example/articles/" + std::to_string(id) +
                              "?ref=home";
            if (url.size() < addressBytes) url += "&pad=" + std::string(addressBytes - url.size(), 'x');
            std::string title = "Article number " + std::to_string(id) + " of the site";
            sqlite3_bind_int64(page, 1, id);
            sqlite3_bind_text(page, 2, url.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(page, 3, title.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(page, 4, epoch + i * 1000000);
            ok = sqlite3_step(page) == SQLITE_DONE && sqlite3_reset(page) == SQLITE_OK;
        }
        sqlite3_bind_int64(visit, 1, id);
        sqlite3_bind_int64(visit, 2, epoch + i * 1000000);
        ok = ok && sqlite3_step(visit) == SQLITE_DONE && sqlite3_reset(visit) == SQLITE_OK;
    }
    sqlite3_finalize(page);
    sqlite3_finalize(visit);
    ok = ok && exec(db, "commit;");
    sqlite3_close(db);
    return ok ? 0 : 1;
}

int read(const std::string& profile, bool clean) {
    auto category = sweepora::PrivacyInfos::getChromeInfoList({"Chromium", "chrome", {profile}});
    const auto& visits = category.details.at(static_cast<std::size_t>(sweepora::PrivacyInfos::BowserList::Visit));
    int64_t texts = 0;
    for (const auto& record : visits->children) texts += static_cast<int64_t>(record->title.size() + record->url.absoluteString().size());
    std::cout << visits->children.size() << " " << texts;
    // A store refused (one too large, say) lists nothing: told beside the count, it is no empty one.
    if (const auto* kind = sweepora::TraceKind::of(visits))
        for (const auto& problem : kind->problems())
            std::cout << " " << problem.store << ": " << sweepora::problemText(problem.problem) << ";";
    std::cout << "\n";
    if (!clean) return 0;
    visits->state = 1;
    for (auto& record : visits->children) record->state = 1;
    category.state = -1;
    const auto tally = sweepora::PrivacyFolderInfo::cleanChrome(category);
    std::cout << "cleaned " << tally.number << ", " << tally.failures.size() << " failures\n";
    return tally.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    if (command == "history")
        return makeHistory(argv[2], argc > 3 ? std::stoll(argv[3]) : 1000000, argc > 4 ? std::stoul(argv[4]) : 0);
    if (command == "read" || command == "clean") return read(argv[2], command == "clean");
    return usage();
}
