// The account programs' and the posting programs' headers in one file: the
// programs to come use both, so their names must never clash.
#include "accounts/account_details.h"
#include "accounts/account_view.h"
#include "posting/ledger_entry_run.h"
#include "posting/ledger_entry_posting.h"
#include "posting/posting_books.h"
#include "store/ledger_books.h"
