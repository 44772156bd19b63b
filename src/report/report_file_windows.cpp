// Report files on Windows: the C runtime and std::filesystem.
#include "report/report_file.h"

#include <io.h>
#include <process.h>

#include <atomic>
#include <cerrno>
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

[[noreturn]] void failWith(const std::error_code& ec)
{
    failWith(ec.default_error_condition().value());
}

void refuseAnythingButAFile(const std::string& path)
{
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status) || fs::is_regular_file(status))
        return;
    throw FileFailure{notAFileReason(fs::is_directory(status) ? FileKind::Folder : FileKind::Other)};
}

void writeAll(std::FILE* file, std::string_view bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
        failWith(errno ? errno : EIO);
}

void syncOrFail(std::FILE* file)
{
    if (_commit(_fileno(file)) != 0)
        failWith(errno);
}

void resizeOrFail(std::FILE* file, long long size)
{
    if (const errno_t error = _chsize_s(_fileno(file), size); error != 0)
        failWith(error);
}

std::string tempNameBeside(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    const fs::path folder = fs::path(path).parent_path();
    const std::string name = ".vsk-" + std::to_string(_getpid()) + "-" + std::to_string(++counter) + ".tmp";
    return (folder / name).string();
}

class WindowsDirectFile final : public DirectFile {
public:
    explicit WindowsDirectFile(const std::string& name)
    {
        refuseAnythingButAFile(name);
        file_ = std::fopen(name.c_str(), "wb");
        if (!file_)
            failWith(errno);
        std::setvbuf(file_, nullptr, _IONBF, 0);
    }
    ~WindowsDirectFile() override
    {
        if (file_)
            std::fclose(file_);
    }

    void append(std::string_view bytes) override { writeAll(file_, bytes); }

    void close() override
    {
        std::FILE* file = file_;
        file_ = nullptr;
        if (std::fclose(file) != 0)
            failWith(errno);
    }

private:
    std::FILE* file_ = nullptr;
};

class WindowsReplacementFile final : public ReplacementFile {
public:
    explicit WindowsReplacementFile(const std::string& name) : target_(linkTarget(name))
    {
        refuseAnythingButAFile(target_);
        // The target must be writable now, or replacing it would defeat its protection.
        bool targetExists = false;
        if (std::FILE* probe = std::fopen(target_.c_str(), "r+b")) {
            std::fclose(probe);
            targetExists = true;
        } else if (errno != ENOENT) {
            failWith(errno);
        }
        temp_ = tempNameBeside(target_);
        file_ = std::fopen(temp_.c_str(), "wbx");
        if (file_)
            return;
        const int error = errno;
        temp_.clear();
        if (!(targetExists && (error == EACCES || error == EPERM)))
            failWith(error);
        // The folder takes no new file, but the report itself may be rewritten in place.
        file_ = std::fopen(target_.c_str(), "r+b");
        if (!file_)
            failWith(errno);
        inPlace_ = true;
    }

    ~WindowsReplacementFile() override
    {
        if (file_)
            std::fclose(file_);
        if (!temp_.empty()) {
            std::error_code ignored;
            fs::remove(temp_, ignored);
        }
    }

    void commit(std::string_view bytes) override
    {
        if (inPlace_)
            rewriteInPlace(bytes);
        else
            writeAll(file_, bytes);
        syncOrFail(file_);
        std::FILE* file = file_;
        file_ = nullptr;
        if (std::fclose(file) != 0)
            failWith(errno);
        if (inPlace_)
            return;
        std::error_code ec;
        fs::rename(temp_, target_, ec);
        if (ec)
            failWith(ec);
        temp_.clear();
    }

private:
    // The file is lengthened to the new size before the first byte of the earlier report is
    // overwritten, so a full disk leaves that report whole; it is cut to length only at the end.
    void rewriteInPlace(std::string_view bytes)
    {
        const long long oldSize = _filelengthi64(_fileno(file_));
        const auto newSize = static_cast<long long>(bytes.size());
        if (oldSize < 0)
            failWith(errno);
        if (newSize > oldSize) {
            if (const errno_t error = _chsize_s(_fileno(file_), newSize); error != 0) {
                static_cast<void>(_chsize_s(_fileno(file_), oldSize));
                failWith(error);
            }
        }
        if (std::fseek(file_, 0, SEEK_SET) != 0)
            failWith(errno);
        writeAll(file_, bytes);
        resizeOrFail(file_, newSize);
    }

    std::string target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool inPlace_ = false;
};

}  // namespace

std::unique_ptr<DirectFile> openDirectFile(const std::string& name)
{
    return std::make_unique<WindowsDirectFile>(name);
}

std::unique_ptr<ReplacementFile> openReplacementFile(const std::string& name)
{
    return std::make_unique<WindowsReplacementFile>(name);
}

std::string linkTarget(const std::string& name)
{
    fs::path path = name;
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)) || ec)
            return path.string();
        if (hops == kMaxLinkHops)
            failWith(ELOOP);
        const fs::path to = fs::read_symlink(path, ec);
        if (ec)
            failWith(ec);
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
}

// Windows raises no signal for a failing write.
void ignoreWriteSignals() {}

}  // namespace vsk::detail
