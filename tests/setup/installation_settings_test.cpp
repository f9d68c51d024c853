// The installation settings: how each row's stored value reads in words and
// which typed values it takes; daybook-config listing, changing several at
// once, and refusing (with its message, changing no byte); the rates it
// writes as the VAT memorandum then shows them; and a change stopped at any
// write, which leaves STATUS and the VAT file both as before or both as after.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <span>
#include <set>
#include <sstream>
#include <thread>

#include "platform/host_file.h"
#include "setup/installation_settings.h"
#include "setup/settings_update.h"
#include "store/file_access.h"
#include "store/status_file.h"
#include "store/suite_settings.h"
#include "store/update.h"
#include "tests/support/company.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"

namespace daybook::testing {
namespace {

// Checks the installation settings at three levels. The first tests call setting_value and
// set_setting on values held in memory, built here from a line of fifty "N"s with chosen
// characters replaced, counted from 1. The next run daybook-config as a separate program on a
// company folder and compare its exit status, its output and the folder's bytes. The last ones
// kill a child process part-way through a change, or hold STATUS locked against a reader, to show
// that two files change together and that a reader waits for the new line.
InstallationValues with_characters(std::initializer_list<std::pair<int, char>> characters) {
    InstallationValues values{std::string(50, 'N'), {}};
    for (auto [position, stored] : characters) values.status_line[static_cast<std::size_t>(position - 1)] = stored;
    return values;
}

// An unknown name throws with the name in its text, so a misspelt row ends the test clearly and no
// null pointer is followed.
const Setting& setting(std::string_view name) {
    const Setting* found = find_setting(name);
    if (!found) throw std::invalid_argument("no setting " + std::string(name));
    return *found;
}

TEST(InstallationSettings, StoredCharactersReadInWordsByTheRulesOfTheConfigurationLine) {
    // A case puts one character at one position, counted from 1, and leaves the rest "N". The
    // blanks matter: some settings are off unless "Y" is stored, others are on unless "N" is, so a
    // blank reads differently from row to row.
    struct Case {
        std::string_view name;
        int position;
        char stored;
        std::string_view words;
    } cases[] = {
        {"system", 3, 'S', "stand-alone"},       {"system", 3, 'I', "integrated"},
        {"system", 3, 'X', "integrated"},        // anything but "S" is the integrated system
        {"ledger-method", 2, 'O', "open-item"},  {"ledger-method", 2, 'B', "balance-forward"},
        {"ledger-method", 2, ' ', "balance-forward"},
        {"stock", 5, 'Y', "on"},                 {"stock", 5, ' ', "off"},
        {"multi-user", 33, 'N', "off"},          {"multi-user", 33, ' ', "on"},   // on unless "N"
        {"telephones", 7, 'N', "off"},           {"telephones", 7, 'Y', "on"},
        {"period-subtotals", 26, ' ', "on"},     {"ageing", 22, 'W', "weeks"},
        {"ageing", 22, ' ', "months"},           {"statement-address", 6, 'Y', "omitted"},
        {"statement-address", 6, ' ', "printed"}, {"invoice-address", 12, 'N', "printed"},
        {"invoice-address", 12, ' ', "omitted"}, {"turnover", 14, 'N', "gross"},
        {"turnover", 14, ' ', "net"},            {"data-drive", 32, 'D', "D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setting_value(setting(c.name), with_characters({{c.position, c.stored}})), c.words)
            << c.name << " stored '" << c.stored << "'";
    }
    // A common drive of "N" is the data drive, as start-up takes it.
    EXPECT_EQ(setting_value(setting("data-drive"), with_characters({{1, 'E'}, {32, 'N'}})), "E");
}

TEST(InstallationSettings, TypedValuesAreTakenOrRefusedAsEachRowSays) {
    // A refused case has no reading to compare, so its last column stays empty and only the
    // unchanged line is checked.
    struct Case {
        std::string_view name;
        std::string_view typed;
        bool taken;
        std::string_view reads;   // the value in words afterwards
    } cases[] = {
        {"system", "integrated", true, "integrated"},
        {"system", "STAND-ALONE", true, "stand-alone"},
        {"system", "i", false, ""},   // words, not their first letters, on the command line
        {"stock", "on", true, "on"},
        {"stock", "yes", false, ""},
        {"vat-rate-1", "20", true, "20.00"},
        {"vat-rate-1", "17.5", true, "17.50"},
        {"vat-rate-1", "0", true, "0.00"},
        {"vat-rate-1", "99.99", true, "99.99"},
        {"vat-rate-1", "100", false, ""},
        {"vat-rate-1", "17.555", false, ""},
        {"vat-rate-1", "-5", false, ""},
        {"vat-rate-1", "1.", false, ""},
        {"vat-rate-1", "", false, ""},
        {"data-drive", "d", true, "D"},
        {"data-drive", "DD", false, ""},
        {"data-drive", "4", false, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh values, so an earlier case cannot lend its result to a later
        // one.
        InstallationValues values = with_characters({});
        const InstallationValues before = values;
        EXPECT_EQ(set_setting(setting(c.name), c.typed, values), c.taken) << c.name << "=" << c.typed;
        if (c.taken) EXPECT_EQ(setting_value(setting(c.name), values), c.reads) << c.name << "=" << c.typed;
        else EXPECT_EQ(values.status_line, before.status_line) << c.name << "=" << c.typed;
    }
    // The data drive is both characters 1 and 32.
    InstallationValues values = with_characters({});
    // The checks below mean something only if the value was taken, hence ASSERT, which ends the
    // test here otherwise.
    ASSERT_TRUE(set_setting(setting("data-drive"), "E", values));
    EXPECT_EQ(values.status_line[0], 'E');
    EXPECT_EQ(values.status_line[31], 'E');
    ASSERT_TRUE(set_setting(setting("vat-rate-3"), "17.5", values));
    // A rate is typed in per cent and kept as a fraction: 17.5 becomes 0.175. Code 3 is index 2.
    EXPECT_EQ(values.vat_rates[2], 0.175f);
}

TEST(InstallationSettings, AFolderIsAFullPathOfPrintableCharactersOrNone) {
    const Setting& folder = setting("backup-folder");
    // The slash and 255 letters make 256 characters, the longest path taken; the case with one
    // more "x" must be refused.
    const std::string longest = "/" + std::string(255, 'x');   // the field's 256 characters
    // Slashes at the end are dropped, but "/" alone stays as it is. Blanks inside a path are
    // accepted; a tab, a byte outside plain ASCII, a relative path and an empty value are refused.
    struct Case {
        std::string typed;
        bool taken;
        std::string reads;
    } cases[] = {
        {"/media/backup", true, "/media/backup"},
        {"/media/backup//", true, "/media/backup"},
        {"/", true, "/"},
        {"/mnt/USB DISK/books", true, "/mnt/USB DISK/books"},
        {"NONE", true, "none"},
        {longest, true, longest},
        {longest + "x", false, ""},
        {"media/backup", false, ""},
        {"", false, ""},
        {"/media/a\tb", false, ""},
        {"/media/caf\xc3\xa9", false, ""},
    };
    for (const Case& c : cases) {
        InstallationValues values = with_characters({});
        // Starting from a folder that is already set tells a refusal, which must keep "/before",
        // from "none", which must clear it.
        values.suite.backup_folder = "/before";
        EXPECT_EQ(set_setting(folder, c.typed, values), c.taken) << c.typed;
        EXPECT_EQ(setting_value(folder, values), c.taken ? c.reads : "/before") << c.typed;
    }
    // An unset folder is an empty field and reads as the word "none".
    EXPECT_EQ(setting_value(folder, with_characters({})), "none");
}

TEST(InstallationSettings, TheVatRuleOfDiscountsAndTheCodesOfGoodsMovedWithTheEuAreKeptInSettings) {
    const Setting& rule = setting("prompt-payment-vat");
    const Setting& acquisitions = setting("acquisition-codes");
    const Setting& dispatches = setting("dispatch-codes");
    // A SETTINGS file from before these settings: VAT on the discounted
    // price, as invoices have always charged it, and no codes.
    const InstallationValues before = with_characters({});
    EXPECT_EQ(setting_value(rule, before), "discounted");
    EXPECT_EQ(setting_value(acquisitions, before), "none");
    EXPECT_FALSE(before.suite.vat_on_full_price());

    // The row is held by pointer because the cases cover three different settings. Codes are put
    // in order when taken: "5,4" is stored as "45" and reads "4,5". A repeated code such as "44"
    // is refused, and so is one outside 1 to 6.
    struct Case {
        const Setting* setting;
        std::string_view typed;
        bool taken;
        std::string_view reads;
        std::string_view stored;   // the field as the record keeps it
    } cases[] = {
        {&rule, "full", true, "full", "F"},
        {&rule, "DISCOUNTED", true, "discounted", "D"},
        {&rule, "f", false, "", ""},
        {&acquisitions, "4", true, "4", "4"},
        {&acquisitions, "5,4", true, "4,5", "45"},
        {&acquisitions, "4 6", true, "4,6", "46"},
        {&acquisitions, "none", true, "none", ""},
        {&acquisitions, "7", false, "", ""},
        {&acquisitions, "44", false, "", ""},
        {&acquisitions, "0", false, "", ""},
        {&acquisitions, "", false, "", ""},
        {&dispatches, "3", true, "3", "3"},
    };
    for (const Case& c : cases) {
        InstallationValues values = with_characters({});
        const std::string status = values.status_line;
        EXPECT_EQ(set_setting(*c.setting, c.typed, values), c.taken) << c.setting->name << "=" << c.typed;
        EXPECT_EQ(values.status_line, status) << "no configuration character is theirs";
        if (!c.taken) {
            // After a refusal the suite settings must still equal a newly made set, so nothing of
            // a half-read list may remain.
            EXPECT_EQ(values.suite, SuiteSettings{}) << c.setting->name << "=" << c.typed;
            continue;
        }
        EXPECT_EQ(setting_value(*c.setting, values), c.reads) << c.setting->name << "=" << c.typed;
        // The encoded record is examined too, so that the place and the form of the field on disk
        // are pinned and not only the words shown.
        const Record record = values.suite.encode();
        const FieldSpan field = c.setting == &rule ? SuiteSettings::kPromptPaymentVat
                                : c.setting == &acquisitions ? SuiteSettings::kAcquisitionCodes
                                                             : SuiteSettings::kDispatchCodes;
        std::string expected(c.stored);
        // The unused end of the field is zero bytes: "45" is followed by zeros up to the field's
        // width.
        expected.resize(field.width, '\0');
        EXPECT_EQ(record.substr(field.offset, field.width), expected) << c.setting->name << "=" << c.typed;
        EXPECT_EQ(SuiteSettings::decode(record), values.suite);
        // Typing "DISCOUNTED" counts as a difference although both sides read "discounted",
        // because the field goes from unset to "D". Codes set to "none" are let off, since they
        // are stored just as they were before.
        EXPECT_TRUE(setting_differs(*c.setting, before, values) || c.stored.empty());
    }
    InstallationValues full = with_characters({});
    ASSERT_TRUE(set_setting(rule, "full", full));
    EXPECT_TRUE(full.suite.vat_on_full_price());
    EXPECT_TRUE(vat_code_listed("45", 5));
    EXPECT_FALSE(vat_code_listed("45", 1));
}

TEST(InstallationSettings, EveryRowHasItsOwnNameAndStoreAndNoneUsesAReservedCharacter) {
    // Characters of the STATUS line that no setting may use. A new row that takes one of them, as
    // its main or its second position, fails below.
    const std::set<int> reserved = {4, 8, 28, 35, 40, 41, 42, 43, 45, 48, 49, 50};
    std::set<std::string_view> names;
    std::set<std::pair<SettingStore, int>> stores;
    for (const Setting& s : installation_settings()) {
        // insert reports false in second when the entry was there already, which is how a repeated
        // name is caught.
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        // The pair is compared and not the position alone, so the same number may occur in two
        // different stores.
        EXPECT_TRUE(stores.insert({s.store, s.position}).second) << s.name;
        EXPECT_LE(s.meaning.size(), kSettingMeaningWidth) << s.name;
        EXPECT_LE(s.name.size(), 18u) << s.name << " is wider than the screen's column";
        if (s.store == SettingStore::kStatusCharacter) {
            EXPECT_EQ(reserved.count(s.position), 0u) << s.name;
            EXPECT_EQ(reserved.count(s.also), 0u) << s.name;
        }
    }
    // These names must be found in the table exactly as spelled, so renaming one of the rows fails
    // here.
    for (std::string_view named : {"system", "ledger-method", "stock", "ageing", "extra-references", "multi-user",
                                   "contacts", "vat-rate-1", "vat-rate-6"})
        EXPECT_EQ(names.count(named), 1u) << named;
}

// --- daybook-config ---------------------------------------------------------

struct ConfigRun {
    // Stays -1 until a run fills it in, so an unused result cannot be taken for a successful exit.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built daybook-config as a process of its own on the folder of ws. Nothing is shared
// with it but the files, so the tests see what a user at the command line would, and locks held by
// the test count as those of another terminal.
class DaybookConfig : public ::testing::Test {
protected:
    // Puts together one shell command. The text in settings goes in front, where the shell reads
    // it as environment variables for this run; arguments is left unquoted so that blanks part it
    // into several assignments, which means a value with blanks must arrive quoted. Error output
    // goes to a file under errors, outside the company's folder, so that comparing the folder's
    // bytes is not disturbed by it.
    ConfigRun config(const std::string& arguments, const std::string& settings = "") {
        const std::string command = settings + " " + std::string(DAYBOOK_BIN_DIR) + "/daybook-config " +
                                    shell_quote(ws.folder.path()) + " " + arguments + " 2>" +
                                    shell_quote(errors.file("stderr.txt"));
        const CommandResult result = run_command(command);
        return {result.status, result.out, errors.read("stderr.txt")};
    }
    std::string status_line() { return read_status_line(ws.folder.file("STATUS")); }

    Workstation ws;
    Company company{ws};
    TempFolder errors;
};

TEST_F(DaybookConfig, ListsEverySettingAsNameEqualsValueAndItsMeaning) {
    const ConfigRun run = config("");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> listed;
    for (std::string line; std::getline(lines, line);) listed.push_back(line);
    // ASSERT, because the loop below takes line n and setting n together and would run past the
    // table if the counts differed.
    ASSERT_EQ(listed.size(), installation_settings().size()) << run.out;
    // The expected values are read from the same files through the library, so the listing is held
    // against the stored state and not against a second list of words.
    const InstallationValues values = read_installation_values(ws.drives);
    for (std::size_t n = 0; n < listed.size(); ++n) {
        const Setting& s = installation_settings()[n];
        const std::string assignment = std::string(s.name) + "=" + setting_value(s, values);
        // The two blanks belong to the match: they show that the value ends there and is not
        // merely the start of a longer one.
        EXPECT_TRUE(listed[n].starts_with(assignment + "  ")) << listed[n];
        EXPECT_TRUE(listed[n].ends_with(s.meaning)) << listed[n];
    }
    // The test installation: stand-alone, open item, rates as data set-up writes them.
    EXPECT_TRUE(listed[0].starts_with("system=stand-alone  ")) << listed[0];
    EXPECT_TRUE(listed[1].starts_with("ledger-method=open-item  ")) << listed[1];
    EXPECT_TRUE(listed[7].starts_with("vat-rate-1=15.00  ")) << listed[7];
}

TEST_F(DaybookConfig, TheBackupFolderIsKeptInSettingsBesideStatusWhichACompanyWithoutOneReadsAsNone) {
    // The listing's line of the setting, its padding made one blank.
    auto listed = [&] {
        // The program is run afresh on each call, so the line reflects the files as they are at
        // that moment.
        const std::string out = config("").out;
        // The line break in front makes the search match only at the start of a line; it works
        // because this setting is not the first one listed.
        const std::size_t at = out.find("\nbackup-folder=");
        std::string line = at == std::string::npos ? "" : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
        const std::size_t gap = line.find("  ");
        // Erasing starts one past the gap, so one blank survives. After "backup-folder=none" the
        // gap is at 18; if the meaning began at 30, 30 - 18 - 1 = 11 blanks would go.
        if (gap != std::string::npos) line.erase(gap + 1, line.find_first_not_of(' ', gap) - gap - 1);
        return line;
    };
    // Nothing has made SETTINGS yet, and the listing that follows must read its absence as "none"
    // without an error.
    EXPECT_FALSE(ws.folder.exists("SETTINGS"));
    EXPECT_EQ(listed(), "backup-folder=none where BACK UP THE BOOKS puts its archives");
    const std::string status_before = ws.folder.read("STATUS");

    // The slash added at the end is dropped before the path is reported and stored.
    const ConfigRun set = config("backup-folder=" + errors.path() + "/");
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "backup-folder: none -> " + errors.path() + "\n");
    const std::string stored = ws.folder.read("SETTINGS");
    ASSERT_EQ(stored.size(), kSuiteSettingsRecordLength);
    // The record is an 8-byte mark, 256 bytes of folder and 248 bytes still zero: 8 + 256 + 248 =
    // 512.
    EXPECT_EQ(stored.substr(0, 8), "DBSET001");
    EXPECT_EQ(trim_right(stored.substr(8, 256)), errors.path());
    EXPECT_EQ(stored.substr(264), std::string(248, '\0'));
    EXPECT_EQ(SuiteSettings::decode(stored).backup_folder, errors.path());
    // The folder is kept in SETTINGS alone, so setting it must not alter a byte of STATUS.
    EXPECT_EQ(ws.folder.read("STATUS"), status_before);
    EXPECT_EQ(listed(), "backup-folder=" + errors.path() + " where BACK UP THE BOOKS puts its archives");
    const CommandResult dump = run_command(std::string(DAYBOOK_BIN_DIR) + "/daybook-dump " + shell_quote(ws.folder.file("SETTINGS")));
    EXPECT_EQ(dump.status, 0);
    EXPECT_TRUE(dump.out.starts_with("{\"record\":1,\"mark\":\"DBSET001\",\"backup_folder\":\"" + errors.path()))
        << dump.out;

    const ConfigRun cleared = config("backup-folder=none");
    ASSERT_EQ(cleared.status, 0) << cleared.err;
    EXPECT_EQ(cleared.out, "backup-folder: " + errors.path() + " -> none\n");
    EXPECT_EQ(read_suite_settings(ws.drives).backup_folder, "");

    // A record that is neither the settings nor unwritten is damage, not the defaults.
    ws.folder.write("SETTINGS", std::string(512, 'Z'));
    const ConfigRun damaged = config("");
    // Exit status 2 stands for files that cannot be read as a company's; a refused value gives 1,
    // and a run with nothing wrong gives 0.
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find("SETTINGS record 1"), std::string::npos) << damaged.err;
}

TEST_F(DaybookConfig, TheDiscountVatRuleAndTheEuCodesAreChangedInSettingsAndRefusedWhenMistyped) {
    const ConfigRun set = config("prompt-payment-vat=full acquisition-codes=5,4 dispatch-codes=6");
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out,
              "prompt-payment-vat: discounted -> full\nacquisition-codes: none -> 4,5\ndispatch-codes: none -> 6\n");
    const std::string stored = ws.folder.read("SETTINGS");
    // Byte 264 follows the mark and the folder. One byte holds the discount rule and two fields of
    // six bytes hold the codes, 1 + 6 + 6 = 13. The literal is split before the "6" because "\06"
    // would be read as a single octal escape, and the length is given so that the zeros are kept.
    EXPECT_EQ(stored.substr(264, 13), std::string("F45\0\0\0\0" "6\0\0\0\0\0", 13));
    const SuiteSettings read = read_suite_settings(ws.drives);
    EXPECT_TRUE(read.vat_on_full_price());
    EXPECT_EQ(read.acquisition_codes, "45");

    const ConfigRun refused = config("acquisition-codes=7");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("acquisition-codes accepts VAT codes 1 to 6 (4, or 4,5) or none"), std::string::npos)
        << refused.err;
    // The refused code leaves the file just as the accepted change wrote it.
    EXPECT_EQ(ws.folder.read("SETTINGS"), stored);
}

TEST_F(DaybookConfig, ChangesSeveralSettingsAtOnceAndTheVatMemorandumShowsTheRates) {
    const std::string before = status_line();
    const ConfigRun run = config("system=integrated stock=on ageing=weeks vat-rate-1=20 vat-rate-2=5 vat-rate-3=0");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "system: stand-alone -> integrated\nstock: off -> on\nageing: months -> weeks\n"
              "vat-rate-1: 15.00 -> 20.00\nvat-rate-2: 15.00 -> 5.00\nvat-rate-3: 15.00 -> 0.00\n");
    std::string expected = before;
    // Indexes 2, 4 and 21 are characters 3, 5 and 22: the system, the stock switch and the ageing.
    expected[2] = 'I';
    expected[4] = 'Y';
    expected[21] = 'W';
    EXPECT_EQ(status_line(), expected);   // no other character moved
    EXPECT_EQ(ws.folder.read("STATUS"), expected + "\r\n");
    // A finished change leaves no STATUS.NEW behind.
    EXPECT_FALSE(ws.folder.exists("STATUS.NEW"));
    const VatRecord vat = vat_record(ws);
    // Only codes 1 to 3 were named on the command line, so codes 4 to 6 must keep 0.15.
    EXPECT_EQ(vat.rates, (std::array<float, 6>{0.2f, 0.05f, 0.0f, 0.15f, 0.15f, 0.15f}));

    company.start('S');
    ws.type("E{Enter}");
    // The memorandum runs in this process after the change was made by another, so the rates it
    // shows can only have come from the file.
    ws.run("vat_memo");
    EXPECT_EQ(ws.screen.text(8, 1, 11), " 1    20.00") << ws.screen_dump();
    EXPECT_EQ(ws.screen.text(9, 1, 11), " 2     5.00");
    EXPECT_EQ(ws.screen.text(10, 1, 11), " 3     0.00");
    EXPECT_EQ(ws.screen.text(11, 1, 11), " 4    15.00");

    const ConfigRun again = config("stock=on");
    EXPECT_EQ(again.status, 0);
    // A value already in force is not an error: the exit status is 0 and the message replaces the
    // list of changes.
    EXPECT_EQ(again.out, "daybook-config: nothing to change\n");
}

TEST_F(DaybookConfig, EachRefusalSaysWhatIsAcceptedOrWhyAndChangesNoByte) {
    // One purchase transaction is enough to bring about the refusals that depend on a ledger in
    // use, and it gives the counts quoted in them.
    company.supplier(1, "NORTHERN SUPPLIES").invoice("P1", 57.50);
    company.settings("46=Y");
    // Plays the part of drive Q: the folder exists but has no NAME file, so the refusal is about
    // the missing company and not about a missing folder.
    std::filesystem::create_directory(errors.file("empty"));
    // Several rows put a good assignment beside a bad one, such as system=integrated before
    // colour=red. The good one must not be carried out either. The last member gives environment
    // variables for the one row that needs them.
    struct Case {
        std::string arguments;
        std::string message;
        std::string settings = "";
    } cases[] = {
        {"system=integrated colour=red", "there is no setting called \"colour\"; the settings are system, ledger-method"},
        {"system=integrated stock=maybe", "stock=maybe: stock accepts on or off"},
        {"vat-rate-2=125", "vat-rate-2=125: vat-rate-2 accepts a rate in per cent from 0 to 99.99"},
        {"data-drive=CD", "data-drive=CD: data-drive accepts a drive letter A to Z"},
        {"stock=on stock=off", "stock is given twice"},
        {"ledger-method=balance-forward vat-rate-1=20",
         "ledger-method cannot be changed while a ledger holds transactions (sales 0, purchase 1): the meaning "
         "of every stored item's second amount would change"},
        {"extra-references=off",
         "extra-references cannot be switched off while the purchase ledger holds transactions (1)"},
        {"data-drive=Q stock=on", "data-drive Q: drive Q holds no company (no NAME file in its folder)",
         "DAYBOOK_DRIVE_Q=" + shell_quote(errors.file("empty"))},
        {"backup-folder=/no/such/folder", "backup-folder /no/such/folder: there is no such folder"},
        {"backup-folder=backups", "backup-folder=backups: backup-folder accepts a folder's full path (/media/backup) or none"},
    };
    for (const Case& c : cases) {
        // The whole folder is taken by file name and content, so a file added by a refused run
        // would be noticed as well as a changed byte.
        const std::map<std::string, std::string> before = folder_bytes(ws);
        const ConfigRun run = config(c.arguments, c.settings);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.err.find("daybook-config: " + c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("daybook-config: nothing was changed"), std::string::npos) << run.err;
        // No line of the form "old -> new" may appear for the assignments that were acceptable in
        // themselves.
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(folder_bytes(ws), before) << c.arguments;
    }
}

TEST_F(DaybookConfig, TheLedgerMethodChangesOnlyWhileNeitherLedgerHoldsATransaction) {
    // With both ledgers empty the method may go either way, so it is changed and changed back
    // before the first invoice is posted.
    ASSERT_EQ(config("ledger-method=balance-forward").status, 0);
    EXPECT_EQ(status_line()[1], 'B');
    ASSERT_EQ(config("ledger-method=open-item").status, 0);

    company.customer(1, "ABLE ENGINEERING LTD").invoice("INV001", 115);
    const std::map<std::string, std::string> before = folder_bytes(ws);
    const ConfigRun refused = config("ledger-method=balance-forward");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("while a ledger holds transactions (sales 1, purchase 0)"), std::string::npos)
        << refused.err;
    // The refusal must leave the ledgers alone as well as STATUS, hence the comparison of the
    // whole folder.
    EXPECT_EQ(folder_bytes(ws), before);
    // Naming the method already in force changes nothing, and is no refusal.
    EXPECT_EQ(config("ledger-method=open-item").status, 0);
}

TEST_F(DaybookConfig, FilesAnotherTerminalHoldsAreNotWaitedFor) {
    // Read first: closing any descriptor of a file would drop this process's locks on it.
    const std::map<std::string, std::string> before = folder_bytes(ws);
    // Holds its locks from the test's own process, so that the program started below meets them as
    // those of a different one.
    FileAccess other(ws.drives);
    other.open(1, "C:VAT", kVatRecordLength);
    other.open(2, "C:STRAN", kTransactionRecordLength);
    other.lock_record(1, 1);   // the VAT memorandum holds record 1 while it is open
    other.lock_record(2, 1);
    // The run has to come back with a refusal while the lock is still held; a program that waited
    // for the record would never return here.
    const ConfigRun vat = config("vat-rate-1=20");
    EXPECT_EQ(vat.status, 1);
    EXPECT_NE(vat.err.find("the VAT rates cannot be changed now: another terminal has the VAT file"), std::string::npos)
        << vat.err;
    const ConfigRun method = config("ledger-method=balance-forward");
    EXPECT_EQ(method.status, 1);
    EXPECT_NE(method.err.find("another terminal is using the sales ledger's transactions"), std::string::npos)
        << method.err;
    // The locks are given up before the folder is read again, since reading would drop them anyway
    // and nothing below needs them.
    other.close_all();
    EXPECT_EQ(folder_bytes(ws), before);
    // What needs neither file goes ahead.
    EXPECT_EQ(config("stock=on").status, 0);
}

TEST_F(DaybookConfig, AFolderWithoutACompanyIsAnErrorOfItsOwn) {
    TempFolder empty;
    // Started directly because config() passes the folder of ws, which has a company in it. Error
    // output is joined to the ordinary output so that one string can be searched.
    const CommandResult run =
        run_command(std::string(DAYBOOK_BIN_DIR) + "/daybook-config " + shell_quote(empty.path()) + " 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("STATUS: File not found"), std::string::npos) << run.out;
}

// --- all or nothing ---------------------------------------------------------

// The change made by a child stopped at its first write, then its second,
// and so on until one runs to its end; `reset` puts the files back before
// each, and `check` is told what the next reader then finds.
void stop_at_every_write(Workstation& ws, std::span<const SettingChange> changes, const std::function<void()>& reset,
                         const std::function<void(const InstallationValues& now, int stop_at, bool ran_to_end)>& check) {
    // There is no upper limit because the number of writes is not known in advance. For a change
    // of 5 counted operations, rounds 1 to 5 are killed and round 6 runs to its end and stops the
    // loop.
    for (int stop_at = 1;; ++stop_at) {
        reset();
        // The change runs in a child so that the kill ends only that process, while the files it
        // had written remain for the parent to examine.
        const pid_t child = ::fork();
        if (child == 0) {
            int count = 0;
            // Counts the file operations except syncs, which alter no content. Returning 0 lets
            // each operation go on as normal, so the kill is the only disturbance.
            set_file_fault([&](FileOperation op, const std::string&) {
                // SIGKILL cannot be caught, so no destructor or clean-up gets a chance to tidy the
                // files, much as in a sudden loss of the process.
                if (op != FileOperation::kSync && ++count == stop_at) ::raise(SIGKILL);
                return 0;
            });
            // The child then leaves by _exit, which skips destructors and exit handlers; otherwise
            // it could take down test state that still belongs to the parent.
            change_installation_settings(ws.drives, changes);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        check(read_installation_values(ws.drives), stop_at, WIFEXITED(status));   // the read completes a stopped change
        // WIFEXITED is true only for a child that ended by itself. One killed by the signal gives
        // false, and the next round goes one operation further.
        if (WIFEXITED(status)) break;
    }
}

TEST(InstallationSettingsUpdate, AStopAtAnyWriteLeavesStatusAndTheVatFileBothBeforeOrBothAfter) {
    Workstation ws;
    Company company(ws);
    const std::string status_before = ws.folder.read("STATUS");
    const std::string vat_before = ws.folder.read("VAT");
    // One setting is stored in STATUS and the other in the VAT file, so the change has to cover
    // two files at once.
    const SettingChange changes[] = {{find_setting("system"), "integrated"}, {find_setting("vat-rate-1"), "20"}};
    stop_at_every_write(
        ws, changes,
        [&] {
            // Both files go back to their first bytes before each round, so a change completed by
            // the previous round's reader cannot count as this round's result.
            ws.folder.write("STATUS", status_before);
            ws.folder.write("VAT", vat_before);
        },
        [&](const InstallationValues& now, int stop_at, bool ran_to_end) {
            const bool as_before = now.status_line[2] == 'S' && now.vat_rates[0] == 0.15f;
            const bool as_after = now.status_line[2] == 'I' && now.vat_rates[0] == 0.2f;
            // A mixture, such as the integrated system with the rate still at 0.15, matches
            // neither state and fails.
            EXPECT_TRUE(as_before || as_after) << "stopped at write " << stop_at << ": " << now.status_line;
            // Fifty characters and the line ending of two make 52, so a line cut short by the kill
            // is caught even if its first characters look right.
            EXPECT_EQ(ws.folder.read("STATUS").size(), 52u) << "stopped at write " << stop_at;
            if (ran_to_end) {
                EXPECT_TRUE(as_after) << "the change ran to its end";
                EXPECT_FALSE(ws.folder.exists("STATUS.NEW"));
                // At least two operations must have been interrupted, or the test would not have
                // stopped between one file and the other.
                EXPECT_GT(stop_at, 2);
            }
        });
}

TEST(InstallationSettingsUpdate, AStopAtAnyWriteLeavesStatusAndTheSettingsFileBothBeforeOrBothAfter) {
    Workstation ws;
    Company company(ws);
    const std::string status_before = ws.folder.read("STATUS");
    TempFolder backups;
    // The folder has to be a real one, since a path that does not exist is refused before anything
    // is written.
    const SettingChange changes[] = {{find_setting("system"), "integrated"}, {find_setting("backup-folder"), backups.path()}};
    stop_at_every_write(
        ws, changes,
        [&] {
            ws.folder.write("STATUS", status_before);
            // In the first round there is no such file yet; remove then just returns false and
            // throws nothing.
            std::filesystem::remove(ws.folder.file("SETTINGS"));   // as before the first change made it
        },
        [&](const InstallationValues& now, int stop_at, bool ran_to_end) {
            // An empty folder stands for the state before, whether SETTINGS is absent or holds no
            // folder.
            const bool as_before = now.status_line[2] == 'S' && now.suite.backup_folder.empty();
            const bool as_after = now.status_line[2] == 'I' && now.suite.backup_folder == backups.path();
            EXPECT_TRUE(as_before || as_after) << "stopped at write " << stop_at << ": " << now.status_line;
            if (ran_to_end) {
                EXPECT_TRUE(as_after) << "the change ran to its end";
                EXPECT_GT(stop_at, 2);
            }
        });
}

TEST(InstallationSettingsUpdate, AReaderWaitsWhileAChangeHoldsStatusAndThenReadsTheNewLine) {
    Workstation ws;
    Company company(ws);
    FileAccess files(ws.drives);
    // The update and the status file are held by pointer so that the test can choose when each one
    // ends: the commit first, the lock afterwards.
    auto update = std::make_unique<Update>(files);
    auto status = std::make_unique<StatusFile>(files, ws.drives, 1);
    std::string line = status->line();
    line[4] = 'Y';
    status->replace(line);

    // The pipe brings back what the child has read, which the parent could not otherwise see.
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    // The reader must be another process: record locks do not hold against the process that owns
    // them, and a forked child does not inherit them.
    const pid_t reader = ::fork();
    if (reader == 0) {
        ::close(done[0]);
        const std::string read = read_status_line(ws.drives);
        (void)!::write(done[1], read.data(), read.size());
        ::_exit(0);
    }
    ::close(done[1]);
    // Gives the reader time to reach the lock. The WNOHANG call below returns 0 only while the
    // child is still running, so a reader that did not wait would have ended by now and be
    // noticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int waiting = 0;
    EXPECT_EQ(::waitpid(reader, &waiting, WNOHANG), 0) << "the reader did not wait for the lock";
    // Committing before the lock is released means that the waiting reader, once let in, finds the
    // finished line and not the old one.
    update->commit();
    status.reset();   // the lock given back
    char read[64] = {};
    // Waits until the child has written. The parent closed its own writing end earlier, so a child
    // that died would give 0 bytes here and not an endless wait.
    const ssize_t got = ::read(done[0], read, sizeof read);
    ::close(done[0]);
    ::waitpid(reader, &waiting, 0);
    // The reader returns the fifty characters without their line ending.
    ASSERT_EQ(got, 50);
    EXPECT_EQ(std::string(read, 50), line);
}

}  // namespace
}  // namespace daybook::testing
