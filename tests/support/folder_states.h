// A company folder as a whole, for the tests that stop a program part way:
// every file but the journals' folder and the run files (named for the
// process that ran; looked at on their own), compared with the states the
// folder passes through in a clean run.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/support/workstation.h"

namespace daybook::testing {

using Snapshot = std::map<std::string, std::string>;

bool is_run_file(const std::string& name);
Snapshot snapshot(const Workstation& ws);
// The run files of the folder ("RUN.S.host.4211"), in no set order.
std::vector<std::string> run_files(const Workstation& ws);
// Writes every file of the snapshot back.
void restore(const Workstation& ws, const Snapshot& files);
// The index of the state the folder equals, or -1 when it is none of them.
int matching_state(const Snapshot& now, const std::vector<Snapshot>& states);
// The names of the files of the state that differ from the folder, for a
// failure's message.
std::string differing(const Snapshot& now, const Snapshot& state);

}  // namespace daybook::testing
