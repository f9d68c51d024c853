// daybook-export journal [FOLDER]
// daybook-export csv KIND [--bom] [FOLDER]
// daybook-export entries [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--audit] [--bom] [FOLDER]
// daybook-export vat-return --from YYYY-MM-DD --to YYYY-MM-DD [--period-key KEY] [--final] [FOLDER]
// daybook-export bank-reconciliation [--as-at YYYY-MM-DD] [--account N] [--bom] [FOLDER]
// Writes the books of the company whose STATUS is in FOLDER (the working
// folder when none is given) to standard output: a plain-text journal that
// hledger and ledger read, one kind of record as CSV (customers, suppliers,
// transactions, nominal, postings, stock), or the entries posted (both
// dates inclusive; with --audit every record of the entries files, run
// ends included, with who posted it, when and where); CSV with --bom a
// UTF-8 byte-order mark first for spreadsheets that need one; or the VAT
// return of a period as the JSON body HMRC's API takes (for a bridging
// program to submit), its boxes worked from the entries dated in the
// period; or the reconciliation of the business's bank account N (the
// first when none is given) as at the date (that of the bank's latest
// balance when none is given), as CSV. Nothing is written to the company's
// files, but for the bank reconciliation's automatic matches, which are
// recorded in the account's bank statement file as before every
// reconciliation. What does not add up goes to standard error. Exit status
// 0 when written, 2 for a wrong command line, unreadable books or no bank
// statement to reconcile.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/bank_reconciliation_export.h"
#include "exchange/company_books.h"
#include "exchange/csv.h"
#include "exchange/csv_export.h"
#include "exchange/entries_export.h"
#include "exchange/journal.h"
#include "period_end/vat_return_body.h"
#include "period_end/vat_return_books.h"
#include "platform/drives.h"
#include "platform/file_tree.h"
#include "platform/run_time_error.h"

namespace {

constexpr int kFailed = 2;
constexpr std::string_view kUsage =
    "usage: daybook-export journal [FOLDER]\n"
    "       daybook-export csv customers|suppliers|transactions|nominal|postings|stock [--bom] [FOLDER]\n"
    "       daybook-export entries [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--audit] [--bom] [FOLDER]\n"
    "       daybook-export vat-return --from YYYY-MM-DD --to YYYY-MM-DD [--period-key KEY] [--final] [FOLDER]\n"
    "       daybook-export bank-reconciliation [--as-at YYYY-MM-DD] [--account N] [--bom] [FOLDER]\n";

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

// The entries command's options: its dates and --audit, then the folder.
struct EntriesCommand {
    daybook::EntriesRange range;
    bool audit = false;
    std::string folder = ".";
};

// The date of --from or --to as its key (YYYYMMDD); nothing, with a
// message on standard error, for a date the calendar lacks.
std::optional<long> date_option(const std::string& option, const std::string& value) {
    const std::optional<long> key = daybook::entries_date_key(value);
    if (!key) {
        std::cerr << "daybook-export: " << option << " " << value
                  << ": not a date of the calendar from 1980-01-01 to 2079-12-31 (YYYY-MM-DD)\n";
    }
    return key;
}

// Nothing, with a message on standard error, for options it cannot take.
std::optional<EntriesCommand> entries_command(const std::vector<std::string>& args) {
    EntriesCommand command;
    bool folder_given = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--audit") {
            command.audit = true;
        } else if (arg == "--from" || arg == "--to") {
            if (i + 1 >= args.size()) return std::nullopt;
            const std::optional<long> key = date_option(arg, args[++i]);
            if (!key) return std::nullopt;
            (arg == "--from" ? command.range.from : command.range.to) = *key;
        } else if (!folder_given && !arg.starts_with("--")) {
            command.folder = arg;
            folder_given = true;
        } else {
            return std::nullopt;
        }
    }
    return command;
}

// The VAT return's options: the period, its key, whether it is final, the folder.
struct VatReturnCommand {
    daybook::VatPeriod period;
    std::string period_key;
    bool finalised = false;
    std::string folder = ".";
};

// Nothing, with a message on standard error, for options it cannot take.
std::optional<VatReturnCommand> vat_return_command(const std::vector<std::string>& args) {
    VatReturnCommand command;
    bool folder_given = false, from_given = false, to_given = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--final") {
            command.finalised = true;
        } else if (arg == "--period-key") {
            if (i + 1 >= args.size()) return std::nullopt;
            command.period_key = args[++i];
            if (!daybook::valid_period_key(command.period_key)) {
                std::cerr << "daybook-export: --period-key " << command.period_key
                          << ": not a period key (four letters, digits or #, as HMRC gives it)\n";
                return std::nullopt;
            }
        } else if (arg == "--from" || arg == "--to") {
            if (i + 1 >= args.size()) return std::nullopt;
            const std::optional<long> key = date_option(arg, args[++i]);
            if (!key) return std::nullopt;
            (arg == "--from" ? command.period.from : command.period.to) = *key;
            (arg == "--from" ? from_given : to_given) = true;
        } else if (!folder_given && !arg.starts_with("--")) {
            command.folder = arg;
            folder_given = true;
        } else {
            return std::nullopt;
        }
    }
    if (!from_given || !to_given) {
        std::cerr << "daybook-export: vat-return needs the period's first and last days (--from and --to)\n";
        return std::nullopt;
    }
    if (command.period.from > command.period.to) {
        std::cerr << "daybook-export: --from is after --to: the period's first day must come before its last\n";
        return std::nullopt;
    }
    return command;
}

// The export on standard output: 0, or kFailed when it could not be written.
int written(const std::string& out) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0) {
        std::cerr << "daybook-export: standard output could not be written\n";
        return kFailed;
    }
    return 0;
}

// The return of the period as HMRC's body, on standard output.
int export_vat_return(const VatReturnCommand& command) {
    if (!daybook::host_folder_exists(command.folder)) {
        std::cerr << "daybook-export: " << command.folder << ": not a folder\n";
        return kFailed;
    }
    try {
        const daybook::Drives drives(command.folder, daybook::drive_folders_from_environment());
        const daybook::VatReturnBooks books = daybook::read_vat_return_books(drives);
        return written(daybook::vat_return_body(books.boxes(command.period), command.period_key, command.finalised));
    } catch (const daybook::RunTimeError& failure) {
        std::cerr << "daybook-export: " << failure.what() << "\n";
        return kFailed;
    }
}

// The bank reconciliation's options: its date and account, then the folder.
struct ReconciliationCommand {
    std::optional<float> as_at;   // YYMMDD
    int account = 1;
    std::string folder = ".";
};

std::optional<ReconciliationCommand> reconciliation_command(const std::vector<std::string>& args) {
    ReconciliationCommand command;
    bool folder_given = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--as-at" && i + 1 < args.size()) {
            const std::optional<long> key = daybook::entries_date_key(args[++i]);
            if (!key) {
                std::cerr << "daybook-export: --as-at " << args[i]
                          << ": not a date of the calendar from 1980-01-01 to 2079-12-31 (YYYY-MM-DD)\n";
                return std::nullopt;
            }
            command.as_at = static_cast<float>(*key % 1000000);
        } else if (arg == "--account" && i + 1 < args.size()) {
            const std::string& n = args[++i];
            if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
            command.account = std::stoi(n);
        } else if (!folder_given && !arg.starts_with("--")) {
            command.folder = arg;
            folder_given = true;
        } else {
            return std::nullopt;
        }
    }
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    if (args[0] == "vat-return") {
        const std::optional<VatReturnCommand> command = vat_return_command(args);
        return command ? export_vat_return(*command) : usage();
    }
    const auto bom_option = std::find(args.begin(), args.end(), "--bom");
    const bool bom = bom_option != args.end();
    if (bom) {
        if (args[0] != "csv" && args[0] != "entries" && args[0] != "bank-reconciliation") return usage();
        args.erase(bom_option);
    }
    std::string kind;
    std::size_t next = 1;
    std::optional<EntriesCommand> entries;
    std::optional<ReconciliationCommand> reconciliation;
    if (args[0] == "bank-reconciliation") {
        reconciliation = reconciliation_command(args);
        if (!reconciliation) return usage();
    } else if (args[0] == "entries") {
        entries = entries_command(args);
        if (!entries) return usage();
        kind = "entries";
    } else if (args[0] == "csv") {
        if (args.size() < 2 || !known_kind(args[1])) return usage();
        kind = args[1];
        next = 2;
    } else if (args[0] != "journal") {
        return usage();
    }
    if (!entries && !reconciliation && args.size() > next + 1) return usage();
    const std::string folder = entries          ? entries->folder
                               : reconciliation ? reconciliation->folder
                               : args.size() == next + 1 ? args[next]
                                                         : ".";
    if (!daybook::host_folder_exists(folder)) {
        std::cerr << "daybook-export: " << folder << ": not a folder\n";
        return kFailed;
    }
    try {
        const daybook::Drives drives(folder, daybook::drive_folders_from_environment());
        if (reconciliation) {
            const daybook::ReconciliationExport made =
                daybook::export_bank_reconciliation(drives, reconciliation->account, reconciliation->as_at);
            if (!made.error.empty()) {
                std::cerr << "daybook-export: " << made.error << "\n";
                return kFailed;
            }
            return written((bom ? std::string(daybook::kUtf8ByteOrderMark) : std::string()) + made.csv);
        }
        const daybook::CompanyBooks books = daybook::read_company_books(drives);
        std::string out;
        if (entries) {
            out = entries->audit ? daybook::export_entries_audit_csv(books, entries->range)
                                 : daybook::export_entries_csv(books, entries->range);
            if (bom) out.insert(0, daybook::kUtf8ByteOrderMark);
        } else if (kind.empty()) {
            const daybook::Journal journal = daybook::build_journal(books, today_iso());
            for (const std::string& warning : journal.warnings) std::cerr << "daybook-export: " << warning << "\n";
            out = journal.text;
        } else {
            out = *daybook::export_csv(books, kind);
            if (bom) out.insert(0, daybook::kUtf8ByteOrderMark);
        }
        return written(out);
    } catch (const daybook::RunTimeError& failure) {
        std::cerr << "daybook-export: " << failure.what() << "\n";
        return kFailed;
    }
}
