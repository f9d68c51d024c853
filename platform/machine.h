// What the suite knows of the machine it runs on: its name, as a part of a
// file name (journals and run files are named for the machine and the
// process that own them), the identity of the machine's current start (a
// journal written since this start can trust what the machine's memory still
// holds), this process's id, its working folder and settings, and the
// memory the system has free.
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

// The process's working folder ("." when the system cannot say).
std::string current_folder();
// The setting `name` of the process's environment, or null when it has none.
const char* environment_setting(const char* name);
// The memory the system has free now, in bytes; 0 when it does not say.
long long free_memory_bytes();

}  // namespace daybook
