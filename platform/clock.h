// The system date, read by start-up as the default run date; and the local
// time to the second, which names a backup and dates the record the books
// keep of each entry posted.
#pragma once
#include <string_view>

namespace daybook {

struct CalendarDate {
    int year;    // four digits
    int month;   // 1-12
    int day;     // 1-31
};

struct LocalTime {
    CalendarDate date;
    int hour = 0;     // 0-23
    int minute = 0;
    int second = 0;
};

// The host's local date and time now.
LocalTime local_time_now();

class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate today() const = 0;
    // The date and time now; a clock that keeps no time gives the start of its day.
    virtual LocalTime now() const { return {today(), 0, 0, 0}; }
};

class SystemClock : public Clock {
public:
    CalendarDate today() const override;
    LocalTime now() const override { return local_time_now(); }
};

// A clock that always says the same: the date, at the time given (the
// start of the day when none is).
class FixedClock : public Clock {
public:
    explicit FixedClock(CalendarDate date, int hour = 0, int minute = 0, int second = 0)
        : time_{date, hour, minute, second} {}
    CalendarDate today() const override { return time_.date; }
    LocalTime now() const override { return time_; }

private:
    LocalTime time_;
};

// "YYYYMMDDHHMMSS", as the books' records keep a moment.
std::string_view stamp_text(const LocalTime& time, char (&out)[15]);

}  // namespace daybook
