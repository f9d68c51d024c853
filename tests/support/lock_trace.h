// The lock requests a test wants to see: installed on one FileAccess for
// as long as the trace lives, it keeps every request in the order made.
#pragma once
#include <vector>

#include "store/file_access.h"

namespace daybook::testing {

class LockTrace : public LockObserver {
public:
    explicit LockTrace(FileAccess& files) : files_(files) { files_.set_observer(this); }
    ~LockTrace() override { files_.set_observer(nullptr); }
    LockTrace(const LockTrace&) = delete;
    LockTrace& operator=(const LockTrace&) = delete;

    void requested(const LockRequest& request) override { requests_.push_back(request); }
    const std::vector<LockRequest>& requests() const { return requests_; }

private:
    FileAccess& files_;
    std::vector<LockRequest> requests_;
};

}  // namespace daybook::testing
