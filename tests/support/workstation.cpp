#include "tests/support/workstation.h"

#include "framework/terminal_family.h"
#include "platform/cp437.h"
#include "platform/run_time_error.h"
#include "programs/registry.h"
#include "tests/support/keys.h"

namespace daybook::testing {

void ScriptedTerminal::write(std::string_view bytes) {
    output_ += bytes;
    screen_.feed(cp437_to_utf8(bytes));
}

int ScriptedTerminal::read_key() {
    if (keys_.empty()) throw InputEnded("the scripted keys ran out; the screen was:\n" + screen_.dump());
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

void ScriptedTerminal::add_keys(std::string_view script) {
    for (int key : parse_keys(script)) keys_.push_back(key);
}

std::vector<std::string> CapturedPrinter::lines() const {
    std::vector<std::string> out;
    std::string line;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        char c = bytes_[i];
        if (c == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n') {
            out.push_back(line);
            line.clear();
            ++i;
        } else if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

Workstation::Workstation(CalendarDate today)
    : drives(folder.path()), clock(today), station{common, terminal, printer, drives, clock, suite_programs()} {}

void Workstation::start_suite(char ledger, std::string_view run_date) {
    common = CommonArea{};
    common.null_field = std::string(1, '\0');
    set_terminal_strings(common, 'I');
    common.key_code_text = "13";
    common.backspace_string = "\b";
    common.second_bell = "\a";
    common.mark_character = "*";
    common.status_line = "COSNNNYNNINNNNNNNNNMNNNNNNNNNNNYNNYNNNNNNNNNNNNNNN";
    common.status_line.resize(50, 'N');
    common.ledger_method = std::string(1, common.config(2));
    common.system_kind = std::string(1, common.config(3));
    common.company_name = "TEST TRADING CO";
    common.run_date = std::string(run_date.substr(0, 2)) + "." + std::string(run_date.substr(2, 2)) + "." +
                      std::string(run_date.substr(4, 2));
    common.run_date_number = std::stof(std::string(run_date.substr(4, 2)) + std::string(run_date.substr(2, 2)) +
                                       std::string(run_date.substr(0, 2)));
    select_ledger(common, ledger);
    common.start_marker = "O.K.";
}

std::string Workstation::run(std::string_view program) {
    const ProgramEntry* entry = station.programs.find(program);
    if (!entry) throw RunTimeError(kFileNotFound, std::string(program));
    return entry->run(station);
}

bool Workstation::run_until(std::string_view first, std::string_view stop_before) {
    return run_chain_until(station, std::string(first), stop_before);
}

}  // namespace daybook::testing
