// What the kernel counts of this process's input and output, from
// /proc/self/io: the read() and write() calls made so far, for tests and
// benchmarks that show how many pieces the bytes went in.
#pragma once

namespace daybook::testing {

// -1 where the kernel does not say.
long read_calls();
long write_calls();

}  // namespace daybook::testing
