#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "house/house_report.h"
#include "report_bytes.h"
#include "temp_folder.h"

using vsk::HeldFiles;
using vsk::HouseGeneral;
using vsk::HouseReport;
using vsk::HouseRoom;
using vsk::HouseVisuals;
using vsk::ReportChannel;
using namespace vsk::test;

namespace {

// A house channel as the application sets it up.
struct HouseFixture {
    // Declaration order matters: the channel is built from held and the report from the channel,
    // so both must exist first. Destruction runs in reverse, so the folder goes last, after the
    // channel that writes into it.
    TempFolder folder;
    HeldFiles held;
    ReportChannel channel{ReportChannel::Mode::Direct, held};
    HouseReport report{channel};
};

const HouseGeneral kGeneral{"Zum Goldenen Hahn", "Gasthaus", "20 x 12 x 9 Schritt", "Marktplatz", "Wirt Alrik", "keine"};
const HouseVisuals kVisuals{"Fachwerk", "einladend", "geschnitzte Balken", "bürgerlich", "Zweistöckig, mit Stall."};
const HouseRoom kTaproom{"Schankraum", "10 x 12 Schritt", "verraucht", "Kamin"};
const HouseRoom kCellar{"Keller", "6 x 6 Schritt", "feucht", "Geheimgang"};

// Blocks by call: begin gives 5 lines, writeGeneral 11, writeVisuals 11 including the heading for
// the rooms, each addRoom 5 with its leading blank line, and finish 5. The tests index into this
// layout, so a changed line here shifts their numbers too.
const Lines kTwoRooms = {
    houseBanner(),
    "", "", "", "",
    "ALLGEMEINE GEBÄUDEINFORMATIONEN:",
    "",
    "NAME DES GEBÄUDES: Zum Goldenen Hahn",
    "ZWECK DES GEBÄUDES: Gasthaus",
    "MAßE DES GEBÄUDES: 20 x 12 x 9 Schritt",
    "STANDORT DES GEBÄUDES: Marktplatz",
    "BESITZER DES GEBÄUDES: Wirt Alrik",
    "BEFESTIGUNG DES GEBÄUDES: keine",
    "", "", "",
    "VISUELLE EIGENSCHAFTEN DES GEBÄUDES:",
    "",
    "BAUMATERIAL DES GEBÄUDES: Fachwerk",
    "ÄUßERER EINDRUCK DES GEBÄUDES: einladend",
    "VERZIERUNGEN DES GEBÄUDES: geschnitzte Balken",
    "SCHÖNHEIT / REICHTUM DES GEBÄUDES: bürgerlich",
    "GENAUE BESCHREIBUNG DES GEBÄUDES: Zweistöckig, mit Stall.",
    "", "", "",
    "RÄUME DES GEBÄUDES:",
    "",
    "FUNKTION DES GEBÄUDES: Schankraum",
    "MAßE DES RAUMES: 10 x 12 Schritt",
    "AUSSEHEN DES RAUMES: verraucht",
    "BESONDERHEITEN DES RAUMES: Kamin",
    "",
    "FUNKTION DES GEBÄUDES: Keller",
    "MAßE DES RAUMES: 6 x 6 Schritt",
    "AUSSEHEN DES RAUMES: feucht",
    "BESONDERHEITEN DES RAUMES: Geheimgang",
    "", "", "", "",
    "Dieses Gebäude wurde von Brannholt Eisenfaust erstellt. ",
};

}  // namespace

// The wizard's file after each page: exactly the lines written so far are on disk.
TEST(HouseReport, EachOperationLeavesItsLinesOnDisk)
{
    HouseFixture f;
    const struct {
        const char* operation;
        std::function<void()> call;
        std::size_t lines;
    } steps[] = {
        {"begin", [&] { f.report.begin("hahn"); }, 5},
        {"writeGeneral", [&] { f.report.writeGeneral(kGeneral); }, 16},
        {"writeVisuals", [&] { f.report.writeVisuals(kVisuals); }, 27},
        {"addRoom 1", [&] { f.report.addRoom(kTaproom); }, 32},
        {"addRoom 2", [&] { f.report.addRoom(kCellar); }, 37},
        {"finish", [&] { f.report.finish("Brannholt", "Eisenfaust"); }, 42},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.operation);
        step.call();
        EXPECT_EQ(readBytes("hahn.txt"), fileOf(kTwoRooms, step.lines));
    }
    EXPECT_EQ(kTwoRooms.size(), 42u);
    // finish commits the report itself.
    EXPECT_FALSE(f.channel.isOpen());
    EXPECT_EQ(readBytes("hahn.txt"), fileOf(kTwoRooms));
    const auto lines = splitLines(readBytes("hahn.txt"));
    EXPECT_EQ(lines[27], "");
    EXPECT_EQ(lines[32], "");
    EXPECT_EQ(lines[28], "FUNKTION DES GEB\xC4UDES: Schankraum");
    EXPECT_EQ(lines[29], "MA\xDF" "E DES RAUMES: 10 x 12 Schritt");
    EXPECT_EQ(f.folder.entries(), std::vector<std::string>{"hahn.txt"});
}

TEST(HouseReport, EmptyBuildingWithoutRooms)
{
    HouseFixture f;
    f.report.begin("");
    f.report.writeGeneral(HouseGeneral{});
    f.report.writeVisuals(HouseVisuals{});
    f.report.finish("", "");
    f.channel.close();
    const std::string bytes = readBytes(".txt");
    // Empty values keep their labels, including the space after the colon. With no rooms, the four
    // blank lines from finish follow the room heading directly. Two empty names still leave their
    // separating spaces, hence three in a row before "erstellt".
    EXPECT_EQ(bytes, fileOf({
                         houseBanner(),
                         "", "", "", "",
                         "ALLGEMEINE GEBÄUDEINFORMATIONEN:",
                         "",
                         "NAME DES GEBÄUDES: ",
                         "ZWECK DES GEBÄUDES: ",
                         "MAßE DES GEBÄUDES: ",
                         "STANDORT DES GEBÄUDES: ",
                         "BESITZER DES GEBÄUDES: ",
                         "BEFESTIGUNG DES GEBÄUDES: ",
                         "", "", "",
                         "VISUELLE EIGENSCHAFTEN DES GEBÄUDES:",
                         "",
                         "BAUMATERIAL DES GEBÄUDES: ",
                         "ÄUßERER EINDRUCK DES GEBÄUDES: ",
                         "VERZIERUNGEN DES GEBÄUDES: ",
                         "SCHÖNHEIT / REICHTUM DES GEBÄUDES: ",
                         "GENAUE BESCHREIBUNG DES GEBÄUDES: ",
                         "", "", "",
                         "RÄUME DES GEBÄUDES:",
                         "", "", "", "",
                         "Dieses Gebäude wurde von   erstellt. ",
                     }));
    const auto lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 32u);
    // Raw bytes state the encoding directly, so this check does not lean on the conversion done by
    // fileOf.
    EXPECT_EQ(lines[19], "\xC4U\xDF" "ERER EINDRUCK DES GEB\xC4UDES: ");
    EXPECT_EQ(lines[26], "R\xC4UME DES GEB\xC4UDES:");
    EXPECT_EQ(lines[31], "Dieses Geb\xE4ude wurde von   erstellt. ");
}

TEST(HouseReport, LineCountIs32PlusFivePerRoom)
{
    // Without rooms the file has 27 lines before finish and 5 from it, which makes 32; two rooms
    // give 42, the length of kTwoRooms.
    for (std::size_t n : {0u, 1u, 2u, 5u, 40u}) {
        SCOPED_TRACE(n);
        // A new fixture per count, since every round begins a report under the same name.
        HouseFixture f;
        f.report.begin("haus");
        f.report.writeGeneral(kGeneral);
        f.report.writeVisuals(kVisuals);
        for (std::size_t k = 0; k < n; ++k)
            f.report.addRoom(kCellar);
        f.report.finish("A", "B");
        f.channel.close();
        const auto lines = splitLines(readBytes("haus.txt"));
        ASSERT_EQ(lines.size(), 32 + 5 * n);
        for (std::size_t k = 0; k < n; ++k) {
            // The same room added again is written again, block for block.
            const std::size_t first = 27 + 5 * k;
            EXPECT_EQ(lines[first], "");
            EXPECT_EQ(lines[first + 1], "FUNKTION DES GEB\xC4UDES: Keller");
            EXPECT_EQ(lines[first + 4], "BESONDERHEITEN DES RAUMES: Geheimgang");
        }
        // The four blank lines from finish sit between the last room and the closing sentence; for
        // two rooms they are indexes 37 to 40, and the sentence is 41.
        for (std::size_t i = 27 + 5 * n; i < 31 + 5 * n; ++i)
            EXPECT_EQ(lines[i], "");
        EXPECT_EQ(lines.back(), "Dieses Geb\xE4ude wurde von A B erstellt. ");
    }
}

TEST(HouseReport, AnInterruptedBuildingKeepsWhatWasWritten)
{
    HouseFixture f;
    f.report.begin("hahn");
    f.report.writeGeneral(kGeneral);
    f.report.writeVisuals(kVisuals);
    f.report.addRoom(kTaproom);
    // Takes the place of finish: the file ends after the first room at 32 lines, with no closing
    // sentence added.
    f.channel.closeAll();
    EXPECT_EQ(readBytes("hahn.txt"), fileOf(kTwoRooms, 32));
}

TEST(HouseReport, ASecondBeginIsRefusedAndTheBuildingInProgressGoesOn)
{
    HouseFixture f;
    f.report.begin("hahn");
    f.report.writeGeneral(kGeneral);
    // Refused for the same name as well as for another one. The comparisons at the end show that
    // neither attempt truncated the open file, added lines to it or left a second file behind.
    EXPECT_THROW(f.report.begin("hahn"), vsk::ReportError);
    EXPECT_THROW(f.report.begin("anderes"), vsk::ReportError);
    f.report.writeVisuals(kVisuals);
    f.report.addRoom(kTaproom);
    f.report.addRoom(kCellar);
    f.report.finish("Brannholt", "Eisenfaust");
    f.channel.close();
    EXPECT_EQ(readBytes("hahn.txt"), fileOf(kTwoRooms));
    EXPECT_EQ(f.folder.entries(), std::vector<std::string>{"hahn.txt"});
}

TEST(HouseReport, ValuesAreWrittenAsTyped)
{
    HouseFixture f;
    f.report.begin("haus");
    f.report.writeGeneral({"  Turm ", "Wacht – Ω", "", "", "", ""});
    f.channel.close();
    const auto lines = splitLines(readBytes("haus.txt"));
    // All 16 lines count, including the three blank ones that end the general block.
    ASSERT_EQ(lines.size(), 16u);
    // Three spaces follow the colon: one from the label and two from the value, which is not
    // trimmed.
    EXPECT_EQ(lines[7], "NAME DES GEB\xC4UDES:   Turm ");
    // The dash has a single-byte form, 0x96, while the omega has none and becomes a question mark.
    EXPECT_EQ(lines[8], "ZWECK DES GEB\xC4UDES: Wacht \x96 ?");
    EXPECT_EQ(lines[9], "MA\xDF" "E DES GEB\xC4UDES: ");
}
