// daybook-export journal [FOLDER]
// daybook-export csv KIND [--bom] [FOLDER]
// Writes the books of the company whose STATUS is in FOLDER (the working
// folder when none is given) to standard output: a plain-text journal that
// hledger and ledger read, or one kind of record as CSV (customers,
// suppliers, transactions, nominal, postings, stock), with --bom a UTF-8
// byte-order mark first for spreadsheets that need one. Nothing is written to
// the company's files. What does not add up goes to standard error. Exit
// status 0 when written, 2 for a wrong command line or unreadable books.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/company_books.h"
#include "exchange/csv.h"
#include "exchange/csv_export.h"
#include "exchange/journal.h"
#include "platform/drives.h"
#include "platform/run_time_error.h"

extern char** environ;

namespace {

constexpr int kFailed = 2;
constexpr std::string_view kUsage =
    "usage: daybook-export journal [FOLDER]\n"
    "       daybook-export csv customers|suppliers|transactions|nominal|postings|stock [--bom] [FOLDER]\n";

int usage() {
    std::cerr << kUsage;
    return kFailed;
}

std::string today_iso() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

bool known_kind(std::string_view kind) {
    for (std::string_view k : daybook::kCsvKinds) {
        if (k == kind) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const auto bom_option = std::find(args.begin(), args.end(), "--bom");
    const bool bom = bom_option != args.end();
    if (bom) {
        if (args[0] != "csv") return usage();
        args.erase(bom_option);
    }
    std::string kind;
    std::size_t next = 1;
    if (args[0] == "csv") {
        if (args.size() < 2 || !known_kind(args[1])) return usage();
        kind = args[1];
        next = 2;
    } else if (args[0] != "journal") {
        return usage();
    }
    if (args.size() > next + 1) return usage();
    const std::string folder = args.size() == next + 1 ? args[next] : ".";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::cerr << "daybook-export: " << folder << ": not a folder\n";
        return kFailed;
    }
    try {
        const daybook::Drives drives(folder, daybook::drive_folders_from_environment(environ));
        const daybook::CompanyBooks books = daybook::read_company_books(drives);
        std::string out;
        if (kind.empty()) {
            const daybook::Journal journal = daybook::build_journal(books, today_iso());
            for (const std::string& warning : journal.warnings) std::cerr << "daybook-export: " << warning << "\n";
            out = journal.text;
        } else {
            out = *daybook::export_csv(books, kind);
            if (bom) out.insert(0, daybook::kUtf8ByteOrderMark);
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (std::fflush(stdout) != 0) {
            std::cerr << "daybook-export: standard output could not be written\n";
            return kFailed;
        }
        return 0;
    } catch (const daybook::RunTimeError& failure) {
        std::cerr << "daybook-export: " << failure.what() << "\n";
        return kFailed;
    }
}
