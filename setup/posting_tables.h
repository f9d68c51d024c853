// The posting tables (SDBSUMM.TAB, PDBSUMM.TAB) on the data drive. They are
// shipped with the installation, and every program reads them under the
// data drive's prefix, beside the nominal files they describe; so when
// data set-up makes a company on a drive whose folder is not the
// installation's, it puts the installation's tables there, as an installer
// would. Used by create_company_files.
#pragma once

#include "platform/drives.h"

namespace daybook {

// Copies each table the installation has and the drive lacks onto the
// drive, whole: written under a name of its own, synced, then given the
// table's name without replacing one, and the folder synced; so the drive
// never holds a part of a table under that name. A table already on the
// drive (the installation's own, when the drive is its folder) is kept as
// it is. One the installation lacks is left for the programs to name.
void place_posting_tables(const Drives& drives, char drive);

}  // namespace daybook
