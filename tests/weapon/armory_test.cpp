#include <filesystem>
#include <functional>
#include <optional>
#include <string>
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

#include "app/app_forms.h"
#include "editor_test.h"
#include "file_size_limit.h"
#include "posix_only.h"
#include "forms/messages.h"
#include "forms/form_registry.h"
#include "pictures/pictures.h"
#include "report_bytes.h"
#include "vsk/app_info.h"
#include "weapon/armory.h"
#include "weapon/weapon_report.h"

namespace fs = std::filesystem;

namespace vsk {
namespace {

using test::cp1252;
using test::leftovers;
using test::pixels;
using test::readBytes;
using test::splitLines;
using test::typeInto;
using test::writeBytes;

const QString kInitialCategory = QStringLiteral("Wählen sie die Art der Waffe");
const QString kConfirmation = QStringLiteral("Die Waffe wurde erfolgreich erstellt und gespeichert.");

// The report the writer makes of a sheet, written through a channel of its own.
std::string reportOf(const WeaponSheet& sheet)
{
    return test::reportWrittenBy(writeWeaponReport, sheet);
}

class ArmoryTest : public test::EditorTest<Armory> {
protected:
    ArmoryTest() : EditorTest("Armory")
    {
        defineWeaponForms();
        reopen();
    }

    Armory* armory() { return form_; }
    QPlainTextEdit* box(const char* name) { return form_->control<QPlainTextEdit>(name); }
    QComboBox* combo() { return form_->control<QComboBox>("Combo1"); }
    QPushButton* save() { return form_->button("Command1"); }
};

TEST_F(ArmoryTest, OpensMaximizedWithTitleAndWeaponIcon)
{
    ASSERT_NE(armory(), nullptr);
    EXPECT_EQ(armory()->windowTitle(), QStringLiteral("VSK-Armory"));
    EXPECT_TRUE(armory()->isVisible());
    EXPECT_TRUE(armory()->windowState() & Qt::WindowMaximized);
    const QImage icon = armory()->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage weapon = pictures::pixmap(pictures::Tool::Weapon, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_FALSE(weapon.isNull());
    EXPECT_EQ(icon, weapon);

    auto* image = armory()->control<QLabel>("Image1");
    EXPECT_TRUE(image->hasScaledContents());
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), weapon);
}

TEST_F(ArmoryTest, ControlsStandWhereTheTableSays)
{
    struct Row {
        const char* name;
        const char* parent;  // "" = client area
        const char* caption;
        int left, top, width, height;
        const char* family = nullptr;  // the standard font
        double points = 0;
        bool bold = false;
        bool underline = false;
    };
    // Every row of the table.
    const Row rows[] = {
        {"Frame1", "", "Grundlegende Waffeninformationen", 120, 120, 8295, 2175},
        {"Frame2", "Frame1", "Name der Waffe", 120, 360, 4215, 615},
        {"Text1", "Frame2", "", 120, 240, 3975, 285},
        {"Frame3", "Frame1", "Länge der Waffe", 4560, 360, 1575, 615},
        {"Text2", "Frame3", "", 120, 240, 1335, 285},
        {"Frame4", "Frame1", "Gewicht der Waffe", 6240, 360, 1575, 615},
        {"Text3", "Frame4", "", 120, 240, 1335, 285},
        {"Frame5", "Frame1", "Beschreibung der Waffe", 120, 1080, 8055, 975},
        {"Text4", "Frame5", nullptr, 120, 240, 7815, 615},
        {"Frame6", "", "Spieltechnische Werte und Eigenschaften", 120, 2400, 5295, 3735},
        {"Frame7", "Frame6", "Schaden", 120, 360, 1455, 1335},
        {"Text5", "Frame7", "", 120, 240, 375, 375},
        {"Label1", "Frame7", "W+", 515, 240, 615, 375, "MS Sans Serif", 13.5},
        {"Text6", "Frame7", "", 960, 240, 375, 375},
        {"Label2", "Frame7", "KK-", 120, 840, 495, 375, "MS Sans Serif", 13.5},
        {"Text7", "Frame7", "", 720, 840, 375, 375},
        {"Frame8", "Frame6", "Waffenvergleich", 120, 1920, 1455, 615},
        {"Text8", "Frame8", "", 120, 240, 495, 285},
        {"Text9", "Frame8", "", 840, 240, 495, 285},
        {"Label3", "Frame8", "/", 720, 200, 135, 375, "MS Sans Serif", 13.5},
        {"Frame9", "Frame6", "Kategorie der Waffe", 1800, 360, 2775, 735},
        {"Combo1", "Frame9", nullptr, 120, 240, 2535, 315},
        {"Frame10", "Frame6", "Besondere Eigenschaften", 1800, 1200, 2775, 2415},
        {"Check7", "Frame10", "Einzigartige Waffe", 120, 240, 2535, 255},
        {"Check1", "Frame10", "Nur für Privilegierte", 120, 480, 2535, 315},
        {"Check2", "Frame10", "Magische Waffe", 120, 720, 2535, 315},
        {"Check3", "Frame10", "Rituelle bzw. religiöse Waffe", 120, 960, 2415, 315},
        {"Check4", "Frame10", "Nur für Zwerge", 120, 1200, 2535, 315},
        {"Check5", "Frame10", "Ungeeignet für Zwerge", 120, 1440, 2535, 315},
        {"Check6", "Frame10", "Zweihandwaffe", 120, 1680, 2535, 375},
        {"Check9", "Frame10", "Verbotene bzw. illegale Waffe", 120, 2040, 2535, 195},
        {"Frame14", "Frame6", "Bruchfaktor", 120, 2760, 1575, 855},
        {"Text13", "Frame14", "", 120, 240, 495, 285},
        {"Check8", "Frame14", "Unzerstörbar", 120, 600, 1335, 195},
        {"Frame11", "", "Handelstechnische Eigenschaften", 5520, 2400, 2895, 3735},
        {"Frame12", "Frame11", "Normalpreis der Waffe", 120, 360, 2655, 615},
        {"Text10", "Frame12", "", 120, 240, 2415, 285},
        {"Frame13", "Frame11", "Besonderheiten beim Handel", 120, 1200, 2655, 2415},
        {"Text11", "Frame13", nullptr, 120, 240, 2415, 2055},
        {"Label5", "", "VSK", 8760, -240, 3375, 2175, "Nosferatu", 72, true, true},
        {"Label6", "", "Armory", 8520, 1320, 3255, 975, "Nosferatu", 48, true},
        {"Image1", "", nullptr, 8520, 2400, 3240, 5280},
        {"Label8", "", "Ihr Vorname:", 120, 6240, 975, 255},
        {"Text14", "", "", 1200, 6240, 2295, 285},
        {"Label9", "", "Ihr Nachname:", 4200, 6240, 1095, 255},
        {"Text15", "", "", 5520, 6240, 2895, 285},
        {"Label7", "", "Name der Textdatei, in der die Waffe gespeichert werden soll:", 120, 6720, 4455, 255},
        {"Text12", "", "", 4560, 6720, 3855, 285},
        {"Command1", "", "OK, VSK-Armory, ich habe meine Werte verteilt - du frickelst daraus jetzt eine Waffe und speicherst sie !!!", 120, 7080, 8295, 495},
        {"Label4", "", appinfo::makerNotice, 480, 7680, 8775, 495, "MS Sans Serif", 13.5},
    };
    const QFont standard = forms::standardFont();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* w = armory()->control(row.name);
        QWidget* parent = *row.parent ? armory()->control(row.parent) : armory()->clientArea();
        EXPECT_EQ(w->parentWidget(), parent);
        EXPECT_EQ(w->geometry(), QRect(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height)));
        if (row.caption) {
            EXPECT_EQ(test::captionOf(w), QString::fromUtf8(row.caption));
        }
        const QFont font = w->font();
        if (row.family) {
            EXPECT_EQ(font.family(), QString::fromUtf8(row.family));
            EXPECT_DOUBLE_EQ(font.pointSizeF(), row.points);
        } else {
            EXPECT_EQ(font.family(), standard.family());
            EXPECT_DOUBLE_EQ(font.pointSizeF(), standard.pointSizeF());
        }
        EXPECT_EQ(font.bold(), row.bold);
        EXPECT_EQ(font.underline(), row.underline);
    }
}

TEST_F(ArmoryTest, StartsEmptyWithTheCategoryPromptAndSaveDisabled)
{
    for (const char* name : {"Text1", "Text2", "Text3", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text12",
                             "Text13", "Text14", "Text15"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(line(name)->text().isEmpty());
    }
    EXPECT_TRUE(box("Text4")->toPlainText().isEmpty());
    EXPECT_TRUE(box("Text11")->toPlainText().isEmpty());
    for (const char* name : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8", "Check9"})
        EXPECT_EQ(armory()->checkValue(name), 0) << name;
    EXPECT_EQ(combo()->currentText(), kInitialCategory);
    EXPECT_TRUE(combo()->isEditable());
    EXPECT_FALSE(save()->isEnabled());
    EXPECT_FALSE(save()->isDefault());
    EXPECT_TRUE(QTest::qWaitForWindowActive(armory()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));
}

TEST_F(ArmoryTest, CategoryListHoldsTheFourteenEntriesWithTheirItemData)
{
    const QStringList entries = {
        "Äxte und Beile", "Infanteriewaffen", "Kettenwaffen",     "Messer",           "Peitschen",
        "Scharfe Hiebwaffen\t", "Schusswaffen", "Schwerter",      "Speere und Stäbe", "Stichwaffen",
        "Stumpfe Hiebwaffen", "Trickwaffen",  "Wurfwaffen",       "Zweihänder",
    };
    ASSERT_EQ(combo()->count(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combo()->itemText(i), entries[i]);
        EXPECT_EQ(combo()->itemData(i).toInt(), i);
    }
    EXPECT_EQ(combo()->itemText(5).size(), 19);
}

TEST_F(ArmoryTest, SaveButtonIsEnabledExactlyWhileTheFileNameIsNotEmpty)
{
    QLineEdit* name = line("Text12");
    name->setFocus();
    typeInto(name, "w");
    EXPECT_TRUE(save()->isEnabled());
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_FALSE(save()->isEnabled());
    typeInto(name, " ");
    EXPECT_TRUE(save()->isEnabled()) << "a name of spaces counts";
    typeInto(name, "ab");
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_FALSE(save()->isEnabled());
    name->insert(QStringLiteral("eingefügt"));
    EXPECT_TRUE(save()->isEnabled());

    // A click on the disabled button writes nothing.
    name->clear();
    clickSave();
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(folder_.entries().empty());
}

TEST_F(ArmoryTest, TabWalksTheControlsInTheirOrderAndWrapsRound)
{
    const QStringList withSave = {"Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6",    "Text7",
                                  "Text8",  "Text9",  "Combo1", "Check1", "Check2", "Check3",   "Check4",
                                  "Check5", "Check6", "Check7", "Text10", "Text11", "Command1", "Text12",
                                  "Text13", "Check8", "Check9", "Text14", "Text15"};
    QStringList ordered;
    for (QWidget* w : armory()->tabOrder())
        ordered << w->objectName();
    EXPECT_EQ(ordered, withSave);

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
    ASSERT_TRUE(QTest::qWaitForWindowActive(armory()));

    type("Text12", "waffe");
    QStringList expected = withSave;
    expected << "Text1";
    EXPECT_EQ(walk(), expected);

    line("Text12")->clear();
    QStringList withoutSave = withSave;
    withoutSave.removeAll("Command1");
    expected = withoutSave;
    expected << "Text1" << "Text2";
    EXPECT_EQ(walk(), expected) << "a disabled button is passed over";
}

TEST_F(ArmoryTest, EnterStartsALineInTheDescriptionAndNeverSaves)
{
    type("Text12", "waffe");
    QTest::keyClick(line("Text12"), Qt::Key_Return);
    QTest::keyClick(line("Text1"), Qt::Key_Enter);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(folder_.entries().empty());

    typeLines("Text4", {"eins", "zwei"});
    EXPECT_EQ(armory()->text("Text4"), "eins\r\nzwei");
    EXPECT_TRUE(folder_.entries().empty());
}

TEST_F(ArmoryTest, PastedLinesAndLongTextReachTheReportAsOneWholeLine)
{
    // Several lines with a NUL among them into the name, far more than 32767 characters into the price.
    const QString lines = QString::fromUtf8("Axt\r\nzwei\rdrei\nvier") + QChar(0) + QString::fromUtf8("fünf");
    const std::string longPrice(40000, '9');
    const std::pair<const char*, QString> pastes[] = {{"Text1", lines}, {"Text10", QString::fromStdString(longPrice)}};
    for (const auto& [box, text] : pastes) {
        QGuiApplication::clipboard()->setText(text);
        line(box)->setFocus();
        QTest::keyClick(line(box), Qt::Key_V, Qt::ControlModifier);
    }
    type("Text12", "waffe");
    clickSave();
    ASSERT_EQ(messages().size(), 1u);

    WeaponSheet expected;
    expected.category = kInitialCategory.toStdString();
    expected.name = "Axt zwei drei vierfünf";
    expected.price = longPrice;
    const std::string bytes = readBytes("waffe.txt");
    EXPECT_EQ(bytes, reportOf(expected));
    for (const std::string& l : splitLines(bytes))
        EXPECT_EQ(l.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
}

TEST_F(ArmoryTest, SavingOnlyAFileNameWritesTheEmptyReportThenConfirms)
{
    type("Text12", "waffe");
    std::string atConfirmation;
    std::vector<std::string> entriesAtConfirmation;
    recorder_.onShow([&](const forms::Message&) {
        if (fs::exists("waffe.txt"))
            atConfirmation = readBytes("waffe.txt");
        entriesAtConfirmation = folder_.entries();
    });
    clickSave();

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, forms::Icon::Information);
    EXPECT_EQ(messages()[0].text, kConfirmation);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Hinweis"));

    WeaponSheet empty;
    empty.category = kInitialCategory.toStdString();
    const std::string expected = reportOf(empty);
    const std::string bytes = readBytes("waffe.txt");
    EXPECT_EQ(bytes, expected);
    const auto lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[7], cp1252("WAFFENNAME:  "));
    EXPECT_EQ(lines[8], cp1252("KATEGORIE DER WAFFE:  Wählen sie die Art der Waffe"));
    EXPECT_EQ(lines[10], cp1252("GEWICHT DER WAFFE:   Unzen"));
    EXPECT_EQ(lines[20], cp1252("BRUCHFAKTOR:  "));
    EXPECT_EQ(lines[37], cp1252("DIESE WAFFE WURDE VON     ERSTELLT."));

    // The confirmation came when the report stood complete at its name, with nothing else beside it.
    EXPECT_EQ(atConfirmation, expected);
    EXPECT_EQ(entriesAtConfirmation, std::vector<std::string>{"waffe.txt"});
    EXPECT_EQ(armory()->text("Text12"), "waffe");
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_FALSE(channels().weapon.isOpen());
}

TEST_F(ArmoryTest, FullSaveWritesEveryTypedValue)
{
    type("Text1", "Zwergenaxt \"Grimm\"");
    type("Text2", "75 cm");
    type("Text3", "120");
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
    for (const char* name : {"Check7", "Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check9"})
        click(name);

    // Choose "Scharfe Hiebwaffen" from the list with the keyboard.
    combo()->setFocus();
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(combo(), Qt::Key_Down);
    ASSERT_EQ(combo()->currentText(), QStringLiteral("Scharfe Hiebwaffen\t"));

    clickSave();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, kConfirmation);

    WeaponSheet s;
    s.name = "Zwergenaxt \"Grimm\"";
    s.category = "Scharfe Hiebwaffen\t";
    s.length = "75 cm";
    s.weight = "120";
    s.description = "Schwere Axt mit Runen,\r\ngeschmiedet in Öd-Älmar\r\n  für Größe";
    s.damageDice = "1";
    s.damageBonus = "4";
    s.strengthBonus = "14";
    s.comparisonLeft = "0";
    s.comparisonRight = "-1";
    s.breakageFactor = "3";
    s.isUnique = s.privilegedOnly = s.isMagic = s.isRitual = s.dwarvesOnly = s.notForDwarves = s.twoHanded =
        s.isIllegal = 1;
    s.price = "250";
    s.tradeRemarks = "Nur bei Zwergenhändlern\r\nß-Preis";
    s.authorFirstName = "Jörg";
    s.authorLastName = "Müßig";
    const std::string bytes = readBytes("axt.txt");
    EXPECT_EQ(bytes, reportOf(s));

    const auto lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 46u + 2 + 1);
    EXPECT_EQ(lines[8], cp1252("KATEGORIE DER WAFFE:  Scharfe Hiebwaffen\t"));
    EXPECT_EQ(lines[11], cp1252("BESCHREIBUNG DER WAFFE:  Schwere Axt mit Runen,"));
    EXPECT_EQ(lines[12], cp1252("geschmiedet in Öd-Älmar"));
    EXPECT_EQ(lines[13], cp1252("  für Größe"));
    EXPECT_EQ(lines[19], cp1252("SCHADEN DER WAFFE:  1W+4"));
    EXPECT_EQ(lines.back(), cp1252("DIESE WAFFE WURDE VON  Jörg Müßig  ERSTELLT."));
    EXPECT_NE(bytes.find("\xD6" "d-\xC4" "lmar"), std::string::npos) << "umlauts as single Windows-1252 bytes";
}

TEST_F(ArmoryTest, TypedCategoryIndestructibleAndSingleProperties)
{
    struct Case {
        const char* what;
        std::function<void()> fill;
        std::vector<const char*> expectedLines;
        std::vector<const char*> absentLines;
        std::size_t lineCount;
    };
    const std::vector<Case> cases = {
        {"typed category",
         [&] {
             combo()->lineEdit()->selectAll();
             type("Combo1", "Eigene  Kategorie ");
         },
         {"KATEGORIE DER WAFFE:  Eigene  Kategorie "},
         {},
         38},
        {"indestructible drops the factor",
         [&] {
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
             click("Check2");
             click("Check2");
         },
         {},
         {"Die Waffe ist magisch."},
         38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        c.fill();
        type("Text12", "fall");
        clickSave();
        ASSERT_EQ(informations(), 1);
        const auto lines = splitLines(readBytes("fall.txt"));
        for (const char* expected : c.expectedLines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), cp1252(expected)), lines.end()) << expected;
        for (const char* absent : c.absentLines)
            EXPECT_EQ(std::find(lines.begin(), lines.end(), cp1252(absent)), lines.end()) << absent;
        EXPECT_EQ(lines.size(), c.lineCount);
    }
}

TEST_F(ArmoryTest, StaysOpenAndSavingAgainReplacesTheFile)
{
    type("Text1", "Dolch");
    type("Text12", "waffe");
    click("Check7");
    clickSave();
    ASSERT_EQ(informations(), 1);
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("Armory")));
    EXPECT_TRUE(armory()->isVisible());
    EXPECT_EQ(armory()->text("Text1"), "Dolch");
    EXPECT_EQ(armory()->checkValue("Check7"), 1);
    EXPECT_TRUE(save()->isEnabled());

    line("Text1")->selectAll();
    type("Text1", "Kurzschwert");
    clickSave();
    ASSERT_EQ(informations(), 2);
    WeaponSheet second;
    second.name = "Kurzschwert";
    second.category = kInitialCategory.toStdString();
    second.isUnique = 1;
    EXPECT_EQ(readBytes("waffe.txt"), reportOf(second));

    // Another name writes the same report into a second file.
    line("Text12")->selectAll();
    type("Text12", "zweite");
    clickSave();
    ASSERT_EQ(informations(), 3);
    EXPECT_EQ(readBytes("zweite.txt"), readBytes("waffe.txt"));
    EXPECT_EQ(folder_.entries(), (std::vector<std::string>{"waffe.txt", "zweite.txt"}));
}

TEST_F(ArmoryTest, ClosingDiscardsWithoutQuestionAndOpeningAgainIsEmpty)
{
    type("Text1", "Keule");
    type("Text12", "keule");
    click("Check6");

    // Opening while open brings the same window forward with its values.
    EXPECT_EQ(forms::open(QStringLiteral("Armory")), armory());
    EXPECT_EQ(armory()->text("Text1"), "Keule");
    EXPECT_TRUE(armory()->isVisible());

    armory()->close();
    QApplication::processEvents();
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("Armory")));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(folder_.entries().empty());

    form_ = qobject_cast<Armory*>(forms::open(QStringLiteral("Armory")));
    ASSERT_NE(form_, nullptr);
    EXPECT_TRUE(line("Text1")->text().isEmpty());
    EXPECT_TRUE(line("Text12")->text().isEmpty());
    EXPECT_EQ(armory()->checkValue("Check6"), 0);
    EXPECT_EQ(combo()->currentText(), kInitialCategory);
    EXPECT_FALSE(save()->isEnabled());
}

// Each way a save can fail: a warning naming the file and the reason, no confirmation, the
// values still on the form, an earlier report untouched, no temporary file left, and the next
// save under a good name works.
TEST_F(ArmoryTest, AFailedSaveWarnsKeepsValuesAndLeavesTheEarlierReport)
{
    const std::string earlier = "alter Bericht\r\n";
    std::optional<test::FileSizeLimit> full;
    std::vector<test::FailedSave> cases = {
        {"missing folder", [] { return QStringLiteral("fehlt/waffe"); }, "fehlt/waffe.txt", "Ordner existiert nicht",
         false},
        {"read-only file",
         [&] {
             writeBytes("waffe.txt", earlier);
             fs::permissions("waffe.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return QStringLiteral("waffe");
         },
         "waffe.txt", "schreibgeschützt", true},
        {"read-only folder",
         [] {
             fs::create_directory("nurlesen");
             fs::permissions("nurlesen", fs::perms::owner_read | fs::perms::owner_exec);
             return QStringLiteral("nurlesen/waffe");
         },
         "nurlesen/waffe.txt", "schreibgeschützt", false},
        {"name too long", [] { return QString(300, QLatin1Char('x')); }, nullptr, "zu lang", false},
        {"a folder of that name",
         [] {
             fs::create_directory("waffe.txt");
             return QStringLiteral("waffe");
         },
         "waffe.txt", "Ordner", false},
        {"no room left while writing",
         [&] {
             writeBytes("waffe.txt", earlier);
             return QStringLiteral("waffe");
         },
         "waffe.txt", "Dateigröße", true, [&] { full.emplace(200); }, [&] { full.reset(); }},
        {"held open by the city wizard",
         [&] {
             channels().city.open("waffe");
             channels().city.writeLine("alter Bericht");
             channels().city.flush();
             return QStringLiteral("waffe");
         },
         "waffe.txt", "anderen Bericht", true, {}, [&] { channels().city.close(); }},
    };

    // Windows takes no rights on folders and has no file-size limit.
    const std::string leftOut = test::leaveOutOnWindows(cases, [](const test::FailedSave& c) { return c.what; },
                                                        {"read-only folder", "no room left while writing"});

    for (const test::FailedSave& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;  // a clean current folder for each case
        reopen();

        const QString base = c.prepare();
        type("Text1", "Flegel");
        click("Check4");
        typeLines("Text4", {"zwei", "Zeilen"});
        line("Text12")->setText(base);
        clickSave(c);

        const QString file = c.file ? QString::fromUtf8(c.file) : base + ".txt";
        ASSERT_NO_FATAL_FAILURE(expectOneWarning(QStringLiteral("VSK-Armory"), file, QString::fromUtf8(c.reason)));

        EXPECT_EQ(armory()->text("Text1"), "Flegel");
        EXPECT_EQ(armory()->checkValue("Check4"), 1);
        EXPECT_EQ(armory()->text("Text4"), "zwei\r\nZeilen");
        EXPECT_EQ(line("Text12")->text(), base);
        EXPECT_TRUE(save()->isEnabled());
        EXPECT_FALSE(channels().weapon.isOpen());

        if (c.hasEarlier) {
            EXPECT_EQ(readBytes("waffe.txt"), earlier);
        } else if (c.file && std::string(c.file) != "waffe.txt") {
            EXPECT_FALSE(fs::exists(c.file));
        }
        EXPECT_TRUE(leftovers(folder.path()).empty());

        ASSERT_NO_FATAL_FAILURE(expectSavedUnderANewName("Text12"));
    }
    if (!leftOut.empty())
        GTEST_SKIP() << "POSIX only, left out: " << leftOut;
}

TEST_F(ArmoryTest, SavingWhileACityWizardIsBetweenPagesKeepsBothFiles)
{
    ReportChannel& city = channels().city;
    city.open("stadt");
    city.writeLine("Erste Seite");
    city.flush();

    type("Text12", "waffe");
    clickSave();
    ASSERT_EQ(informations(), 1);
    EXPECT_TRUE(city.isOpen());

    city.writeLine("Zweite Seite");
    city.close();
    EXPECT_EQ(readBytes("stadt.txt"), "Erste Seite\r\nZweite Seite\r\n");
    WeaponSheet empty;
    empty.category = kInitialCategory.toStdString();
    EXPECT_EQ(readBytes("waffe.txt"), reportOf(empty));
}

TEST_F(ArmoryTest, ScreenReadersHearWhatNamesEachControl)
{
    const struct {
        const char* control;
        const char* name;
    } rows[] = {
        {"Text1", "Name der Waffe"},
        {"Text4", "Beschreibung der Waffe"},
        {"Text13", "Bruchfaktor"},
        {"Text14", "Ihr Vorname:"},
        {"Text12", "Name der Textdatei, in der die Waffe gespeichert werden soll:"},
        {"Check7", "Einzigartige Waffe"},
        {"Check8", "Unzerstörbar"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(armory()->control(row.control));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(row.name));
    }
    // On Linux an editable combo box announces its text as its name; its editor carries the frame caption.
    EXPECT_EQ(combo()->accessibleName(), QStringLiteral("Kategorie der Waffe"));
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(combo()->lineEdit());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(QAccessible::Name), QStringLiteral("Kategorie der Waffe"));
    EXPECT_EQ(armory()->control<QLabel>("Label7")->buddy(), armory()->control("Text12"));
    EXPECT_EQ(armory()->control<QLabel>("Label8")->buddy(), armory()->control("Text14"));
    EXPECT_EQ(armory()->control<QLabel>("Label9")->buddy(), armory()->control("Text15"));
}

TEST_F(ArmoryTest, FromTheLauncherThroughTheTitleScreenToTheSavedFile)
{
    defineAppForms();
    forms::unload(QStringLiteral("Armory"));
    auto& registry = forms::FormRegistry::instance();
    forms::Form* manager = forms::open(QStringLiteral("Manager"));

    form_ = startFromTheLauncher(manager, "Command1", "ArmoryTitel");
    ASSERT_NE(form_, nullptr);
    EXPECT_TRUE(armory()->isVisible());
    EXPECT_TRUE(armory()->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("ArmoryTitel")));

    type("Text1", "Streitkolben");
    type("Text12", "kolben");
    clickSave();
    ASSERT_EQ(informations(), 1);
    const auto lines = splitLines(readBytes("kolben.txt"));
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[7], "WAFFENNAME:  Streitkolben");

    // Closed by the user and started again the same way: an empty form.
    armory()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(registry.isLoaded(QStringLiteral("Armory")));
    form_ = startFromTheLauncher(manager, "Command1", "ArmoryTitel");
    ASSERT_NE(form_, nullptr);
    EXPECT_TRUE(line("Text1")->text().isEmpty());
    EXPECT_FALSE(save()->isEnabled());
}

}  // namespace
}  // namespace vsk
