/*
 * Finds a program by a linear scan that accepts either name, first match winning.
 */
#include "platform/program_registry.h"

namespace daybook {

const ProgramEntry* Registry::find(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.chain_name == name || entry.deliverable == name) return &entry;
    return nullptr;
}

}  // namespace daybook
