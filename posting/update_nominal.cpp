// update_nominal: one nominal posting per touched account.
#include "posting/update_nominal.h"

#include "core/money.h"
#include "store/record_bytes.h"

namespace daybook {

int update_nominal(FileAccess& files, NominalFiles nominal, NominalRunTotals& totals, float date,
                   std::string_view reference) {
    int postings = 0;
    for (int account = 1; account <= totals.account_count(); ++account) {
        // The run's totals are sums of amounts in pence; what binary noise
        // leaves of a total that cancels is no posting.
        const double amount = round_money(totals.total(account));
        if (amount == 0) continue;
        post_nominal(files, nominal, account, date, reference, amount);
        if (!totals.knows_name(account)) {
            totals.remember_name(account, NominalAccount::decode(files.read(nominal.account_file, account)).name);
        }
        ++postings;
    }
    return postings;
}

}  // namespace daybook
