// The control strings of the two terminal families, chosen by the machine
// type (configuration character 10): "I" (and blank) for ANSI terminals,
// "A" and "S" for the second family. Any other type leaves them empty.
#pragma once
#include "core/common_area.h"

namespace daybook {

void set_terminal_strings(CommonArea& common, char machine_type);

}  // namespace daybook
