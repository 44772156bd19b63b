// Report files on Windows: the C runtime and std::filesystem. Names are UTF-8 inside the
// program; handed to the narrow calls they would go through the ANSI code page, which lacks
// most characters, so every name reaches the file system as UTF-16.
#include "report/report_file.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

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

// An editor or a virus scanner that holds the file without sharing it: the C runtime calls that a
// denied access, which would send the user looking for a write protection.
const char* const kHeldElsewhere = "Die Datei wird von einem anderen Programm benutzt. Bitte die Datei dort schließen "
                                   "und noch einmal speichern.";

bool heldElsewhere(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// After a failed _wfopen or _wopen.
[[noreturn]] void failOpening(int error)
{
    if (error == EACCES && heldElsewhere(GetLastError()))
        throw FileFailure{kHeldElsewhere};
    failWith(error);
}

// After a failed MoveFileEx over target. The target was writable when the report began, so a
// denied access without a write protection means another program has it open.
[[noreturn]] void failReplacing(DWORD error, const std::wstring& target)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: throw FileFailure{kHeldElsewhere};
    case ERROR_ACCESS_DENIED: readOnly ? failWith(EACCES) : throw FileFailure{kHeldElsewhere};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: failWith(ENOENT);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: failWith(ENOSPC);
    case ERROR_WRITE_PROTECT: failWith(EROFS);
    case ERROR_NOT_SAME_DEVICE: failWith(EXDEV);
    case ERROR_FILENAME_EXCED_RANGE: failWith(ENAMETOOLONG);
    case ERROR_INVALID_NAME: failWith(EINVAL);
    default: throw FileFailure{"Unbekannter Systemfehler (Nummer " + std::to_string(error) + ")."};
    }
}

fs::path pathOf(const std::string& name)
{
    try {
        return fs::path(std::u8string(name.begin(), name.end()));
    } catch (const fs::filesystem_error&) {
        failWith(EILSEQ);  // no UTF-8
    }
}

std::string nameOf(const fs::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

std::FILE* openFile(const std::string& name, const wchar_t* mode)
{
    return _wfopen(pathOf(name).c_str(), mode);
}

// A new file for writing; fails with EEXIST when one of that name is there already.
std::FILE* createNewFile(const std::string& name)
{
    const int fd = _wopen(pathOf(name).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* file = _wfdopen(fd, L"wb");
    if (!file) {
        const int error = errno;
        _close(fd);
        errno = error;
    }
    return file;
}

// No file system of Windows takes a name longer than 255 UTF-16 units. Said at once, before a
// replacement is written beside it only to fail at the rename.
void refuseOverlongName(const std::string& path)
{
    if (pathOf(path).filename().wstring().size() > 255)
        failWith(ENAMETOOLONG);
}

void refuseAnythingButAFile(const std::string& path)
{
    std::error_code ec;
    const auto status = fs::status(pathOf(path), ec);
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
    const fs::path folder = pathOf(path).parent_path();
    const std::string name = ".vsk-" + std::to_string(_getpid()) + "-" + std::to_string(++counter) + ".tmp";
    return nameOf(folder / name);
}

class WindowsDirectFile final : public DirectFile {
public:
    explicit WindowsDirectFile(const std::string& name)
    {
        refuseOverlongName(name);
        refuseAnythingButAFile(name);
        file_ = openFile(name, L"wb");
        if (!file_)
            failOpening(errno);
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
        refuseOverlongName(target_);
        refuseAnythingButAFile(target_);
        // The target must be writable now, or replacing it would defeat its protection.
        bool targetExists = false;
        if (std::FILE* probe = openFile(target_, L"r+b")) {
            std::fclose(probe);
            targetExists = true;
        } else if (errno != ENOENT) {
            failOpening(errno);
        }
        temp_ = tempNameBeside(target_);
        file_ = createNewFile(temp_);
        if (file_)
            return;
        const int error = errno;
        temp_.clear();
        if (!(targetExists && (error == EACCES || error == EPERM)))
            failOpening(error);
        // The folder takes no new file, but the report itself may be rewritten in place.
        file_ = openFile(target_, L"r+b");
        if (!file_)
            failOpening(errno);
        inPlace_ = true;
    }

    ~WindowsReplacementFile() override
    {
        if (file_)
            std::fclose(file_);
        if (!temp_.empty()) {
            std::error_code ignored;
            fs::remove(pathOf(temp_), ignored);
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
        // The system's own call: the library's rename keeps no more of its error than "denied".
        const std::wstring target = pathOf(target_).wstring();
        // A virus scanner looks at a fresh file for a moment; a program that keeps the report open
        // is still there after half a second.
        for (int attempt = 0;; ++attempt) {
            if (MoveFileExW(pathOf(temp_).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                break;
            const DWORD error = GetLastError();
            if (attempt == 10 || !(heldElsewhere(error) || error == ERROR_ACCESS_DENIED))
                failReplacing(error, target);
            Sleep(50);
        }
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
    fs::path path = pathOf(name);
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)) || ec)
            return nameOf(path);
        if (hops == kMaxLinkHops)
            failWith(ELOOP);
        const fs::path to = fs::read_symlink(path, ec);
        if (ec)
            failWith(ec);
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
}

std::string heldKeyOf(const std::string& target)
{
    const fs::path path = pathOf(target);
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec)
        return target;
    const fs::path canonical = fs::weakly_canonical(absolute, ec);
    std::wstring key = (ec ? absolute.lexically_normal() : canonical).wstring();
    // Upper case, as the file system's own comparison of names.
    std::wstring folded(key.size(), L'\0');
    const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, key.data(), static_cast<int>(key.size()),
                                     folded.data(), static_cast<int>(folded.size()), nullptr, nullptr, 0);
    if (length > 0) {
        folded.resize(static_cast<std::size_t>(length));
        key = folded;
    }
    return nameOf(fs::path(key));
}

// Windows raises no signal for a failing write.
void ignoreWriteSignals() {}

}  // namespace vsk::detail
