#include "report/report_channel.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define vsk_getpid _getpid
#else
#include <unistd.h>
#define vsk_getpid getpid
#endif

namespace fs = std::filesystem;

namespace vsk {

namespace {

constexpr std::string::size_type kWriteChunk = 64 * 1024;

// The same file reached by two spellings ("a.txt", "./a.txt") must count as one.
std::string heldKeyOf(const std::string& fileName)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(fileName), ec);
    if (ec)
        return fileName;
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : canonical).string();
}

std::string tempNameBeside(const std::string& fileName)
{
    static std::atomic<unsigned> counter{0};
    const fs::path folder = fs::path(fileName).parent_path();
    const std::string name = ".vsk-" + std::to_string(vsk_getpid()) + "-" + std::to_string(++counter) + ".tmp";
    return (folder / name).string();
}

bool refusesNewFiles(int error)
{
    return error == EACCES || error == EPERM;
}

}  // namespace

ReportError::ReportError(std::string fileName, std::string reason)
    : std::runtime_error("\"" + fileName + "\": " + reason), fileName_(std::move(fileName)), reason_(std::move(reason))
{
}

ReportChannel::ReportChannel(Mode mode, HeldFiles& held) : mode_(mode), held_(held) {}

ReportChannel::~ReportChannel()
{
    try {
        close();
    } catch (const ReportError&) {
        // Nothing is left to tell at the end of the program.
    }
}

void ReportChannel::open(const std::string& baseName)
{
    const std::string name = baseName + ".txt";
    if (isOpen())
        throw ReportError(name, "Der Bericht \"" + fileName_ + "\" ist noch nicht abgeschlossen.");
    // The C library would stop at a NUL and create some other file.
    if (name.find('\0') != std::string::npos)
        throw ReportError(name, germanReason(EINVAL));
    const std::string key = heldKeyOf(name);
    if (held_.holds(key))
        throw ReportError(name, "Die Datei ist von einem anderen Bericht geöffnet, der noch nicht abgeschlossen ist.");

    std::FILE* file = nullptr;
    std::string temp;
    std::string target = name;
    if (mode_ == Mode::Direct) {
        file = std::fopen(name.c_str(), "wb");
        if (!file)
            throw ReportError(name, germanReason(errno));
    } else {
        // A link is saved through, as a plain save would: the file it names is replaced, not the link.
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(name, ec))) {
            const fs::path resolved = fs::canonical(name, ec);
            if (!ec)
                target = resolved.string();
        }
        const auto status = fs::status(target, ec);
        if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
            // A device or pipe cannot be renamed over; it takes the lines directly.
            file = std::fopen(target.c_str(), "wb");
            if (!file)
                throw ReportError(name, germanReason(errno));
        } else {
            // The target must be writable now, or renaming over it would defeat its protection.
            bool targetExists = false;
            if (std::FILE* probe = std::fopen(target.c_str(), "r+b")) {
                std::fclose(probe);
                targetExists = true;
            } else if (errno != ENOENT) {
                throw ReportError(name, germanReason(errno));
            }
            temp = tempNameBeside(target);
            file = std::fopen(temp.c_str(), "wbx");
            if (!file) {
                const int error = errno;
                if (!(targetExists && refusesNewFiles(error)))
                    throw ReportError(name, germanReason(error));
                // The folder takes no new file, but the report itself may be rewritten in place.
                temp.clear();
                file = std::fopen(target.c_str(), "wb");
                if (!file)
                    throw ReportError(name, germanReason(errno));
            }
        }
    }
    // The channel buffers whole chunks itself; the C library adds nothing.
    std::setvbuf(file, nullptr, _IONBF, 0);
    file_ = file;
    fileName_ = name;
    heldKey_ = key;
    tempName_ = temp;
    target_ = target;
    buffer_.clear();
    held_.take(heldKey_);
}

void ReportChannel::writeLine(const std::string& text)
{
    if (!isOpen())
        throw ReportError("", "Es ist kein Bericht geöffnet.");
    buffer_ += toWindows1252(text);
    buffer_ += "\r\n";
    if (buffer_.size() >= kWriteChunk)
        writeOut();
}

void ReportChannel::flush()
{
    if (isOpen())
        writeOut();
}

void ReportChannel::writeOut()
{
    if (buffer_.empty())
        return;
    errno = 0;
    const std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    if (written != buffer_.size())
        fail(errno ? errno : EIO);
    buffer_.clear();
}

void ReportChannel::fail(int error)
{
    const std::string name = fileName_;
    discard();
    throw ReportError(name, germanReason(error));
}

// A failed channel closes itself: a one-click report leaves the earlier file untouched, a
// wizard's file keeps what reached it.
void ReportChannel::discard()
{
    if (file_)
        std::fclose(file_);
    if (!tempName_.empty()) {
        std::error_code ignored;
        fs::remove(tempName_, ignored);
    }
    held_.release(heldKey_);
    file_ = nullptr;
    fileName_.clear();
    heldKey_.clear();
    tempName_.clear();
    buffer_.clear();
}

void ReportChannel::close()
{
    if (!isOpen())
        return;
    writeOut();
#ifndef _WIN32
    if (!tempName_.empty() && ::fsync(fileno(file_)) != 0)
        fail(errno);
#endif
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        file_ = nullptr;
        const int error = errno;
        const std::string name = fileName_;
        discard();
        throw ReportError(name, germanReason(error));
    }
    if (!tempName_.empty()) {
        std::error_code ec;
        const auto status = fs::status(target_, ec);
        if (!ec && fs::is_regular_file(status))
            fs::permissions(tempName_, status.permissions(), ec);
        fs::rename(tempName_, target_, ec);
        if (ec) {
            const std::string name = fileName_;
            discard();
            throw ReportError(name, germanReason(ec.value()));
        }
        tempName_.clear();
    }
    discard();
}

void ReportChannel::closeAll()
{
    close();
}

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 marks a byte that has no character.
constexpr char32_t kHighTable[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

char windows1252Of(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] != 0 && kHighTable[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string toWindows1252(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        int length = 0;
        char32_t c = 0;
        if ((b & 0xE0) == 0xC0) {
            length = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            c = b & 0x07;
        }
        bool valid = length != 0 && i + static_cast<std::size_t>(length) <= n;
        for (int k = 1; valid && k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (s[i + k] & 0x3F);
        }
        if (!valid) {
            // A broken sequence is one unknown character; resume at the next byte.
            out += '?';
            ++i;
            continue;
        }
        out += windows1252Of(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string germanReason(int error)
{
    switch (error) {
    case ENOENT: return "Der Ordner existiert nicht.";
    case EACCES:
    case EPERM: return "Zugriff verweigert: die Datei oder der Ordner ist schreibgeschützt.";
    case EROFS: return "Der Datenträger ist schreibgeschützt.";
    case ENOSPC: return "Auf dem Datenträger ist kein Platz mehr frei.";
#ifdef EDQUOT
    case EDQUOT: return "Das Speicherkontingent auf dem Datenträger ist erschöpft.";
#endif
    case EFBIG: return "Die Datei überschreitet die erlaubte Dateigröße.";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang.";
    case EINVAL:
    case EILSEQ: return "Der Dateiname ist ungültig.";
    case EISDIR: return "Unter diesem Namen besteht bereits ein Ordner.";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Ordner.";
    case EIO: return "Beim Schreiben ist ein Ein-/Ausgabefehler aufgetreten.";
    case EMFILE:
    case ENFILE: return "Es sind zu viele Dateien geöffnet.";
    case EBUSY:
    case ETXTBSY: return "Die Datei ist gesperrt.";
    default: return "Systemfehler " + std::to_string(error) + " (" + std::strerror(error) + ").";
    }
}

}  // namespace vsk
