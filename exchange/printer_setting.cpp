// Choosing the printer from its setting.
#include "exchange/printer_setting.h"

#include "exchange/pdf_per_account_printer.h"
#include "exchange/pdf_printer.h"

namespace daybook {

// Turns the printer setting into a destination and the destination into the matching printer,
// which the caller owns; a null setting counts as an empty one.
std::string printer_destination(const char* setting, const std::string& folder) {
    return setting && *setting ? std::string(setting) : folder + "/printer.txt";
}

std::unique_ptr<Printer> make_printer(const std::string& destination) {
    std::string path;
    int page_lines = 0;
    if (pdf_printer_setting(destination, path, page_lines)) return std::make_unique<PdfPrinter>(path, page_lines);
    if (pdf_per_account_setting(destination, path, page_lines))
        return std::make_unique<PdfPerAccountPrinter>(path, page_lines);
    // Takes whatever both PDF parsers have turned down.
    return std::make_unique<SpoolPrinter>(destination);
}

}  // namespace daybook
