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
//      264   246 bytes       spare              NUL, carried unchanged: room for the settings to come
//      510     2 text        bank_matching_days the bank matching window, two digits
//
// The spare bytes are kept for a prompt-payment VAT rule and VAT codes for
// acquisitions. The bank matching window is the days a bank statement line
// may follow its book entry's date and still match it automatically
// (reports/bank_matching.h); blanks or NUL bytes there are the suite's own
// window of 3 days.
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
    static constexpr std::array<FieldSpan, 4> kLayout = {{
        {0, 8, FieldForm::kText, "mark"},
        {8, 256, FieldForm::kText, "backup_folder"},
        {264, 246, FieldForm::kBytes, "spare"},
        {510, 2, FieldForm::kText, "bank_matching_days"},
    }};
    static_assert(fields_tile(kLayout, kSuiteSettingsRecordLength));
    static constexpr FieldSpan kMark = field_named(kLayout, "mark");
    static constexpr FieldSpan kBackupFolder = field_named(kLayout, "backup_folder");
    static constexpr FieldSpan kSpare = field_named(kLayout, "spare");
    static constexpr FieldSpan kBankMatchingDays = field_named(kLayout, "bank_matching_days");
    static constexpr int kLargestMatchingDays = 31;
    static constexpr std::string_view kMarkText = "DBSET001";

    std::string backup_folder;                              // without its padding; "" when none is set
    std::string spare = std::string(kSpare.width, '\0');    // carried as read
    std::optional<int> bank_matching_days;                  // 0 to 31; none: the suite's own window

    // A record of NUL bytes or blanks (a file just created, or read past its
    // end) is the defaults; any other record without the mark is damage:
    // RunTimeError(kCorruptChain, "SETTINGS record 1").
    static SuiteSettings decode(const Record& record);
    Record encode() const;
    bool operator==(const SuiteSettings&) const = default;
};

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
