/*
 * Reads a control file and a transaction file whole, decodes the records and reduces them to two
 * plain tables: the links of each transaction and the first and last pointer of each account. The
 * ledger and nominal entry points differ only in record types and lengths, and both hand their
 * tables to one shared walk. The walk stops an account's chain at the first record it cannot
 * follow, but goes on to the next account, so one report can hold several problems.
 */
#include "tests/posting/chain_walk.h"

#include <map>

#include "store/account_records.h"
#include "store/nominal_records.h"
#include "store/transaction_records.h"

namespace daybook::testing {

namespace {

struct Links {
    long previous;
    long next;
};

// Follows each chain from (first, last) over `links`, records 2..last_used.
ChainReport walk(const std::string& file, long last_used, const std::vector<std::pair<long, long>>& ends,
                 const std::map<long, Links>& links) {
    ChainReport report;
    auto problem = [&](long record, const std::string& text) {
        report.problems.push_back(file + " record " + std::to_string(record) + ": " + text);
    };
    // Maps a record to the index of the account that reached it first. It catches loops as well as
    // crossings: a loop on account 3 is reported as on the chains of accounts 3 and 3.
    std::map<long, std::size_t> owner;
    for (std::size_t a = 0; a < ends.size(); ++a) {
        const auto [first, last] = ends[a];
        if ((first == 0) != (last == 0)) problem(first, "chain ends of account " + std::to_string(a + 1) + " disagree");
        long previous = 0;
        for (long r = first; r != 0;) {
            // This has to come before the lookup below, since at() throws for a record that was
            // not loaded. Record 1 holds the control counters, so a link to it is out of range
            // too.
            if (r < 2 || r > last_used) {
                problem(r, "link out of range on account " + std::to_string(a + 1));
                break;
            }
            if (owner.count(r)) {
                problem(r, "on the chains of accounts " + std::to_string(owner[r] + 1) + " and " + std::to_string(a + 1));
                break;
            }
            owner[r] = a;
            const Links& l = links.at(r);
            // A wrong way back is only noted, because the forward link can still be followed.
            if (l.previous != previous) problem(r, "previous link is " + std::to_string(l.previous));
            previous = r;
            r = l.next;
        }
        // After a break, previous is the last record reached, so one fault may be reported twice:
        // first 2, last 4 and a link from 2 to 99 give a range problem and this one.
        if (previous != last) problem(last, "last pointer of account " + std::to_string(a + 1) + " is not the chain's end");
    }
    for (long r = 2; r <= last_used; ++r) {
        if (!owner.count(r)) problem(r, "on no chain");
    }
    return report;
}

}  // namespace

ChainReport walk_ledger_chains(const TempFolder& folder, const std::string& control_file,
                               const std::string& transaction_file, int accounts) {
    const std::string control = folder.read(control_file);
    const std::string transactions = folder.read(transaction_file);
    // Records are numbered from 1 and have a fixed length, so record 3 starts at twice the length.
    auto record = [](const std::string& bytes, std::size_t length, long n) {
        return bytes.substr(static_cast<std::size_t>(n - 1) * length, length);
    };
    const long last_used = LedgerControl::decode(record(transactions, kTransactionRecordLength, 1)).last_record_used;
    std::map<long, Links> links;
    for (long r = 2; r <= last_used; ++r) {
        const LedgerTransaction t = LedgerTransaction::decode(record(transactions, kTransactionRecordLength, r));
        links[r] = {t.previous, t.next};
    }
    // Account a sits at index a - 1; walk adds the 1 back in its messages.
    std::vector<std::pair<long, long>> ends;
    for (int a = 1; a <= accounts; ++a) {
        const AccountBalance b = AccountBalance::decode(record(control, kAccountRecordLength, a));
        ends.emplace_back(b.first_transaction, b.last_transaction);
    }
    return walk(transaction_file, last_used, ends, links);
}

ChainReport walk_nominal_chains(const TempFolder& folder, const std::string& account_file,
                                const std::string& transaction_file, int accounts) {
    const std::string summary = folder.read(account_file);
    const std::string postings = folder.read(transaction_file);
    auto record = [](const std::string& bytes, std::size_t length, long n) {
        return bytes.substr(static_cast<std::size_t>(n - 1) * length, length);
    };
    const long last_used =
        NominalControl::decode(record(postings, kNominalTransactionRecordLength, 1)).last_record_used;
    std::map<long, Links> links;
    for (long r = 2; r <= last_used; ++r) {
        const NominalPosting p = NominalPosting::decode(record(postings, kNominalTransactionRecordLength, r));
        links[r] = {p.previous, p.next};
    }
    std::vector<std::pair<long, long>> ends;
    for (int a = 1; a <= accounts; ++a) {
        const NominalAccount n = NominalAccount::decode(record(summary, kNominalAccountRecordLength, a));
        ends.emplace_back(n.first_transaction, n.last_transaction);
    }
    return walk(transaction_file, last_used, ends, links);
}

}  // namespace daybook::testing
