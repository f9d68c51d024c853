// Report pages brought to a given point without going through a program:
// blank lines printed to a printer nobody reads.
#pragma once
#include "ui/report_page.h"

namespace daybook::testing {

// Prints blank lines until exactly `lines_left` body lines are free on the
// current page (starting the first page when none is started), at least one
// line on. `lines_left` must be from 0 to one less than a page's body lines.
void leave_lines_free(ReportPage& page, int lines_left);

}  // namespace daybook::testing
