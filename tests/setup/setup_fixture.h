// Helpers for the set-up tests: the shipped STATUS line, reading the
// records a program wrote, and the keys that type a company through data
// set-up.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "platform/random_file.h"
#include "store/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace daybook::testing {

inline std::string source_file(const std::string& relative) {
    std::ifstream in(std::string(DAYBOOK_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The configuration line as installed (without its line end).
inline std::string installed_status_line() {
    std::string text = source_file("install/STATUS");
    return text.substr(0, text.find('\r'));
}

inline long record_count(const TempFolder& folder, const std::string& name, std::size_t length) {
    return RandomFile(folder.file(name), length).record_count();
}

inline Record record_of(const TempFolder& folder, const std::string& name, std::size_t length, long number) {
    return RandomFile(folder.file(name), length).read(number);
}

// Data set-up typed through on drive C: the nine lines in turn, then "E".
inline std::string data_setup_keys(const std::string& name, const std::string& sales, const std::string& purchases) {
    return "C{Enter}"
           "{Enter}" + name + "{Enter}"
           "{Enter}1 HIGH STREET{Enter}"
           "{Enter}MARKET TOWN{Enter}"
           "{Enter}WESSEX{Enter}"
           "{Enter}AB12 3CDXYZ{Enter}"
           "{Enter}0123 456789{Enter}"
           "{Enter}123 4567 89{Enter}"
           "{Enter}" + sales + "{Enter}"
           "{Enter}" + purchases + "{Enter}"
           "E{Enter}";
}

}  // namespace daybook::testing
