// Every program of the suite. A program appears here once it exists; the
// menus list what is here, and chaining to any other name is an error.
//
// To add a program: its row below (chain name or "", deliverable name, menu
// title, function); its deliverable in DELIVERABLES in programs/CMakeLists.txt;
// its chain name, when it has one, in framework/chain_names.h and
// kAllChainNames; its deliverable name in the menu that lists it
// (menus/ldgmain.cpp kLedgerPrograms, menus/nommain.cpp, menus/invmain.cpp);
// and a new folder's library in the top CMakeLists.txt, linked into
// suite_registry. tests/setup/program_table_test.cpp holds all of these to
// this table.
#include "programs/registry.h"

#include "accounts/account_amend.h"
#include "accounts/account_create.h"
#include "accounts/account_delete.h"
#include "accounts/account_display.h"
#include "accounts/maintenance_menu.h"
#include "documents/account_list.h"
#include "documents/statements.h"
#include "framework/station.h"
#include "menus/activity_report.h"
#include "menus/internal_directory.h"
#include "menus/invmain.h"
#include "menus/ldgmain.h"
#include "menus/nommain.h"
#include "menus/remittance_advices.h"
#include "invoicing/discount_table.h"
#include "invoicing/invoice_layout.h"
#include "invoicing/invoice_production.h"
#include "invoicing/invoice_reprint.h"
#include "invoicing/stock_maintenance.h"
#include "period_end/daybook_totals.h"
#include "period_end/vat_memo.h"
#include "period_end/vat_return.h"
#include "posting/cash_book.h"
#include "period_end/month_end.h"
#include "period_end/validation.h"
#include "posting/ledger_entry.h"
#include "programs/suite_probe.h"
#include "reports/account_enquiry.h"
#include "reports/aged_report.h"
#include "reports/bank_reconciliation.h"
#include "reports/nominal_display.h"
#include "reports/nominal_print.h"
#include "reports/nominal_rename.h"
#include "setup/data_setup.h"
#include "setup/startup_config.h"

namespace daybook {

const Registry& suite_programs() {
    static const Registry registry({
        {"PROBE", "suite_probe", "FIELD ENTRY PROBE", suite_probe},
        {"CFGRUN", "startup_config", "RUN DATE AND CONFIGURATION", startup_config},
        {"", "data_setup", "DATA SET-UP", data_setup},
        {"LDGMAIN", "ldgmain", "LEDGER MENU", ldgmain},
        {"NOMMAIN", "nommain", "NOMINAL LEDGER MENU", nommain},
        {"INVMAIN", "invmain", "INTEGRATED ACCOUNTING MENU", invmain},
        {"", "ledger_entry", "INVOICE/CREDIT NOTE LEDGER ENTRY", ledger_entry},
        {"", "cash_book", "CASH BOOK RECEIPTS AND PAYMENTS", cash_book},
        {"LDG46LU", "remittance_advices", "REMITTANCE ADVICES", remittance_advices},
        {"", "invoice_production", "PRINT INVOICES / CREDIT NOTES", invoice_production},
        {"", "invoice_reprint", "REPRINT INVOICES / CREDIT NOTES", invoice_reprint},
        {"", "invoice_layout", "INVOICE LAYOUT SAMPLE", invoice_layout},
        {"", "discount_table", "DISCOUNT TABLE", discount_table},
        {"", "stock_maintenance", "STOCK MAINTENANCE", stock_maintenance},
        {"", "daybook_totals", "DAYBOOK TOTALS", daybook_totals},
        {"", "vat_memo", "VAT MEMORANDUM", vat_memo},
        {"", "vat_return", "VAT RETURN", vat_return},
        {"", "statements", "STATEMENTS AND LEDGER COPIES", statements},
        {"", "aged_report", "AGED DEBTORS/CREDITORS REPORT", aged_report},
        {"", "account_enquiry", "ACCOUNT ENQUIRY", account_enquiry},
        {"", "nominal_print", "PRINT NOMINAL DETAILS", nominal_print},
        {"", "nominal_display", "NOMINAL ACCOUNT DISPLAY", nominal_display},
        {"", "nominal_rename", "NOMINAL ACCOUNT NAME AMEND", nominal_rename},
        {"", "bank_reconciliation", "BANK RECONCILIATION", bank_reconciliation},
        {"LDG10", "maintenance_menu", "FILE MAINTENANCE", maintenance_menu},
        {"LDG11", "account_create", "CREATE ACCOUNT", account_create},
        {"LDG12", "account_amend", "AMEND ACCOUNT", account_amend},
        {"LDG13", "account_display", "DISPLAY ACCOUNT", account_display},
        {"LDG14", "account_list", "PRINT ACCOUNT DETAILS", account_list},
        {"LDG15", "account_delete", "DELETE ACCOUNT", account_delete},
        {"LDG17", "activity_report", "ACCOUNT ACTIVITY REPORT", activity_report},
        {"LDG18", "internal_directory", "INTERNAL DIRECTORY", internal_directory},
        {"", "month_end", "MONTH-END PROCESSING", month_end},
        {"", "validation", "ACCOUNTS VALIDATION", validation},
    });
    return registry;
}

}  // namespace daybook
