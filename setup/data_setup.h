// The data set-up program: asks for the data drive and the company's
// details and account counts, then creates every data file of a new
// company. It runs on its own, without the common area, and chains to no
// program.
#pragma once
#include <string>

namespace daybook {
struct Station;

std::string data_setup(Station& station);

}  // namespace daybook
