#include "report/report_channel.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/file_names.h"
#include "report/report_file.h"
#include "report/report_reading.h"

namespace vsk {

namespace {

constexpr std::string::size_type kWriteChunk = 64 * 1024;
constexpr std::string::size_type kKeptBuffer = 4 * 1024 * 1024;

// A control character in a file name is almost always a paste gone wrong, and the file it
// would make could hardly be named again; printable characters are taken as typed.
std::string controlCharacterIn(const std::string& name)
{
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || byte == '\r')
            return "einen Zeilenumbruch";
        if (byte == '\t')
            return "einen Tabulator";
        if (byte == 0)
            return "ein Nullzeichen";
        if (byte < 0x20 || byte == 0x7F) {
            static const char digits[] = "0123456789ABCDEF";
            return std::string("das Steuerzeichen U+00") + digits[byte >> 4] + digits[byte & 0xF];
        }
    }
    return {};
}

}  // namespace

ReportError::ReportError(std::string fileName, std::string reason)
    : std::runtime_error("\"" + fileName + "\": " + reason), fileName_(std::move(fileName)), reason_(std::move(reason))
{
}

ReportChannel::ReportChannel(Mode mode, HeldFiles& held) : mode_(mode), held_(held)
{
    detail::ignoreWriteSignals();
    held_.join(this);
}

ReportChannel::~ReportChannel()
{
    held_.leave(this);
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
    if (const std::string found = controlCharacterIn(name); !found.empty())
        throw ReportError(name, "Der Dateiname enthält " + found + "; Steuerzeichen sind in Dateinamen nicht erlaubt.");
    if (const auto refused = platform::refusedFileName(name))
        throw ReportError(name, *refused);
    try {
        const std::string key = detail::heldKeyOf(detail::linkTarget(name));
        if (held_.holds(key))
            throw ReportError(name, detail::heldElsewhereReason());
        if (mode_ == Mode::Direct)
            direct_ = detail::openDirectFile(name);
        else
            replacement_ = detail::openReplacementFile(name);
        // A wizard's file exists now and is known by itself.
        heldKey_ = direct_ ? direct_->heldKey() : key;
    } catch (const detail::FileFailure& failure) {
        throw ReportError(name, failure.reason);
    }
    fileName_ = name;
    buffer_.clear();
    held_.take(heldKey_);
    // A wizard's file holds its earlier report no more.
    if (direct_)
        lastFile_ = {};
}

void ReportChannel::writeLine(const std::string& text)
{
    if (!isOpen())
        throw ReportError("", "Es ist kein Bericht geöffnet.");
    appendWindows1252(buffer_, text);
    buffer_ += "\r\n";
    if (direct_ && buffer_.size() >= kWriteChunk)
        writeOut();
}

void ReportChannel::flush()
{
    if (direct_) {
        writeOut();
        direct_->endBlock();
    }
}

void ReportChannel::writeOut()
{
    if (buffer_.empty())
        return;
    try {
        direct_->append(buffer_);
    } catch (const detail::FileFailure& failure) {
        // The file ends on the last whole block, as if the failed one had never begun.
        if (direct_->takeBack())
            fail(failure.reason);
        fail(failure.reason + " " + detail::mayBeCutReason());
    }
    buffer_.clear();
}

void ReportChannel::fail(const std::string& reason)
{
    const std::string name = fileName_;
    discard();
    throw ReportError(name, reason);
}

// A failed channel closes itself: a one-click report leaves the earlier file untouched, a
// wizard's file keeps what reached it.
void ReportChannel::discard()
{
    direct_.reset();
    replacement_.reset();
    held_.release(heldKey_);
    fileName_.clear();
    heldKey_.clear();
    buffer_.clear();
    // The room of an ordinary report is kept for the next one; a huge one gives its memory back.
    if (buffer_.capacity() > kKeptBuffer)
        buffer_.shrink_to_fit();
}

void ReportChannel::close()
{
    if (!isOpen())
        return;
    try {
        if (direct_) {
            writeOut();
            direct_->close();
        } else {
            replacement_->commit(buffer_);
        }
    } catch (const detail::FileFailure& failure) {
        fail(failure.reason);
    }
    if (direct_) {
        try {
            lastFile_ = FileStamp::of(fileName_, readReportFile(fileName_));
        } catch (const ReportFormatError&) {
            lastFile_ = {};  // gone already: nothing there to keep
        }
    } else {
        lastFile_ = FileStamp::of(fileName_, buffer_);
    }
    discard();
}

void ReportChannel::abandon()
{
    if (direct_)
        close();
    else
        discard();
}

void ReportChannel::closeAll()
{
    std::optional<ReportError> first;
    for (ReportChannel* channel : held_.channels()) {
        try {
            channel->close();
        } catch (const ReportError& error) {
            if (!first)
                first = error;
        }
    }
    if (first)
        throw *first;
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
    appendWindows1252(out, utf8);
    return out;
}

void appendWindows1252(std::string& out, std::string_view utf8)
{
    // Every character becomes at most as many bytes as it had: room for all of them first,
    // then the real length.
    const std::size_t start = out.size();
    out.resize(start + utf8.size());
    char* to = out.data() + start;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        // Plain ASCII, the bulk of every report, goes over eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            std::memcpy(to, &word, 8);
            to += 8;
            i += 8;
        }
        while (i < n && s[i] < 0x80)
            *to++ = static_cast<char>(s[i++]);
        if (i == n)
            break;
        const unsigned char b = s[i];
        // Latin-1 letters (umlauts, ß) are their own byte.
        if ((b == 0xC2 || b == 0xC3) && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            const unsigned char latin1 = static_cast<unsigned char>(((b & 0x1F) << 6) | (s[i + 1] & 0x3F));
            if (latin1 >= 0xA0) {
                *to++ = static_cast<char>(latin1);
                i += 2;
                continue;
            }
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
            *to++ = '?';
            ++i;
            continue;
        }
        *to++ = windows1252Of(c);
        i += static_cast<std::size_t>(length);
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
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
    case ELOOP: return "Die Verknüpfungen unter diesem Namen führen im Kreis oder zu tief.";
    case EIO: return "Beim Schreiben ist ein Ein-/Ausgabefehler aufgetreten.";
    case EMFILE:
    case ENFILE: return "Es sind zu viele Dateien geöffnet.";
    case EBUSY:
    case ETXTBSY: return "Die Datei ist gesperrt.";
    case EPIPE: return "Der Empfänger hat die Verbindung beendet, bevor alles geschrieben war.";
    case ENXIO:
    case ENODEV: return "Unter diesem Namen ist kein erreichbares Gerät und keine gewöhnliche Datei.";
    case EAGAIN: return "Die Datei ist im Moment nicht bereit; bitte noch einmal versuchen.";
    case EEXIST: return "Die Datei besteht bereits und kann nicht ersetzt werden.";
    case EXDEV: return "Die Datei liegt auf einem anderen Datenträger als ihr Ordner.";
    case ENOMEM: return "Es ist nicht genug Arbeitsspeicher frei.";
    case EOPNOTSUPP: return "Der Datenträger unterstützt diesen Vorgang nicht.";
    case EOVERFLOW: return "Die Datei ist zu groß für diesen Vorgang.";
    case EINTR: return "Der Vorgang wurde unterbrochen.";
#ifdef ESTALE
    case ESTALE: return "Die Datei auf dem Netzlaufwerk ist nicht mehr gültig.";
#endif
#ifdef ETIMEDOUT
    case ETIMEDOUT: return "Das Netzlaufwerk antwortet nicht.";
#endif
    default: return "Unbekannter Systemfehler (Nummer " + std::to_string(error) + ").";
    }
}

namespace detail {

std::string heldElsewhereReason()
{
    return "Die Datei ist von einem anderen Bericht geöffnet, der noch nicht abgeschlossen ist.";
}

std::string heldByProgramReason()
{
    return "Die Datei wird von einem anderen Programm benutzt. Bitte die Datei dort schließen und noch einmal speichern.";
}

std::string mayBeCutReason()
{
    return "Die Datei konnte nicht auf den letzten vollständigen Abschnitt zurückgesetzt werden; sie kann unvollständig sein.";
}

std::string notAFileReason(FileKind kind)
{
    switch (kind) {
    case FileKind::Folder: return germanReason(EISDIR);
    case FileKind::Fifo: return "Unter diesem Namen besteht eine benannte Pipe (FIFO), keine gewöhnliche Datei.";
    case FileKind::Socket: return "Unter diesem Namen besteht ein Socket, keine gewöhnliche Datei.";
    case FileKind::CharacterDevice:
    case FileKind::BlockDevice: return "Unter diesem Namen besteht ein Gerät, keine gewöhnliche Datei.";
    case FileKind::Other: break;
    }
    return "Unter diesem Namen besteht keine gewöhnliche Datei.";
}

}  // namespace detail

}  // namespace vsk
