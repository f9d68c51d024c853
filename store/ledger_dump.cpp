// The dump layouts of the ledger-side files: STATUS, NAME, the
// account files of both ledgers, STRAN / PTRAN, PTRAN2, REMINFO and the
// entries files SENTRIES / PENTRIES. Each
// binary record is shown through its codec's layout table; a file with
// several kinds of record says which in "kind", as the nominal family does.
#include <array>
#include <string>

#include "store/account_records.h"
#include "store/company_record.h"
#include "store/entry_records.h"
#include "store/record_dump.h"
#include "store/status_file.h"
#include "store/transaction_records.h"

namespace daybook {

namespace {

// The configuration line as stored, then its named settings as every reader
// takes them (the line padded with "N" to 50 characters).
std::string status_json(const Record& line, long, DumpForm form) {
    const std::string padded = pad_status_line(line);
    auto at = [&padded](std::size_t position, std::size_t width = 1) { return padded.substr(position - 1, width); };
    return JsonFields(form)
        .text("status_line", line)
        .text("data_drive", at(1))
        .text("ledger_method", at(2))
        .text("system_kind", at(3))
        .text("machine_type", at(10))
        .text("disk_type", at(11))
        .text("print_palette", at(15, 6))
        .text("common_drive", at(32))
        .text("printer_type", at(37))
        .str();
}

RecordKind name_kind(long n) {
    if (n == kCompanyExtraRecord) return {"company_extra", CompanyExtra::kLayout};
    return {"company_details", CompanyDetails::kLayout};
}

RecordKind transaction_kind(long n) {
    if (n == kLedgerControlRecord) return {"control", LedgerControl::kLayout};
    return {"transaction", LedgerTransaction::kLayout};
}

RecordKind reminfo_kind(long n) {
    if (n == kRemittanceHeaderRecord) return {"header", RemittanceHeader::kLayout};
    return {"remittance", RemittanceRecord::kLayout};
}

// An entries file's record says what it is in its first byte.
constexpr std::array<FieldSpan, 1> kUnknownEntryRecord = {{{0, kEntryRecordLength, FieldForm::kBytes, "bytes"}}};

RecordKind entry_record_dump_kind(const Record& r) {
    switch (static_cast<EntryRecordKind>(entry_record_kind(r))) {
        case EntryRecordKind::kFile: return {"file", EntriesFileHead::kLayout};
        case EntryRecordKind::kEntry: return {"entry", EntryHead::kLayout};
        case EntryRecordKind::kLine: return {"line", EntryLine::kLayout};
        case EntryRecordKind::kAllocation: return {"allocation", EntryAllocation::kLayout};
        case EntryRecordKind::kPosting: return {"posting", EntryPosting::kLayout};
        case EntryRecordKind::kRunEnd: return {"run_end", RunEndHead::kLayout};
        case EntryRecordKind::kAddress: return {"address", DocumentAddress::kLayout};
        case EntryRecordKind::kDelivery: return {"delivery", DocumentAddress::kLayout};
        case EntryRecordKind::kNotes: return {"notes", DocumentNotes::kLayout};
        case EntryRecordKind::kVatAnalysis: return {"vat_analysis", DocumentVat::kLayout};
        case EntryRecordKind::kStockLine: return {"document_line", DocumentLine::kLayout};
    }
    return {"unknown", kUnknownEntryRecord};
}

DumpLayout entries_layout(std::string_view file_name) {
    return {file_name, kEntryRecordLength,
            [](const Record& r, long, DumpForm form) { return record_json(r, entry_record_dump_kind(r), form); }};
}

}  // namespace

std::vector<DumpLayout> ledger_dump_layouts() {
    // STATUS is a text file: its record length 0 means one record per line.
    return {
        {"STATUS", 0, status_json},
        table_layout("NAME", kCompanyRecordLength, name_kind),
        table_layout("CUSTNA", kAccountRecordLength, AccountName::kLayout),
        table_layout("SUPPNA", kAccountRecordLength, AccountName::kLayout),
        table_layout("CUSTCTRL", kAccountRecordLength, AccountBalance::kLayout),
        table_layout("SUPPCTRL", kAccountRecordLength, AccountBalance::kLayout),
        table_layout("CUSTEXT", kAccountRecordLength, AccountExtension::kLayout),
        table_layout("SUPPEXT", kAccountRecordLength, AccountExtension::kLayout),
        table_layout("STRAN", kTransactionRecordLength, transaction_kind),
        table_layout("PTRAN", kTransactionRecordLength, transaction_kind),
        table_layout("PTRAN2", kTransactionRecordLength, Ptran2Record::kLayout),
        table_layout("REMINFO", kTransactionRecordLength, reminfo_kind),
        entries_layout("SENTRIES"),
        entries_layout("PENTRIES"),
    };
}

}  // namespace daybook
