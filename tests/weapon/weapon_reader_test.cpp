/*
 * Checks that the weapon report reader turns report bytes back into a WeaponSheet, and that it
 * refuses other input with a line number and a reason. The tests either write a sheet, alter the
 * bytes and read them, or start from report lines spelled out by hand. Successful reads are
 * checked by field values, by writing the sheet again, or by both. Bytes are the firmer measure,
 * because several sheets can produce the same report. sword() is the shared example, and the
 * refusal table depends on its exact line positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_test_helpers.h"
#include "sheet_generator.h"
#include "temp_folder.h"
#include "weapon/weapon_report.h"

using vsk::ReportFormatError;
using vsk::WeaponSheet;
using namespace vsk::test;

namespace {

// Every field, one a line, so that a failed comparison shows which field differs.
std::string fieldsOf(const WeaponSheet& s)
{
    std::string out;
    // The brackets make leading and trailing spaces visible, so "  Dolch" and "Dolch" can be told
    // apart in the output.
    const auto text = [&out](const char* name, const std::string& value) { out += std::string(name) + "=[" + value + "]\n"; };
    const auto check = [&out](const char* name, int value) { out += std::string(name) + "=" + std::to_string(value) + "\n"; };
    text("name", s.name);
    text("category", s.category);
    text("length", s.length);
    text("weight", s.weight);
    text("description", s.description);
    text("damageDice", s.damageDice);
    text("damageBonus", s.damageBonus);
    text("strengthBonus", s.strengthBonus);
    text("comparisonLeft", s.comparisonLeft);
    text("comparisonRight", s.comparisonRight);
    text("breakageFactor", s.breakageFactor);
    check("indestructible", s.indestructible);
    check("isUnique", s.isUnique);
    check("privilegedOnly", s.privilegedOnly);
    check("isMagic", s.isMagic);
    check("isRitual", s.isRitual);
    check("dwarvesOnly", s.dwarvesOnly);
    check("notForDwarves", s.notForDwarves);
    check("twoHanded", s.twoHanded);
    check("isIllegal", s.isIllegal);
    text("price", s.price);
    text("tradeRemarks", s.tradeRemarks);
    // The report has no place for the file name, so a sheet compared with one that was read must
    // leave this field empty.
    text("fileName", s.fileName);
    text("authorFirstName", s.authorFirstName);
    text("authorLastName", s.authorLastName);
    return out;
}

// This report has 44 lines: 38 for an empty sheet, 3 for the flags, 2 more for the description and
// 1 more for the trade remarks. Length, strength bonus and price stay empty, so labels without
// values occur too.
WeaponSheet sword()
{
    WeaponSheet s;
    s.name = "Brannholts Klinge";
    s.category = "Schwerter";
    s.weight = "70";
    // The euro sign and the dash are the single bytes 80 and 96 in Windows-1252, so a change of
    // encoding affects them.
    s.description = "Eine lange Klinge.\r\nMit Runen verziert, Preis 12 €\r\nSehr alt – älter als Gareth.";
    s.damageDice = "1";
    s.damageBonus = "4";
    s.comparisonLeft = "0";
    s.comparisonRight = "-1";
    s.breakageFactor = "2";
    s.isUnique = s.isMagic = s.twoHanded = 1;
    s.tradeRemarks = "Nur beim Schmied.\r\nSelten.";
    s.authorFirstName = "Brannholt";
    s.authorLastName = "Eisenfaust";
    return s;
}

}  // namespace

// The law: for every sheet the form can give, writing, reading and writing again gives the
// same bytes.
TEST(WeaponReader, WritingWhatWasReadGivesTheSameBytes)
{
    TempFolder folder;
    const std::uint32_t seed = testSeed(20261225);
    SheetGenerator generate(seed, reportLinesForPasting(sword(), vsk::CreatureSheet{}));
    for (int i = 0; i < generatedSheets(); ++i) {
        const WeaponSheet sheet = generate.weapon();
        const std::string first = weaponReportOf(sheet);
        // A fresh sheet each time, so nothing left from the previous one can hide a field the
        // reader failed to set.
        WeaponSheet read;
        // A refusal becomes a failure that prints the sheet with its seed and index. FAIL also
        // ends the test, so the comparisons below run only after a successful read.
        try {
            read = vsk::readWeaponReport(first);
        } catch (const ReportFormatError& e) {
            FAIL() << "seed " << seed << ", sheet " << i << ": " << e.what() << "\n" << fieldsOf(sheet);
        }
        ASSERT_EQ(read.fileName, "");
        const std::string second = weaponReportOf(read);
        // Bytes are compared, not fields, because a sheet need not come back as it was: first name
        // "Anna Maria" with last name "Au" is read as "Anna" and "Maria Au", yet both write the
        // same line.
        ASSERT_EQ(second, first) << "seed " << seed << ", sheet " << i << ": " << firstDifference(first, second) << "\n"
                                 << fieldsOf(sheet);
    }
}

namespace {

// The lines of a weapon report around the given parts, as the table below spells them out.
Lines weaponLines(const Lines& top, const Lines& middle, const Lines& bottom)
{
    // With the empty parts below this gives 7 + 5 + 3 + 17 + 6 = 38 lines.
    return Lines{weaponBanner(), "", "", "", "", "GRUNDLEGENDE WAFFENINFORMATIONEN:", ""} + top + Lines{"", "", ""} + middle +
           bottom;
}

// Three spaces stand before Unzen: two belong to the label and one to the unit, with the empty
// value between them. The description must stay last, since cases extend it through back().
const Lines emptyTop = {"WAFFENNAME:  ", "KATEGORIE DER WAFFE:  ", "LÄNGE DER WAFFE:  ", "GEWICHT DER WAFFE:   Unzen",
                        "BESCHREIBUNG DER WAFFE:  "};
// Cases change copies of this by index: 2 is the damage, 4 the comparison, 5 the breakage factor,
// and the last is the price.
const Lines emptyMiddle = {"SPIELTECHNISCHE WERTE UND EIGENSCHAFTEN:",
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
                           "PREIS DER WAFFE:   Silbertaler"};
// Of the five spaces after VON, two belong to the label, one divides the two empty names and two
// precede ERSTELLT.
const Lines emptyBottom = {"BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  ", "", "", "", "", "DIESE WAFFE WURDE VON     ERSTELLT."};

}  // namespace

// Reports written out by hand; where two sheets give the same bytes, the comment says which
// reading is taken.
TEST(WeaponReader, HandWrittenReports)
{
    WeaponSheet full;
    full.name = "Axt des Nordens";
    full.category = "Scharfe Hiebwaffen\t";
    full.length = "1 Schritt";
    full.weight = "120";
    // The empty line inside must survive: one is not yet the three that separate the description
    // from the next heading.
    full.description = "Breit.\r\n\r\nSchwer.";
    full.damageDice = "2";
    full.damageBonus = "3";
    full.strengthBonus = "13";
    full.comparisonLeft = "+1";
    full.comparisonRight = "-2";
    // breakageFactor stays empty, because the line of an indestructible weapon has no room for it
    // and the reader could not give it back.
    full.indestructible = 1;
    full.privilegedOnly = full.dwarvesOnly = full.notForDwarves = full.isIllegal = 1;
    full.price = "300";
    // The break at the end belongs to the value: of the six breaks after "Thorwal." in the bytes,
    // the first is the value's, the second ends the line and four make the empty lines.
    full.tradeRemarks = "Nur in Thorwal.\r\n";
    full.authorFirstName = "Brannholt";
    full.authorLastName = "Eisenfaust";
    // The same report in the bytes themselves.
    const std::string fullBytes =
        cp1252(weaponBanner()) +
        "\r\n\r\n\r\n\r\n\r\nGRUNDLEGENDE WAFFENINFORMATIONEN:\r\n\r\nWAFFENNAME:  Axt des Nordens\r\n"
        "KATEGORIE DER WAFFE:  Scharfe Hiebwaffen\t\r\nL\xC4NGE DER WAFFE:  1 Schritt\r\nGEWICHT DER WAFFE:  120 Unzen\r\n"
        "BESCHREIBUNG DER WAFFE:  Breit.\r\n\r\nSchwer.\r\n\r\n\r\n\r\nSPIELTECHNISCHE WERTE UND EIGENSCHAFTEN:\r\n\r\n"
        "SCHADEN DER WAFFE:  2W+3\r\nK\xD6RPERKRAFTZUSCHLAG:  KK-13\r\nWAFFENVERGLEICH:  +1 / -2\r\n"
        "BRUCHFAKTOR:  Die Waffe ist unzerst\xF6rbar.\r\n\r\n\r\n\r\nBESONDERE EIGENSCHAFTEN DER WAFFE:\r\n\r\n"
        "Die Waffe ist nur f\xFCr Privilegierte.\r\nDie Waffe ist nur f\xFCr Zwerge geeignet.\r\n"
        "Die Waffe ist nicht f\xFCr Zwerge geeignet.\r\nDie Waffe ist illegal.\r\n\r\n\r\n\r\n"
        "HANDELSTECHNISCHE EIGENSCHAFTEN DER WAFFE:\r\n\r\nPREIS DER WAFFE:  300 Silbertaler\r\n"
        "BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  Nur in Thorwal.\r\n\r\n\r\n\r\n\r\n\r\n"
        "DIESE WAFFE WURDE VON  Brannholt Eisenfaust  ERSTELLT.\r\n";

    WeaponSheet initialCategory;
    // The text is read as an ordinary category and is not turned into an empty one.
    initialCategory.category = "Wählen sie die Art der Waffe";
    Lines initialCategoryTop = emptyTop;
    initialCategoryTop[1] = "KATEGORIE DER WAFFE:  Wählen sie die Art der Waffe";

    // The first "W+" divides the damage, the first " / " the comparison and the first space
    // the author's names; the indestructible weapon's sentence reads as the ticked box.
    WeaponSheet divided;
    divided.damageDice = "1";
    // Splitting "1W+W+2" at the last W+ would give "1W+" and "2" instead.
    divided.damageBonus = "W+2";
    divided.comparisonLeft = "0";
    divided.comparisonRight = "/ 1";
    divided.indestructible = 1;
    divided.authorFirstName = "Anna";
    // The trailing space is part of the name, so three spaces precede ERSTELLT in the line below.
    divided.authorLastName = "Maria von der Au ";
    Lines dividedMiddle = emptyMiddle;
    dividedMiddle[2] = "SCHADEN DER WAFFE:  1W+W+2";
    dividedMiddle[4] = "WAFFENVERGLEICH:  0 / / 1";
    dividedMiddle[5] = "BRUCHFAKTOR:  Die Waffe ist unzerstörbar.";
    Lines dividedBottom = emptyBottom;
    dividedBottom.back() = "DIESE WAFFE WURDE VON  Anna Maria von der Au   ERSTELLT.";

    // Lines that look like the report's own, in the boxes that take them.
    WeaponSheet lookalikes;
    lookalikes.name = "BESCHREIBUNG DER WAFFE:  ";
    lookalikes.breakageFactor = "Die Waffe ist magisch.";
    // The value itself reads like the unit, so only the last " Silbertaler" of the line may be
    // taken off.
    lookalikes.price = " Silbertaler";
    // This imitation has two empty lines before the heading where the real separator has three,
    // and no strength line after the damage, so the rest of the report does not fit here.
    lookalikes.description = "\r\n\r\n\r\nSPIELTECHNISCHE WERTE UND EIGENSCHAFTEN:\r\n\r\nSCHADEN DER WAFFE:  W+";
    // Here three empty lines precede the imitated author line instead of four, and more text
    // follows it, so the remarks must run on to the real last line.
    lookalikes.tradeRemarks = "\r\n\r\n\r\n\r\nDIESE WAFFE WURDE VON     ERSTELLT.";
    Lines lookalikeTop = emptyTop;
    lookalikeTop[0] = "WAFFENNAME:  BESCHREIBUNG DER WAFFE:  ";
    lookalikeTop.back() += "\r\n\r\n\r\nSPIELTECHNISCHE WERTE UND EIGENSCHAFTEN:\r\n\r\nSCHADEN DER WAFFE:  W+";
    Lines lookalikeMiddle = emptyMiddle;
    lookalikeMiddle[5] = "BRUCHFAKTOR:  Die Waffe ist magisch.";
    lookalikeMiddle.back() = "PREIS DER WAFFE:   Silbertaler Silbertaler";
    Lines lookalikeBottom = emptyBottom;
    lookalikeBottom[0] += "\r\n\r\n\r\n\r\nDIESE WAFFE WURDE VON     ERSTELLT.";

    // A description that holds a whole second middle part: the first place where the rest of
    // the report fits ends the description, so the later middle part goes into the trade
    // remarks. Either reading gives these bytes.
    WeaponSheet twoMiddles;
    twoMiddles.description = "Oben";
    // The 9 marks the first middle part; had the reader chosen the second, the breakage factor
    // would come back empty.
    twoMiddles.breakageFactor = "9";
    twoMiddles.tradeRemarks = "\r\nUnten\r\n\r\n\r\n\r\n";
    for (const auto& line : emptyMiddle)
        twoMiddles.tradeRemarks += line + "\r\n";
    twoMiddles.tradeRemarks += "BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  ";
    Lines twoMiddlesTop = emptyTop;
    twoMiddlesTop.back() = "BESCHREIBUNG DER WAFFE:  Oben";
    Lines firstMiddle = emptyMiddle;
    firstMiddle[5] = "BRUCHFAKTOR:  9";
    // These lines must spell the same text as the expected remarks above, up to the second trade
    // remarks label, which comes from emptyBottom.
    const Lines secondPart = Lines{"BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  ", "Unten", "", "", ""} + emptyMiddle;

    const struct {
        const char* what;
        std::string bytes;
        WeaponSheet sheet;
    } cases[] = {
        {"empty form", fileOf(weaponLines(emptyTop, emptyMiddle, emptyBottom)), WeaponSheet{}},
        {"initial category", fileOf(weaponLines(initialCategoryTop, emptyMiddle, emptyBottom)), initialCategory},
        {"every field", fullBytes, full},
        {"divisions", fileOf(weaponLines(emptyTop, dividedMiddle, dividedBottom)), divided},
        {"lookalikes", fileOf(weaponLines(lookalikeTop, lookalikeMiddle, lookalikeBottom)), lookalikes},
        {"two middle parts", fileOf(weaponLines(twoMiddlesTop, firstMiddle, secondPart + emptyBottom)), twoMiddles},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WeaponSheet read = vsk::readWeaponReport(c.bytes);
        EXPECT_EQ(fieldsOf(read), fieldsOf(c.sheet));
        // The writer is held to the hand-written bytes too, so a mistake that reader and writer
        // share cannot cancel itself out.
        const std::string again = weaponReportOf(read);
        EXPECT_EQ(again, c.bytes) << firstDifference(c.bytes, again);
        // The same through the channel the form saves with.
        EXPECT_EQ(savedAsTheEditorSaves(vsk::writeWeaponReport, read), c.bytes);
    }
}

TEST(WeaponReader, TakesWhatTextEditorsMakeOfAReport)
{
    TempFolder folder;
    const WeaponSheet sheet = sword();
    const std::string bytes = weaponReportOf(sheet);
    for (const auto& change : editorChanges()) {
        SCOPED_TRACE(change.what);
        const std::string changed = change.change(bytes);
        // A change that left the bytes alone would let the case pass without testing anything.
        ASSERT_NE(changed, bytes);
        WeaponSheet read;
        ASSERT_NO_THROW(read = vsk::readWeaponReport(changed));
        EXPECT_EQ(fieldsOf(read), fieldsOf(sheet));
        // Writing again must give the untouched report, so nothing of the editor's change may end
        // up in a value.
        EXPECT_EQ(weaponReportOf(read), bytes);
    }
}

// An empty value leaves its label alone with its spaces; an editor that takes them away
// leaves an empty value all the same, and a value keeps its own spaces where the label's are
// there.
TEST(WeaponReader, LabelsThatLostTheirSpaces)
{
    TempFolder folder;
    WeaponSheet sheet;
    sheet.name = "  Dolch";
    const std::vector<std::string> lines = linesOf(weaponReportOf(sheet));
    std::vector<std::string> trimmed;
    // The comparison line loses the space after its slash as well, and must still read as two
    // empty sides.
    for (const auto& line : lines)
        trimmed.push_back(line.rfind("WAFFENNAME:", 0) == 0 ? line : trimmedRight(line));
    const WeaponSheet read = vsk::readWeaponReport(joined(trimmed, "\n"));
    EXPECT_EQ(fieldsOf(read), fieldsOf(sheet));

    // A label with one of its two spaces left.
    std::vector<std::string> oneSpace = lines;
    // With an empty description and no properties, index 8 is the category, 10 the weight and 17
    // the damage.
    oneSpace[8] = "KATEGORIE DER WAFFE: Messer";
    oneSpace[10] = "GEWICHT DER WAFFE: Unzen";
    oneSpace[17] = "SCHADEN DER WAFFE: W+";
    const WeaponSheet edited = vsk::readWeaponReport(joined(oneSpace, "\r\n"));
    EXPECT_EQ(edited.category, "Messer");
    // The one space left before Unzen has to serve both label and unit, and the value must still
    // be empty rather than "Unzen".
    EXPECT_EQ(edited.weight, "");
    EXPECT_EQ(edited.name, "  Dolch");
}

TEST(WeaponReader, RefusesWhatIsNoWeaponReport)
{
    TempFolder folder;
    const std::vector<std::string> lines = linesOf(weaponReportOf(sword()));
    // Removes count lines from a 0-based index; from + count must not pass the end of the report.
    const auto without = [&lines](std::size_t from, std::size_t count) {
        std::vector<std::string> kept = lines;
        kept.erase(kept.begin() + static_cast<long>(from), kept.begin() + static_cast<long>(from + count));
        return joined(kept, "\r\n");
    };
    const auto replaced = [&lines](std::size_t at, const std::string& line) {
        std::vector<std::string> kept = lines;
        kept[at] = line;
        return joined(kept, "\r\n");
    };
    vsk::CreatureSheet creature;
    const struct {
        const char* what;
        std::string bytes;
        std::size_t line;
        std::vector<std::string> inReason;
    } cases[] = {
        {"empty file", "", 1, {"Die Datei ist leer", "VSK-ARMORY"}},
        {"notes of the user", "Einkaufsliste\r\nBrot\r\n", 1, {"Zeile 1", "„Einkaufsliste“", "VSK-ARMORY"}},
        {"creature report", creatureReportOf(creature), 1, {"Zeile 1", "Kreaturenbericht", "keinen Waffenbericht"}},
        {"banner with a star too few", replaced(0, lines[0].substr(1)), 1, {"Zeile 1", "Kopfzeile eines Waffenberichts"}},
        {"heading changed", replaced(5, "GRUNDLEGENDE INFORMATIONEN:"), 6,
         {"Zeile 6 passt nicht zu einem Waffenbericht", "„GRUNDLEGENDE INFORMATIONEN:“",
          "erwartet wird „GRUNDLEGENDE WAFFENINFORMATIONEN:“"}},
        {"an empty line too few at the top", without(1, 1), 5, {"Zeile 5", "erwartet wird eine Leerzeile"}},
        {"weight without its unit", replaced(10, "GEWICHT DER WAFFE:  70"), 11, {"Zeile 11", "„GEWICHT DER WAFFE:  70“",
                                                                                 "„GEWICHT DER WAFFE:  … Unzen“"}},
        {"damage without W+", replaced(19, "SCHADEN DER WAFFE:  2W6"), 20, {"Zeile 20", "…W+…"}},
        {"properties out of order", replaced(30, "Die Waffe ist einzigartig."), 31,
         {"Zeile 31", "„Die Waffe ist einzigartig.“", "in ihrer Reihenfolge"}},
        {"price line lost", without(36, 1), 37, {"Zeile 37", "„PREIS DER WAFFE:  … Silbertaler“"}},
        {"cut after the trade remarks", without(38, lines.size() - 38), 39, {"Zeile 39 fehlt", "nach Zeile 38", "Leerzeile"}},
        {"an empty line too few at the end", without(40, 1), 43, {"Zeile 43", "Leerzeile"}},
        {"author line lost", without(43, 1), 44, {"Zeile 44 fehlt", "DIESE WAFFE WURDE VON"}},
        {"author line changed", replaced(43, "Brannholt"), 44, {"Zeile 44", "„Brannholt“", "ERSTELLT."}},
    };
    // These pin the positions the edits above rely on; if sword() gains or loses a line, the test
    // stops here instead of damaging the wrong lines.
    ASSERT_EQ(lines[19], "SCHADEN DER WAFFE:  1W+4");
    ASSERT_EQ(lines[30], "Die Waffe ist eine Zweihandwaffe.");
    ASSERT_EQ(lines.size(), 44u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            vsk::readWeaponReport(c.bytes);
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << "read as a weapon report";
        } catch (const ReportFormatError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            // Each fragment must occur in the reason, while the wording around them is free to
            // change.
            for (const auto& part : c.inReason)
                EXPECT_NE(e.reason().find(part), std::string::npos) << "\"" << part << "\" not in: " << e.reason();
        }
    }
}
