// The table of installation settings and how their values read and change.
#include "setup/installation_settings.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace daybook {

namespace {

// A folder setting that names no folder, or a codes setting no code, as
// typed and shown.
constexpr std::string_view kNone = "none";

// The order of the words matters in these tables: a row's `otherwise` is an index into its
// choices, so swapping two words would change what an unknown character reads as without any
// compile error. The words stay in lower case, because the screen's choice_typed lowers what is
// typed but not the word it is compared with.
constexpr SettingChoice kSystemChoices[] = {{"stand-alone", 'S'}, {"integrated", 'I'}};
constexpr SettingChoice kLedgerMethodChoices[] = {{"open-item", 'O'}, {"balance-forward", 'B'}};
// kOff and kOn below are indexes into this table, so "on" must stay first and "off" second.
constexpr SettingChoice kSwitchChoices[] = {{"on", 'Y'}, {"off", 'N'}};
constexpr SettingChoice kAgeingChoices[] = {{"months", 'M'}, {"weeks", 'W'}};
// The stored letters run against the switches above: here 'N' is the first word, "printed", and
// 'Y' the second, "omitted". kTurnoverChoices does the same with "gross" and "net".
constexpr SettingChoice kAddressChoices[] = {{"printed", 'N'}, {"omitted", 'Y'}};
constexpr SettingChoice kTurnoverChoices[] = {{"gross", 'N'}, {"net", 'Y'}};
constexpr SettingChoice kPromptPaymentChoices[] = {{"discounted", SuiteSettings::kVatOnDiscountedPrice},
                                                   {"full", SuiteSettings::kVatOnFullPrice}};

// The choice a stored character that is none of the words reads as, by the
// rule of the configuration line: a switch is on only when "Y" ...
constexpr int kOff = 1;
// ... except the few that are on unless "N".
constexpr int kOn = 0;

// Neither the row nor the new value is looked at, since a change in either direction gives the
// stored items another meaning. Both ledgers must be empty for the change to pass.
std::string ledger_method_refusal(const Setting&, const InstallationValues&, SettingChecks& checks) {
    const long sales = checks.transactions_held('S');
    const long purchase = checks.transactions_held('P');
    // A count of -1 means the ledger could not be asked, so it is dealt with before the counts are
    // used; otherwise -1 would be reported as a number of transactions. When both ledgers are
    // held, the sales ledger is the one named.
    if (sales < 0 || purchase < 0)
        return std::string("ledger-method cannot be changed now: another terminal is using the ") +
               (sales < 0 ? "sales" : "purchase") + " ledger's transactions";
    if (sales == 0 && purchase == 0) return "";
    return "ledger-method cannot be changed while a ledger holds transactions (sales " + std::to_string(sales) +
           ", purchase " + std::to_string(purchase) +
           "): the meaning of every stored item's second amount would change";
}

// PTRAN2 stands record for record beside PTRAN only while the month-end
// moves it with PTRAN: switched off, the next month-end would leave the
// invoice numbers of the items held beside other items.
std::string extra_references_refusal(const Setting& setting, const InstallationValues& after,
                                     SettingChecks& checks) {
    // `after` already holds the new value, so this lets switching on through without asking about
    // the ledger.
    if (setting_value(setting, after) != "off") return "";
    const long purchase = checks.transactions_held('P');
    if (purchase < 0) return "extra-references cannot be changed now: another terminal is using the purchase ledger's transactions";
    if (purchase == 0) return "";
    return "extra-references cannot be switched off while the purchase ledger holds transactions (" +
           std::to_string(purchase) + "): their invoice numbers in PTRAN2 would fall out of step at the month-end";
}

// set_setting has already put the typed letter in `after`, so the letter can be taken straight
// from the line, without the 'N' rule of setting_value. Positions count from 1 and the string from
// 0, hence the - 1.
std::string data_drive_refusal(const Setting& setting, const InstallationValues& after, SettingChecks& checks) {
    const char drive = after.status_line[static_cast<std::size_t>(setting.position - 1)];
    if (checks.drive_holds_company(drive)) return "";
    return "data-drive " + std::string(1, drive) + ": drive " + std::string(1, drive) +
           " holds no company (no NAME file in its folder)";
}

// A folder that is not there now is most likely mistyped.
std::string folder_refusal(const Setting& setting, const InstallationValues& after, SettingChecks& checks) {
    // The word "none" is let through before the disk is asked, as it stands for having no folder
    // and is not a path.
    const std::string value = setting_value(setting, after);
    if (value == kNone || checks.folder_exists(value)) return "";
    return std::string(setting.name) + " " + value + ": there is no such folder";
}

// Builds the row of a setting kept as one character of the configuration line, with no second
// character to keep equal. `otherwise` is an index into `choices`, not a stored character. It is
// constexpr so that kSettings can be examined at compile time by meanings_fit.
constexpr Setting status_choice(std::string_view name, int position, std::span<const SettingChoice> choices,
                                int otherwise, std::string_view meaning, RefusalRule refusal = nullptr) {
    return {name, SettingStore::kStatusCharacter, position, 0, SettingForm::kChoice, choices, otherwise, meaning, refusal};
}

// The VAT code goes into `position`, and the rate is found at vat_rates[code - 1]. The row has no
// choices, so its `otherwise` of 0 is not used.
constexpr Setting vat_rate(std::string_view name, int code, std::string_view meaning) {
    return {name, SettingStore::kVatRate, code, 0, SettingForm::kPercent, {}, 0, meaning, nullptr};
}

// The order here is the order of the list, and the screen takes its line numbers from it: a row
// put in the middle renumbers those after it. Rows that share a word table may still differ in
// `otherwise`: an unknown character reads as "printed" for statement-address (0) but as "omitted"
// for invoice-address (1). The data-drive row has position 32 and also 1, so both characters are
// written together.
constexpr Setting kSettings[] = {
    status_choice("system", 3, kSystemChoices, 1, "a ledger chosen at start-up, or one menu"),
    status_choice("ledger-method", 2, kLedgerMethodChoices, 1, "accounts kept as open items or balances",
                  ledger_method_refusal),
    status_choice("stock", 5, kSwitchChoices, kOff, "invoices take their quantities from stock"),
    status_choice("ageing", 22, kAgeingChoices, 0, "cash book ageing and statement periods"),
    status_choice("extra-references", 46, kSwitchChoices, kOff, "purchase invoice numbers kept (PTRAN2)",
                  extra_references_refusal),
    status_choice("multi-user", 33, kSwitchChoices, kOn, "month-end warns other users to shut down"),
    status_choice("contacts", 30, kSwitchChoices, kOff, "telex, contact, head office, long postcode"),
    vat_rate("vat-rate-1", 1, "VAT rate of code 1, in per cent"),
    vat_rate("vat-rate-2", 2, "VAT rate of code 2, in per cent"),
    vat_rate("vat-rate-3", 3, "VAT rate of code 3, in per cent"),
    vat_rate("vat-rate-4", 4, "VAT rate of code 4, in per cent"),
    vat_rate("vat-rate-5", 5, "VAT rate of code 5, in per cent"),
    vat_rate("vat-rate-6", 6, "VAT rate of code 6, in per cent"),
    {"data-drive", SettingStore::kStatusCharacter, 32, 1, SettingForm::kDriveLetter, {}, 0,
     "drive letter of the company's data files", data_drive_refusal},
    status_choice("statement-address", 6, kAddressChoices, 0, "company name and address on statements"),
    status_choice("invoice-address", 12, kAddressChoices, 1, "company name and address on invoices"),
    status_choice("telephones", 7, kSwitchChoices, kOn, "telephone numbers on the aged report"),
    status_choice("turnover", 14, kTurnoverChoices, 1, "turnover to date counts gross or net"),
    status_choice("purchase-numbering", 25, kSwitchChoices, kOff, "ledger entry numbers purchase invoices"),
    status_choice("period-subtotals", 26, kSwitchChoices, kOn, "period sub-totals on statements"),
    status_choice("statement-ageing", 44, kSwitchChoices, kOff, "aged amounts in the statement footer"),
    status_choice("remove-work-files", 34, kSwitchChoices, kOff, "month-end deletes its work files"),
    {"backup-folder", SettingStore::kSettingsFile, kSettingsBackupFolder, 0, SettingForm::kFolder, {}, 0,
     "where BACK UP THE BOOKS puts its archives", folder_refusal},
    {"prompt-payment-vat", SettingStore::kSettingsFile, kSettingsPromptPaymentVat, 0, SettingForm::kChoice,
     kPromptPaymentChoices, 0, "VAT before or after a settlement discount", nullptr},
    {"acquisition-codes", SettingStore::kSettingsFile, kSettingsAcquisitionCodes, 0, SettingForm::kVatCodes, {}, 0,
     "VAT codes of NI acquisitions from the EU", nullptr},
    {"dispatch-codes", SettingStore::kSettingsFile, kSettingsDispatchCodes, 0, SettingForm::kVatCodes, {}, 0,
     "VAT codes of NI dispatches to the EU", nullptr},
    {"bank-matching-days", SettingStore::kSettingsFile, kSettingsBankMatchingDays, 0, SettingForm::kDays, {}, 0,
     "days a bank line may follow its book entry", nullptr},
};

// Run by the static_assert below, so a meaning that is too long stops the build instead of
// spoiling the screen. The screen prints meanings from column 39, and 42 characters from there end
// at column 80.
constexpr bool meanings_fit() {
    for (const Setting& setting : kSettings) {
        if (setting.meaning.size() > kSettingMeaningWidth) return false;
    }
    return true;
}
static_assert(meanings_fit(), "a meaning is wider than the screen's column");

// The SETTINGS number field a days setting keeps its value in: the bank
// matching window, the one number of days.
std::optional<int>& suite_days(const Setting&, InstallationValues& values) { return values.suite.bank_matching_days; }
// The overload for const values, used when showing: a field not yet set reads as the default. The
// one above returns the optional itself, so that set_setting can fill it and setting_differs can
// tell an unset field from one set to the default number.
int suite_days(const Setting&, const InstallationValues& values) {
    return values.suite.bank_matching_days.value_or(kDefaultBankMatchingDays);
}

// One or two digits, at most `largest`.
bool typed_days(std::string_view typed, int largest, int& days) {
    // The limit of two characters comes first, so "007" is refused although its value is small,
    // while "07" is taken as 7. A sign or a blank fails the digit test below.
    if (typed.empty() || typed.size() > 2) return false;
    for (char c : typed) {
        if (c < '0' || c > '9') return false;
    }
    // The view need not end in a zero byte, so it is copied into a string for atoi. `days` is set
    // even when it turns out to be over `largest`; a caller may use it only when the result is
    // true.
    days = std::atoi(std::string(typed).c_str());
    return days <= largest;
}

// The text field of SETTINGS a folder or codes setting keeps its value in.
template <typename Values>   // InstallationValues, or const
auto& suite_text(const Setting& setting, Values& values) {
    // The result is a reference into `values`, const when `values` is const, so one function
    // serves reading and writing. Any position not named falls to the backup folder; settings of
    // the choice and days forms must therefore be handled before this is called, as
    // setting_differs does.
    switch (setting.position) {
        case kSettingsAcquisitionCodes: return values.suite.acquisition_codes;
        case kSettingsDispatchCodes: return values.suite.dispatch_codes;
        default: return values.suite.backup_folder;
    }
}

// VAT codes as typed: digits 1 to 6, each once, optionally parted by
// commas or blanks ("4", "45", "4,5"); kept in order.
bool typed_codes(std::string_view typed, std::string& codes) {
    // The digits are gathered apart in the order typed, and `codes` is not touched until the whole
    // text has passed.
    std::string found;
    for (char c : typed) {
        if (c == ',' || c == ' ') continue;
        // The search of `found` is what refuses a code typed twice, such as "44".
        if (c < '1' || c > '6' || found.find(c) != std::string::npos) return false;
        found += c;
    }
    // Text made up of separators alone, such as ",", gets this far without a code and is refused.
    if (found.empty()) return false;
    // Rebuilding from '1' to '6' gives one stored form for one set of codes: "5,4" and "45" are
    // both kept as "45", so setting_differs, which compares the strings, sees no change between
    // them.
    codes.clear();
    for (char c = '1'; c <= '6'; ++c) {
        if (found.find(c) != std::string::npos) codes += c;
    }
    return true;
}

// Turns the stored "45" into "4,5", a form typed_codes accepts again. No codes at all are shown as
// the word that set_setting takes for clearing them.
std::string shown_codes(const std::string& codes) {
    if (codes.empty()) return std::string(kNone);
    std::string shown;
    for (char c : codes) {
        if (!shown.empty()) shown += ',';
        shown += c;
    }
    return shown;
}

// A full path of printable characters that fits its field, without a
// closing "/" (the root folder keeps its own).
bool typed_folder(std::string_view typed, std::string& folder) {
    // The length is tested on the text as typed, so closing slashes count towards the width even
    // though they are removed further down.
    if (typed.empty() || typed[0] != '/' || typed.size() > SuiteSettings::kBackupFolder.width) return false;
    for (char c : typed) {
        // Bytes outside ASCII are refused whether char is signed or not: they are either negative,
        // and so below ' ', or above '~'.
        if (c < ' ' || c > '~') return false;
    }
    // With the trimming that follows, "/media/backup//" is kept as "/media/backup", and "//" as
    // "/".
    folder = typed;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return true;
}

// The character a choice is kept as: one of the configuration line's, or
// the prompt-payment rule of SETTINGS.
char stored_character(const Setting& setting, const InstallationValues& values) {
    // A setting of the SETTINGS file gets the prompt-payment character whatever its position, so
    // of those settings only the one of the choice form may be passed here. For the others the
    // configuration line must be at least `position` characters long, as the index is not checked.
    if (setting.store == SettingStore::kSettingsFile) return values.suite.prompt_payment_vat;
    return values.status_line[static_cast<std::size_t>(setting.position - 1)];
}

// The casts to unsigned char are needed because tolower is undefined for a negative char other
// than EOF.
bool same_word(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// A percentage as typed: digits, and at most two decimals after a point.
bool typed_percent(std::string_view typed, double& percent) {
    // Without a point, `point` is npos and substr(0, npos) takes the whole text, so "20" is all
    // whole part. "17.5" splits into "17" and "5".
    const std::size_t point = typed.find('.');
    const std::string_view whole = typed.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view{} : typed.substr(point + 1);
    // Two digits before the point and two after it cap the rate at 99.99, the limit
    // setting_accepts announces. ".5" fails here for want of a whole part, and "5." on the next
    // line for want of decimals.
    if (whole.empty() || whole.size() > 2 || decimals.size() > 2) return false;
    if (point != std::string_view::npos && decimals.empty()) return false;
    // Testing both parts for digits also refuses signs, exponents and a second point: "1.2."
    // leaves "2." as its decimals and fails on the point.
    for (std::string_view part : {whole, decimals}) {
        for (char c : part) {
            if (c < '0' || c > '9') return false;
        }
    }
    percent = std::strtod(std::string(typed).c_str(), nullptr);
    return true;
}

}  // namespace

// The table has static storage, so the rows, and pointers to them such as find_setting returns,
// stay valid for the whole run.
std::span<const Setting> installation_settings() { return kSettings; }

// The name must match exactly, case included, unlike the words of a value. A caller has to test
// for nullptr before using the row.
const Setting* find_setting(std::string_view name) {
    for (const Setting& setting : kSettings) {
        if (setting.name == name) return &setting;
    }
    return nullptr;
}

// The reverse of set_setting: what is returned here for a value that was set can be typed back in.
// Callers also compare the result with fixed words, as extra_references_refusal does with "off",
// so changing a word changes those rules too.
std::string setting_value(const Setting& setting, const InstallationValues& values) {
    switch (setting.form) {
        case SettingForm::kChoice: {
            const char stored = stored_character(setting, values);
            for (const SettingChoice& choice : setting.choices) {
                if (choice.stored == stored) return std::string(choice.word);
            }
            // A character that matches no word still gives a word: a blank reads as "off" for the
            // stock row and as "on" for multi-user.
            return std::string(setting.choices[static_cast<std::size_t>(setting.otherwise)].word);
        }
        case SettingForm::kDriveLetter: {
            // The common drive, or the data drive when that is "N" (as start-up reads them).
            const char drive = stored_character(setting, values);
            // With 'N' at position 32 and 'C' at position 1 the value reads "C".
            if (drive != 'N' || setting.also == 0) return std::string(1, drive);
            return std::string(1, values.status_line[static_cast<std::size_t>(setting.also - 1)]);
        }
        case SettingForm::kPercent: {
            // Rates are kept as float fractions, so 0.175 becomes 17.5 here and is shown as
            // "17.50"; rounding to hundredths takes out the small error of the float.
            const double percent = static_cast<double>(values.vat_rates[static_cast<std::size_t>(setting.position - 1)]) * 100;
            char text[16];
            std::snprintf(text, sizeof text, "%.2f", std::round(percent * 100) / 100);
            return text;
        }
        case SettingForm::kFolder: {
            const std::string& folder = suite_text(setting, values);
            return folder.empty() ? std::string(kNone) : folder;
        }
        case SettingForm::kVatCodes: return shown_codes(suite_text(setting, values));
        case SettingForm::kDays: return std::to_string(suite_days(setting, values));
    }
    return "";
}

std::string setting_accepts(const Setting& setting) {
    switch (setting.form) {
        case SettingForm::kChoice: {
            std::string words;
            for (std::size_t i = 0; i < setting.choices.size(); ++i) {
                // The last word is joined by " or " and those before it by commas, so two words
                // read "on or off" and three would read "a, b or c".
                if (i > 0) words += i + 1 == setting.choices.size() ? " or " : ", ";
                words += setting.choices[i].word;
            }
            return words;
        }
        case SettingForm::kDriveLetter: return "a drive letter A to Z";
        case SettingForm::kPercent: return "a rate in per cent from 0 to 99.99 (17.5, 20)";
        case SettingForm::kFolder: return "a folder's full path (/media/backup) or none";
        case SettingForm::kVatCodes: return "VAT codes 1 to 6 (4, or 4,5) or none";
        case SettingForm::kDays:
            // The limit comes from the same constant that set_setting hands to typed_days, so the
            // message and the test cannot drift apart.
            return "a number of days from 0 to " + std::to_string(SuiteSettings::kLargestMatchingDays);
    }
    return "";
}

// Each form is parsed into a local first and stored after it has passed, which is how a refused
// value leaves `values` as it was. The row's refusal rule is not asked here; that is left to the
// caller.
bool set_setting(const Setting& setting, std::string_view typed, InstallationValues& values) {
    // Stores the character of a choice or a drive letter. For data-drive, 'D' goes to position 32
    // and to position 1 as well, so the pair agrees after a change even if it did not before.
    auto keep = [&](char stored) {
        if (setting.store == SettingStore::kSettingsFile) {
            values.suite.prompt_payment_vat = stored;
            return;
        }
        values.status_line[static_cast<std::size_t>(setting.position - 1)] = stored;
        if (setting.also != 0) values.status_line[static_cast<std::size_t>(setting.also - 1)] = stored;
    };
    switch (setting.form) {
        case SettingForm::kChoice:
            for (const SettingChoice& choice : setting.choices) {
                // The whole word is required here; the screen completes a shortened word with
                // choice_typed before it calls.
                if (same_word(typed, choice.word)) {
                    keep(choice.stored);
                    return true;
                }
            }
            return false;
        case SettingForm::kDriveLetter: {
            if (typed.size() != 1 || !std::isalpha(static_cast<unsigned char>(typed[0]))) return false;
            keep(static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0]))));
            return true;
        }
        case SettingForm::kPercent: {
            double percent = 0;
            if (!typed_percent(typed, percent)) return false;
            // What is typed is a percentage but what is kept is a fraction, so the conversion must
            // not be left out.
            values.vat_rates[static_cast<std::size_t>(setting.position - 1)] = VatRecord::rate_from_percent(percent);
            return true;
        }
        case SettingForm::kFolder: {
            std::string folder;
            // "none" has to be caught before typed_folder, which would refuse it for not beginning
            // with "/".
            if (same_word(typed, kNone)) folder.clear();
            else if (!typed_folder(typed, folder)) return false;
            suite_text(setting, values) = folder;
            return true;
        }
        case SettingForm::kVatCodes: {
            std::string codes;
            // For "none" the parser is skipped and `codes` stays empty, which clears the field.
            if (!same_word(typed, kNone) && !typed_codes(typed, codes)) return false;
            suite_text(setting, values) = codes;
            return true;
        }
        case SettingForm::kDays: {
            int days = 0;
            if (!typed_days(typed, SuiteSettings::kLargestMatchingDays, days)) return false;
            // `values` is not const here, so this picks the overload that returns the optional,
            // and the assignment marks the field as set.
            suite_days(setting, values) = days;
            return true;
        }
    }
    return false;
}

// Compares what is stored, not the words shown. Two characters that are both unknown to a choice
// read as the same word but still count as a difference, and so do two rates that both show as
// "17.50" without being the same float.
bool setting_differs(const Setting& setting, const InstallationValues& a, const InstallationValues& b) {
    if (setting.store == SettingStore::kVatRate) {
        const auto code = static_cast<std::size_t>(setting.position - 1);
        return a.vat_rates[code] != b.vat_rates[code];
    }
    if (setting.store == SettingStore::kSettingsFile) {
        // The choice and days forms are compared on their own fields before suite_text is reached,
        // since it would give the backup folder for them.
        if (setting.form == SettingForm::kChoice) return stored_character(setting, a) != stored_character(setting, b);
        if (setting.form == SettingForm::kDays) return a.suite.bank_matching_days != b.suite.bank_matching_days;
        return suite_text(setting, a) != suite_text(setting, b);
    }
    if (stored_character(setting, a) != stored_character(setting, b)) return true;
    // The second character counts too: with 'C' at position 32 and 'D' at position 1, setting the
    // drive to C alters only position 1, and that must still be seen as a change.
    return setting.also != 0 && a.status_line[static_cast<std::size_t>(setting.also - 1)] !=
                                    b.status_line[static_cast<std::size_t>(setting.also - 1)];
}

}  // namespace daybook
