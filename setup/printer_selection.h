// Start-up's printer selection (option P at the run date): the printers of
// PRINTERS.DRV by number; the one chosen gives the common area its printer
// strings and, when it is another printer, configuration character 37. A
// colour printer goes on to the colour palette.
#pragma once
#include <vector>

#include "setup/printer_definitions.h"

namespace daybook {
class Console;
class Drives;

void printer_selection(Console& console, const Drives& drives, const std::vector<PrinterDefinition>& printers);

// Where entry `index` (0-based) of a list of `count` printers is shown:
// columns of 13 rows from row 8; 25 columns apart, or 19 apart when more
// than 39 printers need a fourth column.
struct ListPlace {
    int row;
    int column;
    int name_width;
};
ListPlace printer_list_place(std::size_t index, std::size_t count);

}  // namespace daybook
