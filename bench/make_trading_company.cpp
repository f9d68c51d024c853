// make_trading_company DIR CUSTOMERS TRANSACTIONS: the benchmarks' generated
// trading company (tests/support/generated_company.h) written into DIR, and
// its purchase ledger made from its sales ledger (the suppliers the
// customers, PTRAN the items of STRAN) with PTRAN2 holding an invoice number
// for every item, so that both ledgers of one large company can be run by
// the real programs (bench/output_fingerprints.sh). The sales chains run
// from this month's items back to the oldest; the purchase chains the other
// way, oldest first as postings leave them, so that their statements print
// the period sub-totals: each item's date is the one as many months the
// other side of the four the items span, and the aged amounts go with them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/account_records.h"
#include "store/transaction_records.h"
#include "tests/support/generated_company.h"

namespace {

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A PTRAN2 record for every record of the transaction file: "L" and the
// record's own number as the invoice number.
std::string purchase_references(std::size_t records) {
    std::string ptran2;
    for (std::size_t r = 1; r <= records; ++r) {
        daybook::Ptran2Record reference;
        if (r > 1) reference.set_ledger_invoice(static_cast<int>(r));
        ptran2 += reference.encode();
    }
    return ptran2;
}

// The four dates of the generated items, this month's first; an item dated
// by one gets the one as far from the other end.
constexpr float kItemDates[] = {870310, 870212, 870115, 861203};

float mirrored_date(float date) {
    for (int age = 0; age < 4; ++age) {
        if (date == kItemDates[age]) return kItemDates[3 - age];
    }
    return date;
}

std::string record_at(const std::string& file, std::size_t n, std::size_t length) { return file.substr((n - 1) * length, length); }

std::string mirrored_items(const std::string& stran) {
    std::string ptran = record_at(stran, 1, daybook::kTransactionRecordLength);
    for (std::size_t r = 2; r <= stran.size() / daybook::kTransactionRecordLength; ++r) {
        daybook::LedgerTransaction item = daybook::LedgerTransaction::decode(record_at(stran, r, daybook::kTransactionRecordLength));
        item.date = mirrored_date(item.date);
        ptran += item.encode();
    }
    return ptran;
}

std::string mirrored_balances(const std::string& balances, int accounts) {
    std::string mirrored = balances;
    for (int a = 1; a <= accounts; ++a) {
        const auto at = static_cast<std::size_t>(a - 1) * daybook::kAccountRecordLength;
        daybook::AccountBalance b = daybook::AccountBalance::decode(mirrored.substr(at, daybook::kAccountRecordLength));
        const daybook::AccountBalance before = b;
        for (int age = 0; age < 4; ++age) b.aged_amount(age) = before.aged_amount(3 - age);
        mirrored.replace(at, daybook::kAccountRecordLength, b.encode());
    }
    return mirrored;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: make_trading_company DIR CUSTOMERS TRANSACTIONS\n", stderr);
        return 64;
    }
    const std::filesystem::path target = argv[1];
    daybook::testing::Workstation ws;
    daybook::testing::generate_trading_company(ws, "BENCH TRADING CO", std::atoi(argv[2]), std::atoi(argv[3]));
    std::filesystem::create_directories(target);
    for (const auto& entry : std::filesystem::directory_iterator(ws.folder.path())) {
        if (entry.is_regular_file()) write_file(target / entry.path().filename(), ws.folder.read(entry.path().filename().string()));
    }
    const int customers = std::atoi(argv[2]);
    write_file(target / "SUPPNA", ws.folder.read("CUSTNA"));
    write_file(target / "SUPPEXT", ws.folder.read("CUSTEXT"));
    write_file(target / "SUPPCTRL", mirrored_balances(ws.folder.read("CUSTCTRL"), customers));
    const std::string stran = ws.folder.read("STRAN");
    write_file(target / "PTRAN", mirrored_items(stran));
    write_file(target / "PTRAN2", purchase_references(stran.size() / daybook::kTransactionRecordLength));
    return 0;
}
