#include "tests/support/workstation.h"

#include "core/text.h"
#include "platform/cp437.h"
#include "platform/run_time_error.h"
#include "programs/registry.h"
#include "setup/common_area_fill.h"
#include "store/company_record.h"
#include "store/file_access.h"
#include "store/nominal_records.h"
#include "store/status_file.h"
#include "tests/support/keys.h"
#include "ui/terminal_family.h"

namespace daybook::testing {

void ScriptedTerminal::write(std::string_view bytes) {
    // The raw copy stays in CP437, while the screen takes UTF-8. The callback comes last, so it
    // can inspect a screen that already shows these bytes.
    output_ += bytes;
    screen_.feed(cp437_to_utf8(bytes));
    if (on_write) on_write(bytes);
}

int ScriptedTerminal::read_key() {
    if (keys_.empty()) throw InputEnded("the scripted keys ran out; the screen was:\n" + screen_.dump());
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

void ScriptedTerminal::add_keys(std::string_view script) {
    for (int key : parse_keys(script)) keys_.push_back(key);
}

std::vector<std::string> CapturedPrinter::lines() const {
    std::vector<std::string> out;
    std::string line;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        char c = bytes_[i];
        // Only a CR directly before an LF is dropped; a lone CR stays in the line. "A\r\n\r\nB"
        // gives "A", "" and "B".
        if (c == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n') {
            out.push_back(line);
            line.clear();
            ++i;
        } else if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

// Members are built in the order the class declares them: folder exists before its path goes to
// drives, and the station comes last, after everything it is given.
Workstation::Workstation(CalendarDate today)
    : drives(folder.path()), clock(today), station{common, terminal, printer, drives, clock, suite_programs()} {}

namespace {
constexpr std::string_view kTestCompanyName = "TEST TRADING CO";

// Start-up reads STATUS, NAME and the daybook transaction file's control
// record; a test that has not made its own gets these small ones.
void write_missing_start_files(const TempFolder& folder, const Drives& drives, char ledger) {
    if (!folder.exists("STATUS")) write_status_line(folder.file("STATUS"), std::string(kTestStatusLine));
    FileAccess files(drives);
    if (!folder.exists("NAME")) {
        CompanyDetails details;
        details.company_name = fixed_text(kTestCompanyName, CompanyDetails::kCompanyNameWidth);
        // Both start files use file number 1 in turn, so each is closed before the next is
        // created.
        files.create(1, "NAME", kCompanyRecordLength);
        files.write(1, kCompanyDetailsRecord, details.encode());
        files.write(1, kCompanyExtraRecord, CompanyExtra::created("").encode());
        files.close(1);
    }
    // Any ledger letter but 'P' counts as sales.
    const bool sales = ledger != 'P';
    const std::string daybook = sales ? "SDBTRANS" : "PDBTRANS";
    if (!folder.exists(daybook)) {
        files.create(1, daybook, kNominalTransactionRecordLength);
        files.write(1, kNominalControlRecord, NominalControl::created(sales ? 29 : 134).encode());
        files.close(1);
    }
}
}  // namespace

void Workstation::start_suite(char ledger, std::string_view run_date) {
    // The files come first, because filling the common area reads them.
    write_missing_start_files(folder, drives, ledger);
    fill_common_area(common, drives, ledger, run_date);
}

std::string Workstation::run(std::string_view program) {
    const ProgramEntry* entry = station.programs.find(program);
    if (!entry) throw RunTimeError(kFileNotFound, std::string(program));
    return entry->run(station);
}

bool output_contains(const Workstation& ws, std::string_view text) {
    // This searches the raw CP437 bytes since the last clear_output, so text broken up by cursor
    // movements is not found.
    return ws.terminal.output().find(text) != std::string::npos;
}

bool Workstation::run_until(std::string_view first, std::string_view stop_before) {
    return run_chain_until(station, std::string(first), stop_before);
}

}  // namespace daybook::testing
