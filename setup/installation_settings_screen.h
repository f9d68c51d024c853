// Start-up's installation settings screen ("S" at the configuration menu):
// every setting of the installation settings table (setup/installation_settings.h)
// by number, with its value in words and its meaning, on two pages. A line
// number changes that setting: its new value is checked and written at once,
// as daybook-config writes it (setup/settings_update.h), and the common
// area's copy of the configuration line is refreshed from what was written.
#pragma once

namespace daybook {
class Console;
class Drives;

void installation_settings_screen(Console& console, const Drives& drives);

}  // namespace daybook
