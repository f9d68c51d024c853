/*
 * Points the shared block at one ledger's files by setting seven names together; any character
 * except a capital 'P', even a lower-case 'p', selects the sales set.
 */
#include "core/common_area.h"

namespace daybook {

void select_ledger(CommonArea& common, char ledger) {
    const bool sales = ledger != 'P';
    common.nominal_file_name = sales ? "SDBSUMM" : "PDBSUMM";
    common.nominal_trans_file_name = sales ? "SDBTRANS" : "PDBTRANS";
    common.posting_table_file_name = sales ? "SDBSUMM.TAB" : "PDBSUMM.TAB";
    common.ledger = sales ? "S" : "P";
    common.account_file_name = sales ? "CUSTNA" : "SUPPNA";
    common.control_file_name = sales ? "CUSTCTRL" : "SUPPCTRL";
    common.transaction_file_name = sales ? "STRAN" : "PTRAN";
}

}  // namespace daybook
