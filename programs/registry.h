// The suite's programs by chain name and deliverable name.
#pragma once
#include "platform/program_registry.h"

namespace daybook {

const Registry& suite_programs();

}  // namespace daybook
