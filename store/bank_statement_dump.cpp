// The bank statement files in the dump: BANK1 to BANK99, each record shown
// by the layout its first byte names.
#include <array>
#include <string>

#include "store/bank_statement_records.h"
#include "store/record_dump.h"

namespace daybook {

namespace {

// The dump's file names, from bank account 1; the posting tables' bank
// ranges stay well below this.
constexpr int kBankFilesDumped = 99;

constexpr std::array<FieldSpan, 1> kUnknownBankRecord = {{{0, kBankRecordLength, FieldForm::kBytes, "bytes"}}};

RecordKind bank_record_kind(const Record& r) {
    switch (static_cast<BankRecordKind>(r.empty() ? '\0' : r[0])) {
        case BankRecordKind::kFile: return {"file", BankFileHead::kLayout};
        case BankRecordKind::kLine: return {"line", StatementLine::kLayout};
        case BankRecordKind::kMatch: return {"match", BankMatchHead::kLayout};
        case BankRecordKind::kMatchedLine: return {"matched_line", MatchedLine::kLayout};
        case BankRecordKind::kMatchedMovement: return {"matched_movement", MatchedMovement::kLayout};
        case BankRecordKind::kUnmatch: return {"unmatch", BankUnmatch::kLayout};
    }
    return {"unknown", kUnknownBankRecord};
}

}  // namespace

std::vector<DumpLayout> bank_dump_layouts() {
    static const std::array<std::string, kBankFilesDumped> names = [] {
        std::array<std::string, kBankFilesDumped> all;
        for (int n = 1; n <= kBankFilesDumped; ++n) all[static_cast<std::size_t>(n - 1)] = bank_statement_file_name(n);
        return all;
    }();
    std::vector<DumpLayout> layouts;
    for (const std::string& name : names) {
        layouts.push_back({name, kBankRecordLength,
                           [](const Record& r, long, DumpForm form) { return record_json(r, bank_record_kind(r), form); }});
    }
    return layouts;
}

}  // namespace daybook
