// The installation settings a user may change, as one table: the characters
// of the configuration line that change what the suite does, the rates of
// the VAT file and the settings of the SETTINGS file (the backup folder,
// the VAT rule of settlement discounts, the VAT codes of goods moved between
// Northern Ireland and the EU, the bank matching window). daybook-config and
// start-up's installation settings screen both list, explain and change the
// settings from this table alone, so a setting added later is one more row. Each row names where its value
// is kept, the values it accepts, what it means, how its value reads in
// words and when a change of it is refused.
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "store/suite_settings.h"
#include "store/vat_record.h"

namespace daybook {

// Where a setting's value is kept.
enum class SettingStore {
    kStatusCharacter,   // a character of the configuration line in STATUS
    kVatRate,           // a rate of the VAT file
    kSettingsFile,      // a field of the SETTINGS file (store/suite_settings.h)
};

// The form of a setting's value.
enum class SettingForm {
    kChoice,        // one of a few words, each kept as one character
    kDriveLetter,   // a drive letter A-Z
    kPercent,       // a rate in per cent, 0 to 99.99
    kFolder,        // a folder's full path, or none
    kVatCodes,      // VAT codes 1-6, or none
    kDays,          // a whole number of days, 0 to a setting's largest
};

struct SettingChoice {
    std::string_view word;   // as typed and shown: "integrated"
    char stored;             // as kept: 'I'
};

// The stored values the settings are read from and written to.
struct InstallationValues {
    InstallationValues(std::string line = {}, std::array<float, kVatCodes> rates = {}, SuiteSettings settings = {})
        : status_line(std::move(line)), vat_rates(rates), suite(std::move(settings)) {}
    std::string status_line;                   // 50 characters
    std::array<float, kVatCodes> vat_rates{};  // fractions; code 1 first
    SuiteSettings suite;                       // the SETTINGS file
};

// What the refusal rules may ask of the books.
class SettingChecks {
public:
    virtual ~SettingChecks() = default;
    // The transaction records in use in the ledger ('S' or 'P'), or -1 when
    // another terminal holds the ledger's transaction file.
    virtual long transactions_held(char ledger) = 0;
    // Whether the drive's folder holds a company (its NAME file).
    virtual bool drive_holds_company(char drive) = 0;
    // Whether the path names a folder that is there now.
    virtual bool folder_exists(const std::string& path) = 0;
};

struct Setting;
// Why the change of a setting to the value in `after` may not be made now;
// "" when it may. Asked only of a setting whose stored value changes.
using RefusalRule = std::string (*)(const Setting& setting, const InstallationValues& after, SettingChecks& checks);

struct Setting {
    std::string_view name;
    SettingStore store;
    int position;                            // the character (1-50), the VAT code (1-6) or the SETTINGS field (kSettings...)
    int also;                                // a second character kept equal to it, or 0
    SettingForm form;
    std::span<const SettingChoice> choices;  // kChoice: the words, the first written ...
    int otherwise;                           // ... and the one a character that is none of them reads as
    std::string_view meaning;                // at most 42 characters (the screen's column)
    RefusalRule refusal;                     // nullptr: never refused
};

inline constexpr std::size_t kSettingMeaningWidth = 42;

// The fields of the SETTINGS file, as a setting's position names them.
inline constexpr int kSettingsBackupFolder = 1;
inline constexpr int kSettingsPromptPaymentVat = 2;
inline constexpr int kSettingsAcquisitionCodes = 3;
inline constexpr int kSettingsDispatchCodes = 4;
inline constexpr int kSettingsBankMatchingDays = 5;

// Every setting, in the order listed.
std::span<const Setting> installation_settings();
// The setting called `name`, or nullptr.
const Setting* find_setting(std::string_view name);

// The value in words: "integrated", "C", "17.50".
std::string setting_value(const Setting& setting, const InstallationValues& values);
// What the setting accepts, for the messages that refuse a value:
// "stand-alone or integrated", "a drive letter A to Z".
std::string setting_accepts(const Setting& setting);
// Keeps the typed value (words in any case) as the setting's stored value
// in `values`; false, changing nothing, when the setting does not accept it.
bool set_setting(const Setting& setting, std::string_view typed, InstallationValues& values);
// Whether the setting's stored value differs between the two.
bool setting_differs(const Setting& setting, const InstallationValues& a, const InstallationValues& b);

}  // namespace daybook
