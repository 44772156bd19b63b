#include "other_copy.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

namespace vsk::test {

namespace {

constexpr int kCommands = 3;  // where the copy reads its steps
constexpr int kAnswers = 4;   // and writes its answers

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, char* to, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, to + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A message is its length, then its bytes.
bool send(int fd, const std::string& message)
{
    const std::uint32_t size = static_cast<std::uint32_t>(message.size());
    return writeAll(fd, std::string(reinterpret_cast<const char*>(&size), sizeof size) + message);
}

bool receive(int fd, std::string& message)
{
    std::uint32_t size = 0;
    if (!readAll(fd, reinterpret_cast<char*>(&size), sizeof size))
        return false;
    message.assign(size, '\0');
    return readAll(fd, message.data(), size);
}

void failTruncationWithEio()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_ftruncate, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        throw ReportError("", "seccomp");
}

[[noreturn]] void serve()
{
    HeldFiles held;
    std::unique_ptr<ReportChannel> channel;
    std::string command;
    while (receive(kCommands, command)) {
        std::string answer;
        try {
            const char step = command.empty() ? '?' : command[0];
            const std::string argument = command.size() > 1 ? command.substr(1) : "";
            switch (step) {
            case 'o':
                channel = std::make_unique<ReportChannel>(
                    argument[0] == 'R' ? ReportChannel::Mode::Replace : ReportChannel::Mode::Direct, held);
                channel->open(argument.substr(1));
                break;
            case 'w': channel->writeLine(argument); break;
            case 'f': channel->flush(); break;
            case 'c': channel->close(); break;
            case 'l': {
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = static_cast<rlim_t>(std::stol(argument));
                ::setrlimit(RLIMIT_FSIZE, &limit);
                break;
            }
            case 't': failTruncationWithEio(); break;
            default: answer = "unknown step";
            }
        } catch (const ReportError& error) {
            answer = error.reason();
        }
        if (!send(kAnswers, answer))
            break;
    }
    ::_exit(0);
}

}  // namespace

OtherCopy::OtherCopy()
{
    int commands[2];
    int answers[2];
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes for the other copy";
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Out of the way of the numbers they are moved to, then to those numbers; every other
        // file of the test is closed, so no lock of the test lives on in the copy.
        const int in = ::fcntl(commands[0], F_DUPFD, 100);
        const int out = ::fcntl(answers[1], F_DUPFD, 100);
        if (in < 0 || out < 0 || ::dup2(in, kCommands) < 0 || ::dup2(out, kAnswers) < 0)
            ::_exit(3);
        ::close_range(kAnswers + 1, ~0U, 0);
        serve();
    }
    ::close(commands[0]);
    ::close(answers[1]);
    toCopy_ = commands[1];
    fromCopy_ = answers[0];
    if (pid_ < 0)
        ADD_FAILURE() << "the other copy did not start";
}

OtherCopy::~OtherCopy()
{
    kill();
    if (toCopy_ >= 0)
        ::close(toCopy_);
    if (fromCopy_ >= 0)
        ::close(fromCopy_);
}

std::string OtherCopy::ask(const std::string& command)
{
    std::string answer;
    if (!send(toCopy_, command) || !receive(fromCopy_, answer)) {
        ADD_FAILURE() << "the other copy does not answer";
        return "no answer";
    }
    return answer;
}

std::string OtherCopy::open(ReportChannel::Mode mode, const std::string& baseName)
{
    return ask(std::string("o") + (mode == ReportChannel::Mode::Replace ? 'R' : 'D') + baseName);
}

std::string OtherCopy::writeLine(const std::string& text)
{
    return ask("w" + text);
}

std::string OtherCopy::flush()
{
    return ask("f");
}

std::string OtherCopy::close()
{
    return ask("c");
}

std::string OtherCopy::limitFileSize(long bytes)
{
    return ask("l" + std::to_string(bytes));
}

std::string OtherCopy::failTruncation()
{
    return ask("t");
}

void OtherCopy::kill()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

}  // namespace vsk::test
