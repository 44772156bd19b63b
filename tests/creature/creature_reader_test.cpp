/*
 * Checks that readCreatureReport turns report bytes back into a CreatureSheet, and that it refuses
 * other input with a line number and a reason. Generated sheets and hand-written reports are read
 * and written again, and the bytes must match; copies changed as text editors change them must
 * give the original sheet and bytes. Sheets are compared through fieldsOf, expected reports are
 * put together by creatureLines from emptyTop and emptyBottom, and troll() is the sample that the
 * editor and refusal tests share. The file name is not part of the report text, so a sheet that
 * was read has an empty one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creature/creature_report.h"
#include "reader_test_helpers.h"
#include "sheet_generator.h"
#include "temp_folder.h"

using vsk::CreatureSheet;
using vsk::ReportFormatError;
using namespace vsk::test;

namespace {

// Every field, one a line, so that a failed comparison shows which field differs.
std::string fieldsOf(const CreatureSheet& s)
{
    std::string out;
    // The brackets make empty values and spaces at either end visible in a failed comparison.
    const auto text = [&out](const std::string& name, const std::string& value) { out += name + "=[" + value + "]\n"; };
    const auto check = [&out](const char* name, int value) { out += std::string(name) + "=" + std::to_string(value) + "\n"; };
    text("name", s.name);
    text("description", s.description);
    check("livesOnLand", s.livesOnLand);
    check("livesInWater", s.livesInWater);
    check("livesInOtherSphere", s.livesInOtherSphere);
    text("habitatNote", s.habitatNote);
    check("human", s.human);
    check("elven", s.elven);
    check("dwarven", s.dwarven);
    check("orcish", s.orcish);
    check("animal", s.animal);
    check("spherical", s.spherical);
    check("undead", s.undead);
    check("magical", s.magical);
    check("holy", s.holy);
    check("useful", s.useful);
    text("raceNote", s.raceNote);
    check("canSwim", s.canSwim);
    check("canFly", s.canFly);
    check("canUseWeapons", s.canUseWeapons);
    check("canCastSpells", s.canCastSpells);
    check("canClimb", s.canClimb);
    text("abilitiesNote", s.abilitiesNote);
    check("intelligence", s.intelligence);
    text("intelligenceValue", s.intelligenceValue);
    text("size", s.size);
    text("speed", s.speed);
    text("strength", s.strength);
    text("endurance", s.endurance);
    text("courage", s.courage);
    for (std::size_t row = 0; row < s.weapons.size(); ++row) {
        // Rows are numbered from 1, like WAFFE1 to WAFFE4 in the report.
        const std::string n = std::to_string(row + 1);
        text("weapon" + n, s.weapons[row].weapon);
        text("damage" + n, s.weapons[row].damage);
        text("attack" + n, s.weapons[row].attack);
    }
    text("parry", s.parry);
    text("armour", s.armour);
    text("magicResistance", s.magicResistance);
    text("lifeEnergy", s.lifeEnergy);
    text("monsterClass", s.monsterClass);
    text("fileName", s.fileName);
    text("authorFirstName", s.authorFirstName);
    text("authorLastName", s.authorLastName);
    return out;
}

// A partly filled sheet: speed, endurance, parry, magic resistance and the file name stay empty,
// the third weapon row is blank and the fourth has no damage. Its report has exactly 69 lines, and
// the refusal test addresses them by index, so a field that adds or drops a line here shifts those
// indices.
CreatureSheet troll()
{
    CreatureSheet s;
    s.name = "Grottenschrat";
    // The line break spreads the description over two report lines, and the dash is a character
    // that Windows-1252 has and Latin-1 lacks.
    s.description = "Groß und haarig.\r\nRiecht streng – sehr.";
    s.livesOnLand = s.livesInOtherSphere = 1;
    s.habitatNote = "Höhlen im Gebirge";
    s.elven = s.undead = s.useful = 1;
    s.canFly = s.canClimb = 1;
    s.abilitiesNote = "Kann Steine werfen";
    // Choice 6 is the one that writes intelligenceValue into the report. With another choice the
    // "7" would not come back from reading, and the comparison with this sheet would fail.
    s.intelligence = 6;
    s.intelligenceValue = "7";
    s.size = "3 Schritt";
    s.strength = "20";
    s.courage = "15";
    s.weapons = {{{"Keule", "2W+3", "9"}, {"Faust", "1W", "11"}, {"", "", ""}, {"Biss", "", "7"}}};
    s.armour = "3";
    s.lifeEnergy = "60";
    s.monsterClass = "25";
    s.authorFirstName = "Brannholt";
    s.authorLastName = "Eisenfaust";
    return s;
}

// The lines of a creature report around the given sections, as the table below spells them out.
Lines creatureLines(const Lines& top, const Lines& habitat, const Lines& race, const Lines& abilities, const Lines& intelligence,
                    const Lines& bottom)
{
    // A section given no lines keeps its heading and the empty line below it, followed directly by
    // these three empty lines.
    const Lines gap = {"", "", ""};
    return Lines{creatureBanner(), "", "", "", "", "ALLGEMEINE KREATURINFORMATIONEN:", ""} + top + gap +
           Lines{"ALLGEMEINER LEBENSRAUM DER KREATUR:", ""} + habitat + gap + Lines{"RASSE DER KREATUR:", ""} + race + gap +
           Lines{"FÄHIGKEITEN DER KREATUR:", ""} + abilities + gap + Lines{"INTELLIGENZGRAD:", ""} + intelligence + gap + bottom;
}

// The labels keep their trailing space even when no value follows, so the bytes of an empty field
// are the label and that space.
const Lines emptyTop = {"NAME DER KREATUR: ", "BESCHREIBUNG DER KREATUR: "};
// Unlike the other sections this part carries its own headings and gaps. Tests change lines by
// index, for example 12 for WAFFE1 and 15 for WAFFE4, so a line added above those moves them. The
// last line has three spaces in a row: one before the empty first name, one between the names and
// one after the empty last name.
const Lines emptyBottom = {"KÖRPERLICHE EIGENSCHAFTEN DER KREATUR:",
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
                           "Diese Kreatur wurde von   erstellt."};

}  // namespace

// The law: for every sheet the form can give, writing, reading and writing again gives the
// same bytes.
TEST(CreatureReader, WritingWhatWasReadGivesTheSameBytes)
{
    TempFolder folder;
    const std::uint32_t seed = testSeed(20261226);
    // The generator is also given lines made from a weapon sheet and from troll(), so that its
    // texts can contain what a report itself contains.
    SheetGenerator generate(seed, reportLinesForPasting(vsk::WeaponSheet{}, troll()));
    for (int i = 0; i < generatedSheets(); ++i) {
        const CreatureSheet sheet = generate.creature();
        const std::string first = creatureReportOf(sheet);
        CreatureSheet read;
        // The exception is caught so that the failure can name the seed and the sheet's number,
        // which are needed to repeat it. FAIL leaves the test at once.
        try {
            read = vsk::readCreatureReport(first);
        } catch (const ReportFormatError& e) {
            FAIL() << "seed " << seed << ", sheet " << i << ": " << e.what() << "\n" << fieldsOf(sheet);
        }
        // The name cannot be recovered from the bytes, so the reader has to leave it empty and not
        // make one up.
        ASSERT_EQ(read.fileName, "");
        const std::string second = creatureReportOf(read);
        // Bytes are compared, not fields, because different sheets can give the same report. A
        // race note "Die Kreatur ist untot." with no check set comes back as the undead check with
        // an empty note, and still writes the same line.
        ASSERT_EQ(second, first) << "seed " << seed << ", sheet " << i << ": " << firstDifference(first, second) << "\n"
                                 << fieldsOf(sheet);
    }
}

// Reports written out by hand; where two sheets give the same bytes, the comment says which
// reading is taken.
TEST(CreatureReader, HandWrittenReports)
{
    CreatureSheet full = troll();
    // The empty line in the middle must not be taken for the end of the description.
    full.description = "Groß und haarig.\r\n\r\nRiecht streng.";
    // The same report in the bytes themselves.
    const std::string fullBytes =
        cp1252(creatureBanner()) +
        "\r\n\r\n\r\n\r\n\r\nALLGEMEINE KREATURINFORMATIONEN:\r\n\r\nNAME DER KREATUR: Grottenschrat\r\n"
        "BESCHREIBUNG DER KREATUR: Gro\xDF und haarig.\r\n\r\nRiecht streng.\r\n\r\n\r\n\r\n"
        "ALLGEMEINER LEBENSRAUM DER KREATUR:\r\n\r\nDie Kreatur lebt auf dem Land.\r\n"
        "Die Kreatur lebt in einer anderen Sph\xE4re.\r\nH\xF6hlen im Gebirge\r\n\r\n\r\n\r\n"
        "RASSE DER KREATUR:\r\n\r\nDie Kreatur ist elfisch.\r\nDie Kreatur ist untot.\r\nDie Kreatur ist n\xFCtzlich.\r\n\r\n\r\n\r\n"
        "F\xC4HIGKEITEN DER KREATUR:\r\n\r\nDie Kreatur kann fliegen.\r\nDie Kreatur kann klettern.\r\nKann Steine werfen\r\n\r\n\r\n\r\n"
        "INTELLIGENZGRAD:\r\n\r\nDer Intelligenzwert der Kreatur betr\xE4gt 7 Punkte.\r\n\r\n\r\n\r\n"
        "K\xD6RPERLICHE EIGENSCHAFTEN DER KREATUR:\r\n\r\nGR\xD6SSE DER KREATUR: 3 Schritt\r\nGESCHWINDIGKEIT DER KREATUR: \r\n"
        "ST\xC4RKE DER KREATUR: 20\r\nAUSDAUER DER KREATUR: \r\n\r\n\r\n\r\nKAMPFWERTE DER KREATUR:\r\n\r\nMUT DER KREATUR: 15\r\n"
        "WAFFE1: Keule Schaden: 2W+3 Attackewert: 9\r\nWAFFE2: Faust Schaden: 1W Attackewert: 11\r\n"
        "WAFFE3:  Schaden:  Attackewert: \r\nWAFFE4: Biss Schaden:  Attackewert: 7\r\nPARADEWERT: \r\n"
        "R\xDCSTUNGSSCHUTZ: 3\r\nMAGIERESISTENZ: \r\nLEBENSENERGIE: 60\r\nMONSTERKLASSE: 25\r\n\r\n\r\n\r\n\r\n"
        "Diese Kreatur wurde von Brannholt Eisenfaust erstellt.\r\n";

    // A note that reads like a sentence still to come in its section is taken for its box;
    // one that reads like a sentence already passed, or like nothing of the report, is a note;
    // a note of one space is a note.
    CreatureSheet notes;
    // The sentence for undead stands before the one for useful. Once "Die Kreatur ist nützlich."
    // has been read, "Die Kreatur ist untot." can no longer be a check of this section and stays
    // the note.
    notes.human = 1;
    notes.useful = 1;
    notes.raceNote = "Die Kreatur ist untot.";
    notes.habitatNote = " ";
    notes.canClimb = 1;
    notes.intelligence = 3;

    // A description that holds the report's own lines, a heading after three empty lines
    // among them, stays whole: the rest of the report is read from its end.
    CreatureSheet lookalikes;
    // The name equals the label of the next line, giving "NAME DER KREATUR: BESCHREIBUNG DER
    // KREATUR: "; the reader must not start the description there.
    lookalikes.name = "BESCHREIBUNG DER KREATUR: ";
    lookalikes.description = "\r\n\r\n\r\nALLGEMEINER LEBENSRAUM DER KREATUR:\r\n\r\nDie Kreatur lebt im Wasser.\r\n\r\n\r\n";
    lookalikes.abilitiesNote = "FÄHIGKEITEN DER KREATUR:";
    lookalikes.intelligence = 6;
    // The sentence becomes "beträgt", a space, " Punkte. " and then the fixed " Punkte.". Only the
    // last " Punkte." belongs to the sentence, so the value ends there and not at its first match.
    lookalikes.intelligenceValue = " Punkte. ";
    Lines lookalikeTop = emptyTop;
    lookalikeTop[0] += "BESCHREIBUNG DER KREATUR: ";
    // One element holds several lines here; the breaks inside it become part of the file as they
    // stand.
    lookalikeTop[1] += "\r\n\r\n\r\nALLGEMEINER LEBENSRAUM DER KREATUR:\r\n\r\nDie Kreatur lebt im Wasser.\r\n\r\n\r\n";

    // The first separators divide a weapon line and the first space the author's names.
    CreatureSheet divided;
    // Written out, the line is "WAFFE1: Keule Schaden: 1 Schaden: 2 Attackewert: 9 Attackewert:
    // 1". The first " Schaden: " ends the weapon and the first " Attackewert: " ends the damage;
    // later ones belong to the value they stand in.
    divided.weapons[0] = {"Keule", "1 Schaden: 2", "9 Attackewert: 1"};
    divided.weapons[3] = {"", "", " "};
    divided.authorFirstName = "";
    // With an empty first name the line has two spaces after "von". The first name ends at the
    // first space, so it is read as empty and "Anna Maria" stays whole as the last name.
    divided.authorLastName = "Anna Maria";
    Lines dividedBottom = emptyBottom;
    dividedBottom[12] = "WAFFE1: Keule Schaden: 1 Schaden: 2 Attackewert: 9 Attackewert: 1";
    dividedBottom[15] = "WAFFE4:  Schaden:  Attackewert:  ";
    dividedBottom.back() = "Diese Kreatur wurde von  Anna Maria erstellt.";

    // Each case pairs bytes with the sheet they must be read as. The loop below also writes that
    // sheet again, so the bytes have to be exactly what the writer gives, down to the spaces.
    const struct {
        const char* what;
        std::string bytes;
        CreatureSheet sheet;
    } cases[] = {
        {"empty form", fileOf(creatureLines(emptyTop, {}, {}, {}, {}, emptyBottom)), CreatureSheet{}},
        {"every section", fullBytes, full},
        {"notes",
         fileOf(creatureLines(emptyTop, {" "}, {"Die Kreatur ist menschlich.", "Die Kreatur ist nützlich.", "Die Kreatur ist untot."},
                              {"Die Kreatur kann klettern."}, {"Die Kreatur besitzt eine ausgeprägte Form von Intelligenz."},
                              emptyBottom)),
         notes},
        {"lookalikes",
         fileOf(creatureLines(lookalikeTop, {}, {}, {"FÄHIGKEITEN DER KREATUR:"},
                              {"Der Intelligenzwert der Kreatur beträgt  Punkte.  Punkte."}, emptyBottom)),
         lookalikes},
        {"divisions", fileOf(creatureLines(emptyTop, {}, {}, {}, {}, dividedBottom)), divided},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CreatureSheet read = vsk::readCreatureReport(c.bytes);
        EXPECT_EQ(fieldsOf(read), fieldsOf(c.sheet));
        const std::string again = creatureReportOf(read);
        EXPECT_EQ(again, c.bytes) << firstDifference(c.bytes, again);
        // The same through the channel the form saves with.
        EXPECT_EQ(savedAsTheEditorSaves(vsk::writeCreatureReport, read), c.bytes);
    }
}

TEST(CreatureReader, TakesWhatTextEditorsMakeOfAReport)
{
    TempFolder folder;
    const CreatureSheet sheet = troll();
    const std::string bytes = creatureReportOf(sheet);
    // Whatever a change does to the bytes, the reader must find the same sheet, and saving it must
    // restore the original bytes.
    for (const auto& change : editorChanges()) {
        SCOPED_TRACE(change.what);
        const std::string changed = change.change(bytes);
        // A change that left the report untouched would test nothing, so it fails here.
        ASSERT_NE(changed, bytes);
        CreatureSheet read;
        ASSERT_NO_THROW(read = vsk::readCreatureReport(changed));
        EXPECT_EQ(fieldsOf(read), fieldsOf(sheet));
        EXPECT_EQ(creatureReportOf(read), bytes);
    }
}

TEST(CreatureReader, RefusesWhatIsNoCreatureReport)
{
    TempFolder folder;
    // The intact report as lines in Windows-1252. Both helpers below work on a copy, so the cases
    // do not influence each other.
    const std::vector<std::string> lines = linesOf(creatureReportOf(troll()));
    // Drops count lines starting at the zero-based index from; the two together must not go past
    // the end, since erase does not check.
    const auto without = [&lines](std::size_t from, std::size_t count) {
        std::vector<std::string> kept = lines;
        kept.erase(kept.begin() + static_cast<long>(from), kept.begin() + static_cast<long>(from + count));
        return joined(kept, "\r\n");
    };
    // Indices count from 0, while the reader's messages count from 1: replacing index 7 has to be
    // reported as "Zeile 8".
    const auto replaced = [&lines](std::size_t at, const std::string& line) {
        std::vector<std::string> kept = lines;
        kept[at] = line;
        return joined(kept, "\r\n");
    };
    const struct {
        const char* what;
        std::string bytes;
        std::size_t line;
        std::vector<std::string> inReason;
    } cases[] = {
        {"empty file", "", 1, {"Die Datei ist leer", "VSK-CREATURES"}},
        {"weapon report", weaponReportOf(vsk::WeaponSheet{}), 1, {"Zeile 1", "Waffenbericht", "keinen Kreaturenbericht"}},
        {"name label changed", replaced(7, "NAME: Grottenschrat"), 8, {"Zeile 8", "„NAME DER KREATUR: …“"}},
        {"sentence out of order", replaced(24, "Die Kreatur ist menschlich."), 25,
         {"Zeile 25", "„Die Kreatur ist menschlich.“", "„RASSE DER KREATUR:“", "in ihrer Reihenfolge"}},
        {"intelligence line changed", replaced(39, "Die Kreatur ist klug."), 40, {"Zeile 40", "Intelligenz"}},
        {"weapon line without its attack", replaced(55, "WAFFE1: Keule Schaden: 2W+3"), 56, {"Zeile 56", "Attackewert"}},
        {"heading lost", without(52, 1), 52, {"Zeile 52", "sie ist leer", "„KAMPFWERTE DER KREATUR:“"}},
        {"author line lost", without(68, 1), 69, {"Zeile 69 fehlt", "nach Zeile 68", "Diese Kreatur wurde von"}},
        {"cut in the middle", without(40, lines.size() - 40), 40,
         {"Zeile 40", "„Der Intelligenzwert der Kreatur beträgt 7 Punkte.“", "Diese Kreatur wurde von"}},
    };
    // These checks pin the indices used in the table. If troll() or the layout changes, the test
    // stops here instead of damaging the wrong lines.
    ASSERT_EQ(lines.size(), 69u);
    ASSERT_EQ(lines[24], "Die Kreatur ist untot.");
    // The lines hold report bytes, so text with an umlaut has to be converted before the
    // comparison.
    ASSERT_EQ(lines[39], cp1252("Der Intelligenzwert der Kreatur beträgt 7 Punkte."));
    ASSERT_EQ(lines[52], "KAMPFWERTE DER KREATUR:");
    ASSERT_EQ(lines[55], "WAFFE1: Keule Schaden: 2W+3 Attackewert: 9");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            vsk::readCreatureReport(c.bytes);
            // Reached only when nothing was thrown. The failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << "read as a creature report";
        } catch (const ReportFormatError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            // Only parts of the reason are looked for, so its wording may change around them. They
            // are UTF-8, so a report line quoted in the reason must have been converted from
            // Windows-1252.
            for (const auto& part : c.inReason)
                EXPECT_NE(e.reason().find(part), std::string::npos) << "\"" << part << "\" not in: " << e.reason();
        }
    }
}
