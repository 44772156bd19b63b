/*
 * Writes a creature sheet as a German text report and turns the bytes of such a report back into a
 * sheet. The writer sends its lines in one fixed order through the channel, which it opens first
 * and closes last. The reader checks the lines down to the description by their numbers, then
 * works upward from the last line with a shared cursor, and takes what is left between as the rest
 * of the description. Wording, order and counts of empty lines stand in both halves, so a change
 * in one needs the same change in the other.
 */
#include "creature/creature_report.h"

#include <algorithm>
#include <vector>

#include "report/report_lines.h"
#include "report/report_reading.h"
#include "report/report_text.h"
#include "vsk/app_info.h"

namespace vsk {

namespace {

// An empty note must leave no line at all: the reader takes the first empty line it meets going up
// as the end of the section.
void writeNoteIf(ReportChannel& channel, const std::string& note)
{
    if (!note.empty())
        channel.writeLine(note);
}

// The labels are written even when the fields are empty, so each row yields a line the reader can
// count on. Axt, 1W6 and 11 with the prefix "WAFFE2: " give "WAFFE2: Axt Schaden: 1W6 Attackewert:
// 11".
std::string weaponLine(const char* prefix, const CreatureWeapon& row)
{
    return prefix + row.weapon + " Schaden: " + row.damage + " Attackewert: " + row.attack;
}

}  // namespace

// Labelled values get their line even when empty; sentences and notes appear only when set. The
// reader relies on this difference to know which lines must exist.
void writeCreatureReport(ReportChannel& channel, const CreatureSheet& s)
{
    channel.open(s.fileName);
    // The same 8, name and 3 stand in the layout of readCreatureReport and must agree with it.
    channel.writeLine(banner(8, "VSK-CREATURES", 3, appinfo::makerNotice));
    writeEmptyLines(channel, 4);
    channel.writeLine("ALLGEMEINE KREATURINFORMATIONEN:");
    writeEmptyLines(channel, 1);
    channel.writeLine("NAME DER KREATUR: " + s.name);
    // The description may hold line breaks and so fill several lines. It is the one text here of
    // unknown height, which is why the reader takes the rest from below.
    channel.writeLine("BESCHREIBUNG DER KREATUR: " + s.description);
    writeEmptyLines(channel, 3);
    channel.writeLine("ALLGEMEINER LEBENSRAUM DER KREATUR:");
    writeEmptyLines(channel, 1);
    // Sentences must keep the order of the kHabitat table, because the reader goes through that
    // table once and never back. The same holds for kRace and kAbilities below.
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
    // At most one of these six lines is written, since they all test the same number. With 0 none
    // is, and the heading's empty line runs straight into the three that follow, making four.
    writeLineIf(channel, s.intelligence == 1, "Die Kreatur folgt nur ihren Instinkten.");
    writeLineIf(channel, s.intelligence == 2, "Die Kreatur besitzt eine einfache Form von Intelligenz.");
    writeLineIf(channel, s.intelligence == 3, "Die Kreatur besitzt eine ausgeprägte Form von Intelligenz.");
    writeLineIf(channel, s.intelligence == 4, "Die Kreatur besitzt eine sehr ausgeprägte Form von Intelligenz.");
    writeLineIf(channel, s.intelligence == 5, "Die Kreatur besitzt eine perfekte Form von Intelligenz.");
    // The typed value reaches the file only with option 6; with another option it is left out and
    // cannot be read back.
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
    // Skipped when a line above throws, so this call is reached only with the whole report
    // written.
    channel.close();
}

}  // namespace vsk

namespace vsk {

namespace {

using detail::inQuotes;
using detail::LineMismatch;
using detail::LineRules;

// Ties a check of the sheet to the sentence that stands for it. The pointer to member lets one
// loop fill the fields of every section.
struct Sentence {
    int CreatureSheet::*field;
    std::string_view text;
};

// One of the three sections of sentences, each followed by the user's own note.
struct SentenceSection {
    std::string_view heading;
    std::vector<Sentence> sentences;
    std::string CreatureSheet::*note;
};

// Order matters: if "lebt im Wasser" came first and "lebt auf dem Land" after it as the last line,
// the second would no longer match and would end up in habitatNote.
const SentenceSection kHabitat{"ALLGEMEINER LEBENSRAUM DER KREATUR:",
                               {{&CreatureSheet::livesOnLand, "Die Kreatur lebt auf dem Land."},
                                {&CreatureSheet::livesInWater, "Die Kreatur lebt im Wasser."},
                                {&CreatureSheet::livesInOtherSphere, "Die Kreatur lebt in einer anderen Sphäre."}},
                               &CreatureSheet::habitatNote};
const SentenceSection kRace{"RASSE DER KREATUR:",
                            {{&CreatureSheet::human, "Die Kreatur ist menschlich."},
                             {&CreatureSheet::elven, "Die Kreatur ist elfisch."},
                             {&CreatureSheet::dwarven, "Die Kreatur ist zwergisch."},
                             {&CreatureSheet::orcish, "Die Kreatur ist orkisch, goblinisch, ogrisch..."},
                             {&CreatureSheet::animal, "Die Kreatur ist tierisch."},
                             {&CreatureSheet::spherical, "Die Kreatur ist sphärisch."},
                             {&CreatureSheet::undead, "Die Kreatur ist untot."},
                             {&CreatureSheet::magical, "Die Kreatur ist magisch."},
                             {&CreatureSheet::holy, "Die Kreatur ist heilig."},
                             {&CreatureSheet::useful, "Die Kreatur ist nützlich."}},
                            &CreatureSheet::raceNote};
const SentenceSection kAbilities{"FÄHIGKEITEN DER KREATUR:",
                                 {{&CreatureSheet::canSwim, "Die Kreatur kann schwimmen."},
                                  {&CreatureSheet::canFly, "Die Kreatur kann fliegen."},
                                  {&CreatureSheet::canUseWeapons, "Die Kreatur kann Waffen verwenden."},
                                  {&CreatureSheet::canCastSpells, "Die Kreatur kann zaubern."},
                                  {&CreatureSheet::canClimb, "Die Kreatur kann klettern."}},
                                 &CreatureSheet::abilitiesNote};

// The position plus one is the option's number, so the third line stands for intelligence 3.
// Option 6 has no entry, as its line holds a free value.
constexpr std::string_view kIntelligenceLines[] = {
    "Die Kreatur folgt nur ihren Instinkten.",
    "Die Kreatur besitzt eine einfache Form von Intelligenz.",
    "Die Kreatur besitzt eine ausgeprägte Form von Intelligenz.",
    "Die Kreatur besitzt eine sehr ausgeprägte Form von Intelligenz.",
    "Die Kreatur besitzt eine perfekte Form von Intelligenz.",
};
// The spaces at the inner ends belong to the fixed text, so the value between this and
// kIntelligenceUnit comes out without them.
constexpr std::string_view kIntelligenceValue = "Der Intelligenzwert der Kreatur beträgt ";
constexpr std::string_view kIntelligenceUnit = " Punkte.";
constexpr std::string_view kAuthor = "Diese Kreatur wurde von ";
constexpr std::string_view kAuthorEnd = " erstellt.";

// Everything after the description is single lines and is read from the end of the file up,
// where each line has one place; the description is then all that is left above.
class TailReader {
public:
    // The description's first line is line 8; the tail begins after it.
    static constexpr std::size_t kFirstTailLine = 9;

    // Starts one past the last line, so the first call of up gives the last line. Rules and sheet
    // are held by reference and must outlive the reader.
    TailReader(const LineRules& rules, CreatureSheet& sheet) : r_(rules), s_(sheet), at_(rules.size()) {}

    // The line above the ones read so far, which should be as expected says.
    std::size_t up(const std::string& expected)
    {
        // At 9 every line of the tail is used up and the next would be the description's own. The
        // index is unsigned, so the 0 of an empty file is handled apart to keep at_ - 1 from
        // wrapping round.
        if (at_ <= kFirstTailLine)
            r_.mismatch(at_ == 0 ? 0 : at_ - 1, expected);
        return --at_;
    }

    void empty(int count)
    {
        for (int k = 0; k < count; ++k)
            r_.expectEmpty(up("eine Leerzeile"));
    }

    void fixed(std::string_view line) { r_.expectFixed(up(inQuotes(line)), line); }

    // Moves the cursor up one line and stores what follows the label: "PARADEWERT: 9" gives "9",
    // and a bare label gives an empty text.
    void value(std::string CreatureSheet::*field, std::string_view label)
    {
        s_.*field = r_.expectValue(up(inQuotes(std::string(label) + "…")), label);
    }

    // Takes row as 1 to 4, the number in the file. "WAFFE2: Axt Schaden: 1W6 Attackewert: 11"
    // loses its prefix, is cut into "Axt" and "1W6 Attackewert: 11", and the second part is cut
    // again into "1W6" and "11".
    void weapon(int row)
    {
        const std::string prefix = "WAFFE" + std::to_string(row) + ": ";
        const std::string expected = inQuotes(prefix + "… Schaden: … Attackewert: …");
        const std::size_t i = up(expected);
        const std::string_view line = r_.expectValue(i, prefix);
        // The first separators divide the line: any other division gives the same bytes.
        const auto [weapon, rest] = r_.split(i, line, " Schaden: ", expected);
        const auto [damage, attack] = r_.split(i, rest, " Attackewert: ", expected);
        s_.weapons[static_cast<std::size_t>(row - 1)] = {std::string(weapon), std::string(damage), std::string(attack)};
    }

    void author()
    {
        const std::string expected = inQuotes(std::string(kAuthor) + "Vorname Nachname" + std::string(kAuthorEnd));
        const std::size_t i = up(expected);
        // The mismatch is placed one past the last line, not on the empty line just read.
        if (r_.isEmpty(i))
            r_.mismatch(r_.size(), expected);  // the file ends before its author line
        const std::string_view names = r_.expectValue(i, kAuthor, kAuthorEnd);
        // A first name holding a space cannot be told from a last name holding one: the first
        // space divides them.
        const std::size_t space = names.find(' ');
        // The writer puts a space between the names even when both are empty, so a line without
        // one is not as written. The strict reading refuses it; the lenient one takes it all as
        // the first name and leaves the last name empty.
        if (space == std::string_view::npos) {
            if (!r_.lenient())
                r_.mismatch(i, expected);
            s_.authorFirstName = names;
        } else {
            // "A B C" becomes "A" and "B C". Written again, the two give the same line.
            s_.authorFirstName = names.substr(0, space);
            s_.authorLastName = names.substr(space + 1);
        }
    }

    void intelligence()
    {
        const std::string expected = "eine Leerzeile oder eine der Aussagen über die Intelligenz";
        const std::size_t i = up(expected);
        if (r_.isEmpty(i)) {
            // Gives the line back, because readCreature asks for the heading's empty line next and
            // must still find it.
            ++at_;  // no choice: the line is the heading's empty line
            return;
        }
        for (std::size_t k = 0; k < std::size(kIntelligenceLines); ++k)
            if (r_.isFixed(i, kIntelligenceLines[k])) {
                s_.intelligence = static_cast<int>(k + 1);
                return;
            }
        // Tried last, after the five fixed sentences; a line that does not fit here either is a
        // mismatch.
        const auto value = r_.value(i, kIntelligenceValue, kIntelligenceUnit);
        if (!value)
            r_.mismatch(i, expected);
        s_.intelligence = 6;
        s_.intelligenceValue = *value;
    }

    // The section's lines are never empty, so they run up to the empty line under its heading.
    void sentences(const SentenceSection& section)
    {
        // The section's lines will be first up to, but not including, end. With an empty line at
        // 30, text at 31 and 32 and the cursor at 33, first becomes 31 and end stays 33.
        const std::size_t end = at_;
        // The lower bound stops the search in a file without an empty line; the call of empty
        // below then reports it.
        while (at_ > kFirstTailLine && !r_.isEmpty(at_ - 1))
            --at_;
        const std::size_t first = at_;
        empty(1);
        fixed(section.heading);
        // A note that reads like a sentence still to come is taken for its box: either gives
        // the same bytes.
        std::size_t next = 0;
        // Goes down through the lines while next goes down through the table. "kann fliegen",
        // "kann klettern" and a free line set canFly, pass over two sentences, set canClimb and
        // leave the free line as the note. An empty section has first equal to end and changes
        // nothing.
        for (std::size_t i = first; i < end; ++i) {
            while (next < section.sentences.size() && !r_.isFixed(i, section.sentences[next].text))
                ++next;
            // Moving next on uses a sentence up, so a repeated one does not match a second time.
            if (next < section.sentences.size()) {
                s_.*section.sentences[next++].field = 1;
            } else if (i + 1 == end) {
                s_.*section.note = r_.at(i);
            } else {
                r_.mismatch(i, "einer der Sätze des Abschnitts " + inQuotes(section.heading) +
                                   " in ihrer Reihenfolge, danach höchstens eine eigene Zeile");
            }
        }
    }

    std::size_t at() const { return at_; }

private:
    const LineRules& r_;
    CreatureSheet& s_;
    std::size_t at_;  // the first line read so far
};

// The calls on tail mirror writeCreatureReport from its last line upward. They share one cursor,
// so none can be moved, added or dropped alone.
CreatureSheet readCreature(const std::vector<std::string_view>& lines, const LineRules& r)
{
    r.expectEmpty(1, 4);
    r.expectFixed(5, "ALLGEMEINE KREATURINFORMATIONEN:");
    r.expectEmpty(6);
    const std::string_view name = r.expectValue(7, "NAME DER KREATUR: ");
    const std::string_view description = r.expectValue(8, "BESCHREIBUNG DER KREATUR: ");

    // A new sheet for each reading, so a failed try leaves nothing to the next. Its checks and
    // intelligence start at 0, and the reader sets only those it finds.
    CreatureSheet s;
    TailReader tail(r, s);
    tail.author();
    tail.empty(4);
    tail.value(&CreatureSheet::monsterClass, "MONSTERKLASSE: ");
    tail.value(&CreatureSheet::lifeEnergy, "LEBENSENERGIE: ");
    tail.value(&CreatureSheet::magicResistance, "MAGIERESISTENZ: ");
    tail.value(&CreatureSheet::armour, "RÜSTUNGSSCHUTZ: ");
    tail.value(&CreatureSheet::parry, "PARADEWERT: ");
    // Going up the file, row 4 comes first.
    for (int row = 4; row >= 1; --row)
        tail.weapon(row);
    tail.value(&CreatureSheet::courage, "MUT DER KREATUR: ");
    tail.empty(1);
    tail.fixed("KAMPFWERTE DER KREATUR:");
    tail.empty(3);
    tail.value(&CreatureSheet::endurance, "AUSDAUER DER KREATUR: ");
    tail.value(&CreatureSheet::strength, "STÄRKE DER KREATUR: ");
    tail.value(&CreatureSheet::speed, "GESCHWINDIGKEIT DER KREATUR: ");
    tail.value(&CreatureSheet::size, "GRÖSSE DER KREATUR: ");
    tail.empty(1);
    tail.fixed("KÖRPERLICHE EIGENSCHAFTEN DER KREATUR:");
    tail.empty(3);
    tail.intelligence();
    tail.empty(1);
    tail.fixed("INTELLIGENZGRAD:");
    tail.empty(3);
    tail.sentences(kAbilities);
    tail.empty(3);
    tail.sentences(kRace);
    tail.empty(3);
    tail.sentences(kHabitat);
    // Takes just the three lines of the gap. Empty lines above them, from a description that ends
    // in line breaks, stay part of the description.
    tail.empty(3);

    s.name = name;
    // For a description of one line the cursor has stopped at 9, and the range to add is empty.
    s.description = detail::continuedText(description, lines, TailReader::kFirstTailLine, std::max(tail.at(), TailReader::kFirstTailLine));
    return s;
}

}  // namespace

CreatureSheet readCreatureReport(std::string_view bytes)
{
    const detail::ReportLines report = detail::reportLinesOf(bytes);
    constexpr detail::ReportLayout layout{8, "VSK-CREATURES", 3, ReportKind::Creature, "einem Kreaturenbericht"};
    detail::expectBanner(bytes, report.lines, layout);
    // An untouched report always fits exactly; a text editor's traces are forgiven next.
    return detail::readEitherWay(report.lines, layout, [&report](const LineRules& rules) { return readCreature(report.lines, rules); });
}

}  // namespace vsk
