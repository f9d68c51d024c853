// Books for the month-end and validation tests, on the shared test company:
// an open-item sales ledger with items in every age bucket, part-paid,
// settled and held items, a free account and a live one without items,
// agreeing with its control account; the same shape on the purchase ledger
// with PTRAN2 in use; and the small changes the tests make to records.
#pragma once
#include <map>
#include <string>

#include "tests/support/company.h"

namespace daybook::testing {

// Sets what was paid on a transaction (and its status).
void pay(Workstation& ws, char ledger, long record, double paid, char status = ' ');
// Sets an account's four aged amounts, unallocated cash and (open item)
// balance = aged total + unallocated cash, as the posting programs keep them.
void set_aged(Workstation& ws, char ledger, int account, double current, double one, double two, double three,
              double unallocated = 0);
// Sets a nominal account's opening balance: brought forward and current.
void set_nominal_balance(Workstation& ws, std::string_view file, int account, double balance);

// The open-item sales ledger described in period_end_books.cpp, started on
// 15.03.87. Its ledger total, and control account 24, is 238.00.
void open_item_sales_books(Company& company, Workstation& ws);
// The purchase ledger with PTRAN2 in use: supplier 1's items P1 (unpaid) and
// P3 (part paid) around supplier 2's settled P2; PTRAN2 records 1 to 4
// carry "HEAD", "N00001" .. "N00003".
void purchase_books_with_ptran2(Company& company, Workstation& ws);

// Every file of the company folder by name, work files and journals aside.
using FolderImage = std::map<std::string, std::string>;
FolderImage ledger_image(const Workstation& ws);
void restore_image(Workstation& ws, const FolderImage& image);
// The names of the files that differ between two images.
std::string differing_files(const FolderImage& a, const FolderImage& b);

// Keys of a month-end run: Y, the year-end word (or nothing), Y; and the
// key at the exit.
std::string month_end_keys(bool year_end = false);

}  // namespace daybook::testing
