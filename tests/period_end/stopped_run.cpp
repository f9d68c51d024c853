// Runs stopped at a write.
#include "tests/period_end/stopped_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/host_file.h"
#include "store/file_access.h"

namespace daybook::testing {

int writes_of_run(Workstation& ws, std::string_view program, const std::string& keys) {
    int writes = 0;
    set_file_fault([&](FileOperation operation, const std::string&) {
        // Syncs are left out here and in run_stopped_at alike; the two counts must agree for
        // stop_at to name the same write. Returning 0 lets the operation go ahead.
        if (operation != FileOperation::kSync) ++writes;
        return 0;
    });
    ws.printer = CapturedPrinter();
    ws.type(keys);
    try {
        ws.run(std::string(program));
    } catch (...) {
        // The hook refers to the local writes, so it has to be removed before this function is
        // left, by an exception too.
        set_file_fault(nullptr);
        throw;
    }
    set_file_fault(nullptr);
    return writes;
}

StoppedRun run_stopped_at(Workstation& ws, std::string_view program, const std::string& keys, int stop_at,
                          std::string_view printed_text) {
    ws.printer = CapturedPrinter();
    int told[2];
    if (::pipe(told) != 0) throw std::runtime_error("pipe");
    // The child gets its own copy of ws, while the files on disk are shared. What it prints stays
    // in its memory, so the answer about the paper must come back through the pipe.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(told[0]);
        int count = 0;
        set_file_fault([&](FileOperation operation, const std::string&) {
            // With stop_at 3, writes 1 and 2 pass and the third is stopped before it happens. A
            // sync returns before the count is raised.
            if (operation == FileOperation::kSync || ++count < stop_at) return 0;
            const char printed = ws.printer.bytes().find(printed_text) != std::string::npos ? 'Y' : 'N';
            (void)!::write(told[1], &printed, 1);
            ::raise(SIGKILL);
            return 0;
        });
        ws.type(keys);
        // Exceptions end here so that the child reaches _exit and does not unwind into its copy of
        // the test program.
        try {
            ws.run(std::string(program));
        } catch (...) {
        }
        ::_exit(4);   // the run ended without reaching the write
    }
    ::close(told[1]);
    char printed = '?';
    // The parent has closed its own writing end by now. If the child ends without reporting, read
    // therefore returns 0 and does not wait for ever.
    const bool told_parent = ::read(told[0], &printed, 1) == 1;
    ::close(told[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Both signs are needed: the byte shows that the write was reached, and the signal that the
    // child was killed there and did not end through _exit.
    return {told_parent && WIFSIGNALED(status), printed == 'Y'};
}

void expect_every_stop_leaves_before_or_after(Workstation& ws, const std::function<void()>& start,
                                              std::string_view program, const std::string& keys,
                                              const std::vector<std::string>& files, std::string_view printed_text,
                                              const std::function<void()>& check_whole_run) {
    std::vector<std::string> before;
    // The files are read before start is called, so each round can put them back and then call
    // start again. Changes to files outside the list are not undone.
    for (const std::string& file : files) before.push_back(ws.folder.read(file));
    auto put_back = [&] {
        for (std::size_t i = 0; i < files.size(); ++i) ws.folder.write(files[i], before[i]);
    };
    auto now = [&] {
        std::vector<std::string> bytes;
        for (const std::string& file : files) bytes.push_back(ws.folder.read(file));
        return bytes;
    };
    start();
    const int writes = writes_of_run(ws, program, keys);
    // With no writes the loop below would check nothing and the test would pass empty.
    ASSERT_GT(writes, 0);
    check_whole_run();
    const std::vector<std::string> after = now();

    for (int stop_at = 1; stop_at <= writes; ++stop_at) {
        put_back();
        start();
        const StoppedRun run = run_stopped_at(ws, program, keys, stop_at, printed_text);
        ASSERT_TRUE(run.reached) << "the run never reached write " << stop_at;
        {
            // The inner block closes this access before the files are read again. The list must
            // hold at least one file, as its first is the one opened.
            FileAccess next(ws.drives);   // the next program completes or drops what was left
            next.open(1, files.front(), 1);
        }
        const std::vector<std::string> stopped = now();
        EXPECT_TRUE(stopped == before || stopped == after) << "stopped at write " << stop_at;
        // The test is one-way: files may already be as after the run with nothing printed yet, but
        // not the reverse.
        if (run.printed) {
            EXPECT_EQ(stopped, after) << "\"" << printed_text << "\" on paper, not on file, at write " << stop_at;
        }
    }
}

}  // namespace daybook::testing
