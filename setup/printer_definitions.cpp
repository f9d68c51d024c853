// Reading PRINTERS.DRV and decoding its control strings.
#include "setup/printer_definitions.h"

#include <cstdlib>

#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "platform/sequential_file.h"

namespace daybook {

// Items are read strictly one after another, so the assignments must stay in the file's order. An
// empty file gives an empty list, just as a missing one does.
std::vector<PrinterDefinition> read_printer_definitions(const std::string& host_path) {
    std::vector<PrinterDefinition> printers;
    if (!host_file_exists(host_path)) return printers;
    SequentialReader reader(host_path);
    if (reader.at_end()) return printers;
    const double count = reader.read_number();
    // The count is cut to a whole number, and zero or a negative count skips the loop.
    for (int i = 0; i < static_cast<int>(count); ++i) {
        PrinterDefinition p;
        p.name = reader.read_item();
        p.page_start = reader.read_item();
        p.emphasis_on = reader.read_item();
        p.emphasis_off = reader.read_item();
        p.string_4 = reader.read_item();
        p.string_5 = reader.read_item();
        p.type_code = reader.read_item();
        printers.push_back(std::move(p));
    }
    return printers;
}

// Only a lone "0" means no string: "0,27" gives CHR$(0) and then ESC. An empty piece also counts
// as code 0, so empty text decodes to one CHR$(0), not to an empty string.
std::string decode_control_string(std::string_view codes) {
    if (codes == "0") return "";
    std::string out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = codes.find(',', start);
        std::string number(codes.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        long code = std::strtol(number.c_str(), nullptr, 10);
        // The range is checked before the cast, which would otherwise fold 256 into 0.
        if (code < 0 || code > 255) throw RunTimeError(kIllegalFunctionCall, std::string(kPrinterFileName));
        out += static_cast<char>(code);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::optional<std::size_t> current_printer(const std::vector<PrinterDefinition>& printers, char type_code) {
    if (printers.empty()) return std::nullopt;
    // A type code that is empty or longer than one character never matches, and the first of
    // several equal codes wins.
    for (std::size_t i = 0; i < printers.size(); ++i)
        if (printers[i].type_code.size() == 1 && printers[i].type_code[0] == type_code) return i;
    return 0;
}

void put_printer_strings(CommonArea& common, const PrinterDefinition& printer) {
    common.page_start_string = decode_control_string(printer.page_start);
    common.emphasis_on_string = decode_control_string(printer.emphasis_on);
    // "0" has already become empty, so this catches other spellings, such as "00" or an empty
    // item.
    if (common.emphasis_on_string == std::string(1, '\0')) common.emphasis_on_string.clear();
    common.emphasis_off_string = decode_control_string(printer.emphasis_off);
    common.printer_string_4 = decode_control_string(printer.string_4);
    common.printer_string_5 = decode_control_string(printer.string_5);
}

// The whole code is compared, so a small "e" is not colour.
bool is_colour_printer(std::string_view type_code) { return type_code == "6" || type_code == "E"; }

}  // namespace daybook
