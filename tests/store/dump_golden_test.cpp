// daybook-dump on a file of every layout filled with scrambled bytes: every
// field of every record kind, decoded from bytes no codec would write, must
// come out exactly as in the reference dumps kept beside this test, the
// raw form (--raw: the stored bytes and values) in dump_golden/ and the
// readable form (UTF-8 texts, money in pence) in dump_golden/readable/. A
// change to a layout table or to the dump shows here as a changed line.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"

namespace daybook {
namespace {

// The same bytes every run: a 31-bit linear congruential sequence, one byte
// (bits 16 to 23) per step, restarted for each file from its seed.
std::string scrambled_bytes(std::size_t count, std::uint32_t seed) {
    std::string out(count, '\0');
    std::uint32_t x = seed;
    for (char& c : out) {
        x = (x * 1103515245u + 12345u) & 0x7FFFFFFFu;
        c = static_cast<char>((x >> 16) & 0xFF);
    }
    return out;
}

struct GoldenFile {
    const char* name;
    std::size_t record_length;
};

// Four records each: enough for every kind of record a file holds (STOCK's
// control, category codes, category sizes and items).
constexpr GoldenFile kBinaryFiles[] = {
    {"NAME", 128},    {"CUSTNA", 128},  {"SUPPNA", 128},   {"CUSTCTRL", 128}, {"SUPPCTRL", 128},
    {"CUSTEXT", 128}, {"SUPPEXT", 128}, {"STRAN", 32},     {"PTRAN", 32},     {"PTRAN2", 32},
    {"REMINFO", 32},  {"SDBSUMM", 64},  {"PDBSUMM", 64},   {"NOMINAL", 64},   {"SDBTRANS", 32},
    {"PDBTRANS", 32}, {"NOMTRANS", 32}, {"VAT", 256},      {"STOCK", 128},    {"DISCTABL", 140},
};

// The reference dump of the file in a form's folder, "" when it is missing.
std::string golden(const std::string& form_folder, const std::string& name) {
    std::ifstream in(std::string(DAYBOOK_SOURCE_DIR) + "/tests/store/" + form_folder + name + ".jsonl", std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

struct Form {
    const char* option;   // the tool's option for it
    const char* folder;   // where its reference dumps are
};
constexpr Form kForms[] = {{" --raw", "dump_golden/"}, {"", "dump_golden/readable/"}};

std::string dump(const std::string& path, const Form& form) {
    return testing::run_command(std::string(DAYBOOK_BIN_DIR) + "/daybook-dump " + testing::shell_quote(path) + form.option)
        .out;
}

TEST(DumpGolden, EveryBinaryLayoutDecodesScrambledBytesAsBefore) {
    testing::TempFolder folder;
    std::uint32_t seed = 1;
    for (const GoldenFile& file : kBinaryFiles) folder.write(file.name, scrambled_bytes(4 * file.record_length, seed++));
    for (const Form& form : kForms) {
        for (const GoldenFile& file : kBinaryFiles) {
            SCOPED_TRACE(std::string(form.folder) + file.name);
            const std::string expected = golden(form.folder, file.name);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(dump(folder.file(file.name), form), expected);
        }
    }
}

TEST(DumpGolden, TextFilesLineByLine) {
    testing::TempFolder folder;
    folder.write("STATUS", "CNSNNNNNNIFNNN123456NNNNNNNNNNNCNNNNP\r\n");
    folder.write("UNITS", "EACH\r\nDOZ\r\n1000 SHEET\r\nUNUSED\r\n");
    for (const char* name : {"STATUS", "UNITS"}) {
        SCOPED_TRACE(name);
        const std::string expected = golden(kForms[0].folder, name);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(dump(folder.file(name), kForms[0]), expected);
        EXPECT_EQ(dump(folder.file(name), kForms[1]), expected) << "plain ASCII reads the same in both forms";
    }
}

}  // namespace
}  // namespace daybook
