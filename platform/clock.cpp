// The host's local date and time.
#include "platform/clock.h"

#include <ctime>

namespace daybook {

namespace {
// Reads the host's clock as local time and gives it as a date, as a date with the time, or as a
// stamp of 14 digits.
std::tm local_now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
}  // namespace

CalendarDate SystemClock::today() const {
    const std::tm local = local_now();
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

LocalTime local_time_now() {
    // Read once, so the date and the time cannot fall on different sides of midnight.
    const std::tm local = local_now();
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
}

// Fills each field from its last digit back, with leading zeros: month 3 gives "03". The view
// returned points into `out`, so it lasts only as long as the caller's buffer.
std::string_view stamp_text(const LocalTime& time, char (&out)[15]) {
    const int parts[] = {time.date.year, time.date.month, time.date.day, time.hour, time.minute, time.second};
    const int widths[] = {4, 2, 2, 2, 2, 2};
    std::size_t at = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        unsigned value = static_cast<unsigned>(parts[i] < 0 ? 0 : parts[i]);
        for (int w = widths[i] - 1; w >= 0; --w) {
            out[at + static_cast<std::size_t>(w)] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        at += static_cast<std::size_t>(widths[i]);
    }
    out[14] = '\0';
    return {out, 14};
}

}  // namespace daybook
