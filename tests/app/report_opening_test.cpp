// Opening saved reports again: the launcher's "Bericht öffnen…", dropped files and the same road
// the command line takes; and the question before a file of another kind is replaced.
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include "app/report_opening.h"
#include "app_test.h"
#include "city/city_pages.h"
#include "creature/creatures.h"
#include "forms/widgets.h"
#include "forms/wizard.h"
#include "house/house_pages.h"
#include "report_bytes.h"
#include "weapon/armory.h"
#include "weapon/weapon_report.h"

namespace vsk::test {
namespace {

namespace fs = std::filesystem;

// The file dialog replaced: it answers with a prepared path and notes what it was asked.
class FileChooserStandIn {
public:
    // The lambda holds this and its own copy of the answer, so the object must stay where it is
    // while it is installed: a copy or a move would leave the lambda noting into the old one.
    explicit FileChooserStandIn(QString answer)
    {
        forms::setFileChooser([this, answer](const forms::FileChoice& choice, QWidget*) {
            asked.push_back(choice);
            return answer;
        });
    }
    // Takes the lambda out again before the object it points to is gone.
    ~FileChooserStandIn() { forms::setFileChooser({}); }
    // One entry for each time a dialog would have opened, in order, so a test can check both how
    // often and with which folder and filter.
    std::vector<forms::FileChoice> asked;
};

class ReportOpeningTest : public AppTest {
protected:
    // The editors are opened by name through the registry, so their forms have to be defined
    // before a test body runs.
    ReportOpeningTest()
    {
        defineWeaponForms();
        defineCreatureForms();
        defineCityForms();
        defineHouseForms();
    }

    static forms::FormRegistry& registry() { return forms::FormRegistry::instance(); }
    // A lookup that does not open anything. Tests compare the result with nullptr to learn whether
    // opening a report brought the editor up, and do so before using it.
    static Armory* armory() { return registry().find<Armory>(QStringLiteral("Armory")); }
    static Creatures* creatures() { return registry().find<Creatures>(QStringLiteral("Creatures")); }

    // The launcher's menu item, as the user chooses it, with the dialog answering path.
    void openThroughTheMenu(const QString& path)
    {
        auto* launcher = openForm("Manager");
        FileChooserStandIn chooser(path);
        launcher->findChild<QAction*>(QStringLiteral("BerichtItem"))->trigger();
        // A fatal failure leaves only this helper, not the test that called it; here it protects
        // the access to the first entry below.
        ASSERT_EQ(chooser.asked.size(), 1u);
        // In Qt's spelling, with forward slashes on Windows too.
        EXPECT_EQ(chooser.asked[0].folder, QDir::fromNativeSeparators(QString::fromStdString(fs::current_path().string())));
        EXPECT_EQ(chooser.asked[0].filter, QStringLiteral("Berichte (*.txt)"));
    }

    // Files dropped on widget as a file manager drops them; the opening follows the drop.
    static void drop(QWidget* widget, const QStringList& files)
    {
        // The events keep only a pointer to the data, so it must live until both have been
        // delivered; sendEvent works synchronously, which makes a local object enough.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        const QPoint at(2, 2);
        // Qt offers a drop only to a widget that accepted the drag entering it, so that event is
        // sent and checked first.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        // Lets the opening run that was queued behind the drop. Without it, callers would look at
        // the editor before the report is in it.
        QCoreApplication::processEvents();
    }

    // A weapon with every box filled and every other check box ticked, saved as the user does.
    std::string saveFullWeapon(const QString& base)
    {
        auto* form = qobject_cast<Armory*>(forms::open(QStringLiteral("Armory")));
        const ArmoryControls& c = form->ui();
        c.name->setText(QStringLiteral("Zwergische Streitaxt „Bärenbeißer“"));
        c.length->setText(QStringLiteral("120 cm"));
        c.weight->setText(QStringLiteral("80"));
        forms::setMultiLineText(c.description, QStringLiteral("Eine schwere Axt.\r\n\r\nName der Waffe: keine Überschrift\r\n"));
        c.damageDice->setText(QStringLiteral("2"));
        c.damageBonus->setText(QStringLiteral("4"));
        c.strengthBonus->setText(QStringLiteral("3"));
        c.comparisonLeft->setText(QStringLiteral("5"));
        c.comparisonRight->setText(QStringLiteral("3"));
        c.category->setCurrentIndex(5);  // "Scharfe Hiebwaffen" and its TAB
        c.price->setText(QStringLiteral("450 Dukaten"));
        forms::setMultiLineText(c.tradeRemarks, QStringLiteral("Nur in Dorngrimm.\r\nMit Nachweis."));
        c.breakageFactor->setText(QStringLiteral("7"));
        c.authorFirstName->setText(QStringLiteral("Jörg"));
        c.authorLastName->setText(QStringLiteral("Weißmüller"));
        for (QCheckBox* box : std::initializer_list<QCheckBox*>{c.isMagic, c.dwarvesOnly, c.twoHanded, c.isUnique, c.isIllegal})
            box->setChecked(true);
        c.fileName->setText(base);
        QTest::mouseClick(c.save, Qt::LeftButton);
        EXPECT_FALSE(form->hasUnsavedChanges());
        recorder_.clear();
        return readBytes(utf8Path(base.toStdString() + ".txt"));
    }
};

TEST_F(ReportOpeningTest, AWeaponOpenedFromTheMenuFillsEveryControlAndSavesTheSameBytes)
{
    const std::string original = saveFullWeapon(QStringLiteral("Bärenbeißer"));
    forms::unload(QStringLiteral("Armory"));
    settle();

    openThroughTheMenu(QString::fromStdString((fs::current_path() / utf8Path("Bärenbeißer.txt")).string()));
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(isLoaded("ArmoryTitel"));  // no title screen for an opened report
    Armory* form = armory();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    const ArmoryControls& c = form->ui();
    EXPECT_EQ(c.name->text(), QStringLiteral("Zwergische Streitaxt „Bärenbeißer“"));
    EXPECT_EQ(c.length->text(), QStringLiteral("120 cm"));
    EXPECT_EQ(c.weight->text(), QStringLiteral("80"));
    EXPECT_EQ(c.description->toPlainText(), QStringLiteral("Eine schwere Axt.\n\nName der Waffe: keine Überschrift\n"));
    EXPECT_EQ(c.damageDice->text() + c.damageBonus->text() + c.strengthBonus->text() + c.comparisonLeft->text() + c.comparisonRight->text(), QStringLiteral("24353"));
    EXPECT_EQ(c.category->currentText(), QStringLiteral("Scharfe Hiebwaffen\t"));
    EXPECT_EQ(c.category->currentIndex(), 5);
    // Shown from its start, as a chosen entry with a TAB is, not scrolled behind the TAB's gap.
    EXPECT_EQ(c.category->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(c.price->text(), QStringLiteral("450 Dukaten"));
    EXPECT_EQ(c.tradeRemarks->toPlainText(), QStringLiteral("Nur in Dorngrimm.\nMit Nachweis."));
    EXPECT_EQ(c.fileName->text(), QStringLiteral("Bärenbeißer"));
    EXPECT_EQ(c.breakageFactor->text(), QStringLiteral("7"));
    EXPECT_EQ(c.authorFirstName->text(), QStringLiteral("Jörg"));
    EXPECT_EQ(c.authorLastName->text(), QStringLiteral("Weißmüller"));
    const std::pair<QCheckBox*, bool> ticks[] = {{c.privilegedOnly, false}, {c.isMagic, true}, {c.isRitual, false},
                                                 {c.dwarvesOnly, true},  {c.notForDwarves, false}, {c.twoHanded, true},
                                                 {c.isUnique, true},  {c.indestructible, false}, {c.isIllegal, true}};
    for (const auto& [box, ticked] : ticks)
        EXPECT_EQ(box->isChecked(), ticked) << box->objectName().toStdString();
    EXPECT_TRUE(c.save->isEnabled());
    EXPECT_FALSE(form->hasUnsavedChanges());

    // Saved again, nothing asked: the same report, byte for byte, in the same file.
    QTest::mouseClick(c.save, Qt::LeftButton);
    EXPECT_TRUE(recorder_.questions().empty());
    EXPECT_EQ(informations(), 1);
    EXPECT_EQ(readBytes(utf8Path("Bärenbeißer.txt")), original);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"Bärenbeißer.txt"});
}

TEST_F(ReportOpeningTest, ACreatureOpenedFillsEveryControlAndEachIntelligenceOption)
{
    // Every option in turn, the special value with the sixth, and none at all.
    for (int intelligence = 0; intelligence <= 6; ++intelligence) {
        SCOPED_TRACE(intelligence);
        auto* form = qobject_cast<Creatures*>(forms::open(QStringLiteral("Creatures")));
        const CreaturesControls& c = form->ui();
        QLineEdit* const boxes[] = {c.size,  c.speed,  c.strength,  c.intelligenceValue,  c.name,  c.weapon1,  c.weapon2,  c.weapon3,
                                    c.weapon4, c.damage1, c.damage2, c.damage3, c.damage4, c.attack1, c.attack2, c.attack3,
                                    c.attack4, c.parry, c.endurance, c.magicResistance, c.lifeEnergy, c.armour, c.courage, c.monsterClass,
                                    c.abilitiesNote, c.raceNote, c.habitatNote};
        for (QLineEdit* box : boxes)
            box->setText(box->objectName() + QStringLiteral(" wert ä"));
        // The author's line joins both names with a space: names without one come back as typed.
        c.authorFirstName->setText(QStringLiteral("Jörg"));
        c.authorLastName->setText(QStringLiteral("Weißmüller"));
        forms::setMultiLineText(c.description, QStringLiteral("Ein Bär.\r\nKann klettern\r\n"));
        QCheckBox* const checks[] = {c.livesOnLand,  c.livesInWater,  c.livesInOtherSphere,  c.human,  c.elven,  c.dwarven,
                                     c.orcish,  c.animal,  c.spherical,  c.undead, c.magical, c.holy,
                                     c.useful, c.canSwim, c.canFly, c.canUseWeapons, c.canCastSpells, c.canClimb};
        for (int i = 0; i < 18; ++i)
            checks[i]->setChecked((i + intelligence) % 2 == 0);
        QRadioButton* const options[] = {c.intelligence1, c.intelligence2, c.intelligence3, c.intelligence4, c.intelligence5, c.intelligence6};
        if (intelligence > 0)
            options[intelligence - 1]->setChecked(true);
        c.fileName->setText(QStringLiteral("bär"));
        QTest::mouseClick(c.save, Qt::LeftButton);
        const std::string original = readBytes(utf8Path("bär.txt"));
        // Another creature on the form, with the other option: the opened report must replace all of it.
        for (QLineEdit* box : boxes)
            box->setText(QStringLiteral("anders"));
        for (QCheckBox* box : checks)
            box->toggle();
        options[intelligence % 6]->setChecked(true);
        c.fileName->setText(QStringLiteral("anders"));
        recorder_.clear();
        recorder_.answer({true});  // the changes are discarded

        openReport(form, QStringLiteral("bär.txt"));
        ASSERT_EQ(recorder_.questions().size(), 1u);
        EXPECT_TRUE(messages().empty());
        for (QLineEdit* box : boxes) {
            // The special value shows only where the report holds it.
            const QString expected = box == c.intelligenceValue && intelligence != 6 ? QString() : box->objectName() + QStringLiteral(" wert ä");
            EXPECT_EQ(box->text(), expected) << box->objectName().toStdString();
        }
        EXPECT_EQ(c.description->toPlainText(), QStringLiteral("Ein Bär.\nKann klettern\n"));
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(checks[i]->isChecked(), (i + intelligence) % 2 == 0) << i;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(options[i]->isChecked(), i + 1 == intelligence) << i;
        EXPECT_EQ(c.fileName->text(), QStringLiteral("bär"));
        EXPECT_EQ(c.authorFirstName->text() + "|" + c.authorLastName->text(), QStringLiteral("Jörg|Weißmüller"));

        recorder_.clear();
        QTest::mouseClick(c.save, Qt::LeftButton);
        EXPECT_TRUE(recorder_.questions().empty());
        EXPECT_EQ(readBytes(utf8Path("bär.txt")), original);
        forms::unload(QStringLiteral("Creatures"));
        settle();
    }
}

// A description of thousands of lines, as opened from a report: shown line by line, saved with
// every line break as CR LF, empty lines and a last line break included.
TEST_F(ReportOpeningTest, AVeryLongDescriptionComesBackLineForLine)
{
    auto* form = qobject_cast<Armory*>(forms::open(QStringLiteral("Armory")));
    std::string description;
    for (int i = 0; i < 5000; ++i)
        description += i % 7 == 3 ? "\r\n" : "Zeile " + std::to_string(i) + " der Beschreibung\r\n";
    WeaponSheet sheet;
    sheet.description = description;
    sheet.fileName = "lang";
    form->load(sheet);
    EXPECT_EQ(form->sheet().description, description);
    EXPECT_EQ(form->ui().description->toPlainText().count('\n') + form->ui().description->toPlainText().count(QChar::LineSeparator), 5000);
    EXPECT_EQ(form->ui().description->textCursor().position(), 0);
    // Typed into afterwards, as anywhere else.
    QTest::keyClick(form->ui().description, Qt::Key_End, Qt::ControlModifier);
    typeInto(form->ui().description, QStringLiteral("Ende"));
    EXPECT_EQ(form->sheet().description, description + "Ende");
    EXPECT_TRUE(form->hasUnsavedChanges());
}

// A file that cannot be opened: one warning naming it and why; no editor filled, none emptied.
TEST_F(ReportOpeningTest, WhatIsNoReportIsRefusedAndTheFormStaysAsItWas)
{
    const struct {
        const char* what;
        std::function<void()> prepare;
        const char* reason;
    } cases[] = {
        {"a text of the user's own", [] { writeBytes("bericht.txt", "Einkaufsliste\r\nBrot\r\n"); },
         "keinen Bericht der VSK-Utilities"},
        {"a city report broken in its opening", [] { writeBytes("bericht.txt", cityBanner() + "\r\n\r\nUnsinn\r\n"); }, "Zeile 3"},
        {"a house report broken after its banner", [] { writeBytes("bericht.txt", houseBanner() + "\r\nUnsinn\r\n"); }, "Zeile 2"},
        {"a weapon report broken after its banner", [] { writeBytes("bericht.txt", weaponBanner() + "\r\nUnsinn\r\n"); },
         "Zeile 2"},
        {"missing", [] {}, "existiert nicht"},
        {"too large",
         [] {
             writeBytes("bericht.txt", weaponBanner() + "\r\n");
             fs::resize_file("bericht.txt", 17 * 1024 * 1024);
         },
         "zu groß"},
        {"a folder", [] { fs::create_directory("bericht.txt"); }, "Ordner"},
        {"an empty file", [] { writeBytes("bericht.txt", ""); }, "Grund: Die Datei ist leer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        recorder_.clear();
        auto* form = qobject_cast<Armory*>(forms::open(QStringLiteral("Armory")));
        form->ui().name->setText(QStringLiteral("Flegel"));
        form->ui().fileName->setText(QStringLiteral("flegel"));
        form->ui().isMagic->setChecked(true);
        c.prepare();

        openReport(form, QStringLiteral("bericht.txt"));
        ASSERT_NO_FATAL_FAILURE(expectOneWarning(QStringLiteral("VSK-Armory"), QStringLiteral("„bericht.txt“"), QString::fromUtf8(c.reason)));
        EXPECT_TRUE(recorder_.questions().empty());
        EXPECT_EQ(form->ui().name->text(), QStringLiteral("Flegel"));
        EXPECT_EQ(form->ui().fileName->text(), QStringLiteral("flegel"));
        EXPECT_TRUE(form->ui().isMagic->isChecked());
        EXPECT_TRUE(form->hasUnsavedChanges());
        EXPECT_FALSE(isLoaded("Creatures"));
        forms::unload(QStringLiteral("Armory"));
        settle();
    }
}

TEST_F(ReportOpeningTest, AnEditorShowingThatFileComesForwardInsteadOfLoadingItAgain)
{
    saveFullWeapon(QStringLiteral("axt"));
    QStringList spellings{QStringLiteral("axt.txt"), QStringLiteral("./axt.txt"),
                          QString::fromStdString((fs::current_path() / "axt.txt").string())};
#ifndef _WIN32
    // Windows grants symbolic links to administrators only.
    fs::create_directory("unter");
    fs::create_symlink("../axt.txt", "unter/verweis.txt");
    spellings << QStringLiteral("unter/verweis.txt");
#endif
    Armory* form = armory();
    form->ui().name->setText(QStringLiteral("noch nicht gespeichert"));
    for (const QString& spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        openForm("Manager");
        openReport(registry().find(QStringLiteral("Manager")), spelling);
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(recorder_.questions().empty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
        EXPECT_EQ(form->ui().name->text(), QStringLiteral("noch nicht gespeichert"));
    }
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only, left out: the spelling through a symbolic link";
#endif
}

TEST_F(ReportOpeningTest, ADropOnAnEditorWithUnsavedChangesAsksFirst)
{
    saveFullWeapon(QStringLiteral("axt"));
    Armory* form = armory();
    form->ui().fileName->setText(QStringLiteral("zweite"));
    QTest::mouseClick(form->ui().save, Qt::LeftButton);
    recorder_.clear();

    // Saved: a drop opens without a question, even on a text box.
    form->ui().name->setText(QStringLiteral("Keule"));
    QTest::mouseClick(form->ui().save, Qt::LeftButton);
    recorder_.clear();
    drop(form->ui().name, {QStringLiteral("axt.txt")});
    EXPECT_TRUE(recorder_.questions().empty());
    EXPECT_EQ(form->ui().fileName->text(), QStringLiteral("axt"));
    EXPECT_EQ(form->ui().name->text(), QStringLiteral("Zwergische Streitaxt „Bärenbeißer“"));

    // Changed: Nein keeps every value.
    form->ui().length->setText(QStringLiteral("99 cm"));
    recorder_.answer({false});
    drop(form->ui().description->viewport(), {QStringLiteral("zweite.txt")});
    ASSERT_EQ(recorder_.questions().size(), 1u);
    EXPECT_EQ(recorder_.questions()[0].title, QStringLiteral("VSK-Armory"));
    EXPECT_TRUE(recorder_.questions()[0].text.contains(QStringLiteral("„zweite.txt“"))) << recorder_.questions()[0].text.toStdString();
    EXPECT_TRUE(recorder_.questions()[0].text.contains(QStringLiteral("noch nicht gespeichert")));
    EXPECT_EQ(form->ui().length->text(), QStringLiteral("99 cm"));
    EXPECT_EQ(form->ui().fileName->text(), QStringLiteral("axt"));
    EXPECT_TRUE(messages().empty());

    // Ja: the dropped report replaces them.
    recorder_.answer({true});
    drop(form, {QStringLiteral("zweite.txt")});
    EXPECT_EQ(recorder_.questions().size(), 2u);
    EXPECT_EQ(form->ui().length->text(), QStringLiteral("120 cm"));
    EXPECT_EQ(form->ui().fileName->text(), QStringLiteral("zweite"));

    // On the launcher a dropped creature report opens its own editor.
    {
        auto* c = qobject_cast<Creatures*>(forms::open(QStringLiteral("Creatures")));
        c->ui().name->setText(QStringLiteral("Bär"));
        c->ui().fileName->setText(QStringLiteral("bär"));
        QTest::mouseClick(c->ui().save, Qt::LeftButton);
        forms::unload(QStringLiteral("Creatures"));
        settle();
    }
    drop(openForm("Manager"), {QStringLiteral("bär.txt")});
    ASSERT_NE(creatures(), nullptr);
    EXPECT_EQ(creatures()->ui().name->text(), QStringLiteral("Bär"));
}

TEST_F(ReportOpeningTest, EveryFileNamedOpensInItsEditorAsTheCommandLineAsks)
{
    saveFullWeapon(QStringLiteral("axt"));
    forms::unload(QStringLiteral("Armory"));
    {
        auto* c = qobject_cast<Creatures*>(forms::open(QStringLiteral("Creatures")));
        c->ui().name->setText(QStringLiteral("Bär"));
        c->ui().fileName->setText(QStringLiteral("bär"));
        QTest::mouseClick(c->ui().save, Qt::LeftButton);
        forms::unload(QStringLiteral("Creatures"));
    }
    settle();
    recorder_.clear();
    QWidget* launcher = openForm("Manager");
    for (const QString& file : {QStringLiteral("axt.txt"), QStringLiteral("bär.txt"), QStringLiteral("fehlt.txt")})
        openReport(launcher, file);
    ASSERT_NE(armory(), nullptr);
    ASSERT_NE(creatures(), nullptr);
    EXPECT_EQ(armory()->ui().fileName->text(), QStringLiteral("axt"));
    EXPECT_EQ(creatures()->ui().name->text(), QStringLiteral("Bär"));
    ASSERT_NO_FATAL_FAILURE(expectOneWarning(QString::fromUtf8(appinfo::title), QStringLiteral("„fehlt.txt“"), QStringLiteral("existiert nicht")));
}

TEST_F(ReportOpeningTest, AFileOutsideTheCurrentFolderKeepsItsPathSoSavingReplacesIt)
{
    fs::create_directory("anderswo");
    const std::string original = saveFullWeapon(QStringLiteral("anderswo/axt"));
    forms::unload(QStringLiteral("Armory"));
    settle();
    openReport(openForm("Manager"), QStringLiteral("anderswo/axt.txt"));
    ASSERT_NE(armory(), nullptr);
    const QString shown = armory()->ui().fileName->text();
    EXPECT_EQ(fs::path(shown.toStdString() + ".txt"), fs::absolute("anderswo/axt.txt"));
    QTest::mouseClick(armory()->ui().save, Qt::LeftButton);
    EXPECT_EQ(readBytes("anderswo/axt.txt"), original);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"anderswo"});
}

// Before a save replaces a file that holds no report of the editor's own kind: the question.
TEST_F(ReportOpeningTest, AOneClickEditorAsksBeforeReplacingAFileOfAnotherKind)
{
    const struct {
        const char* what;
        std::string bytes;
        const char* holds;  // "" when no question comes
    } cases[] = {
        {"a city report", cityBanner() + "\r\nName der Stadt: Karvensee\r\n", "„Karvensee.txt“ enthält einen Stadtbericht. Ersetzen?"},
        {"a house report", houseBanner() + "\r\n", "„Karvensee.txt“ enthält einen Gebäudebericht. Ersetzen?"},
        {"a creature report", creatureBanner() + "\r\n", "„Karvensee.txt“ enthält einen Kreaturenbericht. Ersetzen?"},
        {"notes of the user's own", "Notizen\r\n", "„Karvensee.txt“ enthält keinen Bericht der VSK-Utilities. Ersetzen?"},
        {"an empty file", "", ""},
        {"an earlier weapon report", weaponBanner() + "\r\nalt\r\n", ""},
    };
    for (const auto& c : cases) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (yes ? ", Ja" : ", Nein"));
            TempFolder folder;
            recorder_.clear();
            writeBytes("Karvensee.txt", c.bytes);
            auto* form = qobject_cast<Armory*>(forms::open(QStringLiteral("Armory")));
            form->ui().name->setText(QStringLiteral("Säbel"));
            form->ui().fileName->setText(QStringLiteral("Karvensee"));
            const bool asks = *c.holds != '\0';
            if (asks)
                recorder_.answer({yes});
            QTest::mouseClick(form->ui().save, Qt::LeftButton);

            ASSERT_EQ(recorder_.questions().size(), asks ? 1u : 0u);
            if (asks) {
                EXPECT_EQ(recorder_.questions()[0].title, QStringLiteral("VSK-Armory"));
                EXPECT_TRUE(recorder_.questions()[0].text.endsWith(QString::fromUtf8(c.holds))) << recorder_.questions()[0].text.toStdString();
            }
            if (asks && !yes) {
                EXPECT_TRUE(messages().empty());
                EXPECT_EQ(readBytes("Karvensee.txt"), c.bytes);
                EXPECT_TRUE(form->hasUnsavedChanges());
            } else {
                EXPECT_EQ(informations(), 1);
                EXPECT_EQ(readBytes("Karvensee.txt").substr(0, cp1252(weaponBanner()).size()), cp1252(weaponBanner()));
            }
            EXPECT_EQ(form->ui().name->text(), QStringLiteral("Säbel"));
            EXPECT_EQ(folder.entries(), std::vector<std::string>{"Karvensee.txt"});
            forms::unload(QStringLiteral("Armory"));
            settle();
        }
    }
}

TEST_F(ReportOpeningTest, AWizardAsksOnPageOneBeforeItTruncatesAFileOfAnotherKind)
{
    const std::string city = cityBanner() + "\r\nName der Stadt: Karvensee\r\nTempel\r\n";
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Ja" : "Nein");
        TempFolder folder;
        recorder_.clear();
        writeBytes("Karvensee.txt", city);
        auto* page = qobject_cast<forms::WizardPage*>(forms::open(QStringLiteral("House")));
        page->ui<HouseControls>().firstName->setText(QStringLiteral("Jörg"));
        page->ui<HouseControls>().fileName->setText(QStringLiteral("Karvensee"));
        recorder_.answer({yes});
        QTest::mouseClick(page->ui<HouseControls>().ok, Qt::LeftButton);
        ASSERT_EQ(recorder_.questions().size(), 1u);
        EXPECT_TRUE(recorder_.questions()[0].text.endsWith(QStringLiteral("„Karvensee.txt“ enthält einen Stadtbericht. Ersetzen?")));
        EXPECT_EQ(recorder_.questions()[0].title, QStringLiteral("VSK-House"));
        EXPECT_TRUE(messages().empty());
        if (!yes) {
            EXPECT_EQ(readBytes("Karvensee.txt"), city);
            EXPECT_FALSE(channels().house.isOpen());
            EXPECT_TRUE(page->isVisible());
            EXPECT_FALSE(isLoaded("House2"));
            EXPECT_EQ(page->ui<HouseControls>().firstName->text(), QStringLiteral("Jörg"));
        } else {
            EXPECT_TRUE(channels().house.isOpen());
            EXPECT_TRUE(isLoaded("House2"));
            channels().house.close();
            EXPECT_EQ(readBytes("Karvensee.txt").substr(0, cp1252(houseBanner()).size()), cp1252(houseBanner()));
        }
        registry().discardAll();
    }

    // The city wizard's own earlier city is replaced without a question, as before.
    TempFolder folder;
    recorder_.clear();
    writeBytes("Karvensee.txt", city);
    auto* page = qobject_cast<forms::WizardPage*>(forms::open(QStringLiteral("City")));
    page->ui<CityControls>().fileName->setText(QStringLiteral("Karvensee"));
    QTest::mouseClick(page->ui<CityControls>().ok, Qt::LeftButton);
    EXPECT_TRUE(recorder_.questions().empty());
    EXPECT_TRUE(channels().city.isOpen());
}

// The bytes of report with every old replaced by new: the same file edited in a text editor.
std::string editedBehindTheBack(const std::string& report, const std::string& old, const std::string& now)
{
    std::string bytes = report;
    const std::size_t at = bytes.find(old);
    EXPECT_NE(at, std::string::npos) << old;
    if (at != std::string::npos)
        bytes.replace(at, old.size(), now);
    return bytes;
}

// Opening the report an editor shows: unchanged on disk it only comes forward (the test above);
// changed on disk since the editor read or wrote it, the user is asked whether to load it,
// and told which unsaved values that costs.
TEST_F(ReportOpeningTest, AnEditorShowingAFileChangedOnDiskAsksBeforeLoadingItAgain)
{
    const struct {
        const char* what;
        bool unsaved;
        bool yes;
    } cases[] = {
        {"saved, Nein", false, false},
        {"saved, Ja", false, true},
        {"unsaved values, Nein", true, false},
        {"unsaved values, Ja", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        recorder_.clear();
        const std::string original = saveFullWeapon(QStringLiteral("axt"));
        Armory* form = armory();
        if (c.unsaved)
            form->ui().weight->setText(QStringLiteral("95"));
        const std::string edited = editedBehindTheBack(original, "120 cm", "135 cm");
        writeBytes("axt.txt", edited);

        recorder_.answer({c.yes});
        openReport(openForm("Manager"), QStringLiteral("./axt.txt"));
        ASSERT_EQ(recorder_.questions().size(), 1u);
        const QString question = recorder_.questions()[0].text;
        EXPECT_EQ(recorder_.questions()[0].title, QStringLiteral("VSK-Armory"));
        EXPECT_TRUE(question.startsWith(QStringLiteral("Die Datei „./axt.txt“ wurde seit dem Öffnen geändert."))) << question.toStdString();
        EXPECT_TRUE(question.endsWith(QStringLiteral("Die Datei neu laden?"))) << question.toStdString();
        EXPECT_EQ(question.contains(QStringLiteral("Die Änderungen im Fenster VSK-Armory, die noch nicht gespeichert sind, gehen beim Laden verloren.")),
                  c.unsaved)
            << question.toStdString();
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
        EXPECT_EQ(form->ui().length->text(), c.yes ? QStringLiteral("135 cm") : QStringLiteral("120 cm"));
        EXPECT_EQ(form->ui().weight->text(), c.unsaved && !c.yes ? QStringLiteral("95") : QStringLiteral("80"));
        EXPECT_EQ(form->hasUnsavedChanges(), c.unsaved && !c.yes);
        EXPECT_EQ(readBytes("axt.txt"), edited);
        if (c.yes) {
            // What was loaded is what the editor knows now: a save replaces it without a question.
            recorder_.clear();
            QTest::mouseClick(form->ui().save, Qt::LeftButton);
            EXPECT_TRUE(recorder_.questions().empty());
            EXPECT_EQ(readBytes("axt.txt"), edited);
            EXPECT_EQ(informations(), 1);
        }
        forms::unload(QStringLiteral("Armory"));
        settle();
    }
}

#ifndef _WIN32
// Changed and no longer readable: nothing is offered to load, the warning says why.
TEST_F(ReportOpeningTest, AnEditorShowingAFileChangedAndUnreadableWarnsWithoutAQuestion)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    saveFullWeapon(QStringLiteral("axt"));
    writeBytes("axt.txt", weaponBanner() + "\r\nanders\r\n");
    ::chmod("axt.txt", 0200);
    openReport(openForm("Manager"), QStringLiteral("axt.txt"));
    ::chmod("axt.txt", 0600);
    EXPECT_TRUE(recorder_.questions().empty());
    ASSERT_NO_FATAL_FAILURE(expectOneWarning(QString::fromUtf8(appinfo::title), QStringLiteral("„axt.txt“"), QStringLiteral("Zugriff verweigert")));
    EXPECT_EQ(armory()->ui().length->text(), QStringLiteral("120 cm"));
}
#endif

// A save over a report that changed on disk since the editor read or wrote it asks first; Nein
// writes nothing and keeps the form. A file now of another kind gets only its own question.
TEST_F(ReportOpeningTest, ASaveOverAFileChangedOnDiskSinceAsksFirst)
{
    const struct {
        const char* what;
        bool opened;  // read from a file, not saved by the editor
        bool yes;
        bool otherKind = false;
    } cases[] = {
        {"saved, Nein", false, false},
        {"saved, Ja", false, true},
        {"opened, Nein", true, false},
        {"opened, Ja", true, true},
        {"now a city, Nein", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        recorder_.clear();
        std::string original = saveFullWeapon(QStringLiteral("axt"));
        if (c.opened) {
            forms::unload(QStringLiteral("Armory"));
            settle();
            writeBytes("fremd.txt", original);
            openReport(openForm("Manager"), QStringLiteral("fremd.txt"));
            ASSERT_NE(armory(), nullptr);
            EXPECT_EQ(armory()->ui().fileName->text(), QStringLiteral("fremd"));
        }
        const std::string file = c.opened ? "fremd.txt" : "axt.txt";
        Armory* form = armory();
        form->ui().weight->setText(QStringLiteral("95"));
        const std::string edited = c.otherKind ? cityBanner() + "\r\nName der Stadt: Axt\r\n" : editedBehindTheBack(original, "120 cm", "135 cm");
        writeBytes(file, edited);

        recorder_.answer({c.yes});
        QTest::mouseClick(form->ui().save, Qt::LeftButton);
        ASSERT_EQ(recorder_.questions().size(), 1u);
        EXPECT_EQ(recorder_.questions()[0].title, QStringLiteral("VSK-Armory"));
        const QString expected = c.otherKind ? QStringLiteral("„axt.txt“ enthält einen Stadtbericht. Ersetzen?")
                                             : QStringLiteral("Die Datei „%1“ wurde seit dem Öffnen geändert. Trotzdem ersetzen?").arg(QString::fromStdString(file));
        EXPECT_TRUE(recorder_.questions()[0].text.endsWith(expected)) << recorder_.questions()[0].text.toStdString();
        if (c.yes) {
            EXPECT_EQ(informations(), 1);
            // The form's weapon, not the text editor's.
            const std::string now = readBytes(file);
            EXPECT_NE(now.find("120 cm"), std::string::npos);
            EXPECT_EQ(now.find("135 cm"), std::string::npos);
            EXPECT_NE(now.find("95"), std::string::npos);
            EXPECT_FALSE(form->hasUnsavedChanges());
            // What it wrote is what it knows: the next save asks nothing.
            recorder_.clear();
            QTest::mouseClick(form->ui().save, Qt::LeftButton);
            EXPECT_TRUE(recorder_.questions().empty());
        } else {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(readBytes(file), edited);
            EXPECT_EQ(form->ui().weight->text(), QStringLiteral("95"));
            EXPECT_TRUE(form->hasUnsavedChanges());
            EXPECT_TRUE(leftovers(folder.path()).empty());
        }
        forms::unload(QStringLiteral("Armory"));
        settle();
    }
}

// The creature editor is the same one-click editor: its save asks as well.
TEST_F(ReportOpeningTest, ACreatureSaveOverAFileChangedOnDiskSinceAsksFirst)
{
    auto* c = qobject_cast<Creatures*>(forms::open(QStringLiteral("Creatures")));
    c->ui().name->setText(QStringLiteral("Bär"));
    c->ui().fileName->setText(QStringLiteral("bär"));
    QTest::mouseClick(c->ui().save, Qt::LeftButton);
    recorder_.clear();
    const std::string edited = editedBehindTheBack(readBytes(utf8Path("bär.txt")), "B\xE4r", "B\xE4rin");
    writeBytes(utf8Path("bär.txt"), edited);
    c->ui().name->setText(QStringLiteral("Wolf"));

    recorder_.answer({false});
    QTest::mouseClick(c->ui().save, Qt::LeftButton);
    ASSERT_EQ(recorder_.questions().size(), 1u);
    EXPECT_EQ(recorder_.questions()[0].text, QStringLiteral("Die Datei „bär.txt“ wurde seit dem Öffnen geändert. Trotzdem ersetzen?"));
    EXPECT_EQ(recorder_.questions()[0].title, QStringLiteral("VSK-Creatures"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(readBytes(utf8Path("bär.txt")), edited);
    EXPECT_EQ(c->ui().name->text(), QStringLiteral("Wolf"));
}

// A fresh wizard asks on page 1 before it starts over a report of its own kind that changed on
// disk since it wrote it; Nein leaves the file as it is and the user on page 1.
TEST_F(ReportOpeningTest, AFreshWizardAsksBeforeStartingOverItsReportChangedSince)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Ja" : "Nein");
        TempFolder folder;
        recorder_.clear();
        auto* page = qobject_cast<forms::WizardPage*>(forms::open(QStringLiteral("City")));
        page->ui<CityControls>().fileName->setText(QStringLiteral("Karvensee"));
        QTest::mouseClick(page->ui<CityControls>().ok, Qt::LeftButton);
        ASSERT_TRUE(channels().city.isOpen());
        channels().city.close();  // the city ends as an abandoned one does
        registry().discardAll();

        // Unchanged: a new city replaces it without a word, as before.
        page = qobject_cast<forms::WizardPage*>(forms::open(QStringLiteral("City")));
        page->ui<CityControls>().fileName->setText(QStringLiteral("Karvensee"));
        QTest::mouseClick(page->ui<CityControls>().ok, Qt::LeftButton);
        EXPECT_TRUE(recorder_.questions().empty());
        ASSERT_TRUE(channels().city.isOpen());
        channels().city.close();
        registry().discardAll();

        const std::string edited = cityBanner() + "\r\nName der Stadt: Karvensee am Berg\r\n";
        writeBytes("Karvensee.txt", edited);
        page = qobject_cast<forms::WizardPage*>(forms::open(QStringLiteral("City")));
        page->ui<CityControls>().fileName->setText(QStringLiteral("Karvensee"));
        recorder_.answer({yes});
        QTest::mouseClick(page->ui<CityControls>().ok, Qt::LeftButton);
        ASSERT_EQ(recorder_.questions().size(), 1u);
        EXPECT_EQ(recorder_.questions()[0].text, QStringLiteral("Die Datei „Karvensee.txt“ wurde seit dem Öffnen geändert. Trotzdem ersetzen?"));
        EXPECT_EQ(recorder_.questions()[0].title, QStringLiteral("VSK-City"));
        EXPECT_EQ(channels().city.isOpen(), yes);
        if (!yes) {
            EXPECT_EQ(readBytes("Karvensee.txt"), edited);
            EXPECT_TRUE(page->isVisible());
        }
        channels().city.close();
        registry().discardAll();
    }
}

// A report saved with an empty file name is ".txt": opened again, the box is empty as the user
// left it, so that saving replaces that very file; and every loaded box shows its start.
TEST_F(ReportOpeningTest, AReportSavedWithoutANameOpensWithAnEmptyBoxAndBoxesShowTheirStart)
{
    auto* c = qobject_cast<Creatures*>(forms::open(QStringLiteral("Creatures")));
    c->ui().name->setText(QStringLiteral("Ein Bär mit einem sehr langen Namen, der weit über das Feld hinausreicht"));
    ASSERT_TRUE(c->ui().fileName->text().isEmpty());
    QTest::mouseClick(c->ui().save, Qt::LeftButton);
    ASSERT_EQ(folder_.entries(), std::vector<std::string>{".txt"});
    const std::string saved = readBytes(".txt");
    forms::unload(QStringLiteral("Creatures"));
    settle();
    recorder_.clear();

    openReport(openForm("Manager"), QStringLiteral(".txt"));
    ASSERT_NE(creatures(), nullptr);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(creatures()->ui().fileName->text(), QString());
    for (QLineEdit* box : creatures()->findChildren<QLineEdit*>())
        EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString() << " " << box->text().toStdString();
    QTest::mouseClick(creatures()->ui().save, Qt::LeftButton);
    EXPECT_TRUE(recorder_.questions().empty());
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{".txt"});
    EXPECT_EQ(readBytes(".txt"), saved);
}

// The save of each editor and the start of each wizard, as the user clicks it, on name.
struct Saver {
    const char* what;
    const char* title;
    std::function<void(const QString& name)> click;
    std::function<bool()> started;  // a wizard's report began
};

std::vector<Saver> everySave()
{
    return {
        {"weapon", "VSK-Armory",
         [](const QString& name) {
             auto* form = qobject_cast<Armory*>(forms::open(QStringLiteral("Armory")));
             form->ui().name->setText(QStringLiteral("Säbel"));
             form->ui().fileName->setText(name);
             QTest::mouseClick(form->ui().save, Qt::LeftButton);
         },
         [] { return false; }},
        {"creature", "VSK-Creatures",
         [](const QString& name) {
             auto* form = qobject_cast<Creatures*>(forms::open(QStringLiteral("Creatures")));
             form->ui().name->setText(QStringLiteral("Bär"));
             form->ui().fileName->setText(name);
             QTest::mouseClick(form->ui().save, Qt::LeftButton);
         },
         [] { return false; }},
        {"city", "VSK-City",
         [](const QString& name) {
             auto* page = qobject_cast<forms::WizardPage*>(forms::open(QStringLiteral("City")));
             page->ui<CityControls>().fileName->setText(name);
             QTest::mouseClick(page->ui<CityControls>().ok, Qt::LeftButton);
         },
         [] { return forms::FormRegistry::instance().isLoaded(QStringLiteral("City2")); }},
        {"house", "VSK-House",
         [](const QString& name) {
             auto* page = qobject_cast<forms::WizardPage*>(forms::open(QStringLiteral("House")));
             page->ui<HouseControls>().fileName->setText(name);
             QTest::mouseClick(page->ui<HouseControls>().ok, Qt::LeftButton);
         },
         [] { return forms::FormRegistry::instance().isLoaded(QStringLiteral("House2")); }},
    };
}

#ifdef _WIN32
// A file another program holds without sharing it (a text editor, a virus scanner): the first
// message is the one that says so, not the question about a file that cannot be read; the file
// stays as it was, and once the other program lets go, the save goes through.
TEST_F(ReportOpeningTest, AFileHeldByAnotherProgramGetsTheClearMessageFirst)
{
    const std::string kinds[] = {weaponBanner() + "\r\n", cityBanner() + "\r\nName der Stadt: Karvensee\r\n", "Notizen\r\n"};
    for (const Saver& save : everySave()) {
        for (const std::string& bytes : kinds) {
            SCOPED_TRACE(std::string(save.what) + ": " + bytes.substr(0, 12));
            TempFolder folder;
            recorder_.clear();
            writeBytes("Karvensee.txt", bytes);
            const HANDLE other = CreateFileW(L"Karvensee.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(other, INVALID_HANDLE_VALUE) << GetLastError();
            save.click(QStringLiteral("Karvensee"));
            CloseHandle(other);
            EXPECT_TRUE(recorder_.questions().empty());
            ASSERT_NO_FATAL_FAILURE(expectOneWarning(QString::fromUtf8(save.title), QStringLiteral("Karvensee.txt"),
                                                     QStringLiteral("Grund: Die Datei wird von einem anderen Programm benutzt.")));
            EXPECT_FALSE(save.started());
            EXPECT_EQ(readBytes("Karvensee.txt"), bytes);
            EXPECT_EQ(folder.entries(), std::vector<std::string>{"Karvensee.txt"});
            registry().discardAll();
            channels().closeAll();
        }
    }
    // Opened while held: the same reason.
    TempFolder folder;
    recorder_.clear();
    writeBytes("Karvensee.txt", weaponBanner() + "\r\n");
    const HANDLE other = CreateFileW(L"Karvensee.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    openReport(openForm("Manager"), QStringLiteral("Karvensee.txt"));
    CloseHandle(other);
    ASSERT_NO_FATAL_FAILURE(expectOneWarning(QString::fromUtf8(appinfo::title), QStringLiteral("„Karvensee.txt“"),
                                             QStringLiteral("Grund: Die Datei wird von einem anderen Programm benutzt.")));
    EXPECT_FALSE(isLoaded("Armory"));
}
#else
// A file that cannot be read for want of rights: what it holds is unknown, so the user decides.
TEST_F(ReportOpeningTest, AFileThatCannotBeReadKeepsItsQuestion)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    for (const Saver& save : everySave()) {
        SCOPED_TRACE(save.what);
        TempFolder folder;
        recorder_.clear();
        writeBytes("Karvensee.txt", "Notizen\r\n");
        ::chmod("Karvensee.txt", 0200);
        recorder_.answer({false});
        save.click(QStringLiteral("Karvensee"));
        ASSERT_EQ(recorder_.questions().size(), 1u);
        EXPECT_EQ(recorder_.questions()[0].title, QString::fromUtf8(save.title));
        EXPECT_TRUE(recorder_.questions()[0].text.contains(QStringLiteral("lässt sich aber nicht lesen: Zugriff verweigert")))
            << recorder_.questions()[0].text.toStdString();
        EXPECT_TRUE(recorder_.questions()[0].text.endsWith(QStringLiteral("Ersetzen?")));
        EXPECT_TRUE(messages().empty());
        EXPECT_FALSE(save.started());
        ::chmod("Karvensee.txt", 0600);
        EXPECT_EQ(readBytes("Karvensee.txt"), "Notizen\r\n");
        registry().discardAll();
        channels().closeAll();
    }
}
#endif

}  // namespace
}  // namespace vsk::test
