// Filling the common area as the start-up program does: the installation
// part (terminal strings, printer strings, configuration line, start
// marker) on the first run, the run date, and the ledger part (file names,
// path prefixes, company name, nominal account count) once the ledger is
// chosen. The integrated menu, daybook-run and the test workstation fill it
// through the same functions.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common_area.h"
#include "core/dates.h"
#include "platform/drives.h"
#include "setup/printer_definitions.h"

namespace daybook {

// The first-run part: terminal strings for configuration character 10, the
// constants of fields 1, 9, 12, 14 and 18, the printer whose type code is
// configuration character 37 (the first when none matches), the
// configuration line and the start marker "O.K.".
void fill_installation(CommonArea& common, const std::string& status_line,
                       const std::vector<PrinterDefinition>& printers);

// The configuration line (padded to 50) and the two fields copied from it,
// `ledger_method` and `system_kind`; after every rewrite of STATUS.
void take_status_line(CommonArea& common, const std::string& status_line);

// Reads STATUS from the working folder (under its lock), padded to 50
// characters.
std::string read_installation_status(const Drives& drives);
// STATUS written whole with the line (data set-up, test fixtures); created
// when the folder has none.
void write_installation_status(const Drives& drives, const std::string& status_line);
// A change of configuration: `change` is made to the line as STATUS holds
// it now, read under the file's lock (so what another terminal changed
// meanwhile stays), and the result written in one all-or-nothing step.
// Returns the line written.
std::string change_installation_status(const Drives& drives, const std::function<void(std::string&)>& change);
// The same from start-up's screens: the common area's copy of the line
// (and the two fields copied from it) refreshed from what was written.
void change_configuration(CommonArea& common, const Drives& drives, const std::function<void(std::string&)>& change);

// Drive letters of the configuration: the data drive (character 1) and the
// common drive (character 32, or the data drive when it is "N").
char data_drive(const CommonArea& common);
char common_drive(const CommonArea& common);
// The prefix every data file name is built on: the common drive and ":".
std::string data_path_prefix(const CommonArea& common);

void set_run_date(CommonArea& common, const DateCheck& date);

// Stand-alone choice of ledger: every path prefix set to the common drive,
// the ledger-dependent names, the company name from NAME record 1 and the
// nominal account count from the daybook transaction file's control record.
void select_ledger_files(CommonArea& common, const Drives& drives, char ledger);

// Integrated system: the ledger path prefix and the company name only; the
// integrated menu selects a ledger afterwards.
void select_integrated_files(CommonArea& common, const Drives& drives);

// The whole fill, as start-up leaves the area when it chains to the ledger
// menu for `ledger` ('S' or 'P') on the run date typed as DDMMYY. Reads
// STATUS, PRINTERS.DRV (none is no printers), NAME and the daybook
// transaction file. A date or ledger that start-up would refuse is
// std::invalid_argument with a message saying why.
void fill_common_area(CommonArea& common, const Drives& drives, char ledger, std::string_view run_date);

}  // namespace daybook
