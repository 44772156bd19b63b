#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_bytes.h"
#include "temp_folder.h"
#include "weapon/weapon_report.h"

using vsk::HeldFiles;
using vsk::ReportChannel;
using vsk::WeaponSheet;
using namespace vsk::test;

namespace {

// Writes the sheet through a fresh channel, as the Armory does, and returns the bytes.
std::string reportOf(const WeaponSheet& sheet)
{
    HeldFiles held;
    ReportChannel channel(ReportChannel::Mode::Replace, held);
    vsk::writeWeaponReport(channel, sheet);
    EXPECT_FALSE(channel.isOpen()) << "the writer commits the report itself";
    return readBytes(sheet.fileName + ".txt");
}

WeaponSheet fullSheet()
{
    WeaponSheet s;
    s.name = "Brannholts Klinge";
    // The tab at the end has to reach the file unchanged.
    s.category = "Scharfe Hiebwaffen\t";
    s.length = "90 cm";
    s.weight = "70";
    s.description = "Eine lange Klinge.\r\nMit Runen verziert.\r\nSehr alt.";
    s.damageDice = "1";
    s.damageBonus = "4";
    s.strengthBonus = "14";
    s.comparisonLeft = "0";
    s.comparisonRight = "-1";
    s.breakageFactor = "2";
    // All eight flags are set, even the two dwarf ones that contradict each other, so one report
    // shows the full order of the sentences.
    s.isUnique = s.privilegedOnly = s.isMagic = s.isRitual = 1;
    s.dwarvesOnly = s.notForDwarves = s.twoHanded = s.isIllegal = 1;
    s.price = "250";
    s.tradeRemarks = "Nur beim Schmied in Gareth.\r\nSelten.";
    s.fileName = "klinge";
    s.authorFirstName = "Brannholt";
    s.authorLastName = "Eisenfaust";
    return s;
}

}  // namespace

TEST(WeaponReport, FullSheet)
{
    TempFolder folder;
    const std::string bytes = reportOf(fullSheet());
    EXPECT_EQ(bytes, fileOf({
                         weaponBanner(),
                         "", "", "", "",
                         "GRUNDLEGENDE WAFFENINFORMATIONEN:",
                         "",
                         "WAFFENNAME:  Brannholts Klinge",
                         "KATEGORIE DER WAFFE:  Scharfe Hiebwaffen\t",
                         "LÄNGE DER WAFFE:  90 cm",
                         "GEWICHT DER WAFFE:  70 Unzen",
                         "BESCHREIBUNG DER WAFFE:  Eine lange Klinge.",
                         "Mit Runen verziert.",
                         "Sehr alt.",
                         "", "", "",
                         "SPIELTECHNISCHE WERTE UND EIGENSCHAFTEN:",
                         "",
                         "SCHADEN DER WAFFE:  1W+4",
                         "KÖRPERKRAFTZUSCHLAG:  KK-14",
                         "WAFFENVERGLEICH:  0 / -1",
                         "BRUCHFAKTOR:  2",
                         "", "", "",
                         "BESONDERE EIGENSCHAFTEN DER WAFFE:",
                         "",
                         "Die Waffe ist einzigartig.",
                         "Die Waffe ist nur für Privilegierte.",
                         "Die Waffe ist magisch.",
                         "Die Waffe ist eine rituelle bzw. religi",
                         "Die Waffe ist nur für Zwerge geeignet.",
                         "Die Waffe ist nicht für Zwerge geeignet.",
                         "Die Waffe ist eine Zweihandwaffe.",
                         "Die Waffe ist illegal.",
                         "", "", "",
                         "HANDELSTECHNISCHE EIGENSCHAFTEN DER WAFFE:",
                         "",
                         "PREIS DER WAFFE:  250 Silbertaler",
                         "BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  Nur beim Schmied in Gareth.",
                         "Selten.",
                         "", "", "", "",
                         "DIESE WAFFE WURDE VON  Brannholt Eisenfaust  ERSTELLT.",
                     }));
    // 46 written lines; the two multi-line texts add three more to the file.
    EXPECT_EQ(splitLines(bytes).size(), 49u);
    // A working file left behind in the folder would fail here.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"klinge.txt"});
}

TEST(WeaponReport, EmptySheetWritesTheLabelsAlone)
{
    TempFolder folder;
    const std::string bytes = reportOf(WeaponSheet{});
    // What a fresh form saves, but for the category the form starts with.
    EXPECT_EQ(bytes, fileOf(withLine(freshWeaponReport(), 8, "KATEGORIE DER WAFFE:  ")));

    const auto lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[7], "WAFFENNAME:  ");
    // The label's bytes exactly: Ä is the single byte C4.
    EXPECT_EQ(lines[9], "\x4C\xC4\x4E\x47\x45\x20\x44\x45\x52\x20\x57\x41\x46\x46\x45\x3A\x20\x20");
    EXPECT_EQ(lines[18], "K\xD6RPERKRAFTZUSCHLAG:  KK-");
    // The empty file name is not refused: the extension alone becomes the name.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{".txt"});
}

TEST(WeaponReport, EachSpecialPropertyWritesItsOwnSentence)
{
    // Pointers to members let one loop set each flag in turn. The sentences are spelled in
    // Windows-1252 bytes because they are compared with raw lines of the file.
    const struct {
        int WeaponSheet::*field;
        const char* sentence;
    } cases[] = {
        {&WeaponSheet::isUnique, "Die Waffe ist einzigartig."},
        {&WeaponSheet::privilegedOnly, "Die Waffe ist nur f\xFCr Privilegierte."},
        {&WeaponSheet::isMagic, "Die Waffe ist magisch."},
        {&WeaponSheet::isRitual, "Die Waffe ist eine rituelle bzw. religi"},
        {&WeaponSheet::dwarvesOnly, "Die Waffe ist nur f\xFCr Zwerge geeignet."},
        {&WeaponSheet::notForDwarves, "Die Waffe ist nicht f\xFCr Zwerge geeignet."},
        {&WeaponSheet::twoHanded, "Die Waffe ist eine Zweihandwaffe."},
        {&WeaponSheet::isIllegal, "Die Waffe ist illegal."},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        WeaponSheet sheet;
        sheet.*c.field = 1;
        const auto lines = splitLines(reportOf(sheet));
        // One line more than the empty report: the sentence at 26 comes before the three
        // separating empty lines and moves the next heading from 29 to 30.
        ASSERT_EQ(lines.size(), 39u);
        EXPECT_EQ(lines[24], "BESONDERE EIGENSCHAFTEN DER WAFFE:");
        EXPECT_EQ(lines[25], "");
        EXPECT_EQ(lines[26], c.sentence);
        EXPECT_EQ(lines[27], "");
        EXPECT_EQ(lines[30], "HANDELSTECHNISCHE EIGENSCHAFTEN DER WAFFE:");
    }
}

TEST(WeaponReport, LineCountIs38PlusSetProperties)
{
    TempFolder folder;
    for (int k = 0; k <= 8; ++k) {
        SCOPED_TRACE(k);
        WeaponSheet sheet;
        // This is not the order of the report, so the count is seen not to depend on which flags
        // are set. For example, k = 2 sets isIllegal and dwarvesOnly, the eighth and fifth
        // sentences, and gives 40 lines.
        int* fields[] = {&sheet.isIllegal, &sheet.dwarvesOnly, &sheet.isUnique, &sheet.twoHanded,
                         &sheet.isMagic, &sheet.notForDwarves, &sheet.privilegedOnly, &sheet.isRitual};
        for (int i = 0; i < k; ++i)
            *fields[i] = 1;
        const auto lines = splitLines(reportOf(sheet));
        EXPECT_EQ(lines.size(), 38u + static_cast<unsigned>(k));
        EXPECT_EQ(lines.back(), "DIESE WAFFE WURDE VON     ERSTELLT.");
    }
}

TEST(WeaponReport, IndestructibleDropsTheBreakageFactor)
{
    // With the flag set, factor "5" and an empty factor give the same line, so the 5 cannot be
    // recovered from the report.
    const struct {
        int indestructible;
        const char* factor;
        std::string line;
    } cases[] = {
        {1, "5", "BRUCHFAKTOR:  Die Waffe ist unzerst\xF6rbar."},
        {1, "", "BRUCHFAKTOR:  Die Waffe ist unzerst\xF6rbar."},
        {0, "5", "BRUCHFAKTOR:  5"},
        {0, "", "BRUCHFAKTOR:  "},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        WeaponSheet sheet;
        sheet.indestructible = c.indestructible;
        sheet.breakageFactor = c.factor;
        const auto lines = splitLines(reportOf(sheet));
        ASSERT_EQ(lines.size(), 38u);
        // The neighbouring lines are checked too, to show that the sentence takes the place of the
        // value and adds no line.
        EXPECT_EQ(lines[19], "WAFFENVERGLEICH:   / ");
        EXPECT_EQ(lines[20], c.line);
        EXPECT_EQ(lines[21], "");
    }
}

TEST(WeaponReport, TextsAreWrittenAsTypedInWindows1252)
{
    // A hex escape takes in each hex digit that follows it, so "\xD6" "fen" and "\xDC" "bel" are
    // split; f and b would otherwise join the number. A character that Windows-1252 lacks becomes
    // one question mark, as Ω and ✓ do, while the dash and the euro sign have the bytes 96 and 80.
    // The weight takes words as well as numbers, and its unit is still added.
    const struct {
        const char* what;
        std::string WeaponSheet::*field;
        std::string value;
        std::size_t line;
        std::string bytes;
    } cases[] = {
        {"initial category", &WeaponSheet::category, "Wählen sie die Art der Waffe", 8,
         "KATEGORIE DER WAFFE:  W\xE4hlen sie die Art der Waffe"},
        {"umlauts and sharp s", &WeaponSheet::name, "Äxte Öfen Übel äöüß", 7,
         "WAFFENNAME:  \xC4xte \xD6" "fen \xDC" "bel \xE4\xF6\xFC\xDF"},
        {"characters Windows-1252 lacks", &WeaponSheet::name, "Ωmega – 50 € ✓", 7, "WAFFENNAME:  ?mega \x96 50 \x80 ?"},
        {"leading and trailing spaces", &WeaponSheet::length, "  2 Schritt ", 9, "L\xC4NGE DER WAFFE:    2 Schritt "},
        {"words for a number", &WeaponSheet::weight, "sehr schwer", 10, "GEWICHT DER WAFFE:  sehr schwer Unzen"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponSheet sheet;
        sheet.*c.field = c.value;
        const auto lines = splitLines(reportOf(sheet));
        // None of the values holds a line break, so the report keeps its 38 lines and the
        // positions in the table stay valid.
        ASSERT_EQ(lines.size(), 38u);
        EXPECT_EQ(lines[c.line], c.bytes);
    }
}

TEST(WeaponReport, ASaveReplacesTheEarlierReportOfThatName)
{
    TempFolder folder;
    // This first report has 49 lines and the second 38, so a leftover tail of the longer one would
    // show in the count.
    reportOf(fullSheet());
    WeaponSheet second;
    second.fileName = "klinge";
    second.name = "Dolch";
    const std::string bytes = reportOf(second);
    EXPECT_EQ(splitLines(bytes).size(), 38u);
    EXPECT_EQ(splitLines(bytes)[7], "WAFFENNAME:  Dolch");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"klinge.txt"});
}

TEST(WeaponReport, RefusedWhileAnotherReportHoldsTheFile)
{
    TempFolder folder;
    vsk::test::writeBytes("stadt.txt", "CITY\r\n");
    // Both channels are given the same object. reportOf() makes a new one for each report, so
    // there nothing is held from an earlier save.
    HeldFiles held;
    ReportChannel city(ReportChannel::Mode::Direct, held);
    ReportChannel weapon(ReportChannel::Mode::Replace, held);
    // Opened before the weapon report is written, so the file is already taken when the writer
    // asks for it.
    city.open("stadt");
    city.writeLine("Stadtbericht");
    WeaponSheet sheet;
    sheet.fileName = "stadt";
    EXPECT_THROW(vsk::writeWeaponReport(weapon, sheet), vsk::ReportError);
    // The refused writer must not leave its channel open, unlike a successful one.
    EXPECT_FALSE(weapon.isOpen());
    // Closed before reading, so that the line is in the file. The city text has replaced the
    // earlier content, and nothing of the weapon report has got in.
    city.close();
    EXPECT_EQ(readBytes("stadt.txt"), "Stadtbericht\r\n");
}
