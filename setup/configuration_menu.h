// Start-up's configuration menu (option C at the run date): the data drive
// and the statements and invoices switches, written to STATUS on "E"; "S"
// opens the installation settings screen for every other setting.
#pragma once

namespace daybook {
class Console;
class Drives;

void configuration_menu(Console& console, const Drives& drives);

}  // namespace daybook
