// The file maintenance menu (LDG10): the account programs of the ledger in
// the common area, numbered in order, "E" back to the ledger menu and "QQ"
// to end the suite.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/common_area.h"
#include "ui/station.h"

namespace daybook {

struct MaintenanceEntry {
    std::string_view label;
    std::string_view program;
    bool disk_check;             // check the program disk before chaining to it
    std::string_view disk_name;  // the disk the check asks for
};

// The entries present for this ledger and configuration, in menu order:
// the activity report only with character 9 "Y", the internal directory
// only with character 30 "Y".
std::vector<MaintenanceEntry> maintenance_entries(const CommonArea& common);

std::string maintenance_menu(Station& station);

}  // namespace daybook
