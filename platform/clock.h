// The system date, read by start-up as the default run date, and the time
// of day, which dates the record the books keep of each entry posted.
#pragma once
#include <string_view>

namespace daybook {

struct CalendarDate {
    int year;    // four digits
    int month;   // 1-12
    int day;     // 1-31
};

struct CalendarTime {
    CalendarDate date;
    int hour = 0;     // 0-23
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate today() const = 0;
    virtual CalendarTime now() const = 0;
};

class SystemClock : public Clock {
public:
    CalendarDate today() const override;
    CalendarTime now() const override;
};

// A clock that always says the same: the date, at the time given.
class FixedClock : public Clock {
public:
    explicit FixedClock(CalendarDate date, int hour = 9, int minute = 30, int second = 0)
        : time_{date, hour, minute, second} {}
    CalendarDate today() const override { return time_.date; }
    CalendarTime now() const override { return time_; }

private:
    CalendarTime time_;
};

// "YYYYMMDDHHMMSS", as the books' records keep a moment.
std::string_view stamp_text(const CalendarTime& time, char (&out)[15]);

}  // namespace daybook
