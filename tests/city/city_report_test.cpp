/*
 * Drives CityReport through begin, addTemple, endTemples, addBusiness, endBusinesses and finish in
 * that order, then compares the resulting text file byte for byte with expected lines. One full
 * report of 53 lines serves as the reference, and shorter prefixes of it stand for reports that
 * are still open or were abandoned. Other tests compute line positions from the number of temples
 * and businesses, or spell out single bytes to pin the encoding. A new CityFixture for each
 * scenario keeps files and channel state from leaking between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "city/city_report.h"
#include "report_bytes.h"
#include "temp_folder.h"

using vsk::CityBusiness;
using vsk::CityReport;
using vsk::CitySpecials;
using vsk::CityTemple;
using vsk::HeldFiles;
using vsk::ReportChannel;
using namespace vsk::test;

namespace {

// A city channel as the application sets it up.
struct CityFixture {
    // Member order matters: channel is built from held and report from channel, so each must be
    // declared after what it uses. Destruction runs in reverse, so the folder outlives the channel
    // and any file it still has open.
    TempFolder folder;
    HeldFiles held;
    ReportChannel channel{ReportChannel::Mode::Direct, held};
    CityReport report{channel};
};

// The two temples differ in all four values, so swapped or repeated blocks show up in the
// comparison with the reference report.
const CityTemple kTempleA{"Praios", "groß", "prächtig", "Hochwürden Alrik"};
const CityTemple kTempleB{"Rondra", "klein", "schlicht", "Schwester Ailin, Bruder Gero"};
const CityBusiness kBusiness{"Schmiede", "gut", "teuer", "Hat eine Esse aus Zwergenstahl", "Meister Ugdalf"};
// Values are positional and follow the order of the eight lines that finish writes. They are all
// strings, so reordering the fields would still compile and only shift values under the wrong
// labels.
const CitySpecials kSpecials{"Am Großen Fluss", "Graf Answin", "niedrig", "Flusshandel",
                             "wohlhabend", "Stadtmauer, 40 Gardisten", "Menschen, Zwerge", "Jährlicher Markt"};

// The report of a city with two temples and one business, line by line.
const Lines kTwoTemplesOneBusiness = {
    cityBanner(),
    "", "", "", "",
    "GRUNDELEGENDE STADTINFORMATIONEN:",
    "",
    "NAME DER STADT: Flussheim",
    "EINWOHNERZAHL: 3400",
    "", "", "",
    "RELIGIÖSE INFORMATIONEN:",
    "",
    "GOTTHEIT DES TEMPELS: Praios",
    "GRÖSSE DES TEMPELS: groß",
    "SCHÖNHEIT / REICHTUM DES TEMPELS: prächtig",
    "NAMEN DER GEWEIHTEN: Hochwürden Alrik",
    "",
    "GOTTHEIT DES TEMPELS: Rondra",
    "GRÖSSE DES TEMPELS: klein",
    "SCHÖNHEIT / REICHTUM DES TEMPELS: schlicht",
    "NAMEN DER GEWEIHTEN: Schwester Ailin, Bruder Gero",
    "",
    "", "", "",
    "GEWERBLICHE INFORMATIONEN:",
    "",
    "ART DES BETRIEBES / DER DIENSTLEISTUNG: Schmiede",
    "QUALITÄT: gut",
    "PREIS: teuer",
    "SPEZIELLE INFORMATIONEN Hat eine Esse aus Zwergenstahl",
    "NAMEN DER ANGESTELLTEN: Meister Ugdalf",
    "",
    "", "", "",
    "SPEZIELLE INFORMATIONEN: ",
    "",
    "WO LIEGT DIE STADT: Am Großen Fluss",
    "WER REGIERT DIE STADT: Graf Answin",
    "HÖHE DER KRIMINALITÄT: niedrig",
    "HAUPTWIRTSCHAFTSZWEIG DER STADT: Flusshandel",
    "ALLGEMEINER REICHTUM DER STADT: wohlhabend",
    "BEFESTIGUNG / WACHEN DER STADT: Stadtmauer, 40 Gardisten",
    "RASSEN DER EINWOHNER: Menschen, Zwerge",
    "SONSTIGE BESONDERHEITEN DER STADT: Jährlicher Markt",
    "", "", "", "",
    "Diese Stadt wurde von Brannholt Eisenfaust erstellt.",
};

}  // namespace

// The wizard's file after each page: exactly the lines written so far are on disk.
TEST(CityReport, EachOperationLeavesItsLinesOnDisk)
{
    // Must be declared before steps, whose lambdas capture it by reference.
    CityFixture f;
    // The counts are cumulative, so the steps only hold in this order. begin writes 14 lines, a
    // temple 5, endTemples 5, a business 6, endBusinesses 5 and finish 13: 14 + 5 + 5 + 5 + 6 + 5
    // + 13 = 53. A changed layout needs new counts here as well as in the reference lines.
    const struct {
        const char* operation;
        std::function<void()> call;
        std::size_t lines;
    } steps[] = {
        {"begin", [&] { f.report.begin("Flussheim", "3400", "flussheim"); }, 14},
        {"addTemple A", [&] { f.report.addTemple(kTempleA); }, 19},
        {"addTemple B", [&] { f.report.addTemple(kTempleB); }, 24},
        {"endTemples", [&] { f.report.endTemples(); }, 29},
        {"addBusiness", [&] { f.report.addBusiness(kBusiness); }, 35},
        {"endBusinesses", [&] { f.report.endBusinesses(); }, 40},
        {"finish", [&] { f.report.finish(kSpecials, "Brannholt", "Eisenfaust"); }, 53},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.operation);
        step.call();
        // The file is read while the report is still open, so a line that sat in a buffer until
        // closing would fail here. For example, after the first temple the file must equal the
        // first 19 reference lines.
        EXPECT_EQ(readBytes("flussheim.txt"), fileOf(kTwoTemplesOneBusiness, step.lines));
    }
    EXPECT_FALSE(f.channel.isOpen()) << "finish closes the report";
    EXPECT_EQ(readBytes("flussheim.txt"), fileOf(kTwoTemplesOneBusiness));
    // Ties the last step's count to the reference list, so lines appended to the list can't go
    // unchecked by the steps.
    EXPECT_EQ(kTwoTemplesOneBusiness.size(), 53u);
    EXPECT_EQ(f.folder.entries(), std::vector<std::string>{"flussheim.txt"});
}

// With no temples or businesses the section headings still appear, one directly after the other,
// which leaves 14 + 5 + 5 + 13 = 37 lines.
TEST(CityReport, EmptyCityWithoutEntries)
{
    CityFixture f;
    f.report.begin("", "", "");
    f.report.endTemples();
    f.report.endBusinesses();
    f.report.finish(CitySpecials{}, "", "");
    const std::string bytes = readBytes(".txt");
    EXPECT_EQ(bytes, fileOf({
                         cityBanner(),
                         "", "", "", "",
                         "GRUNDELEGENDE STADTINFORMATIONEN:",
                         "",
                         "NAME DER STADT: ",
                         "EINWOHNERZAHL: ",
                         "", "", "",
                         "RELIGIÖSE INFORMATIONEN:",
                         "",
                         "", "", "",
                         "GEWERBLICHE INFORMATIONEN:",
                         "",
                         "", "", "",
                         "SPEZIELLE INFORMATIONEN: ",
                         "",
                         "WO LIEGT DIE STADT: ",
                         "WER REGIERT DIE STADT: ",
                         "HÖHE DER KRIMINALITÄT: ",
                         "HAUPTWIRTSCHAFTSZWEIG DER STADT: ",
                         "ALLGEMEINER REICHTUM DER STADT: ",
                         "BEFESTIGUNG / WACHEN DER STADT: ",
                         "RASSEN DER EINWOHNER: ",
                         "SONSTIGE BESONDERHEITEN DER STADT: ",
                         "", "", "", "",
                         "Diese Stadt wurde von   erstellt.",
                     }));
    // The umlauts are given here as single raw bytes, independent of how fileOf encodes its lines.
    // The size is asserted first because the indexes below would otherwise run past the end.
    const auto lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines[12], "RELIGI\xD6SE INFORMATIONEN:");
    EXPECT_EQ(lines[17], "GEWERBLICHE INFORMATIONEN:");
    EXPECT_EQ(lines[22], "SPEZIELLE INFORMATIONEN: ");
    EXPECT_EQ(lines[24], "WO LIEGT DIE STADT: ");
    EXPECT_EQ(lines[26], "H\xD6HE DER KRIMINALIT\xC4T: ");
    EXPECT_EQ(f.folder.entries(), std::vector<std::string>{".txt"});
}

TEST(CityReport, LayoutFollowsTheNumberOfTemplesAndBusinesses)
{
    // Covers none, one and several of both kinds, including each kind without the other.
    const struct {
        std::size_t temples;
        std::size_t businesses;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}, {2, 1}, {3, 2}, {10, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.temples) + " temples, " + std::to_string(c.businesses) + " businesses");
        // Created inside the loop so that stadt.txt starts afresh for each case.
        CityFixture f;
        f.report.begin("Stadt", "1", "stadt");
        for (std::size_t i = 0; i < c.temples; ++i)
            f.report.addTemple(kTempleA);
        f.report.endTemples();
        for (std::size_t i = 0; i < c.businesses; ++i)
            f.report.addBusiness(kBusiness);
        f.report.endBusinesses();
        f.report.finish(kSpecials, "A", "B");
        const auto lines = splitLines(readBytes("stadt.txt"));
        const std::size_t T = c.temples, B = c.businesses;
        // 37 lines are fixed, a temple adds 5 and a business 6. Two temples and one business give
        // 37 + 10 + 6 = 53, matching the reference report.
        ASSERT_EQ(lines.size(), 37 + 5 * T + 6 * B);
        // Indexes written with - 1 turn a line number counted from 1 into a vector index; the
        // others are already counted from 0.
        EXPECT_EQ(lines[13 - 1], "RELIGI\xD6SE INFORMATIONEN:");
        for (std::size_t i = 0; i < T; ++i) {
            // The same temple added again gives the same block again.
            EXPECT_EQ(lines[14 + 5 * i], "GOTTHEIT DES TEMPELS: Praios");
            EXPECT_EQ(lines[17 + 5 * i], "NAMEN DER GEWEIHTEN: Hochw\xFCrden Alrik");
            EXPECT_EQ(lines[18 + 5 * i], "");
        }
        EXPECT_EQ(lines[18 + 5 * T - 1], "GEWERBLICHE INFORMATIONEN:");
        for (std::size_t i = 0; i < B; ++i) {
            // Skips the 14 lines of begin, the temple blocks and the 5 lines of endTemples. With
            // two temples the first business starts at index 29, the 30th line.
            const std::size_t first = 19 + 5 * T + 6 * i;
            EXPECT_EQ(lines[first], "ART DES BETRIEBES / DER DIENSTLEISTUNG: Schmiede");
            EXPECT_EQ(lines[first + 1], "QUALIT\xC4T: gut");
            EXPECT_EQ(lines[first + 3], "SPEZIELLE INFORMATIONEN Hat eine Esse aus Zwergenstahl");
            EXPECT_EQ(lines[first + 4], "NAMEN DER ANGESTELLTEN: Meister Ugdalf");
        }
        EXPECT_EQ(lines[23 + 5 * T + 6 * B - 1], "SPEZIELLE INFORMATIONEN: ");
        // The literal is split after the byte because a hex escape takes in all hex digits that
        // follow, and the e of the next word is one.
        EXPECT_EQ(lines[25 + 5 * T + 6 * B - 1], "WO LIEGT DIE STADT: Am Gro\xDF" "en Fluss");
        EXPECT_EQ(lines.back(), "Diese Stadt wurde von A B erstellt.");
    }
}

TEST(CityReport, AbandonKeepsWhatWasWrittenAndClosesTheReport)
{
    const struct {
        const char* what;
        int temples;  // -1: abandoned straight after begin
        std::size_t lines;
    } cases[] = {
        {"after begin", -1, 14},
        {"after one temple", 1, 19},
        {"after two temples and endTemples", 2, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CityFixture f;
        f.report.begin("Flussheim", "3400", "flussheim");
        // The conditions build on each other: -1 skips both, 1 adds one temple, and 2 adds both
        // and also closes the temple section, giving 14 + 5 + 5 + 5 = 29 lines.
        if (c.temples >= 1)
            f.report.addTemple(kTempleA);
        if (c.temples >= 2) {
            f.report.addTemple(kTempleB);
            f.report.endTemples();
        }
        f.report.abandon();
        EXPECT_FALSE(f.channel.isOpen());
        EXPECT_EQ(readBytes("flussheim.txt"), fileOf(kTwoTemplesOneBusiness, c.lines));
        EXPECT_NO_THROW(f.report.abandon()) << "abandoning a closed report does nothing";
    }
}

TEST(CityReport, ASecondBeginIsRefusedAndTheCityInProgressGoesOn)
{
    CityFixture f;
    f.report.begin("Flussheim", "3400", "flussheim");
    f.report.addTemple(kTempleA);
    // Tries the name of the file already open and a different one. Both must throw without closing
    // the channel, so that the calls after the loop can continue the first city.
    for (const char* baseName : {"flussheim", "andere"}) {
        SCOPED_TRACE(baseName);
        EXPECT_THROW(f.report.begin("Andere", "1", baseName), vsk::ReportError);
        EXPECT_TRUE(f.channel.isOpen());
    }
    f.report.addTemple(kTempleB);
    f.report.endTemples();
    f.report.addBusiness(kBusiness);
    f.report.endBusinesses();
    f.report.finish(kSpecials, "Brannholt", "Eisenfaust");
    // The complete file shows that the refused calls neither truncated it nor added lines, and the
    // folder listing shows that no second file was created.
    EXPECT_EQ(readBytes("flussheim.txt"), fileOf(kTwoTemplesOneBusiness));
    EXPECT_EQ(f.folder.entries(), std::vector<std::string>{"flussheim.txt"});
}

TEST(CityReport, ValuesAreWrittenAsTyped)
{
    CityFixture f;
    // The input is UTF-8 with spaces at both ends of the name, which must survive. The second
    // value holds a narrow no-break space, an en dash and an omega.
    f.report.begin("  Kh\xC3\xB4m ", "ca. 3\xE2\x80\xAF" "000 – Ω", "stadt");
    f.report.addTemple({" ", "", "", ""});
    f.report.abandon();
    const auto lines = splitLines(readBytes("stadt.txt"));
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[7], "NAME DER STADT:   Kh\xF4m ");
    // Output is Windows-1252: the en dash has a place there, byte 0x96, while the narrow space and
    // the omega have none and each become one question mark.
    EXPECT_EQ(lines[8], "EINWOHNERZAHL: ca. 3?000 \x96 ?");
    EXPECT_EQ(lines[14], "GOTTHEIT DES TEMPELS:  ");
    EXPECT_EQ(lines[15], "GR\xD6SSE DES TEMPELS: ");
    EXPECT_EQ(lines[16], "SCH\xD6NHEIT / REICHTUM DES TEMPELS: ");
}
