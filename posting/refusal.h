// Why a value or an entry is refused, in words a user can act on: what the
// pure checks of the posting rules hand back. A screen rings the bell (and
// shows the words where it always has); a front end without a screen
// reports them.
#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace daybook {

struct Refusal {
    std::string reason;
    // The analysis line of an entry that is refused, from 1; 0 when the
    // refusal is of the entry as a whole.
    int line = 0;
};

// An amount as a refusal names it: pounds and pence, "1500000.01", "-2.00".
inline std::string refused_amount(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// A value that passed its check, or the refusal of it.
template <class T>
class Checked {
public:
    static Checked accept(T value) {
        Checked checked;
        checked.value_ = std::move(value);
        return checked;
    }
    static Checked refuse(std::string reason) {
        Checked checked;
        checked.reason_ = std::move(reason);
        return checked;
    }

    bool accepted() const { return value_.has_value(); }
    explicit operator bool() const { return accepted(); }
    const T& value() const { return *value_; }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    const std::string& reason() const { return reason_; }
    Refusal refusal() const { return {reason_}; }

private:
    std::optional<T> value_;
    std::string reason_;
};

}  // namespace daybook
