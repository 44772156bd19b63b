/*
 * Checks the exact bytes that writeCreatureReport puts into a file, and what happens to an earlier
 * file of the same name. reportOf sends a sheet through a new channel and reads the result back
 * from the relative path made of the sheet's file name and ".txt", so each test sets up its
 * TempFolder first. Most tests then split the bytes into lines and address them by zero-based
 * index. Those indices and counts rest on the 58 lines of an empty sheet's report, to which a set
 * check, a filled note or a line break in the description adds one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "creature/creature_report.h"
#include "report_bytes.h"
#include "temp_folder.h"

using vsk::CreatureSheet;
using vsk::HeldFiles;
using vsk::ReportChannel;
using namespace vsk::test;

namespace {

// Writes the sheet through a fresh channel; the writer closes it itself.
std::string reportOf(const CreatureSheet& sheet)
{
    // Declared before the channel and therefore destroyed after it, so it is there for the
    // channel's whole life.
    HeldFiles held;
    // Replace lets a second save under the same name take the place of the first report, which the
    // test on saving twice relies on.
    ReportChannel channel(ReportChannel::Mode::Replace, held);
    vsk::writeCreatureReport(channel, sheet);
    // An EXPECT and not an ASSERT, because the fatal form returns without a value and does not
    // compile in a function that returns a string.
    EXPECT_FALSE(channel.isOpen()) << "the writer closes the channel";
    return readBytes(sheet.fileName + ".txt");
}

// Sets each check and fills each note, so its report has the largest number of lines; the fourth
// weapon row stays empty to show the bare labels. Other tests rely on its file name "schrat" when
// they save over it.
CreatureSheet fullSheet()
{
    CreatureSheet s;
    s.name = "Grottenschrat";
    s.description = "Groß und haarig.\r\nRiecht streng.";
    s.livesOnLand = s.livesInWater = s.livesInOtherSphere = 1;
    s.habitatNote = "Höhlen im Gebirge";
    s.human = s.elven = s.dwarven = s.orcish = s.animal = 1;
    s.spherical = s.undead = s.magical = s.holy = s.useful = 1;
    s.raceNote = "Entfernt mit Trollen verwandt";
    s.canSwim = s.canFly = s.canUseWeapons = s.canCastSpells = s.canClimb = 1;
    s.abilitiesNote = "Kann Steine werfen";
    // Choice 2 writes a fixed sentence. The value is filled in all the same, and its text must not
    // turn up in the expected report.
    s.intelligence = 2;
    s.intelligenceValue = "nicht verwendet";
    s.size = "3 Schritt";
    s.speed = "8";
    s.strength = "20";
    s.endurance = "30";
    s.courage = "15";
    s.weapons = {{{"Keule", "2W+3", "9"}, {"Faust", "1W", "11"}, {"Biss", "1W+2", "7"}, {"", "", ""}}};
    s.parry = "6";
    s.armour = "3";
    s.magicResistance = "5";
    s.lifeEnergy = "60";
    s.monsterClass = "25";
    s.fileName = "schrat";
    s.authorFirstName = "Brannholt";
    s.authorLastName = "Eisenfaust";
    return s;
}

}  // namespace

TEST(CreatureReport, FullSheet)
{
    // Has to exist before the first save, because the report is written to a relative path and the
    // folder's entries are checked at the end.
    TempFolder folder;
    const std::string bytes = reportOf(fullSheet());
    // The expected lines are spelled out in full, so a changed label, a missing empty line or a
    // different order of sentences shows up as a difference in the bytes.
    EXPECT_EQ(bytes, fileOf({
                         creatureBanner(),
                         "", "", "", "",
                         "ALLGEMEINE KREATURINFORMATIONEN:",
                         "",
                         "NAME DER KREATUR: Grottenschrat",
                         "BESCHREIBUNG DER KREATUR: Groß und haarig.",
                         "Riecht streng.",
                         "", "", "",
                         "ALLGEMEINER LEBENSRAUM DER KREATUR:",
                         "",
                         "Die Kreatur lebt auf dem Land.",
                         "Die Kreatur lebt im Wasser.",
                         "Die Kreatur lebt in einer anderen Sphäre.",
                         "Höhlen im Gebirge",
                         "", "", "",
                         "RASSE DER KREATUR:",
                         "",
                         "Die Kreatur ist menschlich.",
                         "Die Kreatur ist elfisch.",
                         "Die Kreatur ist zwergisch.",
                         "Die Kreatur ist orkisch, goblinisch, ogrisch...",
                         "Die Kreatur ist tierisch.",
                         "Die Kreatur ist sphärisch.",
                         "Die Kreatur ist untot.",
                         "Die Kreatur ist magisch.",
                         "Die Kreatur ist heilig.",
                         "Die Kreatur ist nützlich.",
                         "Entfernt mit Trollen verwandt",
                         "", "", "",
                         "FÄHIGKEITEN DER KREATUR:",
                         "",
                         "Die Kreatur kann schwimmen.",
                         "Die Kreatur kann fliegen.",
                         "Die Kreatur kann Waffen verwenden.",
                         "Die Kreatur kann zaubern.",
                         "Die Kreatur kann klettern.",
                         "Kann Steine werfen",
                         "", "", "",
                         "INTELLIGENZGRAD:",
                         "",
                         "Die Kreatur besitzt eine einfache Form von Intelligenz.",
                         "", "", "",
                         "KÖRPERLICHE EIGENSCHAFTEN DER KREATUR:",
                         "",
                         "GRÖSSE DER KREATUR: 3 Schritt",
                         "GESCHWINDIGKEIT DER KREATUR: 8",
                         "STÄRKE DER KREATUR: 20",
                         "AUSDAUER DER KREATUR: 30",
                         "", "", "",
                         "KAMPFWERTE DER KREATUR:",
                         "",
                         "MUT DER KREATUR: 15",
                         "WAFFE1: Keule Schaden: 2W+3 Attackewert: 9",
                         "WAFFE2: Faust Schaden: 1W Attackewert: 11",
                         "WAFFE3: Biss Schaden: 1W+2 Attackewert: 7",
                         "WAFFE4:  Schaden:  Attackewert: ",
                         "PARADEWERT: 6",
                         "RÜSTUNGSSCHUTZ: 3",
                         "MAGIERESISTENZ: 5",
                         "LEBENSENERGIE: 60",
                         "MONSTERKLASSE: 25",
                         "", "", "", "",
                         "Diese Kreatur wurde von Brannholt Eisenfaust erstellt.",
                     }));
    // 80 written lines at most; the description's line break adds one.
    EXPECT_EQ(splitLines(bytes).size(), 81u);
    // The report must be the only entry: saving may leave no helper file behind.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"schrat.txt"});
}

TEST(CreatureReport, EmptySheetWritesTheLabelsAlone)
{
    TempFolder folder;
    const std::string bytes = reportOf(CreatureSheet{});
    // An empty sheet is what a fresh form saves.
    EXPECT_EQ(bytes, fileOf(freshCreatureReport()));

    const auto lines = splitLines(bytes);
    // The base for the counts in the tests below. The section headings stand at indices 5, 12, 17,
    // 22, 27, 32 and 41, and the author line at 57.
    ASSERT_EQ(lines.size(), 58u);
    // The umlauts of the labels are single bytes.
    EXPECT_EQ(lines[32], "K\xD6RPERLICHE EIGENSCHAFTEN DER KREATUR:");
    EXPECT_EQ(lines[34], "GR\xD6SSE DER KREATUR: ");
    EXPECT_EQ(lines[49], "R\xDCSTUNGSSCHUTZ: ");
    // The extension is added to an empty file name as well, so the file is called just ".txt".
    EXPECT_EQ(folder.entries(), std::vector<std::string>{".txt"});
}

// Each check field writes its own sentence right after its section's heading and empty line.
TEST(CreatureReport, EachCheckFieldWritesItsOwnSentence)
{
    // Pointers to members let one loop set a different field for each case. The texts use byte
    // escapes because they are compared with raw report lines. Such an escape swallows each hex
    // digit after it, so a letter from a to f directly behind one would need the literal to be
    // split.
    const struct {
        int CreatureSheet::*field;
        const char* heading;
        const char* sentence;
    } cases[] = {
        {&CreatureSheet::livesOnLand, "ALLGEMEINER LEBENSRAUM DER KREATUR:", "Die Kreatur lebt auf dem Land."},
        {&CreatureSheet::livesInWater, "ALLGEMEINER LEBENSRAUM DER KREATUR:", "Die Kreatur lebt im Wasser."},
        {&CreatureSheet::livesInOtherSphere, "ALLGEMEINER LEBENSRAUM DER KREATUR:", "Die Kreatur lebt in einer anderen Sph\xE4re."},
        {&CreatureSheet::human, "RASSE DER KREATUR:", "Die Kreatur ist menschlich."},
        {&CreatureSheet::elven, "RASSE DER KREATUR:", "Die Kreatur ist elfisch."},
        {&CreatureSheet::dwarven, "RASSE DER KREATUR:", "Die Kreatur ist zwergisch."},
        {&CreatureSheet::orcish, "RASSE DER KREATUR:", "Die Kreatur ist orkisch, goblinisch, ogrisch..."},
        {&CreatureSheet::animal, "RASSE DER KREATUR:", "Die Kreatur ist tierisch."},
        {&CreatureSheet::spherical, "RASSE DER KREATUR:", "Die Kreatur ist sph\xE4risch."},
        {&CreatureSheet::undead, "RASSE DER KREATUR:", "Die Kreatur ist untot."},
        {&CreatureSheet::magical, "RASSE DER KREATUR:", "Die Kreatur ist magisch."},
        {&CreatureSheet::holy, "RASSE DER KREATUR:", "Die Kreatur ist heilig."},
        {&CreatureSheet::useful, "RASSE DER KREATUR:", "Die Kreatur ist n\xFCtzlich."},
        {&CreatureSheet::canSwim, "F\xC4HIGKEITEN DER KREATUR:", "Die Kreatur kann schwimmen."},
        {&CreatureSheet::canFly, "F\xC4HIGKEITEN DER KREATUR:", "Die Kreatur kann fliegen."},
        {&CreatureSheet::canUseWeapons, "F\xC4HIGKEITEN DER KREATUR:", "Die Kreatur kann Waffen verwenden."},
        {&CreatureSheet::canCastSpells, "F\xC4HIGKEITEN DER KREATUR:", "Die Kreatur kann zaubern."},
        {&CreatureSheet::canClimb, "F\xC4HIGKEITEN DER KREATUR:", "Die Kreatur kann klettern."},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        CreatureSheet sheet;
        sheet.*c.field = 1;
        const auto lines = splitLines(reportOf(sheet));
        // One more than the 58 lines of the empty report: the check adds its sentence and nothing
        // else.
        ASSERT_EQ(lines.size(), 59u);
        // The heading is searched for because its index differs between the sections.
        std::size_t at = 0;
        while (at < lines.size() && lines[at] != c.heading)
            ++at;
        // Also catches a heading that was not found: at then equals the number of lines, and the
        // check fails before the accesses below run past the end.
        ASSERT_LT(at + 3, lines.size());
        EXPECT_EQ(lines[at + 1], "");
        EXPECT_EQ(lines[at + 2], c.sentence);
        // The gap starts right after the sentence, so no other check of the section has written
        // one.
        EXPECT_EQ(lines[at + 3], "");
    }
}

TEST(CreatureReport, SentencesComeInTableOrderWhateverIsSet)
{
    TempFolder folder;
    CreatureSheet sheet;
    // Set in another order than the sentences have in the report, where human comes before undead
    // and undead before useful.
    sheet.useful = sheet.human = sheet.undead = 1;
    sheet.canClimb = sheet.canSwim = 1;
    const auto lines = splitLines(reportOf(sheet));
    // 58 lines and five sentences. The three race sentences push the abilities heading from index
    // 22 to 25.
    ASSERT_EQ(lines.size(), 63u);
    EXPECT_EQ(lines[17], "RASSE DER KREATUR:");
    EXPECT_EQ(lines[19], "Die Kreatur ist menschlich.");
    EXPECT_EQ(lines[20], "Die Kreatur ist untot.");
    EXPECT_EQ(lines[21], "Die Kreatur ist n\xFCtzlich.");
    EXPECT_EQ(lines[22], "");
    EXPECT_EQ(lines[25], "F\xC4HIGKEITEN DER KREATUR:");
    EXPECT_EQ(lines[27], "Die Kreatur kann schwimmen.");
    EXPECT_EQ(lines[28], "Die Kreatur kann klettern.");
    EXPECT_EQ(lines[29], "");
}

TEST(CreatureReport, IntelligenceWritesAtMostOneLine)
{
    // Choices 1 to 5 ignore the value "12", and 0 writes nothing even though a value is there.
    // Choice 6 puts the value into its sentence; an empty one leaves two spaces before "Punkte.".
    const struct {
        int intelligence;
        std::string value;
        std::vector<std::string> lines;  // between the heading's empty line and the three empty lines
    } cases[] = {
        {0, "12", {}},
        {1, "12", {"Die Kreatur folgt nur ihren Instinkten."}},
        {2, "12", {"Die Kreatur besitzt eine einfache Form von Intelligenz."}},
        {3, "12", {"Die Kreatur besitzt eine ausgepr\xE4gte Form von Intelligenz."}},
        {4, "12", {"Die Kreatur besitzt eine sehr ausgepr\xE4gte Form von Intelligenz."}},
        {5, "12", {"Die Kreatur besitzt eine perfekte Form von Intelligenz."}},
        {6, "12", {"Der Intelligenzwert der Kreatur betr\xE4gt 12 Punkte."}},
        {6, "", {"Der Intelligenzwert der Kreatur betr\xE4gt  Punkte."}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intelligence);
        CreatureSheet sheet;
        sheet.intelligence = c.intelligence;
        sheet.intelligenceValue = c.value;
        const auto lines = splitLines(reportOf(sheet));
        ASSERT_EQ(lines.size(), 58u + c.lines.size());
        EXPECT_EQ(lines[27], "INTELLIGENZGRAD:");
        EXPECT_EQ(lines[28], "");
        // The section's lines start at index 29, behind the heading and its empty line. For choice
        // 0 both iterators are equal, which gives an empty list to compare.
        const std::vector<std::string> section(lines.begin() + 29, lines.begin() + 29 + static_cast<long>(c.lines.size()));
        EXPECT_EQ(section, c.lines);
        EXPECT_EQ(lines[29 + c.lines.size()], "");
        // Three empty lines follow the section, so the next heading stands at 32 without a
        // sentence and at 33 with one. A second sentence would move it.
        EXPECT_EQ(lines[32 + c.lines.size()], "K\xD6RPERLICHE EIGENSCHAFTEN DER KREATUR:");
    }
}

TEST(CreatureReport, NotesStandAloneAndOnlyWhenNotEmpty)
{
    // Each index is two past its section's heading in the empty report: 12, 17 and 22 give 14, 19
    // and 24. No checks are set here, so no sentences stand before the note.
    const struct {
        std::string CreatureSheet::*note;
        std::size_t line;  // where a written note stands: after its section's empty line
    } notes[] = {{&CreatureSheet::habitatNote, 14}, {&CreatureSheet::raceNote, 19}, {&CreatureSheet::abilitiesNote, 24}};
    // Only a note of length zero is left out. A single space is written as a line, and the spaces
    // around a text are kept.
    const struct {
        const char* what;
        std::string value;
        bool written;
    } values[] = {{"empty", "", false}, {"one space", " ", true}, {"text", "  Sümpfe ", true}};
    TempFolder folder;
    for (const auto& n : notes) {
        for (const auto& v : values) {
            SCOPED_TRACE(std::to_string(n.line) + " " + v.what);
            CreatureSheet sheet;
            sheet.*n.note = v.value;
            const auto lines = splitLines(reportOf(sheet));
            ASSERT_EQ(lines.size(), v.written ? 59u : 58u);
            if (v.written) {
                EXPECT_EQ(lines[n.line], cp1252(v.value));
                EXPECT_EQ(lines[n.line + 1], "");
            } else {
                // Without a note the first of the three empty lines of the gap stands at this
                // index.
                EXPECT_EQ(lines[n.line], "");
            }
        }
    }
}

TEST(CreatureReport, TextsAreWrittenAsTyped)
{
    TempFolder folder;
    CreatureSheet sheet;
    // The omega has no place in Windows-1252 and comes out as "?", while the guillemets and the ß
    // become single bytes. The spaces at both ends stay.
    sheet.name = "  Ωgre «Groß» ";
    // The break at the end adds an empty line of its own: the description takes three lines
    // instead of one, which makes 60 and moves WAFFE2 from index 45 to 47.
    sheet.description = "Erste Zeile\r\nZweite Zeile\r\n";
    // A tab and a lone space are kept too. The damage of one space stands between the separators'
    // own spaces, so three follow "Schaden:".
    sheet.weapons[1] = {"Zahn\t", " ", "–"};
    const auto lines = splitLines(reportOf(sheet));
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines[7], "NAME DER KREATUR:   ?gre \xABGro\xDF\xBB ");
    EXPECT_EQ(lines[8], "BESCHREIBUNG DER KREATUR: Erste Zeile");
    EXPECT_EQ(lines[9], "Zweite Zeile");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[47], "WAFFE2: Zahn\t Schaden:   Attackewert: \x96");
}

TEST(CreatureReport, SavingTwiceKeepsOnlyTheSecondReport)
{
    TempFolder folder;
    // Only the file it leaves behind matters here, so the returned bytes are dropped.
    reportOf(fullSheet());
    CreatureSheet second;
    second.fileName = "schrat";
    second.name = "Ratte";
    const std::string bytes = reportOf(second);
    // The second report is much shorter than the first, 58 lines against 81, so remains of the
    // longer one would show in this count.
    EXPECT_EQ(splitLines(bytes).size(), 58u);
    EXPECT_EQ(splitLines(bytes)[7], "NAME DER KREATUR: Ratte");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"schrat.txt"});
}

TEST(CreatureReport, AFailedSaveKeepsTheEarlierReport)
{
    TempFolder folder;
    // Kept for the comparison after the failed save.
    const std::string earlier = reportOf(fullSheet());
    ::chmod("schrat.txt", 0444);
    // Built here and not through reportOf, because the channel has to be looked at after the
    // writer has thrown. The earlier report has lost its write permission by now, and saving over
    // it must fail.
    HeldFiles held;
    ReportChannel channel(ReportChannel::Mode::Replace, held);
    CreatureSheet second;
    // The same name as in fullSheet(), so this save aims at the protected file.
    second.fileName = "schrat";
    EXPECT_THROW(vsk::writeCreatureReport(channel, second), vsk::ReportError);
    // The writer closes the channel on the failing path too, so a caller that catches the error
    // does not have to.
    EXPECT_FALSE(channel.isOpen());
    EXPECT_EQ(readBytes("schrat.txt"), earlier);
    // The failed attempt must not leave a half-written file next to the old one.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"schrat.txt"});
}
