/*
 * Turns a time point into local-time text by scanning the pattern from left to right: a recognised
 * letter group becomes its zero-padded number, and other characters go through as they are.
 * Formatters are built on the first request for a pattern and kept in a mutex-guarded map until
 * the process ends.
 */
#include "Platform/Foundation/DateFormatter.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

const DateFormatter& DateFormatter::withFormat(const std::string& dateFormat) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<DateFormatter>> formatters;
    std::lock_guard guard(lock);
    // A new pattern gets a null pointer here, filled just below. Entries are never erased, so the
    // returned reference outlives the lock.
    auto& formatter = formatters[dateFormat];
    if (!formatter) formatter = std::make_unique<DateFormatter>(dateFormat);
    return *formatter;
}

std::string DateFormatter::string(Date date) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&seconds, &local);  // the re-entrant form: formatters are shared across threads
    const struct {
        const char* letters;
        int value;
        int width;
    } fields[] = {{"yyyy", local.tm_year + 1900, 4}, {"MM", local.tm_mon + 1, 2}, {"dd", local.tm_mday, 2},
                  {"HH", local.tm_hour, 2},          {"mm", local.tm_min, 2},       {"ss", local.tm_sec, 2}};
    std::string text;
    for (std::size_t at = 0; at < dateFormat_.size();) {
        bool matched = false;
        for (const auto& field : fields) {
            const std::string letters = field.letters;
            // The comparison is case sensitive: "MM" is the month and "mm" the minute. In March
            // 2024 "yyyy-MM" gives "2024-03", while a lone "M" is copied.
            if (dateFormat_.compare(at, letters.size(), letters) != 0) continue;
            char digits[16];
            std::snprintf(digits, sizeof digits, "%0*d", field.width, field.value);
            text += digits;
            at += letters.size();
            matched = true;
            break;
        }
        if (!matched) text += dateFormat_[at++];
    }
    return text;
}

}  // namespace platform
