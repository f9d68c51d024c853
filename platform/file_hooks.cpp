// The fault hook, the sync switch and the trace. Each is made once and never
// destroyed, so that a program's last checkpoint at its end still finds them.
#include "platform/file_hooks.h"

#include <cstdlib>
#include <cstring>

#include "platform/run_time_error.h"

namespace daybook {

namespace {

FileFault& file_fault() {
    static FileFault* fault = new FileFault;
    return *fault;
}

FileTrace& file_trace() {
    static FileTrace* trace = new FileTrace;
    return *trace;
}

int& syncing() {
    static int on = -1;   // -1: not yet read from the environment
    return on;
}

}  // namespace

void set_file_fault(FileFault fault) { file_fault() = std::move(fault); }

void check_file_fault(FileOperation operation, const std::string& path) {
    if (!file_fault()) return;
    if (int err = file_fault()(operation, path); err != 0) throw RunTimeError(error_code_from_errno(err), path);
}

bool syncing_to_disk() {
    if (syncing() < 0) {
        const char* setting = std::getenv("DAYBOOK_SYNC");
        syncing() = setting && std::strcmp(setting, "0") == 0 ? 0 : 1;
    }
    return syncing() == 1;
}
void set_syncing_to_disk(bool on) { syncing() = on ? 1 : 0; }

void set_file_trace(FileTrace trace) { file_trace() = std::move(trace); }
bool tracing_files() { return static_cast<bool>(file_trace()); }
void trace_file_event(const FileEvent& event) {
    if (file_trace()) file_trace()(event);
}

}  // namespace daybook
