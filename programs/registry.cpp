// Every program of the suite, one row each: its chain name (the chain::
// constant; none for a program known by its deliverable name), its
// deliverable name, its title, its entry, whether the build makes a
// program of it, and its places on the ledger and nominal menus. The build
// list (programs/CMakeLists.txt reads the rows marked kProgram) and the
// menus' lists are made from these rows; chaining to any other name is an
// error.
//
// The ledger menu lists its programs by their places (the account programs
// are on the file maintenance menu, and in an integrated system the nominal
// ones on the nominal menu); the reprint and the VAT return are last, so
// that no program's number on the menu moved when they were added.
//
// To add a program: its files, the include of its header below, and its
// row. A chain name it is chained to by goes in ui/chain_names.h
// (and kAllChainNames); a new folder's library goes in the top
// CMakeLists.txt, linked into suite_registry. tests/setup/program_table_test.cpp
// holds the names, the menus and the build to this table.
#include "programs/registry.h"

#include "accounts/account_amend.h"
#include "accounts/account_create.h"
#include "accounts/account_delete.h"
#include "accounts/account_display.h"
#include "accounts/maintenance_menu.h"
#include "documents/account_list.h"
#include "documents/statements.h"
#include "invoicing/discount_table.h"
#include "invoicing/invoice_layout.h"
#include "invoicing/invoice_production.h"
#include "invoicing/invoice_reprint.h"
#include "invoicing/stock_maintenance.h"
#include "menus/activity_report.h"
#include "menus/internal_directory.h"
#include "menus/invmain.h"
#include "menus/ldgmain.h"
#include "menus/nommain.h"
#include "menus/remittance_advices.h"
#include "period_end/daybook_totals.h"
#include "period_end/month_end.h"
#include "period_end/validation.h"
#include "period_end/vat_memo.h"
#include "period_end/vat_return.h"
#include "posting/cash_book.h"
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
#include "ui/chain_names.h"
#include "ui/station.h"

namespace daybook {

namespace {
constexpr std::string_view kUnchained = "";
constexpr Built kProgram = Built::kProgram;
constexpr Built kChainedOnly = Built::kChainedOnly;
constexpr Shown kSalesOnly = Shown::kSalesOnly;
constexpr Shown kStandAloneOnly = Shown::kStandAloneOnly;
}  // namespace

const Registry& suite_programs() {
    static const Registry registry({
        {chain::kProbe, "suite_probe", "FIELD ENTRY PROBE", suite_probe, kProgram},
        {chain::kStartup, "startup_config", "RUN DATE AND CONFIGURATION", startup_config, kProgram},
        {kUnchained, "data_setup", "DATA SET-UP", data_setup, kProgram},
        {chain::kLedgerMenu, "ldgmain", "LEDGER MENU", ldgmain, kChainedOnly},
        {chain::kNominalMenu, "nommain", "NOMINAL LEDGER MENU", nommain, kChainedOnly},
        {chain::kIntegratedMenu, "invmain", "INTEGRATED ACCOUNTING MENU", invmain, kChainedOnly},
        {kUnchained, "ledger_entry", "INVOICE/CREDIT NOTE LEDGER ENTRY", ledger_entry, kProgram, {1}},
        {kUnchained, "cash_book", "CASH BOOK RECEIPTS AND PAYMENTS", cash_book, kProgram, {2}},
        {chain::kRemittanceAdvices, "remittance_advices", "REMITTANCE ADVICES", remittance_advices, kProgram},
        {kUnchained, "invoice_production", "PRINT INVOICES / CREDIT NOTES", invoice_production, kProgram, {3, kSalesOnly}},
        {kUnchained, "invoice_reprint", "REPRINT INVOICES / CREDIT NOTES", invoice_reprint, kProgram, {18, kSalesOnly}},
        {kUnchained, "invoice_layout", "INVOICE LAYOUT SAMPLE", invoice_layout, kProgram, {11, kSalesOnly}},
        {kUnchained, "discount_table", "DISCOUNT TABLE", discount_table, kProgram, {10}},
        {kUnchained, "stock_maintenance", "STOCK MAINTENANCE", stock_maintenance, kProgram, {12, kSalesOnly}},
        {kUnchained, "daybook_totals", "DAYBOOK TOTALS", daybook_totals, kProgram, {8}},
        {kUnchained, "vat_memo", "VAT MEMORANDUM", vat_memo, kProgram, {9}},
        {kUnchained, "vat_return", "VAT RETURN", vat_return, kProgram, {19}},
        {kUnchained, "statements", "STATEMENTS AND LEDGER COPIES", statements, kProgram, {6}},
        {kUnchained, "aged_report", "AGED DEBTORS/CREDITORS REPORT", aged_report, kProgram, {7}},
        {kUnchained, "account_enquiry", "ACCOUNT ENQUIRY", account_enquiry, kProgram, {5}},
        {kUnchained, "nominal_print", "PRINT NOMINAL DETAILS", nominal_print, kProgram, {15, kStandAloneOnly}, {1}},
        {kUnchained, "nominal_display", "NOMINAL ACCOUNT DISPLAY", nominal_display, kProgram, {16, kStandAloneOnly}, {2}},
        {kUnchained, "nominal_rename", "NOMINAL ACCOUNT NAME AMEND", nominal_rename, kProgram, {17, kStandAloneOnly}, {3}},
        {kUnchained, "bank_reconciliation", "BANK RECONCILIATION", bank_reconciliation, kProgram, {20, kStandAloneOnly}, {5}},
        {chain::kMaintenanceMenu, "maintenance_menu", "FILE MAINTENANCE", maintenance_menu, kProgram, {4}},
        {chain::kAccountCreate, "account_create", "CREATE ACCOUNT", account_create, kProgram},
        {chain::kAccountAmend, "account_amend", "AMEND ACCOUNT", account_amend, kProgram},
        {chain::kAccountDisplay, "account_display", "DISPLAY ACCOUNT", account_display, kProgram},
        {chain::kAccountList, "account_list", "PRINT ACCOUNT DETAILS", account_list, kProgram},
        {chain::kAccountDelete, "account_delete", "DELETE ACCOUNT", account_delete, kProgram},
        {chain::kActivityReport, "activity_report", "ACCOUNT ACTIVITY REPORT", activity_report, kChainedOnly},
        {chain::kInternalDirectory, "internal_directory", "INTERNAL DIRECTORY", internal_directory, kChainedOnly},
        {kUnchained, "month_end", "MONTH-END PROCESSING", month_end, kProgram, {13}},
        {kUnchained, "validation", "ACCOUNTS VALIDATION", validation, kProgram, {14}, {4, Shown::kAlways, "NOMINAL LEDGER CHECK"}},
    });
    return registry;
}

}  // namespace daybook
