#pragma once
#include <string>

#include "Platform/Foundation/Date.h"

namespace platform {

// Formats dates in the local time zone by a fixed pattern of the letters yyyy, MM, dd, HH, mm and
// ss; any other character is copied. Holds no state that changes, so one instance per pattern may
// be used from any thread at once.
class DateFormatter {
public:
    explicit DateFormatter(std::string dateFormat) : dateFormat_(std::move(dateFormat)) {}
    // The one formatter of `dateFormat` for the whole process.
    static const DateFormatter& withFormat(const std::string& dateFormat);

    const std::string& dateFormat() const { return dateFormat_; }
    std::string string(Date date) const;

private:
    std::string dateFormat_;
};

}  // namespace platform
