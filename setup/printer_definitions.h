// The printer definition file PRINTERS.DRV: a count, then for each printer
// its name, five control strings written as decimal character codes ("0" for
// none) and its one-character type code. Read by start-up and by the fill of
// the common area; the chosen printer's strings go into the common area.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common_area.h"

namespace daybook {

inline constexpr std::string_view kPrinterFileName = "PRINTERS.DRV";

struct PrinterDefinition {
    std::string name;
    std::string page_start;     // as written in the file: codes separated by commas
    std::string emphasis_on;
    std::string emphasis_off;
    std::string string_4;
    std::string string_5;
    std::string type_code;      // one character, kept in configuration character 37
};

// The definitions of the file at the host path. A missing file, or a count
// below 1, gives no printers (start-up then says "PRINTERS.DRV Not Found").
std::vector<PrinterDefinition> read_printer_definitions(const std::string& host_path);

// "0" is the empty string; otherwise each number between the commas is the
// code of one character ("27,69" is ESC E). A code outside 0..255 is
// run-time error 5 naming PRINTERS.DRV.
std::string decode_control_string(std::string_view codes);

// Index of the printer whose type code is the given character; the first
// printer when none matches; nothing when there are no printers.
std::optional<std::size_t> current_printer(const std::vector<PrinterDefinition>& printers, char type_code);

// The chosen printer's five strings into the common area (fields 23-25, 52,
// 53); an emphasis-on string of CHR$(0) alone is taken as empty.
void put_printer_strings(CommonArea& common, const PrinterDefinition& printer);

// Whether a type code is a colour printer's ("6" or "E").
bool is_colour_printer(std::string_view type_code);

}  // namespace daybook
