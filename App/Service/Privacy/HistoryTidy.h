#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "App/Service/Privacy/SQLiteUtil.h"
#include "App/Service/Privacy/TraceRecord.h"

namespace sweepora {

// What a browser's own clearing of visits takes with them: the pages left with no visit and nothing
// else keeping them (a bookmark, a keyword, a row another kind lists and the clean leaves: a
// download's note, a search term), the rows that hang on those pages and visits, and the
// counts and dates of the pages that stay. Visits deleted alone leave the address bar offering the
// pages as visited and the history counting visits that are gone. It runs inside the transaction
// that deletes the visits, so the history is cleaned whole or not at all.
struct HistoryTidy {
    // A row of another kind's table that went with the pages (a search term, a download's note),
    // named as that kind's records name it.
    struct GoneRow {
        const TraceTable* table;
        std::vector<std::string> values;
    };

    // Notes the visit whose id is bound to it, with its page, before the visit is deleted.
    const char* noteVisit;
    // After the visits went: tidies the database at `database`, keeping the pages of the `kept` rows
    // (the listed rows of other kinds that this clean leaves) and adding to `gone` the rows of other
    // kinds it deleted; a problem when it could not.
    std::optional<DatabaseProblem> (*finish)(SQLiteUtil& connection, const std::string& database,
                                             const std::set<RowName>& kept, std::vector<GoneRow>& gone);

    // Makes the table the visits are noted in; false on a failure (see the connection's lastError()).
    static bool begin(SQLiteUtil& connection);
};

extern const HistoryTidy chromiumHistoryTidy;
extern const HistoryTidy firefoxHistoryTidy;

}  // namespace sweepora
