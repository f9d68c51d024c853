/*
 * Builds a machine name that can sit inside a file name, so "till.2" gives "till-2" and an empty
 * name gives "host".
 */
#include "platform/host_name.h"

#include <unistd.h>

namespace daybook {

std::string host_name() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "host";
    std::string out;
    for (char c : std::string(name)) out += (c == '/' || c == '\\' || c == '.' || c == ':') ? '-' : c;
    return out.empty() ? "host" : out;
}

}  // namespace daybook
