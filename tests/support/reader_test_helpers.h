#pragma once

// What the readers' tests share: the lines of real reports for the generator, and the
// changes text editors make to a saved file.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "creature/creature_report.h"
#include "report/report_reading.h"
#include "report_bytes.h"
#include "weapon/weapon_report.h"

namespace vsk::test {

// The bytes a writer makes of a sheet through a channel of its own in MODE, into a new file in
// the current folder (the test's, removed with it). A file emptied and written again is flushed
// to disk at close by some file systems; a new one is not.
template <class Sheet, class Write>
std::string writtenThrough(ReportChannel::Mode mode, Write write, Sheet sheet)
{
    HeldFiles held;
    ReportChannel channel(mode, held);
    static unsigned counter = 0;
    sheet.fileName = "bericht-" + std::to_string(++counter);
    write(channel, sheet);
    channel.closeAll();
    return readBytes(sheet.fileName + ".txt");
}

// A wizard's channel: the lines are the same as a one-click save's, without the disk flush that
// would make thousands of them slow.
template <class Sheet, class Write>
std::string writtenQuickly(Write write, Sheet sheet)
{
    return writtenThrough(ReportChannel::Mode::Direct, write, std::move(sheet));
}

// A one-click save, through the mode the editors save with: a read sheet saved again must give
// the hand-written report's bytes there too.
template <class Sheet, class Write>
std::string savedAsTheEditorSaves(Write write, Sheet sheet)
{
    return writtenThrough(ReportChannel::Mode::Replace, write, std::move(sheet));
}

inline std::string weaponReportOf(const WeaponSheet& sheet) { return writtenQuickly(writeWeaponReport, sheet); }
inline std::string creatureReportOf(const CreatureSheet& sheet) { return writtenQuickly(writeCreatureReport, sheet); }

// UTF-8 of Windows-1252 bytes, for the few characters the tests' files hold beyond ASCII
// (Latin-1 letters, €, –), by a table of its own rather than the reader's decoder.
inline std::string utf8Of(const std::string& windows1252)
{
    std::string out;
    for (const char c : windows1252) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else if (b == 0x80)
            out += "€";
        else if (b == 0x96)
            out += "–";
        else if (b >= 0xA0)
            out += {static_cast<char>(0xC0 | (b >> 6)), static_cast<char>(0x80 | (b & 0x3F))};
        else
            out += "<unexpected byte>";
    }
    return out;
}

// The lines of a file as they are, CR LF cut off, and joined again with another line end.
inline std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines = splitLines(bytes);
    if (!lines.empty() && lines.back() == missingLineEnd)
        lines.pop_back();
    return lines;
}

inline std::string joined(const std::vector<std::string>& lines, const std::string& end, bool lastEnd = true)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += lines[i] + (i + 1 < lines.size() || lastEnd ? end : "");
    return out;
}

inline std::string trimmedRight(std::string line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

struct EditorChange {
    const char* what;
    std::string (*change)(const std::string& bytes);
};

// What a text editor may do to a saved report that still holds the same values: the values
// of the sheets used with these carry no spaces at their ends.
inline const std::vector<EditorChange>& editorChanges()
{
    static const std::vector<EditorChange> changes = {
        {"LF line ends", [](const std::string& b) { return joined(linesOf(b), "\n"); }},
        {"no line end after the last line", [](const std::string& b) { return joined(linesOf(b), "\r\n", false); }},
        {"LF and no last line end", [](const std::string& b) { return joined(linesOf(b), "\n", false); }},
        {"CR line ends", [](const std::string& b) { return joined(linesOf(b), "\r"); }},
        {"trailing spaces taken away",
         [](const std::string& b) {
             std::vector<std::string> lines = linesOf(b);
             for (auto& line : lines)
                 line = trimmedRight(line);
             return joined(lines, "\r\n");
         }},
        {"spaces and tabs added to lines without a value",
         [](const std::string& b) {
             std::vector<std::string> lines = linesOf(b);
             for (auto& line : lines)
                 if (line.empty() || line.back() == ':' || (line.rfind("Die ", 0) == 0 && line.back() == '.'))
                     line += line.size() % 2 ? " \t " : "  ";
             return joined(lines, "\r\n");
         }},
        {"empty lines after the last", [](const std::string& b) { return b + "\r\n\r\n  \r\n"; }},
        {"UTF-8", [](const std::string& b) { return utf8Of(b); }},
        {"UTF-8 with byte-order mark", [](const std::string& b) { return "\xEF\xBB\xBF" + utf8Of(b); }},
        {"UTF-8, LF, trailing spaces taken away, no last line end",
         [](const std::string& b) {
             std::vector<std::string> lines = linesOf(utf8Of(b));
             for (auto& line : lines)
                 line = trimmedRight(line);
             return joined(lines, "\n", false);
         }},
    };
    return changes;
}

// The lines of a full report of each kind, as UTF-8 texts a user might paste into a box.
inline std::vector<std::string> reportLinesForPasting(const WeaponSheet& weapon, const CreatureSheet& creature)
{
    std::vector<std::string> lines;
    for (const std::string& bytes : {weaponReportOf(weapon), creatureReportOf(creature)})
        for (const std::string& line : linesOf(bytes))
            lines.push_back(utf8Of(line));
    return lines;
}

}  // namespace vsk::test
