// A program killed where it shows a text, as kill -9 at a prompt leaves it:
// run in a child process that sends itself SIGKILL the moment the screen
// is sent the text, so nothing is unwound, closed or flushed after it.
#pragma once
#include <string>
#include <string_view>

#include "tests/support/workstation.h"

namespace daybook::testing {

// Runs `program` on the workstation's keys (typed before) in a child, the
// keys gone from this process too; the bytes the child had printed when it
// was killed. Throws when the child
// ends any other way (the text never shown).
std::string run_killed_when_shown(Workstation& ws, std::string_view program, std::string_view text);

}  // namespace daybook::testing
