#include "tests/exchange/exchange_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace daybook::testing {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void make_demo_company(const std::string& folder) {
    const std::string make = "DAYBOOK_BIN_DIR=" + shell_quote(DAYBOOK_BIN_DIR) + " DAYBOOK_DEMO_DIR=" +
                             shell_quote(folder) + " " + shell_quote(std::string(DAYBOOK_SOURCE_DIR) + "/daybook") +
                             " </dev/null >/dev/null 2>&1";
    run_command(make);   // start-up ends when its keys run out
    ASSERT_TRUE(std::filesystem::exists(folder + "/NAME"));
}

void make_fresh_company(const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (const char* file : {"STATUS", "PRINTERS.DRV", "SDBSUMM.TAB", "PDBSUMM.TAB", "INVOICE.LU", "STATMNT.LU"}) {
        std::filesystem::copy_file(std::string(DAYBOOK_SOURCE_DIR) + "/install/" + file, folder + "/" + file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::string keys = "printf 'C\\r";
    for (const char* answer : {"FRESH START LTD", "1 NEW ROAD", "NEWTOWN", "WESSEX", "NT9 9ZZ", "01234 000000",
                               "999 9999 99", "200", "150"}) {
        keys += "\\r" + std::string(answer) + "\\r";
    }
    keys += "E\\r'";
    run_command("cd " + shell_quote(folder) + " && " + keys + " | " + shell_quote(std::string(DAYBOOK_BIN_DIR) + "/data_setup") +
                " >/dev/null 2>&1");
    ASSERT_TRUE(std::filesystem::exists(folder + "/NAME"));
}

CommandResult run_tool(const std::string& tool, const std::vector<std::string>& args, std::string* err) {
    std::string command = shell_quote(std::string(DAYBOOK_BIN_DIR) + "/" + tool);
    for (const std::string& arg : args) command += " " + shell_quote(arg);
    TempFolder errors;
    command += " 2>" + shell_quote(errors.file("err"));
    CommandResult result = run_command(command);
    if (err) *err = errors.read("err");
    return result;
}

std::vector<Record> file_records(const std::string& path, std::size_t length) {
    const std::string bytes = read_file(path);
    std::vector<Record> records;
    for (std::size_t at = 0; at + length <= bytes.size(); at += length) records.push_back(bytes.substr(at, length));
    return records;
}

}  // namespace daybook::testing
