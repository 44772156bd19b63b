// Report files on Windows: the C runtime and std::filesystem. Names are UTF-8 inside the
// program; handed to the narrow calls they would go through the ANSI code page, which lacks
// most characters, so every name reaches the file system as UTF-16.
#include "report/report_file.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/files.h"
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
const std::string kHeldElsewhere = heldByProgramReason();

bool isSharingViolation(unsigned long error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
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
        return platform::pathFromUtf8(name);
    } catch (const fs::filesystem_error&) {
        failWith(EILSEQ);  // no UTF-8
    }
}

std::string nameOf(const fs::path& path)
{
    return platform::utf8FromPath(path);
}

// The file itself, whatever its name: the volume and the file's index on it. Empty when the
// name leads to nothing.
std::string keyOfPath(const fs::path& path)
{
    // No rights asked for, so a file held with any share mode still answers; folders too.
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known)
        return {};
    char key[32];
    std::snprintf(key, sizeof key, "%08lX-%08lX%08lX", info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
    return key;
}

std::string keyOfFile(std::FILE* file)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info))
        return {};
    char key[32];
    std::snprintf(key, sizeof key, "%08lX-%08lX%08lX", info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
    return key;
}

// Share modes keep a second writer out, but they do not say who holds the file. A report that
// holds one says so with a named mark, which goes with the program that made it, killed or not.
std::wstring markName(const std::string& key)
{
    return L"Local\\vsk-report-" + std::wstring(key.begin(), key.end());
}

class HeldMark {
public:
    HeldMark() = default;
    explicit HeldMark(const std::string& key)
        : handle_(key.empty() ? nullptr : CreateMutexW(nullptr, FALSE, markName(key).c_str()))
    {
    }
    ~HeldMark()
    {
        if (handle_)
            CloseHandle(handle_);
    }
    HeldMark(const HeldMark&) = delete;
    HeldMark& operator=(HeldMark&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }

private:
    HANDLE handle_ = nullptr;
};

bool markedAsHeld(const std::string& key)
{
    if (key.empty())
        return false;
    const HANDLE handle = OpenMutexW(SYNCHRONIZE, FALSE, markName(key).c_str());
    if (!handle)
        return false;
    CloseHandle(handle);
    return true;
}

// Another report, of this program or another copy of it, holds the file; or some other program.
[[noreturn]] void failShared(const fs::path& path)
{
    if (markedAsHeld(keyOfPath(path)))
        throw FileFailure{heldElsewhereReason()};
    throw FileFailure{kHeldElsewhere};
}

// A file opened so that nobody else writes into it, renames or deletes it while it is open.
// Fails as fopen does; a file held by another is refused with the reason.
std::FILE* openExclusive(const std::string& name, const wchar_t* mode)
{
    const fs::path path = pathOf(name);
    std::FILE* file = _wfsopen(path.c_str(), mode, _SH_DENYWR);
    if (!file && errno == EACCES && isSharingViolation(_doserrno))
        failShared(path);
    return file;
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
        // Emptied by the open only when no other report holds it.
        file_ = openExclusive(name, L"wb");
        if (!file_)
            failWith(errno);  // openExclusive has told a file held by another apart already
        std::setvbuf(file_, nullptr, _IONBF, 0);
        key_ = keyOfFile(file_);
        mark_ = HeldMark(key_);
    }
    ~WindowsDirectFile() override
    {
        if (file_)
            std::fclose(file_);
    }

    void append(std::string_view bytes) override { writeAll(file_, bytes); }

    void endBlock() override
    {
        const long long end = _ftelli64(file_);
        if (end >= 0)
            whole_ = end;
    }

    bool takeBack() noexcept override
    {
        std::clearerr(file_);
        return _chsize_s(_fileno(file_), whole_) == 0 && _fseeki64(file_, whole_, SEEK_SET) == 0;
    }

    void close() override
    {
        std::FILE* file = file_;
        file_ = nullptr;
        if (std::fclose(file) != 0)
            failWith(errno);
    }

    std::string heldKey() const override { return key_; }

private:
    std::FILE* file_ = nullptr;
    std::string key_;
    HeldMark mark_;
    long long whole_ = 0;  // where the last whole block ends
};

class WindowsReplacementFile final : public ReplacementFile {
public:
    explicit WindowsReplacementFile(const std::string& name) : target_(linkTarget(name))
    {
        refuseOverlongName(target_);
        refuseAnythingButAFile(target_);
        // The target must be writable now, or replacing it would defeat its protection. It stays
        // open, written by nobody else, until the new report is about to take its place.
        target_file_ = openExclusive(target_, L"r+b");
        if (!target_file_ && errno != ENOENT)
            failWith(errno);
        const bool targetExists = target_file_ != nullptr;
        if (targetExists)
            mark_ = HeldMark(keyOfFile(target_file_));
        temp_ = tempNameBeside(target_);
        file_ = createNewFile(temp_);
        if (file_)
            return;
        const int error = errno;
        temp_.clear();
        if (!(targetExists && (error == EACCES || error == EPERM))) {
            closeTarget();
            failWith(error);
        }
        // The folder takes no new file, but the report itself may be rewritten in place.
        file_ = target_file_;
        target_file_ = nullptr;
        inPlace_ = true;
    }

    ~WindowsReplacementFile() override
    {
        closeTarget();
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
        // A file open here cannot be replaced; from now on the share modes of a wizard that holds
        // the target make the replacement fail, and nothing is lost.
        closeTarget();
        // The system's own call: the library's rename keeps no more of its error than "denied".
        const std::wstring target = pathOf(target_).wstring();
        // A virus scanner looks at a fresh file for a moment; a program that keeps the report open
        // is still there after half a second.
        for (int attempt = 0;; ++attempt) {
            if (MoveFileExW(pathOf(temp_).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                break;
            const DWORD error = GetLastError();
            if (isSharingViolation(error) || error == ERROR_ACCESS_DENIED) {
                // Another report of this program or of another copy: no waiting for it.
                if (markedAsHeld(keyOfPath(pathOf(target_))))
                    failShared(pathOf(target_));
                if (attempt < 10) {
                    Sleep(50);
                    continue;
                }
            }
            failReplacing(error, target);
        }
        temp_.clear();
    }

private:
    void closeTarget()
    {
        if (target_file_)
            std::fclose(target_file_);
        target_file_ = nullptr;
    }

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
    std::FILE* target_file_ = nullptr;  // the earlier report, held while the save goes on
    HeldMark mark_;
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
    if (std::string key = keyOfPath(path); !key.empty())
        return key;
    // Not made yet: its folder, known by itself, and the name in upper case, as the file
    // system compares names.
    std::wstring name = path.filename().wstring();
    std::wstring folded(name.size(), L'\0');
    const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), static_cast<int>(name.size()),
                                     folded.data(), static_cast<int>(folded.size()), nullptr, nullptr, 0);
    if (length > 0) {
        folded.resize(static_cast<std::size_t>(length));
        name = folded;
    }
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    const fs::path folder = ec ? path.parent_path() : absolute.parent_path();
    if (std::string key = keyOfPath(folder.empty() ? fs::path(L".") : folder); !key.empty())
        return key + "/" + nameOf(fs::path(name));
    // No folder either: the open fails anyway; the spelling will do.
    return nameOf(ec ? path : absolute.lexically_normal());
}

bool isHeldByAnotherProgram(const std::string& name)
{
    fs::path path;
    try {
        path = pathOf(name);
    } catch (const FileFailure&) {
        return false;
    }
    // Every share mode offered: only a holder that shares nothing can refuse it.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return false;
    }
    return isSharingViolation(GetLastError());
}

// Windows raises no signal for a failing write.
void ignoreWriteSignals() {}

}  // namespace vsk::detail
