// What the suite knows of the machine it runs on: its name, as a part of a
// file name (journals and run files are named for the machine and the
// process that own them), the identity of the machine's current start (a
// journal written since this start can trust what the machine's memory still
// holds), and this process's id.
#pragma once
#include <sys/types.h>

#include <string>

namespace daybook {

// The machine's name with '/', '\\', '.' and ':' made '-' ("till2"); "host"
// when it has none.
const std::string& host_name();

// Changes with every start of the machine: a journal written since this start
// was written by this machine's memory, whose writes a stopped program
// leaves behind; one written before it may have lost any write not synced.
// Empty when the system does not say.
const std::string& boot_id();
// For tests of power cuts: the machine is taken to have started again.
void set_boot_id(std::string id);

// This process's id, kept up to date across fork without a system call each time.
pid_t current_pid();

}  // namespace daybook
