// Report files on Linux: plain system calls, so that every step can be checked. Linux has what
// the guarantees need: open-file-description locks, O_TMPFILE and renameat2.
#include "report/report_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "report/report_channel.h"

namespace fs = std::filesystem;

namespace vsk::detail {

namespace {

constexpr int kMaxLinkHops = 40;

[[noreturn]] void failWith(int error)
{
    throw FileFailure{germanReason(error)};
}

[[noreturn]] void failWithKind(mode_t mode)
{
    FileKind kind = FileKind::Other;
    if (S_ISDIR(mode))
        kind = FileKind::Folder;
    else if (S_ISFIFO(mode))
        kind = FileKind::Fifo;
    else if (S_ISSOCK(mode))
        kind = FileKind::Socket;
    else if (S_ISCHR(mode))
        kind = FileKind::CharacterDevice;
    else if (S_ISBLK(mode))
        kind = FileKind::BlockDevice;
    throw FileFailure{notAFileReason(kind)};
}

// A pipe, socket or device is refused by what stat sees, before anything opens it.
void refuseAnythingButAFile(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        failWithKind(st.st_mode);
}

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

void closeQuietly(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

[[noreturn]] void failHeld()
{
    throw FileFailure{heldElsewhereReason()};
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string keyOf(const struct stat& st)
{
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

// One writer per file across every running copy of the program: a write lock on the open file
// description, taken without waiting. It belongs to this open file alone and goes with it, also
// when the program is killed. False when another report holds the file.
bool lockForReport(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        // A file system without locks (some network shares) cannot say; the guard inside the
        // program is then all there is.
        if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP)
            return true;
        failWith(errno);
    }
    return true;
}

// A folder removed from under the program still answers, with link count 0.
bool folderIsGone(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISDIR(st.st_mode) && st.st_nlink == 0;
}

std::string spelledAsListed(const std::string& path);

// How often a name is looked up again when another save gave it to a new file between opening
// and locking; more than that many saves of one name at the same moment do not happen.
constexpr int kLockAttempts = 8;

// Opens an existing or new plain file for writing. O_NONBLOCK keeps a pipe or device that took
// the name's place since the check from blocking the windows; fstat then refuses it. Returns -1
// with errno set when the file does not exist and create is false.
int openPlainFile(const std::string& path, bool create)
{
    const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT : 0);
    const int fd = openRetrying(path.c_str(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT && !create)
            return -1;
        // A pipe without reader and a socket answer with these; say what is there.
        if (error == ENXIO || error == ENODEV || error == EOPNOTSUPP || error == EAGAIN)
            refuseAnythingButAFile(path);
        failWith(error);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        failWith(error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        failWithKind(st.st_mode);
    }
    // A plain file never blocks; the flag has done its work.
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

// All of bytes, at the file's position or, with offset 0 or more, from offset on.
void writeAll(int fd, std::string_view bytes, off_t offset = -1)
{
    while (!bytes.empty()) {
        const ssize_t n = offset < 0 ? ::write(fd, bytes.data(), bytes.size())
                                     : ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failWith(errno);
        }
        if (n == 0)
            failWith(EIO);
        bytes.remove_prefix(static_cast<std::size_t>(n));
        if (offset >= 0)
            offset += n;
    }
}

void syncOrFail(int fd)
{
    if (::fsync(fd) != 0)
        failWith(errno);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string tempNameBeside(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return folder + ".vsk-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
}

bool refusesNewFiles(int error)
{
    return error == EACCES || error == EPERM;
}

class PosixDirectFile final : public DirectFile {
public:
    explicit PosixDirectFile(const std::string& typed)
    {
        const std::string name = linkTarget(typed);
        refuseAnythingButAFile(name);
        for (int attempt = 0;; ++attempt) {
            fd_ = openPlainFile(name, true);
            if (!lockForReport(fd_)) {
                ::close(fd_);
                failHeld();
            }
            // The lock must be on the file the name leads to: a save of another copy may have
            // put a new file in its place since the open, and this one would have no name.
            struct stat now {};
            if (::fstat(fd_, &st_) == 0 && ::stat(name.c_str(), &now) == 0 && sameFile(st_, now))
                break;
            ::close(fd_);
            fd_ = -1;
            if (attempt == kLockAttempts)
                failWith(EAGAIN);
        }
        // Emptied only now that it is a plain file that no other report holds.
        if (::ftruncate(fd_, 0) != 0) {
            const int error = errno;
            ::close(fd_);
            failWith(error);
        }
    }
    ~PosixDirectFile() override { closeQuietly(fd_); }

    void append(std::string_view bytes) override { writeAll(fd_, bytes); }

    void endBlock() override
    {
        const off_t end = ::lseek(fd_, 0, SEEK_CUR);
        if (end >= 0)
            whole_ = end;
    }

    bool takeBack() noexcept override
    {
        int result;
        do
            result = ::ftruncate(fd_, whole_);
        while (result != 0 && errno == EINTR);
        return result == 0 && ::lseek(fd_, whole_, SEEK_SET) == whole_;
    }

    std::string heldKey() const override { return keyOf(st_); }

    void close() override
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            failWith(errno);
    }

private:
    int fd_ = -1;
    struct stat st_ {};
    off_t whole_ = 0;  // where the last whole block ends
};

class PosixReplacementFile final : public ReplacementFile {
public:
    explicit PosixReplacementFile(const std::string& name) : target_(linkTarget(name))
    {
        try {
            prepare();
        } catch (...) {
            closeQuietly(targetFd_);
            closeQuietly(fd_);
            throw;
        }
    }

    ~PosixReplacementFile() override
    {
        closeQuietly(fd_);
        closeQuietly(targetFd_);
        if (!tempName_.empty())
            ::unlink(tempName_.c_str());
    }

    void commit(std::string_view bytes) override
    {
        if (way_ == Way::InPlace) {
            rewriteInPlace(bytes);
            return;
        }
        writeAll(fd_, bytes);
        syncOrFail(fd_);
        // The name may lead to another file by now; that one must be free as well.
        holdTarget();
        if (way_ == Way::Anonymous)
            linkIntoPlace();
        else
            renameIntoPlace();
        const int fd = fd_;
        fd_ = -1;
        ::close(fd);  // written and synced already; nothing left that closing could lose
        closeQuietly(targetFd_);
        targetFd_ = -1;
    }

private:
    enum class Way {
        Anonymous,  // O_TMPFILE: has no name until the commit, so a killed program leaves nothing
        Named,      // a temporary name beside the target, where the file system lacks O_TMPFILE
        InPlace,    // the target itself, where the folder takes no new file
    };

    void prepare()
    {
        refuseAnythingButAFile(target_);
        // The target must be writable now, or replacing it would defeat its protection. It stays
        // open and locked until the new report is in its place.
        holdTarget();
        struct stat st {};
        if (targetFd_ >= 0 && ::fstat(targetFd_, &st) == 0) {
            targetExists_ = true;
            targetMode_ = st.st_mode & 07777;
        }
        openNewFile();
        if (fd_ < 0) {
            const int error = newFileError_;
            if (!(targetExists_ && refusesNewFiles(error)))
                failWith(error);
            // The folder takes no new file, but the report itself may be rewritten in place.
            way_ = Way::InPlace;
            fd_ = targetFd_;
            targetFd_ = -1;
        } else {
            // No other copy writes into the new report in the moment after it got its name.
            lockForReport(fd_);
            if (targetExists_) {
                // A plain save keeps the file's permissions; so does the replacement.
                ::fchmod(fd_, targetMode_);
            }
        }
    }

    // Opens and locks the file the target names now, if there is one, and refuses it when another
    // report holds it. A file that took the name meanwhile is checked again.
    void holdTarget()
    {
        for (int attempt = 0; attempt <= kLockAttempts; ++attempt) {
            struct stat now {};
            if (::stat(target_.c_str(), &now) != 0) {
                if (errno != ENOENT)
                    failWith(errno);
                closeQuietly(targetFd_);
                targetFd_ = -1;
                return;
            }
            struct stat held {};
            if (targetFd_ >= 0 && ::fstat(targetFd_, &held) == 0 && sameFile(held, now))
                return;
            // Made meanwhile under another spelling, on a folder that ignores case.
            target_ = spelledAsListed(target_);
            const int fd = openPlainFile(target_, false);
            if (fd < 0)
                continue;  // gone again since the look
            if (!lockForReport(fd)) {
                ::close(fd);
                failHeld();
            }
            closeQuietly(targetFd_);
            targetFd_ = fd;
        }
        failWith(EAGAIN);
    }

    // Sets fd_ and way_, or leaves fd_ at -1 with newFileError_ set.
    void openNewFile()
    {
        fd_ = openRetrying(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            procPath_ = "/proc/self/fd/" + std::to_string(fd_);
            if (::access(procPath_.c_str(), F_OK) == 0) {
                way_ = Way::Anonymous;
                return;
            }
            // Without /proc the file could never get its name.
            ::close(fd_);
            fd_ = -1;
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            newFileError_ = realNewFileError(errno);
            return;
        }
        const std::string temp = tempNameBeside(target_);
        fd_ = openRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            newFileError_ = realNewFileError(errno);
            return;
        }
        way_ = Way::Named;
        tempName_ = temp;
    }

    // A removed folder refuses an anonymous file with EPERM on some file systems: the folder says
    // what the reason really is.
    int realNewFileError(int error) const
    {
        if ((error == EPERM || error == EACCES || error == ENOENT) && folderIsGone(folderOf(target_)))
            return ENOENT;
        return error;
    }

    void linkIntoPlace()
    {
        if (targetFd_ < 0) {
            if (::linkat(AT_FDCWD, procPath_.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0)
                return;
            if (errno != EEXIST)
                failWith(errno);
            // Someone made the file meanwhile: replace it like any earlier report, unless another
            // report holds it.
            holdTarget();
        }
        // linkat cannot replace a file: a name beside it for the moment of the rename.
        for (;;) {
            const std::string temp = tempNameBeside(target_);
            if (::linkat(AT_FDCWD, procPath_.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                tempName_ = temp;
                break;
            }
            if (errno != EEXIST)
                failWith(errno);
        }
        renameIntoPlace();
    }

    void renameIntoPlace()
    {
        // Where there was no file, one that a wizard made in the last moment is not replaced
        // unseen: it is checked like any earlier report.
        if (targetFd_ < 0) {
            if (::renameat2(AT_FDCWD, tempName_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) {
                tempName_.clear();
                return;
            }
            if (errno == EEXIST)
                holdTarget();
            else if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
                failWith(errno);
        }
        if (::rename(tempName_.c_str(), target_.c_str()) != 0)
            failWith(errno);
        tempName_.clear();
    }

    // The whole space is reserved before the first byte of the earlier report is overwritten,
    // so a full disk leaves that report whole; it is cut to the new length only at the end.
    void rewriteInPlace(std::string_view bytes)
    {
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            failWith(errno);
        if (!bytes.empty()) {
            int error;
            do
                error = ::posix_fallocate(fd_, 0, static_cast<off_t>(bytes.size()));
            while (error == EINTR);
            if (error != 0) {
                // A reservation that failed half-way may have lengthened the file.
                struct stat now {};
                if (::fstat(fd_, &now) == 0 && now.st_size != st.st_size)
                    static_cast<void>(::ftruncate(fd_, st.st_size));
                failWith(error);
            }
        }
        writeAll(fd_, bytes, 0);
        if (::ftruncate(fd_, static_cast<off_t>(bytes.size())) != 0)
            failWith(errno);
        syncOrFail(fd_);
        const int fd = fd_;
        fd_ = -1;
        ::close(fd);
    }

    std::string target_;
    int targetFd_ = -1;  // the file the target names, locked while this save goes on
    bool targetExists_ = false;
    mode_t targetMode_ = 0;
    int fd_ = -1;
    int newFileError_ = 0;
    Way way_ = Way::Named;
    std::string procPath_;
    std::string tempName_;  // a name the new file has beside the target, removed if not committed
};

// Upper and lower case as a folder that ignores case compares them: ASCII and the Latin-1 letters.
std::string foldedCase(std::string_view name)
{
    std::string folded(name);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(folded[i]);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c + 0x20);
        else if (c == 0xC3 && i + 1 < folded.size()) {
            auto& next = reinterpret_cast<unsigned char&>(folded[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                next = static_cast<unsigned char>(next + 0x20);
            ++i;
        }
    }
    return folded;
}

// An existing file under the spelling its folder lists it by. A folder that ignores case finds
// "STADT.txt" as "stadt.txt"; some file systems (FUSE ones) then know the file under each
// spelling separately, so it is always opened, locked and known under the listed one.
std::string spelledAsListed(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* folder = ::opendir(folderOf(path).c_str());
    if (!folder)
        return path;
    const std::string folded = foldedCase(leaf);
    std::string listed;
    bool exact = false;
    while (const dirent* entry = ::readdir(folder)) {
        if (leaf == entry->d_name) {
            exact = true;
            break;
        }
        if (listed.empty() && foldedCase(entry->d_name) == folded)
            listed = entry->d_name;
    }
    ::closedir(folder);
    if (exact || listed.empty())
        return path;
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + listed;
}

}  // namespace

std::unique_ptr<DirectFile> openDirectFile(const std::string& name)
{
    return std::make_unique<PosixDirectFile>(name);
}

std::unique_ptr<ReplacementFile> openReplacementFile(const std::string& name)
{
    return std::make_unique<PosixReplacementFile>(name);
}

std::string linkTarget(const std::string& name)
{
    std::string path = name;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return path;
        if (!S_ISLNK(st.st_mode))
            return spelledAsListed(path);
        if (hops == kMaxLinkHops)
            failWith(ELOOP);
        std::string to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n < 0)
            failWith(errno);
        if (static_cast<std::size_t>(n) >= to.size())
            failWith(ENAMETOOLONG);
        to.resize(static_cast<std::size_t>(n));
        // A relative link counts from the folder the link stands in.
        const auto slash = path.rfind('/');
        if (!to.empty() && to[0] != '/' && slash != std::string::npos)
            to = path.substr(0, slash + 1) + to;
        path = to;
    }
}

std::string heldKeyOf(const std::string& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        return keyOf(st);
    // Not made yet: its folder, known by itself, and the name in it.
    const auto slash = target.rfind('/');
    if (::stat(folderOf(target).c_str(), &st) == 0)
        return keyOf(st) + "/" + (slash == std::string::npos ? target : target.substr(slash + 1));
    // No folder either: the open fails anyway; the spelling will do.
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(target), ec);
    if (ec)
        return target;
    const fs::path canonical = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : canonical).string();
}

bool isHeldByAnotherProgram(const std::string&)
{
    return false;
}

void ignoreWriteSignals()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace vsk::detail
