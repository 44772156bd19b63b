#pragma once
// Another running copy of the program, for the tests of files that two copies share: a child
// process with a channel of its own, told step by step through a pipe what to do. Every step is
// answered, so the test waits for the answer and never for a time.
#include <sys/types.h>

#include <string>

#include "report/report_channel.h"

namespace vsk::test {

class OtherCopy {
public:
    // Started in the current folder; it inherits no open file of the test.
    OtherCopy();
    ~OtherCopy();  // kills the copy if it still runs
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    // Each returns "" when the step worked, else the reason of the ReportError it met.
    std::string open(ReportChannel::Mode mode, const std::string& baseName);
    std::string writeLine(const std::string& text);
    std::string flush();
    std::string close();
    // The largest file the copy may write from now on (RLIMIT_FSIZE).
    std::string limitFileSize(long bytes);
    // From now on every ftruncate of the copy fails with EIO.
    std::string failTruncation();

    // SIGKILL, as a crash or the task manager would end it.
    void kill();

private:
    std::string ask(const std::string& command);

    pid_t pid_ = -1;
    int toCopy_ = -1;
    int fromCopy_ = -1;
};

}  // namespace vsk::test
