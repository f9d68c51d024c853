// The system date, read by start-up as the default run date; and the local
// time to the second, which names a backup.
#pragma once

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

class FixedClock : public Clock {
public:
    explicit FixedClock(CalendarDate date) : date_(date) {}
    CalendarDate today() const override { return date_; }

private:
    CalendarDate date_;
};

}  // namespace daybook
