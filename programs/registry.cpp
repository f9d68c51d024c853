// Every program of the suite. A program appears here once it exists; the
// menus list what is here, and chaining to any other name is an error.
#include "programs/registry.h"

#include "framework/station.h"
#include "menus/invmain.h"
#include "menus/ldgmain.h"
#include "menus/nommain.h"
#include "programs/suite_probe.h"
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
    });
    return registry;
}

}  // namespace daybook
