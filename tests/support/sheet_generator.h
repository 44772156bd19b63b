#pragma once

// Sheets as the forms can give them, drawn from a seed, for the readers' tests: texts without
// control characters but TAB, line breaks (CR LF) only in the multi-line boxes, and among
// them the awkward ones: empty, spaces around or inside, the report's own labels, headings
// and sentences, lines of whole reports inside a description, characters Windows-1252 lacks.

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "creature/creature_report.h"
#include "weapon/weapon_report.h"

namespace vsk::test {

// The seed of a generated run: VSK_TEST_SEED when set (to replay a failure), else fixed.
inline std::uint32_t testSeed(std::uint32_t fixed)
{
    if (const char* given = std::getenv("VSK_TEST_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    return fixed;
}

// How many generated sheets a law test writes. Every sheet is written twice into files of its
// own; the Windows build runs under Wine, where making a file costs a hundred times more, and
// the readers are the same code there, so it takes a tenth.
inline int generatedSheets()
{
#ifdef _WIN32
    return 400;
#else
    return 4000;
#endif
}

// Where two files first differ, by line, for a failure message.
inline std::string firstDifference(const std::string& a, const std::string& b)
{
    std::size_t line = 1, start = 0, i = 0;
    for (; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
        if (a[i] == '\n') {
            ++line;
            start = i + 1;
        }
    if (i == a.size() && i == b.size())
        return "no difference";
    const auto lineAt = [start](const std::string& s) {
        const std::size_t end = s.find('\r', start);
        return "\"" + s.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\"";
    };
    return "line " + std::to_string(line) + ": " + lineAt(a) + " against " + lineAt(b);
}

class SheetGenerator {
public:
    // reportLines: lines of real reports (UTF-8), from which descriptions take whole runs.
    SheetGenerator(std::uint32_t seed, std::vector<std::string> reportLines)
        : random_(seed), reportLines_(std::move(reportLines))
    {
    }

    std::mt19937& random() { return random_; }

    bool chance(int percent) { return below(100) < static_cast<unsigned>(percent); }
    unsigned below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random_); }
    int check() { return chance(50) ? 1 : 0; }

    // What a single-line box or the combo box can hold.
    std::string singleLine()
    {
        switch (below(10)) {
        case 0: return "";
        case 1: return pick(kPieces);
        case 2: return reportLines_.empty() ? std::string() : pick(reportLines_);
        default: break;
        }
        std::string text;
        for (unsigned k = 1 + below(4); k > 0; --k)
            text += chance(60) ? pick(kPieces) : character();
        return text;
    }

    // What a multi-line box can hold: lines joined by CR LF, empty ones and runs of a real
    // report's lines among them.
    std::string multiLine()
    {
        if (chance(15))
            return "";
        std::vector<std::string> lines;
        for (unsigned k = 1 + below(6); k > 0; --k) {
            if (chance(20)) {
                lines.emplace_back();
            } else if (chance(25) && !reportLines_.empty()) {
                const std::size_t from = below(static_cast<unsigned>(reportLines_.size()));
                const std::size_t count = 1 + below(45);
                for (std::size_t i = from; i < reportLines_.size() && i < from + count; ++i)
                    lines.push_back(reportLines_[i]);
            } else {
                lines.push_back(singleLine());
            }
        }
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (i ? "\r\n" : "") + lines[i];
        return text;
    }

    WeaponSheet weapon()
    {
        WeaponSheet s;
        s.name = singleLine();
        s.category = chance(30) ? pick(kCategories) : singleLine();
        s.length = singleLine();
        s.weight = singleLine();
        s.description = multiLine();
        s.damageDice = singleLine();
        s.damageBonus = singleLine();
        s.strengthBonus = singleLine();
        s.comparisonLeft = singleLine();
        s.comparisonRight = singleLine();
        s.breakageFactor = chance(10) ? "Die Waffe ist unzerstörbar." : singleLine();
        const int all = chance(10) ? 0 : chance(10) ? 1 : -1;
        for (int WeaponSheet::*field : {&WeaponSheet::indestructible, &WeaponSheet::isUnique, &WeaponSheet::privilegedOnly,
                                        &WeaponSheet::isMagic, &WeaponSheet::isRitual, &WeaponSheet::dwarvesOnly,
                                        &WeaponSheet::notForDwarves, &WeaponSheet::twoHanded, &WeaponSheet::isIllegal})
            s.*field = all >= 0 ? all : check();
        s.price = singleLine();
        s.tradeRemarks = multiLine();
        s.fileName = "bericht";
        s.authorFirstName = singleLine();
        s.authorLastName = singleLine();
        return s;
    }

    CreatureSheet creature()
    {
        CreatureSheet s;
        s.name = singleLine();
        s.description = multiLine();
        const int all = chance(10) ? 0 : chance(10) ? 1 : -1;
        for (int CreatureSheet::*field :
             {&CreatureSheet::livesOnLand, &CreatureSheet::livesInWater, &CreatureSheet::livesInOtherSphere,
              &CreatureSheet::human, &CreatureSheet::elven, &CreatureSheet::dwarven, &CreatureSheet::orcish,
              &CreatureSheet::animal, &CreatureSheet::spherical, &CreatureSheet::undead, &CreatureSheet::magical,
              &CreatureSheet::holy, &CreatureSheet::useful, &CreatureSheet::canSwim, &CreatureSheet::canFly,
              &CreatureSheet::canUseWeapons, &CreatureSheet::canCastSpells, &CreatureSheet::canClimb})
            s.*field = all >= 0 ? all : check();
        for (std::string CreatureSheet::*note : {&CreatureSheet::habitatNote, &CreatureSheet::raceNote, &CreatureSheet::abilitiesNote})
            s.*note = chance(40) ? "" : chance(20) ? pick(kCreatureSentences) : singleLine();
        s.intelligence = static_cast<int>(below(7));
        s.intelligenceValue = singleLine();
        for (std::string CreatureSheet::*field :
             {&CreatureSheet::size, &CreatureSheet::speed, &CreatureSheet::strength, &CreatureSheet::endurance,
              &CreatureSheet::courage, &CreatureSheet::parry, &CreatureSheet::armour, &CreatureSheet::magicResistance,
              &CreatureSheet::lifeEnergy, &CreatureSheet::monsterClass, &CreatureSheet::authorFirstName,
              &CreatureSheet::authorLastName})
            s.*field = singleLine();
        for (auto& row : s.weapons)
            row = {singleLine(), singleLine(), singleLine()};
        s.fileName = "bericht";
        return s;
    }

private:
    template <class List>
    std::string pick(const List& list)
    {
        return std::string(list[below(static_cast<unsigned>(std::size(list)))]);
    }

    // One character: ASCII, Latin-1, or anywhere in the planes, never a control but TAB.
    std::string character()
    {
        char32_t c;
        switch (below(4)) {
        case 0: c = 0x20 + below(0x5F); break;
        case 1: c = 0xA0 + below(0x60); break;
        case 2: c = 0x100 + below(0xD800 - 0x100); break;
        default: c = chance(50) ? 0x1F5E1 : 0xE000 + below(0x2000); break;
        }
        std::string out;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        return out;
    }

    static constexpr std::string_view kPieces[] = {
        " ", "  ", "\t", "Dolch", "Anna Maria", "  Brannholt  ", "von der Au", "1W+4", "W+", "W", "+", " / ", "/", "KK-",
        " Unzen", " Silbertaler", "  ERSTELLT.", " erstellt.", "ERSTELLT.", "Die Waffe ist unzerstörbar.",
        "WAFFENNAME:  ", "BRUCHFAKTOR:  ", "BESCHREIBUNG DER WAFFE:  ", "BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  ",
        "SPIELTECHNISCHE WERTE UND EIGENSCHAFTEN:", "DIESE WAFFE WURDE VON  ", "Die Waffe ist magisch.",
        "Die Waffe ist eine rituelle bzw. religi", " Schaden: ", " Attackewert: ", "WAFFE1: ", "Schaden:", "NAME DER KREATUR: ",
        "BESCHREIBUNG DER KREATUR: ", "RASSE DER KREATUR:", "INTELLIGENZGRAD:", "Die Kreatur ist untot.",
        "Der Intelligenzwert der Kreatur beträgt ", " Punkte.", "Diese Kreatur wurde von ", "MONSTERKLASSE: ",
        "************* VSK-ARMORY", "******** VSK-CREATURES", "Ωmega", "✓", "€", "–", "„Zitat“", "🗡", "ÄÖÜäöüß", "\u00A0",
        "\uFEFF", "\uFFFD", "ï»¿", "Ã¤", "?", "12", "-1", "Scharfe Hiebwaffen\t",
    };
    static constexpr std::string_view kCategories[] = {
        "Wählen sie die Art der Waffe", "Äxte und Beile", "Infanteriewaffen", "Kettenwaffen", "Messer", "Peitschen",
        "Scharfe Hiebwaffen\t", "Schusswaffen", "Schwerter", "Speere und Stäbe", "Stichwaffen", "Stumpfe Hiebwaffen",
        "Trickwaffen", "Wurfwaffen", "Zweihänder",
    };
    static constexpr std::string_view kCreatureSentences[] = {
        "Die Kreatur lebt auf dem Land.", "Die Kreatur lebt im Wasser.", "Die Kreatur lebt in einer anderen Sphäre.",
        "Die Kreatur ist menschlich.", "Die Kreatur ist nützlich.", "Die Kreatur kann schwimmen.",
        "Die Kreatur kann klettern.", "RASSE DER KREATUR:", "FÄHIGKEITEN DER KREATUR:", "INTELLIGENZGRAD:",
    };

    std::mt19937 random_;
    std::vector<std::string> reportLines_;
};

}  // namespace vsk::test
