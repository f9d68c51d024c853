// daybook-import customers|suppliers [--duplicates] [--encoding E] FILE.csv [FOLDER]
// daybook-import stock [--replace] [--encoding E] FILE.csv [FOLDER]
// New customers, suppliers or stock items from CSV into the company whose
// STATUS is in FOLDER (the working folder when none is given), by the
// rules of account create and stock maintenance. The file may be UTF-8
// (with or without a byte-order mark) or Windows-1252, found from its
// bytes unless --encoding utf-8 or --encoding windows-1252 says which;
// amounts may have thousands separators and a pound sign. Every row is checked
// first: when any is bad nothing is written, and each bad row is listed
// with its line and reason. Rows already there (an account of the same
// name, a stock code in use) are skipped unless --duplicates (accounts) or
// --replace (stock) is given. Exit status 0 when imported, 1 when rows
// were refused, 2 for a wrong command line or unreadable files.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/account_import.h"
#include "exchange/stock_import.h"
#include "platform/drives.h"
#include "platform/run_time_error.h"

extern char** environ;

namespace {

constexpr int kRefused = 1;
constexpr int kFailed = 2;
constexpr const char* kUsage =
    "usage: daybook-import customers|suppliers [--duplicates] [--encoding utf-8|windows-1252] FILE.csv [FOLDER]\n"
    "       daybook-import stock [--replace] [--encoding utf-8|windows-1252] FILE.csv [FOLDER]\n";

int usage() {
    std::cerr << kUsage;
    return kFailed;
}

float today_number() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<float>((local.tm_year % 100) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::string kind = args[0];
    if (kind != "customers" && kind != "suppliers" && kind != "stock") return usage();
    bool again = false;
    daybook::FileEncoding encoding = daybook::FileEncoding::kDetect;
    std::vector<std::string> names;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == (kind == "stock" ? "--replace" : "--duplicates")) {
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
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::cerr << "daybook-import: " << folder << ": not a folder\n";
        return kFailed;
    }
    std::ifstream in(names[0], std::ios::binary);
    if (!in) {
        std::cerr << "daybook-import: " << names[0] << ": cannot be read\n";
        return kFailed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const daybook::Drives drives(folder, daybook::drive_folders_from_environment(environ));
        const daybook::ImportReport report =
            kind == "stock" ? daybook::import_stock(drives, text.str(), {.replace = again, .encoding = encoding})
                            : daybook::import_accounts(drives, text.str(),
                                                       {.ledger = kind == "customers" ? 'S' : 'P',
                                                        .run_date_number = today_number(),
                                                        .duplicates = again,
                                                        .encoding = encoding});
        for (const daybook::ImportProblem& problem : report.problems) {
            std::cerr << names[0];
            if (problem.line) std::cerr << ":" << problem.line;
            std::cerr << ": " << problem.reason << "\n";
        }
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
        std::cerr << "daybook-import: " << failure.what() << " (nothing imported)\n";
        return kFailed;
    }
}
