// The colour palette of a colour printer: the six print colours of
// configuration characters 15-20, chosen by number from seven colours and
// written to STATUS on "E".
#pragma once
#include <string_view>

namespace daybook {
class Console;
class Drives;

void colour_palette(Console& console, const Drives& drives);

// The name of colour 0..6 ("BLACK" .. "GREEN").
std::string_view colour_name(int colour);

}  // namespace daybook
