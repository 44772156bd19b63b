#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "house/house_report.h"
#include "temp_folder.h"
#include "wizard_sheets.h"

using vsk::HouseRoom;
using vsk::HouseSheet;
using vsk::ReportFormatError;
using namespace vsk::test;

namespace {

// A text as the report gives it back: a character Windows-1252 lacks is a "?" there.
std::string asWritten(const std::string& utf8)
{
    return vsk::decodeReportText("\xC4X" + vsk::toWindows1252(utf8)).substr(3);
}

std::string entriesOf(const HouseSheet& s)
{
    const auto& g = s.general;
    const auto& v = s.visuals;
    std::string out = "pages=" + std::to_string(s.pagesWritten) + "\ngeneral [" + g.name + "|" + g.purpose + "|" + g.dimensions + "|" +
                      g.location + "|" + g.owner + "|" + g.fortification + "]\nvisuals [" + v.material + "|" + v.impression + "|" +
                      v.decorations + "|" + v.beautyWealth + "|" + v.description + "]\n";
    for (const HouseRoom& r : s.rooms)
        out += "room [" + r.function + "|" + r.dimensions + "|" + r.appearance + "|" + r.particulars + "]\n";
    return out + "author [" + s.authorFirstName + "|" + s.authorLastName + "]\n";
}

HouseSheet stoppedAfter(HouseSheet s, std::size_t steps)
{
    const std::size_t rooms = s.rooms.size();
    s.pagesWritten = int(steps >= 1) + int(steps >= 2) + int(steps >= 3) + int(steps >= rooms + 4);
    if (steps < 2)
        s.general = {};
    if (steps < 3)
        s.visuals = {};
    s.rooms.resize(steps >= 3 ? std::min(rooms, steps - 3) : 0);
    if (s.pagesWritten < 4) {
        s.authorFirstName.clear();
        s.authorLastName.clear();
    }
    s.fileName.clear();
    return s;
}

}  // namespace

// The law for every building the wizard can give, finished or stopped after any page or room,
// and a stopped building resumed and walked on gives the bytes of the one written in one go.
TEST(HouseReader, WritingWhatWasReadGivesTheSameBytesAndAStoppedBuildingGoesOn)
{
    TempFolder folder;
    const std::uint32_t seed = testSeed(20270103);
    SheetGenerator generate(seed, reportLinesForPasting(vsk::WeaponSheet{}, vsk::CreatureSheet{}));
    WizardSheetGenerator wizard(generate);
    for (int i = 0; i < generatedSheets() / 10 && !HasFailure(); ++i) {
        const HouseSheet sheet = wizard.house();
        const std::string whole = walkedReport(sheet);
        for (std::size_t steps = 1; steps <= stepCount(sheet) && !HasFailure(); ++steps) {
            const std::string where = "seed " + std::to_string(seed) + ", sheet " + std::to_string(i) + ", steps " + std::to_string(steps);
            const std::string bytes = walkedReport(sheet, steps);
            ASSERT_EQ(whole.substr(0, bytes.size()), bytes) << where;
            HouseSheet read;
            try {
                read = vsk::readHouseReport(bytes);
            } catch (const ReportFormatError& e) {
                FAIL() << where << ": " << e.what() << "\n" << entriesOf(sheet);
            }
            const HouseSheet expected = stoppedAfter(sheet, steps);
            if (expected.authorFirstName.find(' ') == std::string::npos)
                EXPECT_EQ(entriesOf(read), asWritten(entriesOf(expected))) << where;
            else
                EXPECT_EQ(read.pagesWritten, expected.pagesWritten) << where;
            const std::string again = houseReportOf(read);
            ASSERT_EQ(again, bytes) << where << ": " << firstDifference(bytes, again);
            if (read.finished())
                continue;
            read.fileName = "fortgesetzt";
            vsk::HeldFiles held;
            vsk::ReportChannel channel(vsk::ReportChannel::Mode::Direct, held);
            vsk::HouseReport report(channel);
            report.resume(read);
            const auto rest = stepsOf(sheet);
            for (std::size_t k = steps; k < rest.size(); ++k)
                rest[k](report);
            EXPECT_FALSE(channel.isOpen()) << where;
            const std::string continued = readBytes("fortgesetzt.txt");
            ASSERT_EQ(continued, whole) << where << ": " << firstDifference(whole, continued);
        }
    }
}

namespace {

const Lines kOpening = {houseBanner(), "", "", "", ""};
const Lines kGeneral = {"ALLGEMEINE GEBÄUDEINFORMATIONEN:", "", "NAME DES GEBÄUDES: Hahn", "ZWECK DES GEBÄUDES: Gasthaus",
                        "MAßE DES GEBÄUDES: 20 x 12", "STANDORT DES GEBÄUDES: Markt", "BESITZER DES GEBÄUDES: Alrik",
                        "BEFESTIGUNG DES GEBÄUDES: keine", "", "", ""};
const Lines kVisuals = {"VISUELLE EIGENSCHAFTEN DES GEBÄUDES:", "", "BAUMATERIAL DES GEBÄUDES: Fachwerk",
                        "ÄUßERER EINDRUCK DES GEBÄUDES: einladend", "VERZIERUNGEN DES GEBÄUDES: Balken",
                        "SCHÖNHEIT / REICHTUM DES GEBÄUDES: bürgerlich", "GENAUE BESCHREIBUNG DES GEBÄUDES: alt", "", "", "",
                        "RÄUME DES GEBÄUDES:"};
const Lines kTaproom = {"", "FUNKTION DES GEBÄUDES: Schankraum", "MAßE DES RAUMES: 10 x 12", "AUSSEHEN DES RAUMES: verraucht",
                        "BESONDERHEITEN DES RAUMES: Kamin"};
const Lines kClosing = {"", "", "", "", "Dieses Gebäude wurde von Anna Maria erstellt. "};

HouseSheet hahn(int pages, std::size_t rooms)
{
    HouseSheet s;
    if (pages >= 2)
        s.general = {"Hahn", "Gasthaus", "20 x 12", "Markt", "Alrik", "keine"};
    if (pages >= 3)
        s.visuals = {"Fachwerk", "einladend", "Balken", "bürgerlich", "alt"};
    s.rooms.assign(rooms, HouseRoom{"Schankraum", "10 x 12", "verraucht", "Kamin"});
    if (pages == 4) {
        s.authorFirstName = "Anna";
        s.authorLastName = "Maria";
    }
    s.pagesWritten = pages;
    return s;
}

}  // namespace

TEST(HouseReader, HandWrittenReports)
{
    HouseSheet lookalikes = hahn(4, 2);
    lookalikes.rooms[0].function = "";
    lookalikes.rooms[1].particulars = "Dieses Gebäude wurde von Anna Maria erstellt. ";
    lookalikes.visuals.description = "RÄUME DES GEBÄUDES:";
    const Lines lookalikeVisuals = withLine(kVisuals, 6, "GENAUE BESCHREIBUNG DES GEBÄUDES: RÄUME DES GEBÄUDES:");
    const Lines lookalikeRooms = withLine(kTaproom, 1, "FUNKTION DES GEBÄUDES: ") +
                                 withLine(kTaproom, 4, "BESONDERHEITEN DES RAUMES: Dieses Gebäude wurde von Anna Maria erstellt. ");

    const std::string oneRoomStopped = fileOf(kOpening + kGeneral + kVisuals + kTaproom);
    const std::string finished = fileOf(kOpening + kGeneral + kVisuals + kTaproom + kTaproom + kClosing);
    const struct {
        const char* what;
        std::string bytes;
        HouseSheet sheet;
        std::string writtenAgain;  // "" when it is bytes itself
    } cases[] = {
        {"finished", finished, hahn(4, 2), ""},
        {"finished without rooms", fileOf(kOpening + kGeneral + kVisuals + kClosing), hahn(4, 0), ""},
        {"stopped after page 1", fileOf(kOpening), hahn(1, 0), ""},
        {"stopped after page 2", fileOf(kOpening + kGeneral), hahn(2, 0), ""},
        {"stopped after page 3", fileOf(kOpening + kGeneral + kVisuals), hahn(3, 0), ""},
        {"stopped after a room", oneRoomStopped, hahn(3, 1), ""},
        {"a room's last line torn", oneRoomStopped + fileOf(kTaproom).substr(0, fileOf(kTaproom).size() - 4), hahn(3, 1), oneRoomStopped},
        {"a room cut after its first line", oneRoomStopped + "\r\n", hahn(3, 1), oneRoomStopped},
        {"the finish without its author line", oneRoomStopped + "\r\n\r\n\r\n\r\n", hahn(3, 1), oneRoomStopped},
        {"the visuals cut", fileOf(kOpening + kGeneral + kVisuals, 26), hahn(2, 0), fileOf(kOpening + kGeneral)},
        {"the author line without its line end", finished.substr(0, finished.size() - 2), hahn(4, 2), finished},
        {"lookalikes", fileOf(kOpening + kGeneral + lookalikeVisuals + lookalikeRooms + kClosing), lookalikes, ""},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HouseSheet read;
        ASSERT_NO_THROW(read = vsk::readHouseReport(c.bytes));
        EXPECT_EQ(entriesOf(read), entriesOf(c.sheet));
        const std::string again = houseReportOf(read);
        const std::string& expected = c.writtenAgain.empty() ? c.bytes : c.writtenAgain;
        EXPECT_EQ(again, expected) << firstDifference(expected, again);
    }
}

TEST(HouseReader, RefusesWhatIsNoBuildingReport)
{
    TempFolder folder;
    const Lines finished = kOpening + kGeneral + kVisuals + kTaproom + kClosing;
    const struct {
        const char* what;
        std::string bytes;
        std::size_t line;
        std::vector<std::string> inReason;
    } cases[] = {
        {"empty file", "", 1, {"Die Datei ist leer", "VSK-HOUSE"}},
        {"city report", fileOf({cityBanner()}), 1, {"Stadtbericht", "keinen Hausbericht"}},
        {"page 1 cut", fileOf(kOpening, 3), 4, {"Zeile 4 fehlt", "Leerzeile"}},
        {"the heading of page 2 changed", fileOf(withLine(finished, 5, "ALLGEMEINES:")), 6, {"Zeile 6", "„ALLGEMEINE GEBÄUDEINFORMATIONEN:“"}},
        {"a room's label changed", fileOf(withLine(finished, 29, "MASSE: 10 x 12")), 30, {"Zeile 30", "„MAßE DES RAUMES: …“"}},
        {"a line after the author line", fileOf(finished + Lines{"Nachtrag"}), 38, {"Zeile 38", "„Nachtrag“"}},
    };
    ASSERT_EQ(finished.size(), 37u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            vsk::readHouseReport(c.bytes);
            ADD_FAILURE() << "read as a building report";
        } catch (const ReportFormatError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            for (const auto& part : c.inReason)
                EXPECT_NE(e.reason().find(part), std::string::npos) << "\"" << part << "\" not in: " << e.reason();
        }
    }
}

TEST(HouseReader, TakesWhatTextEditorsMakeOfAReport)
{
    TempFolder folder;
    for (const HouseSheet& sheet : {hahn(1, 0), hahn(3, 2), hahn(4, 2)}) {
        const std::string bytes = houseReportOf(sheet);
        for (const auto& change : editorChanges()) {
            // A stopped building may end in an empty line, which a lost last line end takes with it.
            if (!sheet.finished() && std::string(change.what).find("no ") != std::string::npos)
                continue;
            SCOPED_TRACE(std::to_string(sheet.pagesWritten) + " pages, " + change.what);
            HouseSheet read;
            ASSERT_NO_THROW(read = vsk::readHouseReport(change.change(bytes)));
            EXPECT_EQ(entriesOf(read), entriesOf(sheet));
            EXPECT_EQ(houseReportOf(read), bytes);
        }
    }
}
