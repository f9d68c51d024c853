// The notice start-up shows every time: the disclaimer of warranties and
// liability and the condition of use, in a double-line box, and a wait for
// any key.
#pragma once

namespace daybook {
class Console;

// With `printers_missing`, "PRINTERS.DRV Not Found" is shown under the box
// with the bell, where it stays until the key is pressed.
void show_notice(Console& console, bool printers_missing);

}  // namespace daybook
