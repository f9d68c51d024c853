// The zeroise of the nominal summary.
#include "period_end/daybook_totals_zeroise.h"

#include "store/nominal_records.h"

namespace daybook {

void zeroise_nominal_summary(FileAccess& files, NominalFiles nominal, int account_count, int control_account,
                             double balance_at_close) {
    for (int account = 1; account <= account_count; ++account) {
        Record record = files.read(nominal.account_file, account);
        NominalAccount cleared = NominalAccount::decode(record);
        cleared.balance_brought_forward = 0;
        cleared.current_balance = 0;
        cleared.first_transaction = 0;
        cleared.last_transaction = 0;
        if (account == control_account) {
            cleared.balance_brought_forward = balance_at_close;
            cleared.current_balance = balance_at_close;
        }
        cleared.encode(record);
        files.write(nominal.account_file, account, record);
    }

    NominalControl control = NominalControl::decode(files.read(nominal.transaction_file, kNominalControlRecord));
    control.last_record_used = 1;
    files.write(nominal.transaction_file, kNominalControlRecord, control.encode());
}

}  // namespace daybook
