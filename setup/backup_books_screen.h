// "BACK UP THE BOOKS" on start-up's configuration menu: the same backup as
// daybook-backup (backup/company_backup.h) of the whole company, into the
// folder of the backup-folder setting, with the archive's name shown once
// it has been read back and checked, or why no backup was made; then a key
// is waited for. It sits at start-up, not on a ledger's menus, because it
// takes every file of the company and of the installation, both ledgers
// and the settings alike, and beside the settings screen where its folder
// is set.
#pragma once

#include "platform/drives.h"
#include "ui/console.h"

namespace daybook {

void backup_books_screen(Console& console, const Drives& drives);

}  // namespace daybook
