// The SETTINGS file: the installation's settings that are not characters of
// the configuration line, in one 512-byte record beside STATUS (in the
// working folder). Our own file; the installation settings table
// (setup/installation_settings.h) names it as the store of those settings,
// and daybook-config and the settings screen change it in the same
// all-or-nothing update as STATUS and the VAT rates. A company made before
// the file existed has none: it reads as the defaults, and the first change
// creates it.
//
//   offset width form        field
//        0     8 text        mark               "DBSET001"
//        8   256 text        backup_folder      the folder "BACK UP THE BOOKS" writes to; blanks: none set
//      264     1 text        prompt_payment_vat "F" VAT on the full price, "D" on the discounted price
//      265     6 text        acquisition_codes  VAT codes of goods acquired in NI from the EU
//      271     6 text        dispatch_codes     VAT codes of goods dispatched from NI to the EU
//      277   233 bytes       spare              NUL: room for the settings to come, carried unchanged
//      510     2 text        bank_matching_days the bank matching window, two digits
//
// The prompt-payment rule: "F", VAT charged on the full price of a document
// that offers a settlement discount and adjusted when the cash book takes
// the discount (the law since April 2015); "D", or NUL where it was never
// set, VAT charged on the price less the discount offered, the suite's rule
// before. The codes are digits in order ("4", "45"), NUL after them; all
// NUL: none. They are the codes the VAT return's boxes 2, 8 and 9 count
// (goods moved between Northern Ireland and EU member states). The bank
// matching window is the days a bank statement line may follow its book
// entry's date and still match it automatically (reports/bank_matching.h);
// blanks or NUL bytes there are the suite's own window of 3 days.
#pragma once
#include <array>
#include <optional>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/drives.h"
#include "store/file_access.h"
#include "store/record_bytes.h"

namespace daybook {

inline constexpr std::size_t kSuiteSettingsRecordLength = 512;
inline constexpr long kSuiteSettingsRecord = 1;
// No drive: the working folder, beside STATUS.
inline constexpr std::string_view kSuiteSettingsFile = "SETTINGS";
// The days a bank statement line may follow its book entry and still match
// it automatically, when the installation has not said.
inline constexpr int kDefaultBankMatchingDays = 3;

struct SuiteSettings {
    static constexpr std::array<FieldSpan, 7> kLayout = {{
        {0, 8, FieldForm::kText, "mark"},
        {8, 256, FieldForm::kText, "backup_folder"},
        {264, 1, FieldForm::kText, "prompt_payment_vat"},
        {265, 6, FieldForm::kText, "acquisition_codes"},
        {271, 6, FieldForm::kText, "dispatch_codes"},
        {277, 233, FieldForm::kBytes, "spare"},
        {510, 2, FieldForm::kText, "bank_matching_days"},
    }};
    static_assert(fields_tile(kLayout, kSuiteSettingsRecordLength));
    static constexpr FieldSpan kMark = field_named(kLayout, "mark");
    static constexpr FieldSpan kBackupFolder = field_named(kLayout, "backup_folder");
    static constexpr FieldSpan kPromptPaymentVat = field_named(kLayout, "prompt_payment_vat");
    static constexpr FieldSpan kAcquisitionCodes = field_named(kLayout, "acquisition_codes");
    static constexpr FieldSpan kDispatchCodes = field_named(kLayout, "dispatch_codes");
    static constexpr FieldSpan kSpare = field_named(kLayout, "spare");
    static constexpr FieldSpan kBankMatchingDays = field_named(kLayout, "bank_matching_days");
    static constexpr int kLargestMatchingDays = 31;
    static_assert(kAcquisitionCodes.width == kDispatchCodes.width);
    static constexpr std::string_view kMarkText = "DBSET001";
    static constexpr char kVatOnDiscountedPrice = 'D';
    static constexpr char kVatOnFullPrice = 'F';

    std::string backup_folder;                              // without its padding; "" when none is set
    char prompt_payment_vat = '\0';                         // as stored: 'D', 'F', or NUL never set
    std::string acquisition_codes;                          // digits 1-6 in order; "" none
    std::string dispatch_codes;
    std::string spare = std::string(kSpare.width, '\0');    // carried as read
    std::optional<int> bank_matching_days;                  // 0 to 31; none: the suite's own window

    // A record of NUL bytes or blanks (a file just created, or read past its
    // end) is the defaults; any other record without the mark is damage:
    // RunTimeError(kCorruptChain, "SETTINGS record 1").
    static SuiteSettings decode(const Record& record);
    Record encode() const;
    bool operator==(const SuiteSettings&) const = default;

    // A settlement discount's VAT: charged on the full price and adjusted
    // when the discount is taken (the rule since April 2015), or charged on
    // the price less the discount offered (the suite's rule before).
    bool vat_on_full_price() const { return prompt_payment_vat == kVatOnFullPrice; }
};

// Codes kept as digits: whether `code` (1-6) is one of them.
bool vat_code_listed(std::string_view codes, int code);

// The settings as stored, read under the file's lock; the defaults when the
// working folder has no SETTINGS.
SuiteSettings read_suite_settings(const Drives& drives);

// SETTINGS opened through the file-access routine as `file_number` and held
// under a whole-file lock for a change: read the settings, then, inside an
// update, write them. A file that is not there reads as the defaults and is
// created (and locked) only when the settings are written, so a change
// refused leaves no file behind; the callers change the settings under
// STATUS's lock, so two terminals never create it at once. The lock is
// given back when the update ends (or at once, outside one).
class SuiteSettingsFile {
public:
    SuiteSettingsFile(FileAccess& files, const Drives& drives, int file_number);
    ~SuiteSettingsFile();
    SuiteSettingsFile(const SuiteSettingsFile&) = delete;
    SuiteSettingsFile& operator=(const SuiteSettingsFile&) = delete;

    SuiteSettings settings() const;
    // Inside an update: record 1 becomes the settings at its commit.
    void write(const SuiteSettings& settings);

private:
    void open(bool create);
    FileAccess& files_;
    int file_number_;
    bool opened_ = false;
};

}  // namespace daybook
