// This machine's name as the suite writes it into file names and records
// (a run file's, the entries file's terminal): "/", "\", "." and ":" made
// "-", "host" when the system gives none.
#pragma once
#include <string>

namespace daybook {

std::string host_name();

}  // namespace daybook
