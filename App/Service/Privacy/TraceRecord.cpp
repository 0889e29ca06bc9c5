#include "App/Service/Privacy/TraceRecord.h"

#include <algorithm>

namespace sweepora {

namespace {

// The deleter marks the records' control blocks, so keyOf() can tell a record from any other node
// without giving every result node a virtual table.
struct TraceRecordDeleter {
    void operator()(DetailInfo* node) const { delete static_cast<TraceRecord*>(node); }
};

struct TraceKindDeleter {
    void operator()(DetailInfo* node) const { delete static_cast<TraceKind*>(node); }
};

}  // namespace

bool TraceKey::isComplete() const {
    switch (store) {
        case TraceStore::Row:
        case TraceStore::Cookie:
            return !location.empty() && table && values.size() == table->keyColumns.size();
        case TraceStore::FileAndRow:
            return !file.empty() && !location.empty() && table && values.size() == table->keyColumns.size();
        case TraceStore::File:
            return !file.empty();
        case TraceStore::LoginEntry:
        case TraceStore::DownloadEntry:
            return !location.empty() && values.size() == 1 && !values[0].empty();
    }
    return false;
}

DetailInfoPtr TraceRecord::make(DetailFields fields, TraceKey key) {
    return DetailInfoPtr(new TraceRecord(std::move(fields), std::move(key)), TraceRecordDeleter{});
}

const TraceKey* TraceRecord::keyOf(const DetailInfoPtr& node) {
    if (!node || !std::get_deleter<TraceRecordDeleter>(node)) return nullptr;
    return &static_cast<const TraceRecord*>(node.get())->key;
}

DetailInfoPtr TraceKind::make(DetailFields fields) {
    return DetailInfoPtr(new TraceKind(std::move(fields)), TraceKindDeleter{});
}

TraceKind* TraceKind::of(const DetailInfoPtr& node) {
    if (!node || !std::get_deleter<TraceKindDeleter>(node)) return nullptr;
    return static_cast<TraceKind*>(node.get());
}

void TraceKind::addLock(const BrowserLockPtr& lock) {
    if (lock && std::find(locks_.begin(), locks_.end(), lock) == locks_.end()) locks_.push_back(lock);
}

void TraceKind::addProblem(Problem problem) {
    if (std::find(problems_.begin(), problems_.end(), problem) == problems_.end()) problems_.push_back(std::move(problem));
}

bool TraceKind::running() const {
    return std::any_of(locks_.begin(), locks_.end(), [](const BrowserLockPtr& lock) { return lock->held(); });
}

bool TraceKind::heldByRunningBrowser() const {
    return std::any_of(problems_.begin(), problems_.end(), [](const Problem& problem) {
        return problem.problem == DatabaseProblem::Locked && problem.lock && problem.lock->held();
    });
}

}  // namespace sweepora
