// The period-end tests' additions to the test company.
#include "tests/period_end/period_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>


namespace daybook::testing {

void recode_account(Workstation& ws, std::string_view table_file, int account, std::string_view code) {
    std::istringstream in(ws.folder.read(std::string(table_file)));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The category count, one line per category, then ten codes a line.
    const std::size_t categories = static_cast<std::size_t>(std::stoi(lines.at(0)));
    // For account 24, (24 - 1) / 10 = 2 picks the third line of codes and 23 % 10 = 3 the fourth
    // item, which starts at 15 with its quote. The code itself is at 16 and 17. A missing line
    // makes at() throw.
    std::string& codes = lines.at(1 + categories + static_cast<std::size_t>((account - 1) / 10));
    const std::size_t item = static_cast<std::size_t>((account - 1) % 10);
    const std::size_t at = item * 5;   // each item is "XX" and a comma
    // A failed ASSERT returns from this function before the file is written, but the calling test
    // goes on.
    ASSERT_EQ(codes.at(at), '"') << codes;
    // The code must be two characters long, or the later items on the line no longer start at
    // multiples of five.
    codes.replace(at + 1, 2, code);
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    ws.folder.write(std::string(table_file), out);
}

std::string entry_keys(int account, char type, std::string_view reference, std::string_view total,
                       std::string_view vat, std::string_view nominal) {
    std::string keys = "{Enter}" + std::to_string(account) + "{Enter}";
    // Type 1 is what the field offers, so a bare Enter takes it.
    keys += type == '1' ? std::string("{Enter}") : std::string(1, type) + "{Enter}";
    keys += std::string(reference) + "{Enter}" + std::string(total) + "{Enter}" + std::string(vat) + "{Enter}";
    keys += "{Enter}{Enter}" + std::string(nominal) + "{Enter}";
    return keys;
}

void run_ledger_entry(Workstation& ws, Company& company, char ledger, const std::string& entries) {
    company.start(ledger);
    ws.type("{Enter}" + entries + "E{Enter}");
    ASSERT_EQ(ws.run("ledger_entry"), "LDGMAIN");
    // Keys left over would mean that the run ended before reading all the entries.
    ASSERT_EQ(ws.terminal.keys_left(), 0u);
}

}  // namespace daybook::testing
