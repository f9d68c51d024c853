// Reading and writing the SETTINGS file.
#include "store/suite_settings.h"

#include <cctype>

#include "platform/random_file.h"
#include "platform/run_time_error.h"

namespace daybook {

namespace {

// The explicit length 2 keeps the NUL in the set of characters; without it the literal would end
// at the blank. An empty string also counts as unwritten.
bool unwritten(const Record& record) { return record.find_first_not_of(std::string_view(" \0", 2)) == std::string::npos; }

// The codes of a field, in order: a field written before it existed holds
// NUL, one with no codes blanks; only digits 1 to 6 are codes.
std::string codes_of(const std::string& stored) {
    // Looking for each digit in turn gives the codes in ascending order without repeats: "3 13"
    // becomes "13".
    std::string codes;
    for (char c = '1'; c <= '6'; ++c) {
        if (stored.find(c) != std::string::npos) codes += c;
    }
    return codes;
}

// The codes, NUL after them to the field's width.
std::string codes_field(const std::string& codes) {
    std::string field = codes.substr(0, SuiteSettings::kAcquisitionCodes.width);
    field.resize(SuiteSettings::kAcquisitionCodes.width, '\0');
    return field;
}

}  // namespace

SuiteSettings SuiteSettings::decode(const Record& record) {
    SuiteSettings settings;
    // Has to come before the mark test, since a record never written has no mark and would be
    // refused as corrupt instead of giving the defaults.
    if (unwritten(record)) return settings;
    if (get_text(record, kMark) != kMarkText) {
        throw RunTimeError(kCorruptChain, std::string(kSuiteSettingsFile) + " record " + std::to_string(kSuiteSettingsRecord));
    }
    settings.backup_folder = trim_right(get_text(record, kBackupFolder));
    settings.prompt_payment_vat = get_char(record, kPromptPaymentVat);
    settings.acquisition_codes = codes_of(get_text(record, kAcquisitionCodes));
    settings.dispatch_codes = codes_of(get_text(record, kDispatchCodes));
    settings.spare = get_text(record, kSpare);
    const std::string days = get_text(record, kBankMatchingDays);
    if (!unwritten(days)) {
        const bool digits = std::isdigit(static_cast<unsigned char>(days[0])) && std::isdigit(static_cast<unsigned char>(days[1]));
        // Both characters must be digits: "07" is 7, while "7 " becomes -1 and is refused along
        // with values over the limit. An unwritten field skips this and leaves the default.
        const int value = digits ? (days[0] - '0') * 10 + (days[1] - '0') : -1;
        if (value < 0 || value > kLargestMatchingDays) {
            throw RunTimeError(kCorruptChain, std::string(kSuiteSettingsFile) + " record " + std::to_string(kSuiteSettingsRecord));
        }
        settings.bank_matching_days = value;
    }
    return settings;
}

Record SuiteSettings::encode() const {
    Record record(kSuiteSettingsRecordLength, '\0');
    put_text(record, kMark, kMarkText);
    put_text(record, kBackupFolder, backup_folder);
    put_char(record, kPromptPaymentVat, prompt_payment_vat);
    put_bytes(record, kAcquisitionCodes.offset, codes_field(acquisition_codes));
    put_bytes(record, kDispatchCodes.offset, codes_field(dispatch_codes));
    put_text(record, kSpare, spare);
    if (bank_matching_days) {
        const int days = *bank_matching_days;
        // Two digits with a leading zero, the form decode insists on: 7 is stored as "07". Only 0
        // to 99 fit.
        put_text(record, kBankMatchingDays, std::string{static_cast<char>('0' + days / 10), static_cast<char>('0' + days % 10)});
    } else {
        // NULs stand for no value; decode takes them as unwritten.
        put_bytes(record, kBankMatchingDays.offset, std::string(kBankMatchingDays.width, '\0'));
    }
    return record;
}

bool vat_code_listed(std::string_view codes, int code) {
    // The range test comes first, so a code such as 10 is never turned into a character that is
    // not a digit.
    return code >= 1 && code <= 6 && codes.find(static_cast<char>('0' + code)) != std::string_view::npos;
}

SuiteSettings read_suite_settings(const Drives& drives) {
    if (!host_file_exists(drives.host_path(kSuiteSettingsFile))) return {};
    constexpr int kSettings = 1;
    FileAccess files(drives);
    // Declared after `files`, so it is destroyed first and can still unlock and close through it.
    // The settings are already copied out by then.
    const SuiteSettingsFile file(files, drives, kSettings);
    return file.settings();
}

SuiteSettingsFile::SuiteSettingsFile(FileAccess& files, const Drives& drives, int file_number)
    : files_(files), file_number_(file_number) {
    // A missing file is not an error here: settings() then gives the defaults, and the first write
    // creates the file.
    if (host_file_exists(drives.host_path(kSuiteSettingsFile))) open(false);
}

void SuiteSettingsFile::open(bool create) {
    const std::string name(kSuiteSettingsFile);
    if (create) files_.create(file_number_, name, kSuiteSettingsRecordLength);
    else files_.open(file_number_, name, kSuiteSettingsRecordLength);
    files_.lock_file(file_number_);
    // Set only once the file is both open and locked, as the destructor uses it to decide whether
    // there is anything to release.
    opened_ = true;
}

SuiteSettingsFile::~SuiteSettingsFile() {
    if (!opened_) return;
    // An exception leaving a destructor would end the program, so a failure to unlock or close is
    // dropped.
    try {
        files_.unlock_file(file_number_);   // held back until the update's commit, inside one
        files_.close(file_number_);
    } catch (...) {
    }
}

SuiteSettings SuiteSettingsFile::settings() const {
    if (!opened_) return {};
    return SuiteSettings::decode(files_.read(file_number_, kSuiteSettingsRecord));
}

// Replaces the whole record, so start from what settings() returned to carry the spare bytes and
// unchanged fields over.
void SuiteSettingsFile::write(const SuiteSettings& settings) {
    if (!opened_) open(true);
    files_.write(file_number_, kSuiteSettingsRecord, settings.encode());
}

}  // namespace daybook
