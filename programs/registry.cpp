// Every program of the suite. A program appears here once it exists; the
// menus list what is here, and chaining to any other name is an error.
#include "programs/registry.h"

#include "framework/station.h"
#include "programs/suite_probe.h"

namespace daybook {

const Registry& suite_programs() {
    static const Registry registry({
        {"PROBE", "suite_probe", "FIELD ENTRY PROBE", suite_probe},
    });
    return registry;
}

}  // namespace daybook
