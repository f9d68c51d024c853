// The chain names programs hand back to the runner, in one place. Every
// name here resolves in the program table (programs/registry.cpp); a test
// holds every name a program returns, every menu entry and every deliverable
// to that.
#pragma once
#include <array>
#include <string_view>

namespace daybook::chain {

inline constexpr std::string_view kProbe = "PROBE";              // the terminal probe
inline constexpr std::string_view kStartup = "CFGRUN";           // run date and configuration
inline constexpr std::string_view kLedgerMenu = "LDGMAIN";       // the ledger menu
inline constexpr std::string_view kNominalMenu = "NOMMAIN";      // the nominal ledger menu
inline constexpr std::string_view kIntegratedMenu = "INVMAIN";   // the integrated accounting menu
inline constexpr std::string_view kMaintenanceMenu = "LDG10";    // file maintenance
inline constexpr std::string_view kAccountCreate = "LDG11";
inline constexpr std::string_view kAccountAmend = "LDG12";
inline constexpr std::string_view kAccountDisplay = "LDG13";
inline constexpr std::string_view kAccountList = "LDG14";
inline constexpr std::string_view kAccountDelete = "LDG15";
inline constexpr std::string_view kActivityReport = "LDG17";
inline constexpr std::string_view kInternalDirectory = "LDG18";
inline constexpr std::string_view kRemittanceAdvices = "LDG46LU";  // remittance advices after a payments run
// Programs known by their deliverable names.
inline constexpr std::string_view kInvoiceProduction = "invoice_production";
inline constexpr std::string_view kStockMaintenance = "stock_maintenance";
inline constexpr std::string_view kVatReturn = "vat_return";
inline constexpr std::string_view kBankReconciliation = "bank_reconciliation";

// Every name above, for the test that each one resolves.
inline constexpr std::array kAllChainNames = {
    kProbe,         kStartup,       kLedgerMenu,    kNominalMenu,     kIntegratedMenu,    kMaintenanceMenu,
    kAccountCreate, kAccountAmend,  kAccountDisplay,  kAccountList,       kAccountDelete,
    kActivityReport, kInternalDirectory, kRemittanceAdvices, kInvoiceProduction, kStockMaintenance,
    kVatReturn, kBankReconciliation,
};

}  // namespace daybook::chain
