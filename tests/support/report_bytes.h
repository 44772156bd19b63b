#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "report/report_channel.h"
#include "temp_folder.h"

namespace vsk::test {

using Lines = std::vector<std::string>;

// The file a list of UTF-8 lines makes: Windows-1252, every line ended by CR LF; only the
// first count lines, for a report read part of the way.
std::string fileOf(const Lines& lines, std::size_t count = std::string::npos);

// The lines in Windows-1252, as splitLines reads them back from the file.
Lines encoded(const Lines& utf8);

// One block of expected lines after another.
Lines operator+(Lines a, const Lines& b);

// The first line of each report, written out from its layout.
std::string weaponBanner();
std::string creatureBanner();
std::string cityBanner();
std::string houseBanner();

// The bytes a writer makes of a sheet, written through a channel of its own into a folder of
// its own beside the test's files, and committed.
template <class Sheet, class Write>
std::string reportWrittenBy(Write write, Sheet sheet)
{
    HeldFiles held;
    ReportChannel channel(ReportChannel::Mode::Replace, held);
    std::filesystem::create_directory("erwartet");
    sheet.fileName = "erwartet/bericht";
    write(channel, sheet);
    channel.closeAll();
    std::string bytes = readBytes("erwartet/bericht.txt");
    std::filesystem::remove_all("erwartet");
    return bytes;
}

}  // namespace vsk::test
