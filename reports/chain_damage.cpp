/*
 * Words the damage message around the record number it is given.
 */
#include "reports/chain_damage.h"

namespace daybook {

std::string chain_damage_message(long record) {
    return "TRANSACTION CHAIN DAMAGED AT RECORD " + std::to_string(record);
}

}  // namespace daybook
