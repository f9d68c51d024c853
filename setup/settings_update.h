// The installation settings as stored, and changes to them: every change of
// one command (or of one line of the settings screen) is checked against its
// setting's refusal rule and the values it accepts, and then written in one
// all-or-nothing update under the file locks: the configuration line through
// STATUS's replacement, the VAT rates through the VAT file's record, the
// backup folder through the SETTINGS file's record. A
// refused change writes nothing at all. Used by daybook-config and the
// installation settings screen.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "setup/installation_settings.h"

namespace daybook {

struct SettingChange {
    const Setting* setting = nullptr;
    std::string value;   // as typed
};

// "name=value" as daybook-config takes it: the change, or what is wrong
// with it (no such setting, or a value the setting does not accept).
struct ParsedChange {
    std::optional<SettingChange> change;
    std::string error;
};
ParsedChange parse_setting_change(std::string_view text);

// The values as stored: the configuration line (read under STATUS's lock),
// the rates of the VAT file on the drive the line names for the data, and
// the SETTINGS file (its defaults when there is none).
InstallationValues read_installation_values(const Drives& drives);

struct SettingsOutcome {
    std::vector<std::string> refusals;   // when any, nothing was written
    // When written: the values as stored before the change and now.
    InstallationValues before;
    InstallationValues values;
    bool written() const { return refusals.empty(); }
};
// All the changes or none. The VAT rates changed are those of the VAT file
// on the data drive as the changes leave it.
SettingsOutcome change_installation_settings(const Drives& drives, std::span<const SettingChange> changes);

}  // namespace daybook
