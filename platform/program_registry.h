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

struct ProgramEntry {
    std::string_view chain_name;    // "LDG11", "CFGRUN", ...
    std::string_view deliverable;   // "account_create", "startup_config", ...
    std::string_view title;         // how a menu lists it
    ProgramFunction run;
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
