// A program run stopped at one of its writes, as a power cut or a killed
// terminal would stop it: the run goes on in a child process that kills
// itself just before the write, and the parent learns what had been printed
// by then.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/workstation.h"

namespace daybook::testing {

// The writes (syncs not counted) of one whole run of `program` with `keys`.
int writes_of_run(Workstation& ws, std::string_view program, const std::string& keys);

struct StoppedRun {
    bool reached = false;   // the run came to the write and was stopped there
    bool printed = false;   // the paper held `printed_text` at that moment
};

// Runs `program` with `keys` in a child process stopped just before its
// write `stop_at` (counted from 1). The folder is then as the stop left it:
// the caller opens a file, as the next program would, to finish or drop
// what was left.
StoppedRun run_stopped_at(Workstation& ws, std::string_view program, const std::string& keys, int stop_at,
                          std::string_view printed_text);

// The run whole, then stopped at each of its writes in turn, each time from
// the files as they were: after every stop, once the next program has opened
// the company, `files` are exactly as before the run or as after it, and
// `printed_text` is on paper only when they are as after. `start` readies
// the common area before each run; `check_whole_run` looks at the files the
// whole run left.
void expect_every_stop_leaves_before_or_after(Workstation& ws, const std::function<void()>& start,
                                              std::string_view program, const std::string& keys,
                                              const std::vector<std::string>& files, std::string_view printed_text,
                                              const std::function<void()>& check_whole_run);

}  // namespace daybook::testing
