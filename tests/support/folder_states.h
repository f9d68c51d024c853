// A company folder as a whole, for the tests that stop a program part way:
// every file but the journals' folder and the run files (named for the
// process that ran; looked at on their own), compared with the states the
// folder passes through in a clean run. The entries files are compared
// without the process number each record is signed with (a stopped run is
// another process than the clean run it is compared with), and an empty
// one is no file at all: a company from before the entries file has the
// one it starts with its first record made, empty, just before that
// record's update.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/support/workstation.h"

namespace daybook::testing {

struct Snapshot {
    std::map<std::string, std::string> files;   // the bytes as found, by file name

    // The same books: every file alike, the entries files but for the
    // process numbers of their records.
    bool operator==(const Snapshot& other) const;
};

bool is_run_file(const std::string& name);
Snapshot snapshot(const Workstation& ws);
// The run files of the folder ("RUN.S.host.4211"), in no set order.
std::vector<std::string> run_files(const Workstation& ws);
// The run file's count of entries printed set to `printed`, the file
// resealed, as a stop before the rest were printed leaves it. Returns the
// count it held.
long set_run_printed(const Workstation& ws, const std::string& name, long printed);
// Writes every file of the snapshot back, and removes the files it lacks.
void restore(const Workstation& ws, const Snapshot& files);
// The index of the state the folder equals, or -1 when it is none of them.
int matching_state(const Snapshot& now, const std::vector<Snapshot>& states);
// The names of the files of the state that differ from the folder, for a
// failure's message.
std::string differing(const Snapshot& now, const Snapshot& state);

}  // namespace daybook::testing
