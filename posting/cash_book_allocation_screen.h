// Cash book's allocation dialogue: rows 7 to 22 of the entry screen, the
// allocated and remaining figures, the list of the account's items nine
// lines a page, and the "Line No. ?  " prompt with its answers (a line
// number, Enter, "*", "N", "P", "C", "E"); the amount of a selected line
// with Enter, a typed amount, "H", "R", "J" or "C". The arithmetic is
// cash_book_allocation's; this file only asks and shows.
#pragma once
#include <string>

#include "posting/cash_book_allocation.h"
#include "ui/console.h"

namespace daybook {

// One list line as shown on rows 14 to 22 (80 characters).
std::string allocation_list_line(const AllocationLine& line, int number, bool ptran2_in_use);

class AllocationScreen {
public:
    AllocationScreen(Console& console, Allocation& allocation, double account_balance, bool ptran2_in_use)
        : console_(console), allocation_(allocation), account_balance_(account_balance), ptran2_(ptran2_in_use) {}

    enum class Outcome { kFinished, kCancelled };
    // Runs the dialogue; on kFinished the cash left has gone to line 0.
    Outcome run();

private:
    enum class Command { kLine, kNext, kAutomatic, kNextPage, kPreviousPage };
    struct LineCommand {
        Command command = Command::kNext;
        int line = 0;
    };

    void draw_figures();
    void draw_page();
    void draw_line(int line);
    void show_page_of(int line) { page_ = line / kLinesPerPage; }
    void ask_line_amount(int line);
    bool confirm_unallocated();

    static constexpr int kLinesPerPage = 9;
    Console& console_;
    Allocation& allocation_;
    double account_balance_;
    bool ptran2_;
    int current_ = 0;
    int page_ = 0;
};

}  // namespace daybook
