#include "report_bytes.h"

#include "temp_folder.h"
#include "vsk/app_info.h"

namespace vsk::test {

std::string fileOf(const Lines& lines, std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size() && i < count; ++i)
        bytes += cp1252(lines[i]) + "\r\n";
    return bytes;
}

Lines encoded(const Lines& utf8)
{
    Lines out;
    for (const auto& line : utf8)
        out.push_back(cp1252(line));
    return out;
}

Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string weaponBanner()
{
    return std::string("************* VSK-ARMORY     ") + appinfo::makerNotice + " *************";
}

std::string creatureBanner()
{
    return std::string("******** VSK-CREATURES   ") + appinfo::makerNotice + " ********";
}

std::string cityBanner()
{
    return std::string("******** VSK-CITY   ") + appinfo::makerNotice + " ********";
}

std::string houseBanner()
{
    return std::string("******** VSK-HOUSE   ") + appinfo::makerNotice + " ********";
}

Lines freshWeaponReport()
{
    return {
        weaponBanner(),
        "", "", "", "",
        "GRUNDLEGENDE WAFFENINFORMATIONEN:",
        "",
        "WAFFENNAME:  ",
        "KATEGORIE DER WAFFE:  Wählen sie die Art der Waffe",
        "LÄNGE DER WAFFE:  ",
        "GEWICHT DER WAFFE:   Unzen",
        "BESCHREIBUNG DER WAFFE:  ",
        "", "", "",
        "SPIELTECHNISCHE WERTE UND EIGENSCHAFTEN:",
        "",
        "SCHADEN DER WAFFE:  W+",
        "KÖRPERKRAFTZUSCHLAG:  KK-",
        "WAFFENVERGLEICH:   / ",
        "BRUCHFAKTOR:  ",
        "", "", "",
        "BESONDERE EIGENSCHAFTEN DER WAFFE:",
        "",
        "", "", "",
        "HANDELSTECHNISCHE EIGENSCHAFTEN DER WAFFE:",
        "",
        "PREIS DER WAFFE:   Silbertaler",
        "BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  ",
        "", "", "", "",
        "DIESE WAFFE WURDE VON     ERSTELLT.",
    };
}

Lines freshCreatureReport()
{
    return {
        creatureBanner(),
        "", "", "", "",
        "ALLGEMEINE KREATURINFORMATIONEN:",
        "",
        "NAME DER KREATUR: ",
        "BESCHREIBUNG DER KREATUR: ",
        "", "", "",
        "ALLGEMEINER LEBENSRAUM DER KREATUR:",
        "",
        "", "", "",
        "RASSE DER KREATUR:",
        "",
        "", "", "",
        "FÄHIGKEITEN DER KREATUR:",
        "",
        "", "", "",
        "INTELLIGENZGRAD:",
        "",
        "", "", "",
        "KÖRPERLICHE EIGENSCHAFTEN DER KREATUR:",
        "",
        "GRÖSSE DER KREATUR: ",
        "GESCHWINDIGKEIT DER KREATUR: ",
        "STÄRKE DER KREATUR: ",
        "AUSDAUER DER KREATUR: ",
        "", "", "",
        "KAMPFWERTE DER KREATUR:",
        "",
        "MUT DER KREATUR: ",
        "WAFFE1:  Schaden:  Attackewert: ",
        "WAFFE2:  Schaden:  Attackewert: ",
        "WAFFE3:  Schaden:  Attackewert: ",
        "WAFFE4:  Schaden:  Attackewert: ",
        "PARADEWERT: ",
        "RÜSTUNGSSCHUTZ: ",
        "MAGIERESISTENZ: ",
        "LEBENSENERGIE: ",
        "MONSTERKLASSE: ",
        "", "", "", "",
        "Diese Kreatur wurde von   erstellt.",
    };
}

Lines withLine(Lines lines, std::size_t index, const std::string& line)
{
    lines.at(index) = line;
    return lines;
}

}  // namespace vsk::test
