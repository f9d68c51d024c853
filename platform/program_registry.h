// The programs of the suite by name. A program is a function of the
// workstation that returns the name of the program it chains to ("" ends the
// suite). Names come only from this table: no text from a file or a key is
// ever run as a command.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace daybook {

struct Station;
using ProgramFunction = std::string (*)(Station&);

// Whether the build makes a program of the deliverable's name that starts
// the chain at it, or it is reached only by chaining (the menus' stand-ins).
enum class Built { kProgram, kChainedOnly };

// Which systems' ledger menus list a program.
enum class Shown { kAlways, kSalesOnly, kStandAloneOnly };

// A program's place on a menu: its position in the list (from 1; 0 for a
// menu that does not list it), which ledgers show it (the ledger menu), and
// the title it is listed under when it is not its own.
struct MenuPlace {
    int position = 0;
    Shown shown = Shown::kAlways;
    std::string_view title = {};
    bool listed() const { return position != 0; }
};

struct ProgramEntry {
    std::string_view chain_name;    // "LDG11", "CFGRUN", ...; "" for a program known by its deliverable
    std::string_view deliverable;   // "account_create", "startup_config", ...
    std::string_view title;         // how a menu lists it
    ProgramFunction run;
    Built built = Built::kProgram;
    MenuPlace ledger_menu = {};
    MenuPlace nominal_menu = {};
};

class Registry {
public:
    explicit Registry(std::vector<ProgramEntry> entries) : entries_(std::move(entries)) {}
    // By chain name or deliverable name; nullptr when there is no such program.
    const ProgramEntry* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    const std::vector<ProgramEntry>& entries() const { return entries_; }

private:
    std::vector<ProgramEntry> entries_;
};

}  // namespace daybook
