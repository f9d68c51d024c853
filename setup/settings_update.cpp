// Reading the installation settings and writing a change of them.
#include "setup/settings_update.h"

#include <algorithm>
#include <map>

#include "platform/file_tree.h"
#include "platform/random_file.h"
#include "setup/common_area_fill.h"
#include "store/company_wide_files.h"
#include "store/status_file.h"
#include "store/suite_settings.h"
#include "store/transaction_records.h"
#include "store/update.h"
#include "store/vat_record.h"

namespace daybook {

namespace {

// File numbers within one FileAccess. A change can have several of these files open together, so
// no two may share a number.
constexpr int kStatus = 1, kVat = 2, kSalesTransactions = 3, kPurchaseTransactions = 4, kSettings = 5;

// The prefix of the data files as start-up builds it from the line.
std::string data_prefix_of(const std::string& status_line) {
    CommonArea common;
    common.status_line = status_line;
    return data_path_prefix(common);
}

// Looks at which settings were named, not at whether their values differ: a VAT rate typed as it
// already stands still counts.
bool changes_store(std::span<const SettingChange> changes, SettingStore store) {
    return std::any_of(changes.begin(), changes.end(),
                       [store](const SettingChange& c) { return c.setting->store == store; });
}

// The refusal rules' questions, answered from the files under the update's
// locks: a ledger's transaction file is locked (without waiting) for as long
// as the update lasts, so nothing is posted between the check and the commit.
class FileChecks : public SettingChecks {
public:
    // The prefix comes from the configuration line as changed, so when the data drive is among the
    // changes the ledgers are counted on the new drive.
    FileChecks(FileAccess& files, const Drives& drives, std::string prefix)
        : files_(files), drives_(drives), prefix_(std::move(prefix)) {}

    // Gives the number of transactions in a ledger, or -1 when its file cannot be locked at once,
    // so a caller must tell -1 from an empty ledger. The count is one less than the last record
    // used: 251 gives 250, and both 1 and 0 give 0. The answer is remembered, so the file is
    // opened and locked once per ledger and each rule of the same update sees the same figure.
    long transactions_held(char ledger) override {
        auto known = held_.find(ledger);
        if (known != held_.end()) return known->second;
        const int file = ledger == 'S' ? kSalesTransactions : kPurchaseTransactions;
        files_.open(file, prefix_ + (ledger == 'S' ? "STRAN" : "PTRAN"), kTransactionRecordLength);
        long held = -1;
        if (files_.try_lock_file(file)) {
            const LedgerControl control = LedgerControl::decode(files_.read(file, kLedgerControlRecord));
            held = std::max(0, control.last_record_used - 1);
            files_.unlock_file(file);   // held back until the update ends
        }
        held_[ledger] = held;
        return held;
    }

    // A company is taken to be on the drive when a NAME file is there; the file is not opened.
    bool drive_holds_company(char drive) override {
        return host_file_exists(drives_.host_path(std::string(1, drive) + ":NAME"));
    }

    bool folder_exists(const std::string& path) override { return host_folder_exists(path); }

private:
    FileAccess& files_;
    const Drives& drives_;
    std::string prefix_;
    std::map<char, long> held_;
};

// A refused change leaves the values as they were; the update it was made
// in is dropped without writing anything.
SettingsOutcome refused(SettingsOutcome& outcome) {
    outcome.values = outcome.before;
    return outcome;
}

}  // namespace

// Splits at the first equals sign, so the value may contain others: "A=B=C" is the setting A with
// the value "B=C". Nothing is trimmed, and an empty value is left for the setting itself to judge.
ParsedChange parse_setting_change(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {std::nullopt, "\"" + std::string(text) + "\" is not NAME=VALUE"};
    const std::string_view name = text.substr(0, equals);
    const std::string_view value = text.substr(equals + 1);
    const Setting* setting = find_setting(name);
    if (!setting) {
        std::string names;
        for (const Setting& s : installation_settings()) names += (names.empty() ? "" : ", ") + std::string(s.name);
        return {std::nullopt, "there is no setting called \"" + std::string(name) + "\"; the settings are " + names};
    }
    // The value is tried on throwaway settings, a line of full length filled with N, so a bad one
    // is reported before any file is touched. What is kept is the text as typed, which is applied
    // again to the stored values when the change is made.
    InstallationValues scratch{std::string(kStatusLineLength, 'N'), {}};
    if (!set_setting(*setting, value, scratch))
        return {std::nullopt, std::string(text) + ": " + std::string(setting->name) + " accepts " + setting_accepts(*setting)};
    return {SettingChange{setting, std::string(value)}, ""};
}

InstallationValues read_installation_values(const Drives& drives) {
    InstallationValues values;
    // The line has to be read first, because it names the drive whose VAT file is read next.
    values.status_line = read_status_line(drives);
    FileAccess files(drives);
    values.vat_rates = VatFile(files, vat_file_name(data_prefix_of(values.status_line)), kVat).rates();
    values.suite = read_suite_settings(drives);
    return values;
}

// Works in a fixed order under one update: read the line and the suite settings, apply the
// changes, ask the refusal rules, then read the VAT file, apply the changes again and write. The
// VAT file has to wait because the changes may move the data drive and so decide which file it is.
SettingsOutcome change_installation_settings(const Drives& drives, std::span<const SettingChange> changes) {
    SettingsOutcome outcome;
    InstallationValues& after = outcome.values;
    // Run twice over the same changes. The first pass collects refusals; the second passes over
    // them silently, since it is reached only when the first found none.
    auto make_changes = [&](bool note_refusals) {
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const Setting& setting = *changes[i].setting;
            if (!set_setting(setting, changes[i].value, after) && note_refusals)
                outcome.refusals.push_back(changes[i].value + ": " + std::string(setting.name) + " accepts " +
                                           setting_accepts(setting));
            for (std::size_t j = 0; j < i && note_refusals; ++j) {
                // Settings are compared by address, so each change must point at the table's own
                // entry and not at a copy. A setting given three times is reported three times,
                // once for each earlier and later pair.
                if (changes[j].setting == &setting) outcome.refusals.push_back(std::string(setting.name) + " is given twice");
            }
        }
    };

    FileAccess files(drives);
    Update update(files);
    StatusFile status(files, drives, kStatus);
    outcome.before.status_line = after.status_line = status.line();
    SuiteSettingsFile settings(files, drives, kSettings);
    outcome.before.suite = after.suite = settings.settings();
    make_changes(true);

    if (!outcome.refusals.empty()) return refused(outcome);
    const std::string prefix = data_prefix_of(after.status_line);
    FileChecks checks(files, drives, prefix);
    for (const SettingChange& change : changes) {
        const Setting& setting = *change.setting;
        // A rule is asked only about a real change, so retyping the stored value of a
        // configuration line setting is not refused because of it.
        if (!setting.refusal || !setting_differs(setting, outcome.before, after)) continue;
        std::string refusal = setting.refusal(setting, after, checks);
        if (!refusal.empty()) outcome.refusals.push_back(std::move(refusal));
    }
    if (!outcome.refusals.empty()) return refused(outcome);

    // The VAT file of the data drive the changes leave in force.
    VatFile vat_file(files, vat_file_name(prefix), kVat);
    const bool rates_change = changes_store(changes, SettingStore::kVatRate);
    // The hold is tried, not waited for, so a busy VAT file ends the whole command with a refusal,
    // including changes to other settings.
    if (rates_change && !vat_file.try_hold_whole()) {
        outcome.refusals.push_back("the VAT rates cannot be changed now: another terminal has the VAT file "
                                   "(the VAT memorandum may be open there)");
        return refused(outcome);
    }
    VatRecord vat = rates_change ? vat_file.read_for_change() : vat_file.read();
    // This replaces the rates set by the first pass, which were typed over blank values, with all
    // the stored ones. Without the second pass below, the typed rates would be lost.
    outcome.before.vat_rates = after.vat_rates = vat.rates;
    make_changes(false);   // the rates typed over the rates as stored

    // Each store is written only if its values differ, so a change that alters nothing writes
    // nothing.
    if (after.status_line != outcome.before.status_line) status.replace(after.status_line);
    if (after.suite != outcome.before.suite) settings.write(after.suite);
    if (after.vat_rates != outcome.before.vat_rates) {
        // Only the rates are replaced in the record just read, so its other contents go back as
        // they were.
        vat.rates = after.vat_rates;
        vat_file.write(vat);
    }
    if (rates_change) vat_file.let_go_whole();
    // Every refusal returns before this point, so the commit is reached only with an empty list of
    // refusals.
    update.commit();
    return outcome;
}

}  // namespace daybook
