#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "one_click_editor_suite.h"
#include "vsk/app_info.h"
#include "weapon/armory.h"

namespace vsk {
namespace {

using test::cp1252;
using test::fileOf;
using test::Lines;
using test::readBytes;
using test::splitLines;
using test::typeInto;
using test::withLine;

// This text is not among the fourteen entries of the list. It is what the combo box shows before
// anything is chosen.
const QString kInitialCategory = QStringLiteral("Wählen sie die Art der Waffe");

}  // namespace

// The weapon editor as the shared one-click editor suite sees it.
struct ArmoryEditor {
    using Form = Armory;
    using Controls = ArmoryControls;
    static constexpr const char* form = "Armory";
    static constexpr const char* title = "VSK-Armory";
    static constexpr const char* confirmation = "Die Waffe wurde erfolgreich erstellt und gespeichert.";
    static constexpr const char* confirmationTitle = "Hinweis";
    static constexpr const char* nameBox = "Text1";
    static constexpr const char* descriptionBox = "Text4";
    static constexpr const char* fileNameBox = "Text12";
    static constexpr const char* freshName = "waffe";
    static constexpr const char* base = "waffe";
    // The first line of an earlier weapon report, which a save replaces without a question.
    static constexpr const char* earlierBanner = "************* VSK-ARMORY     (c) alt *************\r\n";
    static constexpr const char* sampleName = "Kurzschwert";
    static constexpr const char* launcherButton = "Command1";
    static constexpr const char* titleScreen = "ArmoryTitel";
    // With Text12 empty Command1 is disabled; the Tab test below counts on that too.
    static constexpr bool saveNeedsAName = true;
    static constexpr pictures::Tool tool = pictures::Tool::Weapon;

    static void define() { defineWeaponForms(); }
    static std::vector<const char*> ticks() { return {"Check7", "Check4"}; }
    static QStringList tabOrder()
    {
        return {"Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6",    "Text7",  "Text8",  "Text9",
                "Combo1", "Check1", "Check2", "Check3", "Check4", "Check5",   "Check6", "Check7", "Text10",
                "Text11", "Command1", "Text12", "Text13", "Check8", "Check9", "Text14", "Text15"};
    }
    static std::vector<test::SpokenName> spokenNames()
    {
        return {
            {"Text1", "Name der Waffe"},
            {"Text4", "Beschreibung der Waffe"},
            {"Text13", "Bruchfaktor"},
            {"Text14", "Ihr Vorname:"},
            {"Text12", "Name der Textdatei, in der die Waffe gespeichert werden soll:"},
            {"Check7", "Einzigartige Waffe"},
            {"Check8", "Unzerstörbar"},
        };
    }
    static std::vector<test::SpokenName> buddies() { return {{"Text12", "Label7"}, {"Text14", "Label8"}, {"Text15", "Label9"}}; }
    static ReportChannel& channel(test::ReportChannels& c) { return c.weapon; }
    static ReportChannel& neighbour(test::ReportChannels& c) { return c.city; }
    static Lines freshReport() { return test::freshWeaponReport(); }
    static Lines sampleReport() { return withLine(freshReport(), 7, "WAFFENNAME:  Kurzschwert"); }
    static void expectFresh(Armory* armory)
    {
        auto* combo = armory->control<QComboBox>("Combo1");
        EXPECT_EQ(combo->currentText(), kInitialCategory);
        EXPECT_TRUE(combo->isEditable());
    }
};

namespace test {
// GoogleTest needs this in the namespace where the typed suite is defined, hence the short return
// to test.
INSTANTIATE_TYPED_TEST_SUITE_P(Armory, OneClickEditorTest, ::testing::Types<ArmoryEditor>);
}  // namespace test

namespace {

// What only the weapon editor has: the picture, the category list, the price and the breakage factor.
class ArmoryTest : public test::OneClickEditorTest<ArmoryEditor> {
protected:
    // Only the fixture is inherited, with its form_ and its helpers. The suite's own tests run
    // through the instantiation above and are not repeated for ArmoryTest.
    Armory* armory() { return form_; }
    QComboBox* combo() { return form_->control<QComboBox>("Combo1"); }
};

TEST_F(ArmoryTest, ThePictureShowsTheWeapon)
{
    // Both sides are brought to one pixel format, since images of different formats do not compare
    // as equal.
    const QImage weapon = pictures::pixmap(pictures::Tool::Weapon, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    // Without this check two null images would count as the same picture.
    ASSERT_FALSE(weapon.isNull());
    auto* image = armory()->control<QLabel>("Image1");
    // The label stretches the picture when painting, so the pixmap it holds keeps its own size and
    // can be compared directly.
    EXPECT_TRUE(image->hasScaledContents());
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), weapon);
}

TEST_F(ArmoryTest, CategoryListHoldsTheFourteenEntriesWithTheirItemData)
{
    const QStringList entries = {
        "Äxte und Beile", "Infanteriewaffen", "Kettenwaffen",     "Messer",           "Peitschen",
        "Scharfe Hiebwaffen\t", "Schusswaffen", "Schwerter",      "Speere und Stäbe", "Stichwaffen",
        "Stumpfe Hiebwaffen", "Trickwaffen",  "Wurfwaffen",       "Zweihänder",
    };
    // Fatal, because the loop below reads by index on both sides.
    ASSERT_EQ(combo()->count(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combo()->itemText(i), entries[i]);
        EXPECT_EQ(combo()->itemData(i).toInt(), i);
    }
    // The tab at the end belongs to the entry: 18 characters and the tab make 19. It reaches the
    // report as well, as the full save below expects.
    EXPECT_EQ(combo()->itemText(5).size(), 19);
}

TEST_F(ArmoryTest, TabWalksTheControlsInTheirOrderAndWrapsRound)
{
    const QStringList withSave = ArmoryEditor::tabOrder();
    // Notes the focused control and then presses Tab, 27 times for the 26 names. If the focus is
    // lost the list stays short and the comparison fails, rather than a null pointer being used.
    auto walk = [&] {
        QStringList visited;
        armory()->control("Text1")->setFocus();
        for (int i = 0; i <= withSave.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                break;
            // The combo box's editor stands for the combo box.
            if (qobject_cast<QComboBox*>(focus->parentWidget()))
                focus = focus->parentWidget();
            visited << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        return visited;
    };
    // Without an active window there is no focus widget, and the walk would end at once.
    ASSERT_TRUE(QTest::qWaitForWindowActive(armory()));

    // A file name enables Command1. All 26 controls are then visited and the 27th note is Text1
    // again.
    type("Text12", "waffe");
    QStringList expected = withSave;
    expected << "Text1";
    EXPECT_EQ(walk(), expected);

    line("Text12")->clear();
    QStringList withoutSave = withSave;
    withoutSave.removeAll("Command1");
    expected = withoutSave;
    // With the button left out there are 25 controls, so the same 27 notes reach one further, to
    // Text2.
    expected << "Text1" << "Text2";
    EXPECT_EQ(walk(), expected) << "a disabled button is passed over";
}

TEST_F(ArmoryTest, PastedLinesAndLongTextReachTheReportAsOneWholeLine)
{
    // Several lines with a NUL among them into the name, far more than 32767 characters into the price.
    const QString lines = QString::fromUtf8("Axt\r\nzwei\rdrei\nvier") + QChar(0) + QString::fromUtf8("fünf");
    const std::string longPrice(40000, '9');
    const std::pair<const char*, QString> pastes[] = {{"Text1", lines}, {"Text10", QString::fromStdString(longPrice)}};
    for (const auto& [box, text] : pastes) {
        // The text goes through the clipboard and Ctrl+V, so it passes the box's own handling of
        // pasted text.
        QGuiApplication::clipboard()->setText(text);
        line(box)->setFocus();
        QTest::keyClick(line(box), Qt::Key_V, Qt::ControlModifier);
    }
    type("Text12", "waffe");
    clickSave();
    ASSERT_EQ(messages().size(), 1u);

    // CR LF together becomes one space, a lone CR or LF one space each, and the NUL is dropped
    // without one, which is why "vier" and "fünf" stand together.
    Lines expected = withLine(test::freshWeaponReport(), 7, "WAFFENNAME:  Axt zwei drei vierfünf");
    expected = withLine(expected, 31, "PREIS DER WAFFE:  " + longPrice + " Silbertaler");
    const std::string bytes = readBytes("waffe.txt");
    EXPECT_EQ(bytes, fileOf(expected));
    const auto written = splitLines(bytes);
    ASSERT_EQ(written.size(), 38u);
    // The length 3 is needed: without it the string would end at the NUL and the search would miss
    // that character.
    for (const std::string& l : written)
        EXPECT_EQ(l.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
}

TEST_F(ArmoryTest, FullSaveWritesEveryTypedValue)
{
    type("Text1", "Zwergenaxt \"Grimm\"");
    type("Text2", "75 cm");
    type("Text3", "120");
    // Only the first line of a multi-line box stands behind its caption in the report. The others
    // follow as lines of their own, leading spaces included.
    typeLines("Text4", {"Schwere Axt mit Runen,", "geschmiedet in Öd-Älmar", "  für Größe"});
    type("Text5", "1");
    type("Text6", "4");
    type("Text7", "14");
    type("Text8", "0");
    type("Text9", "-1");
    type("Text13", "3");
    type("Text10", "250");
    typeLines("Text11", {"Nur bei Zwergenhändlern", "ß-Preis"});
    type("Text14", "Jörg");
    type("Text15", "Müßig");
    type("Text12", "axt");
    // Check8 is left out because it replaces the breakage factor, which this test wants to see as
    // typed. Check4 and Check5 contradict each other, yet both are written: the report states what
    // is ticked and does not weigh it. Check7 comes first in the report too.
    for (const char* name : {"Check7", "Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check9"})
        click(name);

    // Choose "Scharfe Hiebwaffen" from the list with the keyboard.
    combo()->setFocus();
    // With no entry chosen at first, six presses of Down lead to index 5, the sixth entry.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(combo(), Qt::Key_Down);
    // Fatal, so that a wrong choice shows up here and not as a difference somewhere in the long
    // report.
    ASSERT_EQ(combo()->currentText(), QStringLiteral("Scharfe Hiebwaffen\t"));

    clickSave();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QString::fromUtf8(ArmoryEditor::confirmation));

    const std::string bytes = readBytes("axt.txt");
    EXPECT_EQ(bytes, fileOf({
                         test::weaponBanner(),
                         "", "", "", "",
                         "GRUNDLEGENDE WAFFENINFORMATIONEN:",
                         "",
                         "WAFFENNAME:  Zwergenaxt \"Grimm\"",
                         "KATEGORIE DER WAFFE:  Scharfe Hiebwaffen\t",
                         "LÄNGE DER WAFFE:  75 cm",
                         "GEWICHT DER WAFFE:  120 Unzen",
                         "BESCHREIBUNG DER WAFFE:  Schwere Axt mit Runen,",
                         "geschmiedet in Öd-Älmar",
                         "  für Größe",
                         "", "", "",
                         "SPIELTECHNISCHE WERTE UND EIGENSCHAFTEN:",
                         "",
                         "SCHADEN DER WAFFE:  1W+4",
                         "KÖRPERKRAFTZUSCHLAG:  KK-14",
                         "WAFFENVERGLEICH:  0 / -1",
                         "BRUCHFAKTOR:  3",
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
                         "BESONDERHEITEN BEIM HANDEL MIT DIESER WAFFE:  Nur bei Zwergenhändlern",
                         "ß-Preis",
                         "", "", "", "",
                         "DIESE WAFFE WURDE VON  Jörg Müßig  ERSTELLT.",
                     }));
    // A fresh report has 38 lines and the eight ticked properties make it 46; the description adds
    // two further lines and the trade remarks one, 49 in all.
    EXPECT_EQ(splitLines(bytes).size(), 46u + 2 + 1);
    // The literal is split after \xD6 because a hex escape takes in every hex digit that follows,
    // and the "d" would be read as one. In UTF-8 each of these umlauts would take two bytes.
    EXPECT_NE(bytes.find("\xD6" "d-\xC4" "lmar"), std::string::npos) << "umlauts as single Windows-1252 bytes";
}

TEST_F(ArmoryTest, TypedCategoryIndestructibleAndSingleProperties)
{
    // Each case gives its name, the input, lines the report must hold, lines it must not hold, and
    // the number of lines: 38 as in a fresh report, 39 with one property ticked. "privileged only"
    // forbids the line of the case before it, so nothing ticked may carry over.
    expectSavedLines({
        {"typed category",
         [&] {
             // Selected first, so that the typed category replaces the initial text. The double
             // space and the one at the end have to survive into the report.
             combo()->lineEdit()->selectAll();
             type("Combo1", "Eigene  Kategorie ");
         },
         {"KATEGORIE DER WAFFE:  Eigene  Kategorie "},
         {},
         38},
        {"indestructible drops the factor",
         [&] {
             // The 7 is typed before the tick, so the tick has to win over a value already there.
             // The forbidden "BRUCHFAKTOR:  " is also how the wanted line begins, so it is meant
             // as a whole line: the caption with nothing behind it.
             type("Text13", "7");
             click("Check8");
         },
         {"BRUCHFAKTOR:  Die Waffe ist unzerstörbar."},
         {"BRUCHFAKTOR:  7", "BRUCHFAKTOR:  "},
         38},
        {"unique only", [&] { click("Check7"); }, {"Die Waffe ist einzigartig."}, {"Die Waffe ist nur für Privilegierte."}, 39},
        {"privileged only", [&] { click("Check1"); }, {"Die Waffe ist nur für Privilegierte."}, {"Die Waffe ist einzigartig."}, 39},
        {"ritual only", [&] { click("Check3"); }, {"Die Waffe ist eine rituelle bzw. religi"}, {}, 39},
        {"ticked and unticked",
         [&] {
             // The second click takes the tick back, and the count returns from 39 to 38.
             click("Check2");
             click("Check2");
         },
         {},
         {"Die Waffe ist magisch."},
         38},
    });
}

// On Linux an editable combo box announces its text as its name; its editor carries the frame caption.
TEST_F(ArmoryTest, ScreenReadersHearTheCategoryBoxByItsFrame)
{
    EXPECT_EQ(combo()->accessibleName(), QStringLiteral("Kategorie der Waffe"));
    // The focus sits in the editor inside the combo box, so the editor needs the name as well as
    // the box around it.
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(combo()->lineEdit());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(QAccessible::Name), QStringLiteral("Kategorie der Waffe"));
}

}  // namespace
}  // namespace vsk
