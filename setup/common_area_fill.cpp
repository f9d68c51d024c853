// The common area as start-up fills it.
#include "setup/common_area_fill.h"

#include <stdexcept>

#include "platform/random_file.h"
#include "store/company_record.h"
#include "store/company_wide_files.h"
#include "store/file_access.h"
#include "store/nominal_records.h"
#include "store/status_file.h"
#include "store/update.h"
#include "ui/terminal_family.h"

namespace daybook {

namespace {
constexpr int kDaybookTransactionFile = 2;

std::string company_name_from(const Drives& drives, const std::string& prefix) {
    FileAccess files(drives);
    return trim_right(read_company_records(files, company_file_name(prefix)).details.company_name);
}
}  // namespace

// The single place where the status line enters the common area. The method and system kind are
// copies of characters 2 and 3, so replacing the line by any other route would leave them out of
// step.
void take_status_line(CommonArea& common, const std::string& status_line) {
    common.status_line = pad_status_line(status_line);
    common.ledger_method = std::string(1, common.config(2));
    common.system_kind = std::string(1, common.config(3));
}

void fill_installation(CommonArea& common, const std::string& status_line,
                       const std::vector<PrinterDefinition>& printers) {
    take_status_line(common, status_line);
    // A string of one NUL character, not an empty string; the length has to be given for the
    // character to be kept.
    common.null_field = std::string(1, '\0');
    common.key_code_text = "13";
    common.backspace_string = "\b";
    common.second_bell = "\a";
    common.mark_character = "*";
    common.status_path = "";
    common.program_path = "";
    set_terminal_strings(common, common.config(10));
    // When no printer definition matches character 37, the printer strings stay as they were.
    if (auto chosen = current_printer(printers, common.config(37))) put_printer_strings(common, printers[*chosen]);
    common.start_marker = "O.K.";
}

std::string read_installation_status(const Drives& drives) { return read_status_line(drives); }

void write_installation_status(const Drives& drives, const std::string& status_line) {
    // A first installation has no status file, so one is written before the update below, which
    // reads the existing line.
    if (!host_file_exists(drives.host_path(kStatusFile))) write_status_line(drives.host_path(kStatusFile), status_line);
    change_installation_status(drives, [&](std::string& line) { line = status_line; });
}

// Reads, changes and replaces the line inside one update, and returns it as stored. If `change`
// throws, neither the replacement nor the commit is reached.
std::string change_installation_status(const Drives& drives, const std::function<void(std::string&)>& change) {
    constexpr int kStatus = 1;
    FileAccess files(drives);
    Update update(files);
    StatusFile status(files, drives, kStatus);
    std::string line = status.line();
    change(line);
    // Padding comes after the change because the callback may hand back a line of another length,
    // as a whole replacement can.
    line = pad_status_line(line);
    status.replace(line);
    update.commit();
    return line;
}

// The common area is refreshed from the line the update stored, so it also picks up changes made
// to other characters since it was last filled.
void change_configuration(CommonArea& common, const Drives& drives, const std::function<void(std::string&)>& change) {
    take_status_line(common, change_installation_status(drives, change));
}

char data_drive(const CommonArea& common) { return common.config(1); }

char common_drive(const CommonArea& common) {
    char drive = common.config(32);
    // "N" means no separate drive: with "B" in character 1, "N" in character 32 gives "B:", while
    // "C" there gives "C:".
    return drive == 'N' ? data_drive(common) : drive;
}

std::string data_path_prefix(const CommonArea& common) { return std::string(1, common_drive(common)) + ":"; }

void set_run_date(CommonArea& common, const DateCheck& date) {
    common.run_date = date.text;
    common.run_date_number = date.number;
}

// Needs the status line in place, since the path prefix comes from its drive characters. The paths
// are set before the nominal transaction file is opened, because its name is built on one of them.
void select_ledger_files(CommonArea& common, const Drives& drives, char ledger) {
    const std::string prefix = data_path_prefix(common);
    common.sales_path = common.spare_path = common.nominal_path = common.stock_path = prefix;
    common.ledger_path = prefix;
    select_ledger(common, ledger);
    common.company_name = company_name_from(drives, prefix);
    FileAccess files(drives);
    files.open(kDaybookTransactionFile, common.nominal_path + common.nominal_trans_file_name,
               kNominalTransactionRecordLength);
    NominalControl control =
        NominalControl::decode(files.read(kDaybookTransactionFile, kNominalControlRecord));
    files.close_all();
    common.nominal_account_count = control.account_count_copy;
}

// Sets only the ledger path and the company name; the other paths and the account count are left
// as they stand.
void select_integrated_files(CommonArea& common, const Drives& drives) {
    common.ledger_path = data_path_prefix(common);
    common.company_name = company_name_from(drives, common.ledger_path);
}

// Both arguments are checked before the common area is reset, so a refused date or ledger leaves
// the caller's values untouched. After the reset the installation comes first, because choosing
// the ledger files depends on its drive characters.
void fill_common_area(CommonArea& common, const Drives& drives, char ledger, std::string_view run_date) {
    DateCheck date = check_date(run_date);
    if (!date.valid)
        throw std::invalid_argument("the run date \"" + std::string(run_date) +
                                    "\" is not a date typed as DDMMYY (for example 150387)");
    if (ledger != 'S' && ledger != 'P')
        throw std::invalid_argument("the ledger must be S (sales) or P (purchase)");
    common = CommonArea{};
    fill_installation(common, read_installation_status(drives),
                      read_printer_definitions(drives.host_path(kPrinterFileName)));
    set_run_date(common, date);
    select_ledger_files(common, drives, ledger);
}

}  // namespace daybook
