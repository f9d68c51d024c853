// Every deliverable is the chain runner started at its own program.
#include "programs/real_station.h"

int main() {
    daybook::RealStation real;
    return daybook::run_suite(real, DAYBOOK_DELIVERABLE);
}
