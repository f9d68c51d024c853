// Start-up's configuration display (option S at the run date): the drives,
// the machine, the kind of system and every optional extra switched on.
#pragma once

namespace daybook {
class Console;

// Shows the display from the common area's configuration line and waits
// for any key.
void configuration_display(Console& console);

}  // namespace daybook
