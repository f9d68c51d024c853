// The nominal movements of one posting run, gathered in memory while the
// documents are entered and posted at the end of the run: one signed total
// per nominal account (debit positive) and the account's name, remembered
// the first time the account is read. Used by ledger entry, and by the
// other posting programs through update_nominal and print_posting_summary.
#pragma once
#include <string>
#include <vector>

namespace daybook {

class NominalRunTotals {
public:
    // Accounts 1 to `account_count`, every total 0 and every name unknown.
    explicit NominalRunTotals(int account_count)
        : totals_(static_cast<std::size_t>(account_count < 0 ? 0 : account_count) + 1, 0.0),
          names_(totals_.size()) {}

    int account_count() const { return static_cast<int>(totals_.size()) - 1; }
    bool holds(int account) const { return account >= 1 && account <= account_count(); }

    // The run total of account n (1-based); adding to an account outside
    // the ledger's range is ignored by add(), never written past the end.
    double total(int account) const { return holds(account) ? totals_[index(account)] : 0.0; }
    void add(int account, double amount) {
        if (holds(account)) totals_[index(account)] += amount;
    }
    void set(int account, double amount) {
        if (holds(account)) totals_[index(account)] = amount;
    }

    // The account's name as read from the nominal account file, "" until known.
    const std::string& name(int account) const {
        static const std::string none;
        return holds(account) ? names_[index(account)] : none;
    }
    bool knows_name(int account) const { return holds(account) && !names_[index(account)].empty(); }
    void remember_name(int account, std::string name) {
        if (holds(account)) names_[index(account)] = std::move(name);
    }

private:
    static std::size_t index(int account) { return static_cast<std::size_t>(account); }
    std::vector<double> totals_;
    std::vector<std::string> names_;
};

}  // namespace daybook
