// A small program of the suite used to try the terminal: a heading, a box
// and one field, whose typed text it shows back.
#pragma once
#include <string>

namespace daybook {
struct Station;
std::string suite_probe(Station& station);
}  // namespace daybook
