/*
 * Takes the lowest uid of people's accounts from login.defs text and judges by it whether an owner
 * is another person.
 */
#include "Platform/System/LoginAccounts.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::LoginAccounts {

namespace {

constexpr uid_t defaultFirstPerson = 1000;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

uid_t firstPersonUid(std::string_view text) {
    uid_t first = defaultFirstPerson;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        // The blank required after the seven letters keeps out longer names that begin the same
        // way.
        if (!line.starts_with("UID_MIN") || line.size() == 7 || !isBlank(line[7])) continue;
        line.remove_prefix(7);
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        // As the account tools read a number: 0x leads a hexadecimal one, 0 an octal one.
        int base = 10;
        if (line.starts_with("0x") || line.starts_with("0X")) {
            base = 16;
            // from_chars takes no 0x prefix itself; "0x3E8" and the octal "01750" both give 1000.
            line.remove_prefix(2);
        } else if (line.size() > 1 && line.front() == '0' && line[1] >= '0' && line[1] <= '9') {
            base = 8;
            line.remove_prefix(1);
        }
        uid_t value = 0;
        const auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), value, base);
        // A number that overflows or has other characters after it leaves the earlier value
        // standing; of several valid lines the last counts.
        if (error == std::errc() && (next == line.data() + line.size() || isBlank(*next) || *next == '\r'))
            first = value;
    }
    return first;
}

uid_t firstPersonUid() {
    // The first call reads the file and later calls reuse the result; an unreadable file gives
    // empty text and so the default.
    static const uid_t first = [] {
        std::ifstream in("/etc/login.defs");
        std::ostringstream text;
        text << in.rdbuf();
        return firstPersonUid(text.str());
    }();
    return first;
}

bool isAnotherPersons(uid_t owner, uid_t requester, uid_t firstPerson) {
    // For requester 1000, owner 1001 is another person, while 0, 1000 and 65534 are not.
    return owner != requester && owner >= firstPerson && owner != nobody;
}

}  // namespace platform::LoginAccounts
