#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sweepora {

/// Operation codes of a privileged request; the raw values travel on the wire.
enum class OperationType : std::int64_t {
    deleteItems = 1,  // the original case name `delete` is a C++ keyword
    shredder = 2,
    move = 4,
    usb = 8,
    getWIFIInfo = 16,
    dns = 32,
    usbTrashFile = 64,
    addFileToNTFS = 128,
    moveFileToNTFS = 129,
    handleUSB = 130,
    stop = -1,
    start = -2,
};

/// Result code ending each entry of a per-path reply; the raw values travel on the wire.
enum class ErrorKind : std::int64_t {
    success = 1,
    overTime = 2,
    deleteFailed = 3,  // the original case name `delete` is a C++ keyword
    nocause = 4,
    shredFail = 5,
    moreFail = 6,
    stop = 7,
};

/// A reply value: the first `leadingCount` integers of the entry's request value, then `code`.
inline std::vector<std::int64_t> replyValue(const std::vector<std::int64_t>& asked, std::size_t leadingCount,
                                            ErrorKind code) {
    std::vector<std::int64_t> value(asked.begin(),
                                    asked.begin() + static_cast<std::ptrdiff_t>(std::min(leadingCount, asked.size())));
    value.push_back(static_cast<std::int64_t>(code));
    return value;
}

}  // namespace sweepora
