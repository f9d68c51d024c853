// The printer a run of the suite prints on, from the DAYBOOK_PRINTER
// setting: a PDF document ("pdf:FILE" or "pdf:LINES:FILE"), a PDF document
// for each account's statement or remittance advice ("pdf-per-account:FOLDER"
// or "pdf-per-account:LINES:FOLDER"), a file or a
// command to pipe to ("|lpr"); printer.txt in the installation folder when
// the setting is empty. Used by the real station and the tools that print.
#pragma once
#include <memory>
#include <string>

#include "platform/printer.h"

namespace daybook {

// The setting, or `folder` + "/printer.txt" when it is empty or missing.
std::string printer_destination(const char* setting, const std::string& folder);

std::unique_ptr<Printer> make_printer(const std::string& destination);

}  // namespace daybook
