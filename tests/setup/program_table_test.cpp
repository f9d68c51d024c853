// Every chain name the programs hand back, every menu entry and every
// deliverable the build makes must name a program of the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "menus/invmain.h"
#include "menus/ldgmain.h"
#include "menus/nommain.h"
#include "programs/registry.h"
#include "tests/support/workstation.h"
#include "ui/chain_names.h"

namespace daybook {
namespace {

TEST(ProgramTable, EveryChainNameResolves) {
    // A new chain name is covered only once it is in kAllChainNames.
    for (std::string_view name : chain::kAllChainNames) {
        EXPECT_TRUE(suite_programs().contains(name)) << name;
    }
}

// The build's list of programs is made from the table: each row the table
// says is built is a program of the build, and no other row is.
TEST(ProgramTable, TheBuildMakesAProgramOfEveryRowThatSaysSo) {
    for (const ProgramEntry& entry : suite_programs().entries()) {
        const std::filesystem::path program = std::filesystem::path(DAYBOOK_BIN_DIR) / std::string(entry.deliverable);
        EXPECT_EQ(std::filesystem::exists(program), entry.built == Built::kProgram) << entry.deliverable;
    }
}

TEST(ProgramTable, EveryMenuEntryResolves) {
    // Menus differ by system kind and by ledger, so all four combinations are built.
    for (const char* system_kind : {"S", "I"}) {
        for (char ledger : {'S', 'P'}) {
            testing::Workstation ws;
            ws.start_suite(ledger);
            // The kind is set directly in the common area, after start-up, instead of going
            // through STATUS.
            ws.common.system_kind = system_kind;
            std::vector<MenuEntry> entries = ledger_menu_entries(ws.station);
            const std::vector<MenuEntry> nominal = nominal_menu_entries(ws.station);
            const std::vector<MenuEntry> integrated = integrated_menu_entries();
            entries.insert(entries.end(), nominal.begin(), nominal.end());
            entries.insert(entries.end(), integrated.begin(), integrated.end());
            for (const MenuEntry& entry : entries) {
                EXPECT_TRUE(suite_programs().contains(entry.program)) << entry.title << " -> " << entry.program;
            }
        }
    }
}

// Programs name the program they chain to only through the constants, so
// the test above covers every name they can return.
TEST(ProgramTable, ProgramsWriteNoChainNameOfTheirOwn) {
    const std::regex chain_literal(R"re("(LDG[0-9A-Z]*|CFGRUN|NOMMAIN|INVMAIN)")re");
    for (const char* folder : {"accounts", "posting", "setup", "documents", "menus", "invoicing", "period_end",
                               "reports", "core", "ui"}) {
        const std::filesystem::path root = std::filesystem::path(DAYBOOK_SOURCE_DIR) / folder;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& file : std::filesystem::directory_iterator(root)) {
            if (file.path().filename() == "chain_names.h") continue;
            std::ifstream in(file.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                if (line.find_first_not_of(' ') != std::string::npos &&
                    line.compare(line.find_first_not_of(' '), 2, "//") == 0)
                    continue;   // a comment may name a program
                EXPECT_FALSE(std::regex_search(line, chain_literal)) << file.path() << ":" << number << ": " << line;
            }
        }
    }
}

}  // namespace
}  // namespace daybook
