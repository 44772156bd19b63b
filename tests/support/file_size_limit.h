#pragma once

#include <sys/resource.h>

namespace vsk::test {

// Lowers the largest file this process may write while the object lives, so the next write
// fails the way a full disk would. Only the soft limit: an unprivileged process cannot raise
// its hard limit again.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
};

}  // namespace vsk::test
