#pragma once

#include <array>
#include <string>
#include <string_view>

#include "report/report_channel.h"
#include "report/report_format_error.h"

namespace vsk {

// One row of the creature's weapons.
struct CreatureWeapon {
    std::string weapon;
    std::string damage;
    std::string attack;
};

// One creature as the Creatures form shows it at the moment of saving. Texts are UTF-8 exactly
// as typed (the description may carry CR LF); checks are 0 or 1.
struct CreatureSheet {
    std::string name;
    std::string description;
    int livesOnLand = 0;
    int livesInWater = 0;
    int livesInOtherSphere = 0;
    std::string habitatNote;
    int human = 0;
    int elven = 0;
    int dwarven = 0;
    int orcish = 0;
    int animal = 0;
    int spherical = 0;
    int undead = 0;
    int magical = 0;
    int holy = 0;
    int useful = 0;
    std::string raceNote;
    int canSwim = 0;
    int canFly = 0;
    int canUseWeapons = 0;
    int canCastSpells = 0;
    int canClimb = 0;
    std::string abilitiesNote;
    // 0 when no option is selected, else the number of the selected option button (1 to 6).
    int intelligence = 0;
    std::string intelligenceValue;  // written only when intelligence is 6
    std::string size;
    std::string speed;
    std::string strength;
    std::string endurance;
    std::string courage;
    std::array<CreatureWeapon, 4> weapons;  // rows 1 to 4
    std::string parry;
    std::string armour;
    std::string magicResistance;
    std::string lifeEnergy;
    std::string monsterClass;
    std::string fileName;
    std::string authorFirstName;
    std::string authorLastName;
};

// Opens the channel on sheet.fileName, writes the whole creature report and CLOSES THE CHANNEL
// itself (close): when it returns, the report is complete at its target and the caller may
// confirm. Throws ReportError; after a failure the channel is closed and an earlier report of
// that name is untouched.
void writeCreatureReport(ReportChannel& channel, const CreatureSheet& sheet);

// The sheet a creature report was written from, read back from the file's bytes (Windows-1252
// as written, or UTF-8 as a text editor may have saved it; LF or CR LF); fileName stays
// empty. Writing the result gives the same bytes again. Throws ReportFormatError, naming the
// first line that does not fit, for anything that is not a creature report.
CreatureSheet readCreatureReport(std::string_view bytes);

}  // namespace vsk
