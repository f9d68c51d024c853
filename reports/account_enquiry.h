// Account enquiry: the items of one customer or supplier account on the
// screen, twelve lines at a time with their running balance, chosen by
// number or stepped through with Enter. The one thing it writes is the
// account's short text ("T" at a pause), when a text is typed.
#pragma once
#include <string>

#include "store/file_access.h"
#include "ui/station.h"

namespace daybook {

std::string account_enquiry(Station& station);
// On the caller's file access (a test watching the lock requests).
std::string account_enquiry(Station& station, FileAccess& files);

}  // namespace daybook
