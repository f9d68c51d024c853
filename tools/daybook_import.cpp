// daybook-import customers|suppliers [--duplicates] [--encoding E] FILE.csv [FOLDER]
// daybook-import stock [--replace] [--encoding E] FILE.csv [FOLDER]
// daybook-import sales-invoices|purchase-invoices [--run-date YYYY-MM-DD] [--encoding E] FILE.csv [FOLDER]
// daybook-import bank [--account N] [--opening AMOUNT] [--encoding E] FILE [FOLDER]
// New customers, suppliers or stock items from CSV into the company whose
// STATUS is in FOLDER (the working folder when none is given), by the
// rules of account create and stock maintenance; or invoices and credit
// notes posted in one ledger entry run on the run date (today when none
// is given), its daybook and posting summary printed on the printer the
// suite prints on (DAYBOOK_PRINTER, or printer.txt in FOLDER); or a bank
// statement, CSV or OFX, into the bank statement file of the business's
// bank account N (the first when none is given), its new lines matched
// automatically to the cash book's. The file
// may be UTF-8 (with or without a byte-order mark) or Windows-1252, found
// from its bytes unless --encoding utf-8 or --encoding windows-1252 says
// which; amounts may have thousands separators and a pound sign. Every row
// is checked first: when any is bad nothing is written, and each bad row
// is listed with its line and reason. Rows already there (an account of
// the same name, a stock code in use) are skipped unless --duplicates
// (accounts) or --replace (stock) is given. Exit status 0 when imported,
// 1 when rows were refused, 2 for a wrong command line or unreadable files.
#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/account_import.h"
#include "exchange/bank_import.h"
#include "exchange/bank_statement_text.h"
#include "exchange/invoice_import.h"
#include "exchange/printer_setting.h"
#include "exchange/stock_import.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/file_tree.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace {

constexpr int kRefused = 1;
constexpr int kFailed = 2;
constexpr const char* kUsage =
    "usage: daybook-import customers|suppliers [--duplicates] [--encoding utf-8|windows-1252] FILE.csv [FOLDER]\n"
    "       daybook-import stock [--replace] [--encoding utf-8|windows-1252] FILE.csv [FOLDER]\n"
    "       daybook-import sales-invoices|purchase-invoices [--run-date YYYY-MM-DD] [--encoding utf-8|windows-1252]\n"
    "                      FILE.csv [FOLDER]\n"
    "       daybook-import bank [--account N] [--opening AMOUNT] [--encoding utf-8|windows-1252] FILE.csv|FILE.ofx\n"
    "                      [FOLDER]\n";

int usage() {
    std::cerr << kUsage;
    return kFailed;
}

float today_number() {
    const daybook::CalendarDate today = daybook::SystemClock().today();
    return static_cast<float>((today.year % 100) * 10000 + today.month * 100 + today.day);
}

// Today as the run date is typed: DDMMYY.
std::string today_typed() {
    const daybook::CalendarDate today = daybook::SystemClock().today();
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d%02d", today.day, today.month, today.year % 100);
    return text;
}

void report_problems(const std::string& file, const daybook::ImportReport& report) {
    for (const daybook::ImportProblem& problem : report.problems) {
        std::cerr << file;
        if (problem.line) std::cerr << ":" << problem.line;
        std::cerr << ": " << problem.reason << "\n";
    }
}

std::string entries(int count) { return std::to_string(count) + (count == 1 ? " entry" : " entries"); }

// Invoices and credit notes: one ledger entry run, each entry told as it is
// posted.
int import_invoices(const daybook::Drives& drives, const std::string& file, const std::string& text, char ledger,
                    const std::string& run_date, daybook::FileEncoding encoding, const std::string& folder) {
    const std::unique_ptr<daybook::Printer> printer =
        daybook::make_printer(daybook::printer_destination(daybook::environment_setting("DAYBOOK_PRINTER"), folder));
    const daybook::ImportReport report = daybook::import_invoices(
        drives, text, {.ledger = ledger, .run_date = run_date, .encoding = encoding, .tell = [](const std::string& note) {
                           std::cout << note << std::endl;
                       }},
        *printer);
    report_problems(file, report);
    if (!report.ok()) {
        if (report.written == 0) {
            std::cerr << "daybook-import: nothing posted (" << report.problems.size() << " problem"
                      << (report.problems.size() == 1 ? "" : "s") << ")\n";
        } else {
            std::cerr << "daybook-import: " << entries(report.written) << " posted before the refusal; the run "
                      << "is ended and its daybook and summary printed\n";
        }
        return kRefused;
    }
    std::cout << "daybook-import: " << entries(report.written)
              << " posted; the daybook and posting summary are printed\n";
    return 0;
}

}  // namespace

// A bank statement: its lines into the account's statement file, what was
// added, skipped and matched told.
int import_bank(const daybook::Drives& drives, const std::string& file, const std::string& bytes,
                const daybook::BankImportOptions& options) {
    const daybook::ImportReport report = daybook::import_bank_statement(drives, bytes, options);
    report_problems(file, report);
    if (!report.ok()) {
        std::cerr << "daybook-import: nothing imported (" << report.problems.size() << " problem"
                  << (report.problems.size() == 1 ? "" : "s") << ")\n";
        return kRefused;
    }
    for (const std::string& note : report.notes) std::cout << note << "\n";
    return 0;
}

// The options only a bank statement takes: nothing, with the usage, for
// one that cannot be read.
bool bank_option(const std::vector<std::string>& args, std::size_t& i, daybook::BankImportOptions& options) {
    if (i + 1 >= args.size()) return false;
    const std::string& value = args[i + 1];
    if (args[i] == "--account") {
        if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos) return false;
        options.account = std::stoi(value);
    } else if (args[i] == "--opening") {
        const std::optional<double> amount = daybook::bank_amount(value);
        if (!amount) return false;
        options.opening = amount;
    } else {
        return false;
    }
    ++i;
    return true;
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::string kind = args[0];
    const bool invoices = kind == "sales-invoices" || kind == "purchase-invoices";
    const bool bank = kind == "bank";
    if (kind != "customers" && kind != "suppliers" && kind != "stock" && !invoices && !bank) return usage();
    daybook::BankImportOptions bank_options;
    bool again = false;
    std::string run_date;
    daybook::FileEncoding encoding = daybook::FileEncoding::kDetect;
    std::vector<std::string> names;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (invoices && args[i] == "--run-date" && i + 1 < args.size() && run_date.empty()) {
            const std::optional<std::string> typed = daybook::typed_date_from_iso(args[++i]);
            if (!typed) {
                std::cerr << "daybook-import: the run date \"" << args[i]
                          << "\" is not a date written YYYY-MM-DD (1980 to 2079)\n";
                return kFailed;
            }
            run_date = *typed;
        } else if (bank && (args[i] == "--account" || args[i] == "--opening")) {
            if (!bank_option(args, i, bank_options)) return usage();
        } else if (!invoices && !bank && args[i] == (kind == "stock" ? "--replace" : "--duplicates")) {
            again = true;
        } else if (args[i] == "--encoding") {
            const std::optional<daybook::FileEncoding> named =
                i + 1 < args.size() ? daybook::file_encoding_named(args[i + 1]) : std::nullopt;
            if (!named) return usage();
            encoding = *named;
            ++i;
        } else if (!args[i].empty() && args[i][0] != '-') {
            names.push_back(args[i]);
        } else {
            return usage();
        }
    }
    if (names.empty() || names.size() > 2) return usage();
    const std::string folder = names.size() == 2 ? names[1] : ".";
    if (!daybook::host_folder_exists(folder)) {
        std::cerr << "daybook-import: " << folder << ": not a folder\n";
        return kFailed;
    }
    std::string text;
    try {
        text = daybook::read_host_file(names[0]);
    } catch (const daybook::RunTimeError&) {
        std::cerr << "daybook-import: " << names[0] << ": cannot be read\n";
        return kFailed;
    }
    try {
        const daybook::Drives drives(folder, daybook::drive_folders_from_environment());
        if (bank) {
            bank_options.encoding = encoding;
            return import_bank(drives, names[0], text, bank_options);
        }
        if (invoices) {
            return import_invoices(drives, names[0], text, kind == "sales-invoices" ? 'S' : 'P',
                                   run_date.empty() ? today_typed() : run_date, encoding, folder);
        }
        const daybook::ImportReport report =
            kind == "stock" ? daybook::import_stock(drives, text, {.replace = again, .encoding = encoding})
                            : daybook::import_accounts(drives, text,
                                                       {.ledger = kind == "customers" ? 'S' : 'P',
                                                        .run_date_number = today_number(),
                                                        .duplicates = again,
                                                        .encoding = encoding});
        report_problems(names[0], report);
        if (!report.ok()) {
            std::cerr << "daybook-import: nothing imported (" << report.problems.size() << " problem"
                      << (report.problems.size() == 1 ? "" : "s") << ")\n";
            return kRefused;
        }
        for (const std::string& note : report.notes) std::cout << note << "\n";
        std::cout << "daybook-import: " << report.written << " " << (kind == "stock" ? "item" : "account")
                  << (report.written == 1 ? "" : "s") << " imported\n";
        return 0;
    } catch (const daybook::RunTimeError& failure) {
        std::cerr << "daybook-import: " << failure.what()
                  << (invoices ? " (only the entries told as posted are on the ledger; the next posting run of the "
                                "ledger posts them to the nominal ledger)\n"
                              : " (nothing imported)\n");
        return kFailed;
    }
}
