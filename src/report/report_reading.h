#pragma once

// What the readers of saved reports share: the file with its size bound, the text's encoding,
// and the kind of report a file holds, told by its first line.

#include <cstdint>
#include <string>
#include <string_view>

#include "report/report_format_error.h"

namespace vsk {

// No report the editors write comes near this; a larger file is refused before it is read.
inline constexpr std::uintmax_t kMaxReportFileSize = 16 * 1024 * 1024;

// The bytes of the file at path (UTF-8). Throws ReportFormatError with a German reason for a
// file that is missing, no plain file, unreadable or larger than kMaxReportFileSize.
std::string readReportFile(const std::string& path);

// A file's bytes as the program's UTF-8 text. A byte-order mark is dropped; bytes that are
// valid UTF-8 and hold a character beyond ASCII are taken as UTF-8 (a text editor saved the
// report so), anything else as Windows-1252, as the editors write. A byte Windows-1252 has
// no character for becomes U+FFFD.
std::string decodeReportText(std::string_view bytes);

enum class ReportKind { Weapon, Creature, City, House, Unknown };

// The kind of report the bytes begin with, told by the banner of the first line alone. The
// maker notice inside the banner is not compared: a build with another notice wrote it too.
ReportKind reportKindOf(std::string_view bytes);
// The same for a file, reading no more of it than its first line needs. Throws
// ReportFormatError for a file that is missing, no plain file or unreadable.
ReportKind reportKindOfFile(const std::string& path);

// "Waffenbericht", "Kreaturenbericht", "Stadtbericht", "Hausbericht"; "" for Unknown.
const char* reportKindName(ReportKind kind);

// The first line of a report of this kind, with this build's maker notice: a run of stars, the
// tool word, a run of spaces, the notice, a space and the stars again.
std::string bannerLine(ReportKind kind);

}  // namespace vsk
