#pragma once

#ifdef _WIN32
#include <cstdint>

#include <gtest/gtest.h>
#else
#include <sys/resource.h>
#endif

namespace vsk::test {

#ifdef _WIN32
// Windows has no limit on the size of a process's files: the cases that need one are left out
// there (posix_only.h); one that is not fails here rather than passing unlimited.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t) { ADD_FAILURE() << "no file-size limit on Windows"; }
};
#else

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
#endif

}  // namespace vsk::test
