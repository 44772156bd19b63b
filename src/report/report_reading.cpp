#include "report/report_reading.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "report/report_channel.h"
#include "report/report_file.h"
#include "report/report_lines.h"
#include "vsk/app_info.h"

namespace fs = std::filesystem;

namespace vsk {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has no character.
constexpr char32_t kHighTable[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Eight bytes from at, all below 0x80: the bulk of every report, taken in one step.
bool isAscii(const unsigned char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool isUtf8WithNonAscii(std::string_view text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    bool nonAscii = false;
    std::size_t i = 0;
    while (i < n) {
        if (i + 8 <= n && isAscii(s + i)) {
            i += 8;
            continue;
        }
        const unsigned char b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0;
            else if (b == 0xED)
                high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (i + length > n || s[i + 1] < low || s[i + 1] > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if (!isContinuation(s[i + k]))
                return false;
        i += length;
    }
    return nonAscii;
}

std::string utf8FromWindows1252(std::string_view bytes)
{
    // The exact length first: room for three bytes each would be three times the pages to touch.
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t length = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 8 <= n && isAscii(from + i)) {
            i += 7;
            continue;
        }
        const unsigned char b = from[i];
        length += b < 0x80 ? 0 : b >= 0xA0 || (kHighTable[b - 0x80] != 0 && kHighTable[b - 0x80] < 0x800) ? 1 : 2;
    }
    std::string out(length, '\0');
    char* to = out.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 8 <= n && isAscii(from + i)) {
            std::memcpy(to, from + i, 8);
            to += 8;
            i += 7;
            continue;
        }
        const unsigned char b = from[i];
        if (b < 0x80) {
            *to++ = static_cast<char>(b);
            continue;
        }
        const char32_t u = b >= 0xA0 ? b : kHighTable[b - 0x80] != 0 ? kHighTable[b - 0x80] : U'\uFFFD';
        if (u < 0x800) {
            *to++ = static_cast<char>(0xC0 | (u >> 6));
            *to++ = static_cast<char>(0x80 | (u & 0x3F));
        } else {
            *to++ = static_cast<char>(0xE0 | (u >> 12));
            *to++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *to++ = static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// The first line of each kind: its one statement, for the writers and the readers.
struct BannerLayout {
    ReportKind kind;
    int stars;
    std::string_view toolWord;
    int spaces;
    const char* name;
    const char* withArticle;
};

constexpr BannerLayout kBanners[] = {
    {ReportKind::Weapon, 13, "VSK-ARMORY", 5, "Waffenbericht", "einem Waffenbericht"},
    {ReportKind::Creature, 8, "VSK-CREATURES", 3, "Kreaturenbericht", "einem Kreaturenbericht"},
    {ReportKind::City, 8, "VSK-CITY", 3, "Stadtbericht", "einem Stadtbericht"},
    {ReportKind::House, 8, "VSK-HOUSE", 3, "Hausbericht", "einem Hausbericht"},
};

const BannerLayout* layoutOf(ReportKind kind)
{
    for (const auto& layout : kBanners)
        if (layout.kind == kind)
            return &layout;
    return nullptr;
}

// What stands before and after the maker notice.
std::string bannerStart(const BannerLayout& layout)
{
    return std::string(static_cast<std::size_t>(layout.stars), '*') + " " + std::string(layout.toolWord) +
           std::string(static_cast<std::size_t>(layout.spaces), ' ');
}
std::string bannerEnd(const BannerLayout& layout) { return " " + std::string(static_cast<std::size_t>(layout.stars), '*'); }

// Whatever the maker notice between the two halves; spaces a text editor left after it do not count.
bool isBannerOf(std::string_view line, const BannerLayout& layout)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    const std::string start = bannerStart(layout);
    const std::string end = bannerEnd(layout);
    return line.size() >= start.size() + end.size() && line.substr(0, start.size()) == start &&
           line.substr(line.size() - end.size()) == end;
}

std::string_view firstLineOf(std::string_view bytes)
{
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    return bytes.substr(0, bytes.find_first_of("\r\n"));
}

fs::path pathOf(const std::string& name)
{
    try {
        return platform::pathFromUtf8(name);
    } catch (const std::exception&) {
        throw ReportFormatError("Der Dateiname ist ungültig.");
    }
}

std::string readingReason(int error)
{
    switch (error) {
    case ENOENT: return "Die Datei existiert nicht.";
    case EACCES:
    case EPERM: return "Zugriff verweigert: die Datei darf nicht gelesen werden.";
    case EIO: return "Beim Lesen ist ein Ein-/Ausgabefehler aufgetreten.";
    default: return germanReason(error);
    }
}

// Refuses what is no plain file before it is opened: a pipe would block the reading.
void expectPlainFile(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        throw ReportFormatError(ec && ec != std::errc::no_such_file_or_directory ? readingReason(ec.default_error_condition().value())
                                                                               : readingReason(ENOENT));
    if (fs::is_directory(status))
        throw ReportFormatError("Unter diesem Namen besteht ein Ordner, keine Datei.");
    if (!fs::is_regular_file(status))
        throw ReportFormatError("Unter diesem Namen besteht keine gewöhnliche Datei, sondern eine Pipe, ein Socket oder ein Gerät.");
}

std::ifstream openForReading(const fs::path& path)
{
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int error = errno != 0 ? errno : EACCES;
        if (detail::isHeldByAnotherProgram(platform::utf8FromPath(path)))
            throw ReportFileHeld("Die Datei wird von einem anderen Programm benutzt. Bitte die Datei dort schließen und es noch einmal versuchen.");
        throw ReportFormatError(readingReason(error));
    }
    return in;
}

// "17,3 MiB", rounded down to a tenth; a file just over the bound is "mehr als 16 MiB" rather
// than a puzzling "16,0 MiB".
std::string sizeOf(std::uintmax_t bytes)
{
    const std::uintmax_t tenths = bytes / (1024 * 1024) * 10 + bytes % (1024 * 1024) * 10 / (1024 * 1024);
    if (tenths <= kMaxReportFileSize / (1024 * 1024) * 10)
        return "mehr als 16 MiB";
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " MiB";
}

// size 0: grown past the bound while it was read.
[[noreturn]] void refuseTooLarge(std::uintmax_t size)
{
    const std::string shown = sizeOf(size);
    throw ReportFormatError("Die Datei ist zu groß (" + shown +
                            "); ein Bericht ist nie größer als 16 MiB, darum wird sie nicht gelesen.");
}

}  // namespace

std::string readReportFile(const std::string& name)
{
    const fs::path path = pathOf(name);
    expectPlainFile(path);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > kMaxReportFileSize)
        refuseTooLarge(size);
    std::ifstream in = openForReading(path);
    // The size may have changed since it was asked: read in pieces and stop past the bound.
    std::string bytes;
    std::size_t piece = ec ? 64 * 1024 : static_cast<std::size_t>(size) + 1;
    std::size_t got = 0;
    while (in) {
        bytes.resize(got + piece);
        in.read(bytes.data() + got, static_cast<std::streamsize>(piece));
        piece = 1024 * 1024;
        got += static_cast<std::size_t>(in.gcount());
        if (got > kMaxReportFileSize)
            refuseTooLarge(0);
    }
    if (in.bad())
        throw ReportFormatError(readingReason(EIO));
    bytes.resize(got);
    return bytes;
}

std::string decodeReportText(std::string_view bytes)
{
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    // The editors' own reports are never valid UTF-8: their fixed labels hold Windows-1252
    // umlauts followed by capitals ("LÄNGE", "KÖRPER"), which UTF-8 cannot begin with.
    if (isUtf8WithNonAscii(bytes))
        return std::string(bytes);
    return utf8FromWindows1252(bytes);
}

ReportKind reportKindOf(std::string_view bytes)
{
    const std::string_view line = firstLineOf(bytes);
    for (const auto& layout : kBanners)
        if (isBannerOf(line, layout))
            return layout.kind;
    return ReportKind::Unknown;
}

ReportKind reportKindOfFile(const std::string& name)
{
    const fs::path path = pathOf(name);
    expectPlainFile(path);
    std::ifstream in = openForReading(path);
    // A banner is one short line; what does not end within this is none of ours.
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (in.bad())
        throw ReportFormatError(readingReason(EIO));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return reportKindOf(head);
}

const char* reportKindName(ReportKind kind)
{
    const BannerLayout* layout = layoutOf(kind);
    return layout ? layout->name : "";
}

std::string bannerLine(ReportKind kind)
{
    const BannerLayout* layout = layoutOf(kind);
    if (!layout)
        return {};
    return bannerStart(*layout) + appinfo::makerNotice + bannerEnd(*layout);
}

namespace detail {

namespace {

std::string_view trimmedRight(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool endsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// At most this many characters of a line stand in a reason.
constexpr std::size_t kShownCharacters = 60;

std::string shown(std::string_view line)
{
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (!isContinuation(b) && ++characters > kShownCharacters) {
            out += "…";
            break;
        }
        out += b < 0x20 || b == 0x7F ? ' ' : line[i];
    }
    return out;
}

}  // namespace

ReportLines reportLinesOf(std::string_view bytes)
{
    ReportLines result;
    result.text = decodeReportText(bytes);
    const std::string_view text = result.text;
    const std::size_t n = text.size();
    // Counted first: a file of millions of short lines holds its lines once, not once and a half.
    // Exact for a file of CR LF, LF or CR alone; one that mixes them may need a second step.
    const auto lfs = std::count(text.begin(), text.end(), '\n');
    const auto crs = std::count(text.begin(), text.end(), '\r');
    result.lines.reserve(static_cast<std::size_t>(std::max(lfs, crs)) + 1);
    // The next CR and the next LF, each searched for again only once passed (memchr is fast).
    const auto next = [&text, n](char c, std::size_t from) {
        const void* at = from < n ? std::memchr(text.data() + from, c, n - from) : nullptr;
        return at != nullptr ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : n;
    };
    std::size_t cr = next('\r', 0);
    std::size_t lf = next('\n', 0);
    std::size_t start = 0;
    while (start < n) {
        const std::size_t i = std::min(cr, lf);
        if (i == n)
            break;
        result.lines.push_back(text.substr(start, i - start));
        start = i + (i == cr && lf == i + 1 ? 2 : 1);
        if (cr < start)
            cr = next('\r', start);
        if (lf < start)
            lf = next('\n', start);
    }
    if (start < n)
        result.lines.push_back(text.substr(start));
    return result;
}

LineRules::LineRules(const std::vector<std::string_view>& lines, bool lenient, bool trimTrailingBlank)
    : lines_(lines), lenient_(lenient), size_(lines.size())
{
    if (lenient_ && trimTrailingBlank)
        while (size_ > 0 && trimmedRight(lines_[size_ - 1]).empty())
            --size_;
}

bool LineRules::isEmpty(std::size_t i) const
{
    return i < size_ && (lenient_ ? trimmedRight(lines_[i]).empty() : lines_[i].empty());
}

bool LineRules::isFixed(std::size_t i, std::string_view fixed) const
{
    return i < size_ && (lines_[i] == fixed || (lenient_ && trimmedRight(lines_[i]) == trimmedRight(fixed)));
}

bool LineRules::startsWithLabel(std::size_t i, std::string_view label) const
{
    return i < size_ && (startsWith(lines_[i], label) || (lenient_ && startsWith(lines_[i], trimmedRight(label))));
}

std::optional<std::string_view> LineRules::value(std::size_t i, std::string_view label, std::string_view suffix) const
{
    if (i >= size_)
        return std::nullopt;
    std::string_view line = lines_[i];
    if (line.size() >= label.size() + suffix.size() && startsWith(line, label) && endsWith(line, suffix))
        return line.substr(label.size(), line.size() - label.size() - suffix.size());
    if (!lenient_)
        return std::nullopt;
    if (!suffix.empty()) {
        // A unit's own trailing spaces (the building's "erstellt. ") go with the line's.
        line = trimmedRight(line);
        const std::string_view bareSuffix = trimmedRight(suffix);
        if (!endsWith(line, bareSuffix))
            return std::nullopt;
        line.remove_suffix(bareSuffix.size());
    }
    if (startsWith(line, label))
        return line.substr(label.size());
    // The label without some or all of its trailing spaces: what is left of them is the label's.
    const std::string_view bare = trimmedRight(label);
    if (!startsWith(line, bare))
        return std::nullopt;
    line.remove_prefix(bare.size());
    for (std::size_t spaces = label.size() - bare.size(); spaces > 0 && !line.empty() && line.front() == ' '; --spaces)
        line.remove_prefix(1);
    return line;
}

void LineRules::expectEmpty(std::size_t i) const
{
    if (!isEmpty(i))
        mismatch(i, "eine Leerzeile");
}

void LineRules::expectEmpty(std::size_t first, std::size_t count) const
{
    for (std::size_t i = first; i < first + count; ++i)
        expectEmpty(i);
}

void LineRules::expectFixed(std::size_t i, std::string_view fixed) const
{
    if (!isFixed(i, fixed))
        mismatch(i, inQuotes(fixed));
}

std::string_view LineRules::expectValue(std::size_t i, std::string_view label, std::string_view suffix) const
{
    const auto found = value(i, label, suffix);
    if (!found)
        mismatch(i, inQuotes(std::string(label) + "…" + std::string(suffix)));
    return *found;
}

std::pair<std::string_view, std::string_view> LineRules::split(std::size_t i, std::string_view value, std::string_view separator,
                                                               const std::string& expected) const
{
    const std::size_t at = value.find(separator);
    if (at != std::string_view::npos)
        return {value.substr(0, at), value.substr(at + separator.size())};
    if (lenient_) {
        const std::string_view bare = trimmedRight(separator);
        const std::string_view trimmed = trimmedRight(value);
        if (!bare.empty() && endsWith(trimmed, bare))
            return {trimmed.substr(0, trimmed.size() - bare.size()), {}};
        if (bare.empty())
            return {value, {}};
    }
    mismatch(i, expected);
}

void LineRules::mismatch(std::size_t i, std::string expected) const
{
    throw LineMismatch{std::min(i, size_), std::move(expected)};
}

std::string inQuotes(std::string_view text) { return "„" + std::string(text) + "“"; }

std::string continuedText(std::string_view first, const std::vector<std::string_view>& lines, std::size_t next, std::size_t end)
{
    // Lines that follow one another in the text, each after a CR LF (how the editors write
    // them), are the one run of text from first on: copied whole, not line by line.
    std::size_t length = first.size();
    bool inOneRun = true;
    const char* expected = first.data() + first.size();
    for (std::size_t i = next; i < end; ++i) {
        length += 2 + lines[i].size();
        inOneRun = inOneRun && lines[i].data() == expected + 2 && expected[0] == '\r' && expected[1] == '\n';
        expected = lines[i].data() + lines[i].size();
    }
    if (inOneRun)
        return std::string(first.data(), length);
    std::string text;
    text.reserve(length);
    text += first;
    for (std::size_t i = next; i < end; ++i)
        text.append("\r\n").append(lines[i]);
    return text;
}

std::string mismatchReason(const std::vector<std::string_view>& lines, std::size_t size, const LineMismatch& mismatch,
                           std::string_view whatItShouldBe)
{
    const std::string number = std::to_string(mismatch.line + 1);
    if (mismatch.line >= size) {
        if (size == 0)
            return "Die Datei ist leer; erwartet wird in Zeile 1 " + mismatch.expected + ".";
        return "Zeile " + number + " fehlt: die Datei endet nach Zeile " + std::to_string(size) + ", erwartet wird " +
               mismatch.expected + ".";
    }
    const std::string_view line = lines[mismatch.line];
    const std::string start = "Zeile " + number + " passt nicht zu " + std::string(whatItShouldBe) + ": ";
    if (trimmedRight(line).empty())
        return start + "sie ist leer, erwartet wird " + mismatch.expected + ".";
    return start + "dort steht " + inQuotes(shown(line)) + ", erwartet wird " + mismatch.expected + ".";
}

std::string withArticle(ReportKind kind)
{
    const BannerLayout* layout = layoutOf(kind);
    return layout ? layout->withArticle : "";
}

void expectBanner(std::string_view bytes, const std::vector<std::string_view>& lines, ReportKind kind)
{
    const BannerLayout& layout = *layoutOf(kind);
    if (!lines.empty() && isBannerOf(lines[0], layout))
        return;
    const std::string name = layout.name;
    const ReportKind found = reportKindOf(bytes);
    if (found != ReportKind::Unknown)
        throw ReportFormatError("Zeile 1: Die Datei enthält einen " + std::string(reportKindName(found)) + ", keinen " + name + ".", 1);
    const LineMismatch m{0, "die Kopfzeile eines " + name + "s (" + inQuotes(bannerStart(layout) + "…" + bannerEnd(layout)) + ")"};
    throw ReportFormatError(mismatchReason(lines, lines.size(), m, layout.withArticle), 1);
}

}  // namespace detail

}  // namespace vsk
