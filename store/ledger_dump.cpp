// The dump layouts of the ledger-side files: STATUS, NAME, the
// account files of both ledgers, STRAN / PTRAN, PTRAN2 and REMINFO. Each
// record becomes one JSON object with the fields under their layout
// names; texts are given as stored (padding included), carried bytes in hex.
// A file with several kinds of record says which in "kind", as the nominal
// family does.
#include <array>
#include <charconv>
#include <cstdlib>
#include <string>

#include "store/account_records.h"
#include "store/company_record.h"
#include "store/record_dump.h"
#include "store/status_file.h"
#include "store/transaction_records.h"

namespace daybook {

namespace {

// A single shown by the shortest decimal that reads back as the same single.
double single_shown(float value) {
    std::array<char, 64> out{};
    auto result = std::to_chars(out.data(), out.data() + out.size() - 1, value);
    *result.ptr = '\0';
    return std::strtod(out.data(), nullptr);
}

// The configuration line as stored, then its named settings as every reader
// takes them (the line padded with "N" to 50 characters).
std::string status_json(const Record& line, long) {
    const std::string padded = pad_status_line(line);
    auto at = [&padded](std::size_t position, std::size_t width = 1) { return padded.substr(position - 1, width); };
    return JsonFields()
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

std::string name_json(const Record& r, long record_number) {
    JsonFields f;
    if (record_number == kCompanyExtraRecord) {
        CompanyExtra e = CompanyExtra::decode(r);
        f.text("kind", "company_extra")
            .text("post_code_tail", e.post_code_tail)
            .integer("record_integer", e.record_integer)
            .bytes("set_up_texts", e.set_up_texts)
            .bytes("filler", e.filler);
    } else {
        CompanyDetails d = CompanyDetails::decode(r);
        f.text("kind", "company_details")
            .text("company_name", d.company_name)
            .text("address_line_1", d.address_line_1)
            .text("address_line_2", d.address_line_2)
            .text("address_line_3", d.address_line_3)
            .text("post_code", d.post_code)
            .text("telephone", d.telephone)
            .text("vat_number", d.vat_number)
            .bytes("reserved", d.reserved);
    }
    return f.str();
}

std::string account_name_json(const Record& r, long) {
    AccountName n = AccountName::decode(r);
    return JsonFields()
        .text("account_name", n.account_name)
        .text("address_line_1", n.address_line_1)
        .text("address_line_2", n.address_line_2)
        .text("address_line_3", n.address_line_3)
        .text("post_code", n.post_code)
        .text("telephone", n.telephone)
        .str();
}

std::string account_balance_json(const Record& r, long) {
    AccountBalance b = AccountBalance::decode(r);
    return JsonFields()
        .integer("first_transaction", b.first_transaction)
        .integer("last_transaction", b.last_transaction)
        .number("balance_brought_forward", b.balance_brought_forward)
        .number("current_month", b.current_month)
        .number("one_month", b.one_month)
        .number("two_months", b.two_months)
        .number("three_months_plus", b.three_months_plus)
        .number("turnover_ytd", b.turnover_ytd)
        .number("turnover_last_year", b.turnover_last_year)
        .number("credit_limit", b.credit_limit)
        .text("terms_code", b.terms_code)
        .bytes("reserved_at_73", b.reserved_at_73)
        .text("category", b.category)
        .number("unallocated_brought_forward", b.unallocated_brought_forward)
        .number("unallocated_cash", b.unallocated_cash)
        .number("account_balance", b.account_balance)
        .number("last_transaction_date", single_shown(b.last_transaction_date))
        .number("turnover_this_month", b.turnover_this_month)
        .bytes("reserved_at_113", b.reserved_at_113)
        .str();
}

std::string account_extension_json(const Record& r, long) {
    AccountExtension e = AccountExtension::decode(r);
    return JsonFields()
        .text("telex", e.telex)
        .text("contact", e.contact)
        .text("post_code_tail", e.post_code_tail)
        .integer("head_office", e.head_office)
        .bytes("filler", e.filler)
        .str();
}

std::string transaction_json(const Record& r, long record_number) {
    if (record_number == kLedgerControlRecord) {
        LedgerControl c = LedgerControl::decode(r);
        return JsonFields()
            .text("kind", "control")
            .integer("capacity", c.capacity)
            .integer("carried_integer", c.carried_integer)
            .integer("last_record_used", c.last_record_used)
            .integer("highest_account", c.highest_account)
            .integer("purchase_invoice_counter", c.purchase_invoice_counter)
            .bytes("carried_text", c.carried_text)
            .str();
    }
    LedgerTransaction t = LedgerTransaction::decode(r);
    return JsonFields()
        .text("kind", "transaction")
        .number("date", single_shown(t.date))
        .text("type", std::string(1, t.type))
        .text("reference", t.reference)
        .number("amount", t.amount)
        .number("paid_or_balance", t.paid_or_balance)
        .text("status", std::string(1, t.status))
        .integer("previous", t.previous)
        .integer("next", t.next)
        .str();
}

std::string ptran2_json(const Record& r, long) {
    Ptran2Record p = Ptran2Record::decode(r);
    return JsonFields()
        .text("source", p.source)
        .text("invoice_number", p.invoice_number)
        .bytes("spare", p.spare)
        .str();
}

std::string reminfo_json(const Record& r, long record_number) {
    if (record_number == kRemittanceHeaderRecord) {
        RemittanceHeader h = RemittanceHeader::decode(r);
        return JsonFields()
            .text("kind", "header")
            .bytes("spare_at_0", h.spare_at_0)
            .integer("last_record_written", h.last_record_written)
            .text("run_date", h.run_date)
            .bytes("spare_at_11", h.spare_at_11)
            .str();
    }
    RemittanceRecord m = RemittanceRecord::decode(r);
    return JsonFields()
        .text("kind", "remittance")
        .text("record_kind", std::string(1, m.record_kind))
        .integer("number", m.number)
        .number("amount", m.amount)
        .text("reference", m.reference)
        .bytes("spare", m.spare)
        .str();
}

}  // namespace

std::vector<DumpLayout> ledger_dump_layouts() {
    // STATUS is a text file: its record length 0 means one record per line.
    return {
        {"STATUS", 0, status_json},
        {"NAME", kCompanyRecordLength, name_json},
        {"CUSTNA", kAccountRecordLength, account_name_json},
        {"SUPPNA", kAccountRecordLength, account_name_json},
        {"CUSTCTRL", kAccountRecordLength, account_balance_json},
        {"SUPPCTRL", kAccountRecordLength, account_balance_json},
        {"CUSTEXT", kAccountRecordLength, account_extension_json},
        {"SUPPEXT", kAccountRecordLength, account_extension_json},
        {"STRAN", kTransactionRecordLength, transaction_json},
        {"PTRAN", kTransactionRecordLength, transaction_json},
        {"PTRAN2", kTransactionRecordLength, ptran2_json},
        {"REMINFO", kTransactionRecordLength, reminfo_json},
    };
}

}  // namespace daybook
