#include "creature/creature_report.h"

#include <functional>

#include "report/report_declaration.h"

namespace vsk {

namespace {

using namespace report;
using S = CreatureSheet;

// Row n of the weapons: prefix, weapon, " Schaden: ", damage, " Attackewert: ", attack.
Line<S> weaponRow(std::size_t n)
{
    const auto part = [n](std::string CreatureWeapon::*member) {
        return TextOf<S>(std::function<std::string&(S&)>([n, member](S& s) -> std::string& { return s.weapons[n].*member; }));
    };
    static const std::string prefixes[] = {"WAFFE1: ", "WAFFE2: ", "WAFFE3: ", "WAFFE4: "};
    return line(prefixes[n], part(&CreatureWeapon::weapon), " Schaden: ", part(&CreatureWeapon::damage), " Attackewert: ",
                part(&CreatureWeapon::attack));
}

const Lines<S>& creatureLines()
{
    static const Lines<S> lines{
        Banner{ReportKind::Creature},
        Empty{4},
        Fixed{"ALLGEMEINE KREATURINFORMATIONEN:"},
        Empty{1},
        line("NAME DER KREATUR: ", &S::name),
        text("BESCHREIBUNG DER KREATUR: ", &S::description),
        Empty{3},
        Fixed{"ALLGEMEINER LEBENSRAUM DER KREATUR:"},
        Empty{1},
        sentence(&S::livesOnLand, "Die Kreatur lebt auf dem Land."),
        sentence(&S::livesInWater, "Die Kreatur lebt im Wasser."),
        sentence(&S::livesInOtherSphere, "Die Kreatur lebt in einer anderen Sphäre."),
        note(&S::habitatNote),
        Empty{3},
        Fixed{"RASSE DER KREATUR:"},
        Empty{1},
        sentence(&S::human, "Die Kreatur ist menschlich."),
        sentence(&S::elven, "Die Kreatur ist elfisch."),
        sentence(&S::dwarven, "Die Kreatur ist zwergisch."),
        sentence(&S::orcish, "Die Kreatur ist orkisch, goblinisch, ogrisch..."),
        sentence(&S::animal, "Die Kreatur ist tierisch."),
        sentence(&S::spherical, "Die Kreatur ist sphärisch."),
        sentence(&S::undead, "Die Kreatur ist untot."),
        sentence(&S::magical, "Die Kreatur ist magisch."),
        sentence(&S::holy, "Die Kreatur ist heilig."),
        sentence(&S::useful, "Die Kreatur ist nützlich."),
        note(&S::raceNote),
        Empty{3},
        Fixed{"FÄHIGKEITEN DER KREATUR:"},
        Empty{1},
        sentence(&S::canSwim, "Die Kreatur kann schwimmen."),
        sentence(&S::canFly, "Die Kreatur kann fliegen."),
        sentence(&S::canUseWeapons, "Die Kreatur kann Waffen verwenden."),
        sentence(&S::canCastSpells, "Die Kreatur kann zaubern."),
        sentence(&S::canClimb, "Die Kreatur kann klettern."),
        note(&S::abilitiesNote),
        Empty{3},
        Fixed{"INTELLIGENZGRAD:"},
        Empty{1},
        choice<S>(&S::intelligence,
                  {{1, Fixed{"Die Kreatur folgt nur ihren Instinkten."}},
                   {2, Fixed{"Die Kreatur besitzt eine einfache Form von Intelligenz."}},
                   {3, Fixed{"Die Kreatur besitzt eine ausgeprägte Form von Intelligenz."}},
                   {4, Fixed{"Die Kreatur besitzt eine sehr ausgeprägte Form von Intelligenz."}},
                   {5, Fixed{"Die Kreatur besitzt eine perfekte Form von Intelligenz."}},
                   {6, line("Der Intelligenzwert der Kreatur beträgt ", &S::intelligenceValue, " Punkte.")}},
                  "eine der Aussagen über die Intelligenz"),
        Empty{3},
        Fixed{"KÖRPERLICHE EIGENSCHAFTEN DER KREATUR:"},
        Empty{1},
        line("GRÖSSE DER KREATUR: ", &S::size),
        line("GESCHWINDIGKEIT DER KREATUR: ", &S::speed),
        line("STÄRKE DER KREATUR: ", &S::strength),
        line("AUSDAUER DER KREATUR: ", &S::endurance),
        Empty{3},
        Fixed{"KAMPFWERTE DER KREATUR:"},
        Empty{1},
        line("MUT DER KREATUR: ", &S::courage),
        weaponRow(0),
        weaponRow(1),
        weaponRow(2),
        weaponRow(3),
        line("PARADEWERT: ", &S::parry),
        line("RÜSTUNGSSCHUTZ: ", &S::armour),
        line("MAGIERESISTENZ: ", &S::magicResistance),
        line("LEBENSENERGIE: ", &S::lifeEnergy),
        line("MONSTERKLASSE: ", &S::monsterClass),
        Empty{4},
        // The first space divides the names, as a first name holding one cannot be told apart.
        line("Diese Kreatur wurde von ", named(&S::authorFirstName, "Vorname"), " ", named(&S::authorLastName, "Nachname"),
             " erstellt."),
    };
    return lines;
}

}  // namespace

void writeCreatureReport(ReportChannel& channel, const CreatureSheet& sheet)
{
    channel.open(sheet.fileName);
    writeLines(channel, creatureLines(), sheet);
    channel.close();
}

CreatureSheet readCreatureReport(std::string_view bytes)
{
    const detail::ReportLines report = detail::reportLinesOf(bytes);
    detail::expectBanner(bytes, report.lines, ReportKind::Creature);
    // An untouched report always fits exactly; a text editor's traces are forgiven next.
    return detail::readEitherWay(report.lines, ReportKind::Creature,
                                 [&report](const LineRules& rules) { return readLines(creatureLines(), rules, report.lines); });
}

}  // namespace vsk
