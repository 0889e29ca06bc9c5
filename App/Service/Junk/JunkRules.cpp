#include "App/Service/Junk/JunkRules.h"

#include <array>
#include <chrono>
#include <memory>

#include "Platform/System/OpenFiles.h"

namespace sweepora::JunkRules {

namespace {

constexpr auto quietFor = std::chrono::hours(24);

bool endsWith(std::string_view text, std::string_view end) { return text.ends_with(end); }

bool isSpecial(const platform::ResourceValues& values) {
    return !values.isDirectory && !values.isRegularFile && !values.isSymbolicLink;
}

bool isLock(std::string_view name) {
    return name == "lock" || endsWith(name, ".lock") || endsWith(name, "-lock") || endsWith(name, ".lck") ||
           endsWith(name, ".pid");
}

// Everything below a temporary folder is as old, as plain and as unused as the folder must be.
bool quietBelow(const std::string& folder, platform::Date before, const platform::OpenFiles& open) {
    bool readable = true;
    platform::DirectoryEnumerator walk(folder, {}, [&readable](const std::string&, std::error_code) {
        readable = false;
        return false;
    });
    while (auto entry = walk.nextObject()) {
        const auto& values = entry->values;
        if (isSpecial(values) || values.modificationDate > before || open.contains(values.device, values.inode))
            return false;
    }
    return readable;
}

// The rule first: it alone may steer the walk (skip a folder's contents).
FolderServices::Filter both(FolderServices::Filter rule, FolderServices::Filter also) {
    return [rule = std::move(rule), also = std::move(also)](const URLResourceValues& url, platform::DirectoryEnumerator* in) {
        return rule(url, in) && also(url, nullptr);
    };
}

}  // namespace

bool isRotatedLogName(std::string_view name) {
    for (std::string_view end : {".gz", ".xz", ".old"})
        if (endsWith(name, end) && name.size() > end.size()) return true;
    const auto dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
    return name.substr(dot + 1).find_first_not_of("0123456789") == std::string_view::npos;
}

bool isLoginRecord(std::string_view name) {
    for (std::string_view record : {"wtmp", "btmp", "utmp", "lastlog", "faillog"})
        if (name.starts_with(record)) return true;
    return false;
}

FolderServices::Filter rotatedLogFilter() {
    auto open = std::make_shared<const platform::OpenFiles>(platform::OpenFiles::snapshot());
    return [open](const URLResourceValues& url, platform::DirectoryEnumerator* in) {
        const auto& values = url.all();
        if (values.isDirectory) {
            if (values.name == "journal" && in) in->skipDescendants();
            return false;
        }
        return values.isRegularFile && isRotatedLogName(values.name) && !isLoginRecord(values.name) &&
               !open->contains(values.device, values.inode);
    };
}

FolderServices::Filter staleTemporaryFilter(platform::Date now) {
    auto open = std::make_shared<const platform::OpenFiles>(platform::OpenFiles::snapshot());
    const platform::Date before = now - quietFor;
    const std::uint32_t user = platform::effectiveUserID();
    return [open, before, user](const URLResourceValues& url, platform::DirectoryEnumerator*) {
        const auto& values = url.all();
        if (values.ownerID != user || values.isSymbolicLink || isSpecial(values)) return false;
        if (values.name.starts_with("systemd-private-") || isLock(values.name)) return false;
        if (values.modificationDate > before || open->contains(values.device, values.inode)) return false;
        return !values.isDirectory || quietBelow(url.itemPath(), before, *open);
    };
}

FolderServices::Filter withoutLinks(FolderServices::Filter filter) {
    return [filter = std::move(filter)](const URLResourceValues& url, platform::DirectoryEnumerator* in) {
        if (url.all().isSymbolicLink) return false;
        return !filter || filter(url, in);
    };
}

std::vector<JunkWalks::CategoryWalk> walksOf(const FeatureInfo& featureInfo, size_t i, const FolderServices::Filter& plain,
                                             const ResourceKeys& keys) {
    std::vector<JunkWalks::CategoryWalk> walks;
    if (i >= featureInfo.categoryURL.size()) return {JunkWalks::CategoryWalk{{}, keys, JunkWalks::topLevel(), plain}};
    std::string_view current;
    for (const urlInfo& root : featureInfo.categoryURL[i].url) {
        const std::string_view rule = root.type == rotatedLogs      ? rotatedLogs
                                      : root.type == staleTemporary ? staleTemporary
                                                                    : std::string_view();
        if (walks.empty() || rule != current) {
            JunkWalks::CategoryWalk walk{{}, keys, JunkWalks::topLevel(), withoutLinks(plain)};
            if (rule == rotatedLogs) {
                walk.options = JunkWalks::deep();
                walk.filter = both(rotatedLogFilter(), walk.filter);
            } else if (rule == staleTemporary) {
                walk.filter = both(staleTemporaryFilter(std::chrono::system_clock::now()), walk.filter);
            }
            walks.push_back(std::move(walk));
            current = rule;
        }
        walks.back().roots.push_back(root.url);
    }
    if (walks.empty()) walks.push_back(JunkWalks::CategoryWalk{{}, keys, JunkWalks::topLevel(), withoutLinks(plain)});
    return walks;
}

}  // namespace sweepora::JunkRules
