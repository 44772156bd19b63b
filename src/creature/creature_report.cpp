#include "creature/creature_report.h"

#include "report/report_text.h"
#include "vsk/app_info.h"

namespace vsk {

namespace {

void writeNoteIf(ReportChannel& channel, const std::string& note)
{
    if (!note.empty())
        channel.writeLine(note);
}

std::string weaponLine(const char* prefix, const CreatureWeapon& row)
{
    return prefix + row.weapon + " Schaden: " + row.damage + " Attackewert: " + row.attack;
}

}  // namespace

void writeCreatureReport(ReportChannel& channel, const CreatureSheet& s)
{
    channel.open(s.fileName);
    channel.writeLine(banner(8, "VSK-CREATURES", 3, appinfo::makerNotice));
    writeEmptyLines(channel, 4);
    channel.writeLine("ALLGEMEINE KREATURINFORMATIONEN:");
    writeEmptyLines(channel, 1);
    channel.writeLine("NAME DER KREATUR: " + s.name);
    channel.writeLine("BESCHREIBUNG DER KREATUR: " + s.description);
    writeEmptyLines(channel, 3);
    channel.writeLine("ALLGEMEINER LEBENSRAUM DER KREATUR:");
    writeEmptyLines(channel, 1);
    writeLineIf(channel, s.livesOnLand == 1, "Die Kreatur lebt auf dem Land.");
    writeLineIf(channel, s.livesInWater == 1, "Die Kreatur lebt im Wasser.");
    writeLineIf(channel, s.livesInOtherSphere == 1, "Die Kreatur lebt in einer anderen Sphäre.");
    writeNoteIf(channel, s.habitatNote);
    writeEmptyLines(channel, 3);
    channel.writeLine("RASSE DER KREATUR:");
    writeEmptyLines(channel, 1);
    writeLineIf(channel, s.human == 1, "Die Kreatur ist menschlich.");
    writeLineIf(channel, s.elven == 1, "Die Kreatur ist elfisch.");
    writeLineIf(channel, s.dwarven == 1, "Die Kreatur ist zwergisch.");
    writeLineIf(channel, s.orcish == 1, "Die Kreatur ist orkisch, goblinisch, ogrisch...");
    writeLineIf(channel, s.animal == 1, "Die Kreatur ist tierisch.");
    writeLineIf(channel, s.spherical == 1, "Die Kreatur ist sphärisch.");
    writeLineIf(channel, s.undead == 1, "Die Kreatur ist untot.");
    writeLineIf(channel, s.magical == 1, "Die Kreatur ist magisch.");
    writeLineIf(channel, s.holy == 1, "Die Kreatur ist heilig.");
    writeLineIf(channel, s.useful == 1, "Die Kreatur ist nützlich.");
    writeNoteIf(channel, s.raceNote);
    writeEmptyLines(channel, 3);
    channel.writeLine("FÄHIGKEITEN DER KREATUR:");
    writeEmptyLines(channel, 1);
    writeLineIf(channel, s.canSwim == 1, "Die Kreatur kann schwimmen.");
    writeLineIf(channel, s.canFly == 1, "Die Kreatur kann fliegen.");
    writeLineIf(channel, s.canUseWeapons == 1, "Die Kreatur kann Waffen verwenden.");
    writeLineIf(channel, s.canCastSpells == 1, "Die Kreatur kann zaubern.");
    writeLineIf(channel, s.canClimb == 1, "Die Kreatur kann klettern.");
    writeNoteIf(channel, s.abilitiesNote);
    writeEmptyLines(channel, 3);
    channel.writeLine("INTELLIGENZGRAD:");
    writeEmptyLines(channel, 1);
    writeLineIf(channel, s.intelligence == 1, "Die Kreatur folgt nur ihren Instinkten.");
    writeLineIf(channel, s.intelligence == 2, "Die Kreatur besitzt eine einfache Form von Intelligenz.");
    writeLineIf(channel, s.intelligence == 3, "Die Kreatur besitzt eine ausgeprägte Form von Intelligenz.");
    writeLineIf(channel, s.intelligence == 4, "Die Kreatur besitzt eine sehr ausgeprägte Form von Intelligenz.");
    writeLineIf(channel, s.intelligence == 5, "Die Kreatur besitzt eine perfekte Form von Intelligenz.");
    writeLineIf(channel, s.intelligence == 6, "Der Intelligenzwert der Kreatur beträgt " + s.intelligenceValue + " Punkte.");
    writeEmptyLines(channel, 3);
    channel.writeLine("KÖRPERLICHE EIGENSCHAFTEN DER KREATUR:");
    writeEmptyLines(channel, 1);
    channel.writeLine("GRÖSSE DER KREATUR: " + s.size);
    channel.writeLine("GESCHWINDIGKEIT DER KREATUR: " + s.speed);
    channel.writeLine("STÄRKE DER KREATUR: " + s.strength);
    channel.writeLine("AUSDAUER DER KREATUR: " + s.endurance);
    writeEmptyLines(channel, 3);
    channel.writeLine("KAMPFWERTE DER KREATUR:");
    writeEmptyLines(channel, 1);
    channel.writeLine("MUT DER KREATUR: " + s.courage);
    channel.writeLine(weaponLine("WAFFE1: ", s.weapons[0]));
    channel.writeLine(weaponLine("WAFFE2: ", s.weapons[1]));
    channel.writeLine(weaponLine("WAFFE3: ", s.weapons[2]));
    channel.writeLine(weaponLine("WAFFE4: ", s.weapons[3]));
    channel.writeLine("PARADEWERT: " + s.parry);
    channel.writeLine("RÜSTUNGSSCHUTZ: " + s.armour);
    channel.writeLine("MAGIERESISTENZ: " + s.magicResistance);
    channel.writeLine("LEBENSENERGIE: " + s.lifeEnergy);
    channel.writeLine("MONSTERKLASSE: " + s.monsterClass);
    writeEmptyLines(channel, 4);
    channel.writeLine("Diese Kreatur wurde von " + s.authorFirstName + " " + s.authorLastName + " erstellt.");
    channel.close();
}

}  // namespace vsk
