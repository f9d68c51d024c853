#include "programs/suite_probe.h"

#include "framework/station.h"

namespace daybook {

std::string suite_probe(Station& station) {
    if (station.common.start_marker != "O.K.") return "";
    return "";
}

}  // namespace daybook
