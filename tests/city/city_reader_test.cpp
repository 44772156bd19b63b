#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/city_report.h"
#include "temp_folder.h"
#include "wizard_sheets.h"

using vsk::CityBusiness;
using vsk::CitySheet;
using vsk::CityTemple;
using vsk::ReportFormatError;
using namespace vsk::test;

namespace {

// A text as the report gives it back: a character Windows-1252 lacks is a "?" there.
std::string asWritten(const std::string& utf8)
{
    return vsk::decodeReportText("\xC4X" + vsk::toWindows1252(utf8)).substr(3);
}

std::string entriesOf(const CitySheet& s)
{
    std::string out = "pages=" + std::to_string(s.pagesWritten) + " name=[" + s.name + "] inhabitants=[" + s.inhabitants + "]\n";
    for (const CityTemple& t : s.temples)
        out += "temple [" + t.deity + "|" + t.size + "|" + t.splendour + "|" + t.consecrated + "]\n";
    for (const CityBusiness& b : s.businesses)
        out += "business [" + b.kind + "|" + b.quality + "|" + b.price + "|" + b.specialInfo + "|" + b.employees + "]\n";
    const auto& p = s.specials;
    out += "specials [" + p.location + "|" + p.ruler + "|" + p.crime + "|" + p.mainIndustry + "|" + p.wealth + "|" +
           p.fortification + "|" + p.races + "|" + p.particulars + "]\n";
    return out + "author [" + s.authorFirstName + "|" + s.authorLastName + "]\n";
}

// The sheet as far as a wizard stopped after `steps` of its steps has written it.
CitySheet stoppedAfter(CitySheet s, std::size_t steps)
{
    const std::size_t t = s.temples.size(), b = s.businesses.size();
    s.pagesWritten = int(steps >= 1) + int(steps >= t + 2) + int(steps >= t + b + 3) + int(steps >= t + b + 4);
    s.temples.resize(std::min(t, steps - 1));
    s.businesses.resize(steps >= t + 2 ? std::min(b, steps - t - 2) : 0);
    if (s.pagesWritten < 4) {
        s.specials = {};
        s.authorFirstName.clear();
        s.authorLastName.clear();
    }
    s.fileName.clear();
    return s;
}

}  // namespace

// The law for every city the wizard can give, finished or stopped after any page or entry:
// writing what was read gives the same bytes; and a stopped city resumed and walked on to its
// end gives the bytes of the city written in one go.
TEST(CityReader, WritingWhatWasReadGivesTheSameBytesAndAStoppedCityGoesOn)
{
    TempFolder folder;
    const std::uint32_t seed = testSeed(20270102);
    SheetGenerator generate(seed, reportLinesForPasting(vsk::WeaponSheet{}, vsk::CreatureSheet{}));
    WizardSheetGenerator wizard(generate);
    for (int i = 0; i < generatedSheets() / 10 && !HasFailure(); ++i) {
        const CitySheet sheet = wizard.city();
        const std::string whole = walkedReport(sheet);
        for (std::size_t steps = 1; steps <= stepCount(sheet) && !HasFailure(); ++steps) {
            const std::string where = "seed " + std::to_string(seed) + ", sheet " + std::to_string(i) + ", steps " + std::to_string(steps);
            const std::string bytes = walkedReport(sheet, steps);
            ASSERT_EQ(whole.substr(0, bytes.size()), bytes) << where;
            CitySheet read;
            try {
                read = vsk::readCityReport(bytes);
            } catch (const ReportFormatError& e) {
                FAIL() << where << ": " << e.what() << "\n" << entriesOf(sheet);
            }
            const CitySheet expected = stoppedAfter(sheet, steps);
            if (expected.authorFirstName.find(' ') == std::string::npos)
                EXPECT_EQ(entriesOf(read), asWritten(entriesOf(expected))) << where;
            else
                EXPECT_EQ(read.pagesWritten, expected.pagesWritten) << where;
            const std::string again = cityReportOf(read);
            ASSERT_EQ(again, bytes) << where << ": " << firstDifference(bytes, again);
            if (read.finished())
                continue;
            // Resumed where it stopped, then the steps the wizard had not taken.
            read.fileName = "fortgesetzt";
            vsk::HeldFiles held;
            vsk::ReportChannel channel(vsk::ReportChannel::Mode::Direct, held);
            vsk::CityReport report(channel);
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

const Lines kOpening = {cityBanner(), "", "", "", "", "GRUNDELEGENDE STADTINFORMATIONEN:", "", "NAME DER STADT: Flussheim",
                        "EINWOHNERZAHL: 3400", "", "", "", "RELIGIÖSE INFORMATIONEN:", ""};
const Lines kPraios = {"GOTTHEIT DES TEMPELS: Praios", "GRÖSSE DES TEMPELS: groß", "SCHÖNHEIT / REICHTUM DES TEMPELS: prächtig",
                       "NAMEN DER GEWEIHTEN: Alrik", ""};
const Lines kTemplesEnd = {"", "", "", "GEWERBLICHE INFORMATIONEN:", ""};
const Lines kSmithy = {"ART DES BETRIEBES / DER DIENSTLEISTUNG: Schmiede", "QUALITÄT: gut", "PREIS: teuer",
                       "SPEZIELLE INFORMATIONEN Esse", "NAMEN DER ANGESTELLTEN: Ugdalf", ""};
const Lines kBusinessesEnd = {"", "", "", "SPEZIELLE INFORMATIONEN: ", ""};
const Lines kClosing = {"WO LIEGT DIE STADT: Am Fluss", "WER REGIERT DIE STADT: Graf", "HÖHE DER KRIMINALITÄT: niedrig",
                        "HAUPTWIRTSCHAFTSZWEIG DER STADT: Handel", "ALLGEMEINER REICHTUM DER STADT: hoch",
                        "BEFESTIGUNG / WACHEN DER STADT: Mauer", "RASSEN DER EINWOHNER: Menschen",
                        "SONSTIGE BESONDERHEITEN DER STADT: Markt", "", "", "", "", "Diese Stadt wurde von Anna Maria erstellt."};

CitySheet flussheim(int pages, std::size_t temples, std::size_t businesses)
{
    CitySheet s;
    s.name = "Flussheim";
    s.inhabitants = "3400";
    s.temples.assign(temples, CityTemple{"Praios", "groß", "prächtig", "Alrik"});
    s.businesses.assign(businesses, CityBusiness{"Schmiede", "gut", "teuer", "Esse", "Ugdalf"});
    if (pages == 4) {
        s.specials = {"Am Fluss", "Graf", "niedrig", "Handel", "hoch", "Mauer", "Menschen", "Markt"};
        s.authorFirstName = "Anna";
        s.authorLastName = "Maria";
    }
    s.pagesWritten = pages;
    return s;
}

}  // namespace

// Reports written out by hand, and what each is read as.
TEST(CityReader, HandWrittenReports)
{
    CitySheet lookalikes = flussheim(4, 1, 1);
    lookalikes.name = "GOTTHEIT DES TEMPELS: ";
    lookalikes.temples[0].deity = "GEWERBLICHE INFORMATIONEN:";
    lookalikes.businesses[0].specialInfo = ": SPEZIELLE INFORMATIONEN: ";
    lookalikes.specials.location = "Diese Stadt wurde von Anna Maria erstellt.";
    Lines lookalikeOpening = withLine(kOpening, 7, "NAME DER STADT: GOTTHEIT DES TEMPELS: ");
    Lines lookalikeTemple = withLine(kPraios, 0, "GOTTHEIT DES TEMPELS: GEWERBLICHE INFORMATIONEN:");
    Lines lookalikeBusiness = withLine(kSmithy, 3, "SPEZIELLE INFORMATIONEN : SPEZIELLE INFORMATIONEN: ");
    Lines lookalikeClosing = withLine(kClosing, 0, "WO LIEGT DIE STADT: Diese Stadt wurde von Anna Maria erstellt.");

    CitySheet emptyEntries = flussheim(4, 2, 2);
    emptyEntries.temples.assign(2, CityTemple{});
    emptyEntries.businesses.assign(2, CityBusiness{});
    const Lines emptyTemple = {"GOTTHEIT DES TEMPELS: ", "GRÖSSE DES TEMPELS: ", "SCHÖNHEIT / REICHTUM DES TEMPELS: ", "NAMEN DER GEWEIHTEN: ", ""};
    const Lines emptyBusiness = {"ART DES BETRIEBES / DER DIENSTLEISTUNG: ", "QUALITÄT: ", "PREIS: ", "SPEZIELLE INFORMATIONEN ",
                                 "NAMEN DER ANGESTELLTEN: ", ""};

    const std::string twoTemplesStopped = fileOf(kOpening + kPraios + kPraios);
    const std::string noEntries = fileOf(kOpening + kTemplesEnd + kBusinessesEnd + kClosing);
    const struct {
        const char* what;
        std::string bytes;
        CitySheet sheet;
        std::string writtenAgain;  // "" when it is bytes itself
    } cases[] = {
        {"finished", fileOf(kOpening + kPraios + kPraios + kTemplesEnd + kSmithy + kBusinessesEnd + kClosing), flussheim(4, 2, 1), ""},
        {"finished without entries", fileOf(kOpening + kTemplesEnd + kBusinessesEnd + kClosing), flussheim(4, 0, 0), ""},
        {"stopped after page 1", fileOf(kOpening), flussheim(1, 0, 0), ""},
        {"stopped after two temples", twoTemplesStopped, flussheim(1, 2, 0), ""},
        {"stopped after page 2", fileOf(kOpening + kPraios + kTemplesEnd), flussheim(2, 1, 0), ""},
        {"stopped after a business", fileOf(kOpening + kTemplesEnd + kSmithy), flussheim(2, 0, 1), ""},
        {"stopped after page 3", fileOf(kOpening + kTemplesEnd + kSmithy + kBusinessesEnd), flussheim(3, 0, 1), ""},
        {"a temple cut in its middle", twoTemplesStopped + fileOf(kPraios, 2), flussheim(1, 2, 0), twoTemplesStopped},
        {"a temple's last line torn", twoTemplesStopped + fileOf(kPraios, 4).substr(0, fileOf(kPraios, 4).size() - 7),
         flussheim(1, 2, 0), twoTemplesStopped},
        {"the end of page 2 cut", twoTemplesStopped + "\r\n\r\n", flussheim(1, 2, 0), twoTemplesStopped},
        {"the finish without its author line", fileOf(kOpening + kTemplesEnd + kBusinessesEnd + kClosing, 36), flussheim(3, 0, 0),
         fileOf(kOpening + kTemplesEnd + kBusinessesEnd)},
        {"the author line without its line end", noEntries.substr(0, noEntries.size() - 2), flussheim(4, 0, 0), noEntries},
        {"lookalikes", fileOf(lookalikeOpening + lookalikeTemple + kTemplesEnd + lookalikeBusiness + kBusinessesEnd + lookalikeClosing),
         lookalikes, ""},
        {"empty entries", fileOf(kOpening + emptyTemple + emptyTemple + kTemplesEnd + emptyBusiness + emptyBusiness + kBusinessesEnd + kClosing),
         emptyEntries, ""},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CitySheet read;
        ASSERT_NO_THROW(read = vsk::readCityReport(c.bytes));
        EXPECT_EQ(entriesOf(read), entriesOf(c.sheet));
        const std::string again = cityReportOf(read);
        const std::string& expected = c.writtenAgain.empty() ? c.bytes : c.writtenAgain;
        EXPECT_EQ(again, expected) << firstDifference(expected, again);
    }
}

TEST(CityReader, RefusesWhatIsNoCityReport)
{
    TempFolder folder;
    const Lines finished = kOpening + kPraios + kTemplesEnd + kSmithy + kBusinessesEnd + kClosing;
    const struct {
        const char* what;
        std::string bytes;
        std::size_t line;
        std::vector<std::string> inReason;
    } cases[] = {
        {"empty file", "", 1, {"Die Datei ist leer", "VSK-CITY"}},
        {"house report", fileOf({houseBanner(), "", "", "", ""}), 1, {"Hausbericht", "keinen Stadtbericht"}},
        {"page 1 cut", fileOf(kOpening, 9), 10, {"Zeile 10 fehlt", "nach Zeile 9", "Leerzeile"}},
        {"inhabitants label changed", fileOf(withLine(finished, 8, "EINWOHNER: 3400")), 9, {"Zeile 9", "„EINWOHNERZAHL: …“"}},
        {"a temple's label changed", fileOf(withLine(finished, 15, "GRÖSSE: groß")), 16, {"Zeile 16", "„GRÖSSE DES TEMPELS: …“"}},
        {"neither a temple nor the end of the temples", fileOf(withLine(finished, 19, "Ein Tempel")), 20,
         {"Zeile 20", "„Ein Tempel“", "„GOTTHEIT DES TEMPELS: …“ oder eine Leerzeile"}},
        {"the heading of the businesses changed", fileOf(withLine(finished, 22, "GEWERBE:")), 23, {"Zeile 23", "„GEWERBLICHE INFORMATIONEN:“"}},
        {"a special fact lost", fileOf(withLine(finished, 36, "")), 37, {"Zeile 37", "„WER REGIERT DIE STADT: …“"}},
        {"a line after the author line", fileOf(finished + Lines{"Nachtrag"}), 49, {"Zeile 49", "„Nachtrag“", "Ende der Datei"}},
    };
    ASSERT_EQ(finished[19], "");
    ASSERT_EQ(finished[36], "WER REGIERT DIE STADT: Graf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            vsk::readCityReport(c.bytes);
            ADD_FAILURE() << "read as a city report";
        } catch (const ReportFormatError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            for (const auto& part : c.inReason)
                EXPECT_NE(e.reason().find(part), std::string::npos) << "\"" << part << "\" not in: " << e.reason();
        }
    }
}

TEST(CityReader, TakesWhatTextEditorsMakeOfAReport)
{
    TempFolder folder;
    for (const CitySheet& sheet : {flussheim(1, 2, 0), flussheim(2, 2, 1), flussheim(4, 2, 1)}) {
        const std::string bytes = cityReportOf(sheet);
        for (const auto& change : editorChanges()) {
            // A stopped city ends in an empty line, which a lost last line end takes with it, as a torn write would.
            if (!sheet.finished() && std::string(change.what).find("no ") != std::string::npos)
                continue;
            SCOPED_TRACE(std::to_string(sheet.pagesWritten) + " pages, " + change.what);
            const std::string changed = change.change(bytes);
            CitySheet read;
            ASSERT_NO_THROW(read = vsk::readCityReport(changed));
            EXPECT_EQ(entriesOf(read), entriesOf(sheet));
            EXPECT_EQ(cityReportOf(read), bytes);
        }
    }
}

// An opened city edited aside: resumed on a one-click channel, the file stays as it was until
// the finish puts the whole new report in place; abandoned, it stays as it was.
TEST(CityReader, ResumedAsideReplacesTheFileOnlyAtTheFinish)
{
    TempFolder folder;
    const std::string stopped = fileOf(kOpening + kPraios);
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "finished" : "abandoned");
        writeBytes("stadt.txt", stopped);
        CitySheet read = vsk::readCityReport(readBytes("stadt.txt"));
        read.fileName = "stadt";
        vsk::HeldFiles held;
        vsk::ReportChannel channel(vsk::ReportChannel::Mode::Replace, held);
        vsk::CityReport report(channel);
        report.resume(read);
        report.addTemple(CityTemple{"Praios", "groß", "prächtig", "Alrik"});
        report.endTemples();
        EXPECT_EQ(readBytes("stadt.txt"), stopped);
        if (!finish) {
            report.abandon();
            EXPECT_EQ(readBytes("stadt.txt"), stopped);
            EXPECT_EQ(folder.entries(), std::vector<std::string>{"stadt.txt"});
            continue;
        }
        report.endBusinesses();
        report.finish(vsk::CitySpecials{"Am Fluss", "Graf", "niedrig", "Handel", "hoch", "Mauer", "Menschen", "Markt"}, "Anna", "Maria");
        EXPECT_EQ(readBytes("stadt.txt"), fileOf(kOpening + kPraios + kPraios + kTemplesEnd + kBusinessesEnd + kClosing));
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"stadt.txt"});
    }
}
