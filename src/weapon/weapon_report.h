#pragma once

#include <string>
#include <string_view>

#include "report/report_channel.h"
#include "report/report_format_error.h"

namespace vsk {

// One weapon as the Armory form shows it at the moment of saving. Texts are UTF-8 exactly as
// typed (multi-line texts carry CR LF); checks are 0 (clear) or 1 (ticked).
struct WeaponSheet {
    std::string name;
    std::string category;
    std::string length;
    std::string weight;
    std::string description;
    std::string damageDice;
    std::string damageBonus;
    std::string strengthBonus;
    std::string comparisonLeft;
    std::string comparisonRight;
    std::string breakageFactor;
    int indestructible = 0;
    int isUnique = 0;
    int privilegedOnly = 0;
    int isMagic = 0;
    int isRitual = 0;
    int dwarvesOnly = 0;
    int notForDwarves = 0;
    int twoHanded = 0;
    int isIllegal = 0;
    std::string price;
    std::string tradeRemarks;
    std::string fileName;
    std::string authorFirstName;
    std::string authorLastName;
};

// Opens the channel on sheet.fileName, writes the whole weapon report and commits it (close):
// when it returns, the report is complete at its target and the caller may confirm. Throws
// ReportError; after a failure the channel is closed and an earlier report of that name is
// untouched.
void writeWeaponReport(ReportChannel& channel, const WeaponSheet& sheet);

// The sheet a weapon report was written from, read back from the file's bytes (Windows-1252
// as written, or UTF-8 as a text editor may have saved it; LF or CR LF); fileName stays
// empty. Writing the result gives the same bytes again. Throws ReportFormatError, naming the
// first line that does not fit, for anything that is not a weapon report.
WeaponSheet readWeaponReport(std::string_view bytes);

}  // namespace vsk
