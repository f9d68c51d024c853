// daybook-restore ARCHIVE FOLDER: the company of a backup made by
// daybook-backup (or "BACK UP THE BOOKS") restored into FOLDER, which must
// be new or empty. The archive is checked whole against its manifest
// before any file is placed; a damaged, cut or incomplete archive is
// refused and nothing is left behind. A drive whose files had a folder of
// their own is restored to FOLDER/drive-X (the suite is then run with
// DAYBOOK_DRIVE_X=FOLDER/drive-X). A posting run that was open when the
// backup was taken is completed as after a stop, its summary printed on
// the suite's printer (DAYBOOK_PRINTER, or printer.txt in FOLDER); then the
// books are checked as daybook-check checks them. Exit status 0 restored
// and clean; 1 refused, nothing written; 2 a wrong command line; 3
// restored, but the check found problems (listed).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "backup/company_restore.h"
#include "exchange/printer_setting.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"
#include "setup/restored_runs.h"
#include "store/company_check.h"

namespace {

constexpr int kRefused = 1;
constexpr int kUsageError = 2;
constexpr int kProblemsFound = 3;
constexpr std::string_view kUsage = "usage: daybook-restore ARCHIVE FOLDER\n  FOLDER must be new or empty\n";

int fail(const std::string& message, int status) {
    std::cerr << "daybook-restore: " << message << "\n";
    return status;
}

// Today as the run date is typed, DDMMYY.
std::string todays_run_date() {
    const daybook::CalendarDate today = daybook::SystemClock().today();
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d%02d", today.day, today.month, today.year % 100);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]).starts_with("-") || std::string_view(argv[2]).starts_with("-")) {
        std::cerr << kUsage;
        return kUsageError;
    }
    const std::string archive = argv[1];
    std::string folder = argv[2];
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

    daybook::RestoreResult restored;
    try {
        restored = daybook::restore_backup(archive, folder);
    } catch (const daybook::RestoreRefused& refused) {
        return fail(refused.what(), kRefused);
    }
    std::string out = "daybook-restore: " + std::to_string(restored.manifest.files.size()) + " files of " +
                      restored.manifest.company + ", backed up " + restored.manifest.taken + ", restored into " +
                      folder + "\n";
    for (const auto& [drive, drive_folder] : restored.drive_folders) {
        out += "daybook-restore: drive " + std::string(1, drive) + " is " + drive_folder +
               ": run the suite on it with DAYBOOK_DRIVE_" + std::string(1, drive) + "=" + drive_folder + "\n";
    }
    const daybook::Drives drives = daybook::restored_drives(folder, restored);
    try {
        std::unique_ptr<daybook::Printer> printer;
        const auto make = [&]() -> daybook::Printer& {
            if (!printer) printer = daybook::make_printer(daybook::printer_destination(daybook::environment_setting("DAYBOOK_PRINTER"), folder));
            return *printer;
        };
        for (const std::string& line : daybook::complete_restored_runs(drives, make, todays_run_date())) {
            out += "daybook-restore: " + line + " (the backup was taken while it was open)\n";
        }
        printer.reset();
    } catch (const daybook::RunTimeError& e) {
        out += "daybook-restore: the posting runs open at the backup could not be completed: " + e.subject() + ": " +
               daybook::error_text(e.code()) + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        return kProblemsFound;
    } catch (const std::exception& e) {
        out += std::string("daybook-restore: the posting runs open at the backup could not be completed: ") + e.what() + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        return kProblemsFound;
    }
    try {
        const daybook::CompanyCheck check = daybook::check_company(drives);
        for (const std::string& line : check.lines()) out += line + "\n";
        out += "daybook-check: " + check.summary() + "\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (std::fflush(stdout) != 0) return kProblemsFound;
        return check.clean() ? 0 : kProblemsFound;
    } catch (const daybook::CheckUnreadable& unreadable) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        return fail(std::string("the restored books cannot be checked: ") + unreadable.what(), kProblemsFound);
    }
}
