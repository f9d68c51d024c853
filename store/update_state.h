// What an open update holds between its first write and its commit: the
// staged changes in the order they were made, where each record's image
// stands among them, the length each changed file will have, where a file
// was cut short (records from there on read as NUL bytes unless written
// again), the work file a file is replaced by (read in its place), and the
// unlock requests held back until the changes are on disk. Shared by
// FileAccess and Update only.
#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "store/journal.h"

namespace daybook {

struct HeldBackUnlock {
    std::shared_ptr<HostFile> file;
    off_t start;
    off_t length;
};

struct UpdateState {
    int depth = 0;
    bool broken = false;   // a joined update ended without its commit
    std::vector<StagedChange> changes;
    std::map<std::pair<const HostFile*, off_t>, std::size_t> images;
    std::map<const HostFile*, off_t> sizes;
    std::map<const HostFile*, off_t> cut_at;
    std::map<const HostFile*, std::shared_ptr<HostFile>> replaced_by;
    std::vector<HeldBackUnlock> unlocks;
};

}  // namespace daybook
