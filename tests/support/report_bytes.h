#pragma once

#include <string>
#include <vector>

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

// The reports the editors save from a fresh form, line by line as the layouts give them (UTF-8):
// the weapon with its category prompt, the creature with nothing at all.
Lines freshWeaponReport();
Lines freshCreatureReport();

// lines with the one at index replaced, for a report that differs from another in one line.
Lines withLine(Lines lines, std::size_t index, const std::string& line);

}  // namespace vsk::test
