// Holds back the signals that end a program from outside (hang-up,
// interrupt, quit, terminate) while a step that must not be split runs,
// such as a printed line and the mark that says it was printed. They are
// delivered, and end the program as they would have, when the step is done.
#pragma once
#include <signal.h>

namespace daybook {

class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t before_{};
};

}  // namespace daybook
