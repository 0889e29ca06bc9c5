#include "HelperTool/Operations/RequesterGroups.h"

#include <grp.h>
#include <pwd.h>

#include <algorithm>

namespace sweepora {

std::vector<std::uint32_t> groupsOf(const Requester& requester) {
    passwd entry{}, *found = nullptr;
    std::vector<char> buffer(1 << 14);
    if (::getpwuid_r(requester.uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
    std::vector<gid_t> groups(64);
    int count = static_cast<int>(groups.size());
    if (::getgrouplist(found->pw_name, requester.gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (::getgrouplist(found->pw_name, requester.gid, groups.data(), &count) < 0) return {};
    }
    return {groups.begin(), groups.begin() + std::max(count, 0)};
}

}  // namespace sweepora
