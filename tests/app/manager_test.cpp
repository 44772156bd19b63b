#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "app/application.h"
#include "app/manager.h"
#include "app/window_tables.h"
#include "city/city_pages.h"
#include "creature/creatures.h"
#include "app_test.h"
#include "forms/widgets.h"
#include "report/report_channel.h"
#include "vsk/app_info.h"
#include "weapon/armory.h"

namespace vsk::test {
namespace {


class ManagerTest : public AppTest {
protected:
    // Opens the form under its registered name and hands it back as the concrete type, so tests
    // can use members such as control(), button() and tabOrder().
    Manager* openManager() { return openForm<Manager>("Manager"); }
    // The lookup goes by object name through all descendants and gives nullptr when nothing
    // matches, so check the result before using it for a new name. The name is read as UTF-8
    // because "ÜberItem" is not plain ASCII.
    static QAction* action(Manager* m, const char* name) { return m->findChild<QAction*>(QString::fromUtf8(name)); }
};

// Position and size are converted separately: the width is pixels(width), not pixels(left + width)
// - pixels(left). With rounding the two can differ by a pixel, so expected values must be built
// the same way.
QRect twips(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

// Has to stay above farewell and help: constants in one file are initialised in the order they are
// written, and both of those append it.
const QString contact = QString::fromUtf8(appinfo::contactAddress);
// Compared as a whole with the message shown, so spacing and punctuation count, including the
// blank before the exclamation marks.
const QString farewell = QString::fromUtf8("Vielen Dank, dass sie Brannholt's VSK-Utilities verwendet haben !!! Kritik "
                                           "und Vorschläge senden sie bitte an ") + contact + ".";
const QString help = QString::fromUtf8("Wenn sie Probleme oder Fragen haben, so schauen sie in die Datei VSKUtils.doc "
                                       "in ihrem VSK-Utilities Verzeichnis oder schicken sie eine E-Mail an ") +
                     contact + " !!!";

TEST_F(ManagerTest, StandsAsItsTableSays)
{
    Manager* m = openManager();
    EXPECT_EQ(m->windowTitle(), "Brannholt's VSK-Utilities");
    EXPECT_FALSE(m->windowIcon().isNull());
    EXPECT_EQ(m->clientArea()->size(), QSize(pixels(7305), pixels(7080)));
    auto* bar = m->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(bar->geometry().bottom(), m->clientArea()->geometry().top());

    // Every row of the table the launcher is built from.
    for (const forms::Control& row : managerTable) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m->control(row.name)->parentWidget(), m->clientArea());
        if (row.kind == forms::Kind::Rectangle) {
            auto* shape = m->control<forms::Shape>(row.name);
            EXPECT_EQ(QRect(shape->from(), shape->to()),
                      QRect(QPoint(pixels(row.left), pixels(row.top)), QPoint(pixels(row.left + row.width), pixels(row.top + row.height))));
            continue;
        }
        EXPECT_EQ(m->control(row.name)->geometry(), twips(row.left, row.top, row.width, row.height));
        EXPECT_EQ(m->text(row.name), row.kind == forms::Kind::PictureButton ? "" : row.caption);
    }
    EXPECT_EQ(m->text("Label3"), makerNoticeLine(1));
    EXPECT_EQ(m->text("Label6"), makerNoticeLine(2));

    for (const char* name : {"Label1", "Label2", "Label7", "Label9"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m->control(name)->font().family(), "Nosferatu");
        EXPECT_DOUBLE_EQ(m->control(name)->font().pointSizeF(), 15.75);
        EXPECT_FALSE(m->control(name)->font().bold());
    }
    EXPECT_DOUBLE_EQ(m->control("Label3")->font().pointSizeF(), 24);
    EXPECT_DOUBLE_EQ(m->control("Label6")->font().pointSizeF(), 13.5);
    for (const char* name : {"Command1", "Command2", "Command4", "Command5"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(m->button(name)->icon().isNull());
    }
}

TEST_F(ManagerTest, StartsAloneWithTheFocusOnTheWeaponButtonAndTouchesNoFile)
{
    Manager* m = openManager();
    // The list is compared whole, so any second form loaded at start would fail here, even a
    // hidden one.
    EXPECT_EQ(forms::FormRegistry::instance().loadedNames(), QStringList{"Manager"});
    EXPECT_EQ(QApplication::focusWidget(), m->button("Command1"));
    // An empty test folder shows that opening the launcher wrote nothing there, neither a report
    // nor a settings file.
    EXPECT_TRUE(folder_.entries().empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(ManagerTest, TabVisitsTheFiveButtonsInOrderAndWrapsAround)
{
    Manager* m = openManager();
    QStringList order;
    for (QWidget* w : m->tabOrder())
        order << w->objectName();
    EXPECT_EQ(order, (QStringList{"Command1", "Command2", "Command3", "Command4", "Command5"}));

    // Starts with Command2 because the focus begins on Command1; the fifth Tab leaves Command5 and
    // must come back to Command1.
    const QStringList visited{"Command2", "Command3", "Command4", "Command5", "Command1"};
    for (const QString& next : visited) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Fatal, since the next line and the next pass both dereference the focus widget.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
}

TEST_F(ManagerTest, MenusCarryTheirCaptionsAndShortcuts)
{
    Manager* m = openManager();
    auto* programme = m->findChild<QMenu*>("mnuProgramme");
    auto* hilfe = m->findChild<QMenu*>("mnuHilfe");
    // Fatal, because both pointers are dereferenced below and go into the table.
    ASSERT_TRUE(programme && hilfe);
    EXPECT_EQ(programme->title(), "&Programme");
    EXPECT_EQ(hilfe->title(), "&Hilfe");

    // Captions are written with their '&', which marks the access key, so moving that key to
    // another letter changes the expected text.
    struct Item {
        QMenu* menu;
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    const Item items[] = {
        {programme, "ArmoryItem", "VSK-&Armory", "Ctrl+A"},
        {programme, "CreaturesItem", "VSK-&Creatures", "Ctrl+C"},
        {programme, "CityItem", "VSK-C&ity", "Ctrl+I"},
        {programme, "HouseItem", "VSK-&House", "Ctrl+H"},
        {programme, "BerichtItem", "Bericht ö&ffnen…", "Ctrl+O"},
        {programme, "BeendenItem", "Brannholt's VSK-Utilities &beenden", "Ctrl+Q"},
        {hilfe, "InformItem", "&Information", "Ctrl+N"},
        {hilfe, "ÜberItem", "Über Brannholt's VSK-Utilities", "Ctrl+U"},
    };
    // The order of the entries counts too. A separator is an action of the menu as well and would
    // add an entry with its own name, so the list also shows that there is none.
    QStringList inProgramme;
    for (QAction* a : programme->actions())
        inProgramme << a->objectName();
    EXPECT_EQ(inProgramme, (QStringList{"ArmoryItem", "CreaturesItem", "CityItem", "HouseItem", "BerichtItem", "BeendenItem"}));
    // Each item of a menu has an access key of its own.
    QSet<QChar> keys;
    for (QAction* a : programme->actions()) {
        // For "VSK-C&ity" the '&' is at index 5, so the key is the 'i' at index 6. The six keys
        // are a, c, i, h, f and b.
        const qsizetype at = a->text().indexOf('&');
        ASSERT_GE(at, 0) << a->objectName().toStdString();
        // Access keys ignore case, so they are compared in lower case: "&Armory" and a later "&a"
        // would collide.
        EXPECT_FALSE(keys.contains(a->text()[at + 1].toLower())) << a->objectName().toStdString();
        keys.insert(a->text()[at + 1].toLower());
    }
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        QAction* a = action(m, item.name);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(item.menu->actions().contains(a));
        EXPECT_EQ(a->text(), QString::fromUtf8(item.caption));
        // Both sides are compared as key sequences rather than as text, so the spelling of the
        // shortcut does not matter, only the keys.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(item.shortcut)));
        EXPECT_FALSE(a->isSeparator());
    }
}

// Each tool's three ways in: its button, its menu item, its shortcut.
TEST_F(ManagerTest, EveryWayInOpensTheTitleScreenOnceAndBringsItForward)
{
    // One row joins a tool's three entrances with the form they must open, so a button wired to
    // another tool's screen fails under that form's name.
    struct Way {
        const char* button;
        const char* item;
        Qt::Key key;
        const char* form;
    };
    const Way ways[] = {
        {"Command1", "ArmoryItem", Qt::Key_A, "ArmoryTitel"},
        {"Command2", "CreaturesItem", Qt::Key_C, "CreaturesTitel"},
        {"Command4", "CityItem", Qt::Key_I, "CityTitel"},
        {"Command5", "HouseItem", Qt::Key_H, "HouseTitel"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.form);
        // The three actions capture the current row by reference and are rebuilt on each pass. The
        // key goes to the window itself, and the menu's shortcut has to pick it up.
        const std::function<void(Manager*)> triggers[] = {
            [&](Manager* m) { QTest::mouseClick(m->button(way.button), Qt::LeftButton); },
            [&](Manager* m) { action(m, way.item)->trigger(); },
            [&](Manager* m) { QTest::keyClick(m, way.key, Qt::ControlModifier); },
        };
        // Four tools with three entrances give twelve passes, each starting with the title screen
        // not loaded.
        for (std::size_t t = 0; t < std::size(triggers); ++t) {
            SCOPED_TRACE(t);
            Manager* m = openManager();
            triggers[t](m);
            forms::Form* title = forms::FormRegistry::instance().find(way.form);
            ASSERT_NE(title, nullptr);
            EXPECT_TRUE(title->isVisible());
            EXPECT_TRUE(m->isVisible());

            // Once more from the launcher: the same screen, no second one.
            openManager();
            triggers[t](m);
            // Comparing pointers shows that the second trigger kept the screen instead of
            // replacing it by a new one of the same name.
            EXPECT_EQ(forms::FormRegistry::instance().find(way.form), title);
            // Activation arrives through events, so it is waited for, up to a second, rather than
            // read at once.
            EXPECT_TRUE(QTest::qWaitForWindowActive(title, 1000));
            const auto screens = QApplication::topLevelWidgets();
            // The registry lookup yields a single form, so a stray second window could go
            // unnoticed there; counting top-level widgets by object name finds it.
            EXPECT_EQ(std::count_if(screens.begin(), screens.end(),
                                    [&](QWidget* w) { return w->objectName() == way.form; }),
                      1);
            // Unloaded so that the next entrance must open the screen itself; a leftover from this
            // pass would satisfy the first check for it.
            forms::unload(way.form);
            settle();
        }
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(ManagerTest, AboutBoxOpensBesideTheLauncher)
{
    // Pass 0 goes through the menu item, pass 1 through Ctrl+U. The box is unloaded at the end, or
    // the second pass would find it already there.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        Manager* m = openManager();
        if (way == 0)
            action(m, "ÜberItem")->trigger();
        else
            QTest::keyClick(m, Qt::Key_U, Qt::ControlModifier);
        ASSERT_TRUE(isLoaded("Infos"));
        EXPECT_TRUE(forms::FormRegistry::instance().find("Infos")->isVisible());
        EXPECT_TRUE(m->isVisible());
        EXPECT_TRUE(m->isEnabled());
        forms::unload("Infos");
        settle();
    }
}

TEST_F(ManagerTest, HelpMessageChangesNothingAndCanBeShownAgain)
{
    Manager* m = openManager();
    action(m, "InformItem")->trigger();
    QTest::keyClick(m, Qt::Key_N, Qt::ControlModifier);
    action(m, "InformItem")->trigger();
    // Menu, shortcut and menu again make three messages. A count of two would mean that one of
    // them was swallowed.
    ASSERT_EQ(messages().size(), 3u);
    for (const forms::Message& message : messages()) {
        EXPECT_EQ(message.icon, forms::Icon::Information);
        EXPECT_EQ(message.text, help);
        EXPECT_EQ(message.title, "Brannholt's VSK-Utilities");
    }
    EXPECT_EQ(quitCount(), 0);
    EXPECT_EQ(forms::FormRegistry::instance().loadedNames(), QStringList{"Manager"});
    EXPECT_TRUE(folder_.entries().empty());
}

class CountingForm : public forms::Form {
public:
    CountingForm() : Form({"Counting", "Zähler", 3000, 2000}, forms::ControlTable{}) {}
    void Form_Unload(bool&) override { ++unloads; }
    static inline int unloads = 0;
};

TEST_F(ManagerTest, FarewellThenTheEndOfEverythingWhicheverWayItIsChosen)
{
    forms::FormRegistry::instance().define("Counting", [] { return new CountingForm; });
    const std::function<void(Manager*)> ways[] = {
        [](Manager* m) { QTest::mouseClick(m->button("Command3"), Qt::LeftButton); },
        [](Manager* m) { m->findChild<QAction*>("BeendenItem")->trigger(); },
        [](Manager* m) { QTest::keyClick(m, Qt::Key_Q, Qt::ControlModifier); },
    };
    // Each pass ends the program once, so recorder, ending state and unload count are reset first.
    // The quit count is not reset; it is noted beforehand and must then have grown by exactly one.
    for (std::size_t way = 0; way < std::size(ways); ++way) {
        SCOPED_TRACE(way);
        recorder_.clear();
        forms::FormRegistry::instance().resetEnding();
        CountingForm::unloads = 0;
        const int quitsBefore = quitCount();

        // A wizard between pages, an open title screen, a hidden form, the about box.
        channels().city.open("stadt" + std::to_string(way));
        channels().city.writeLine("Tempel: Halle des Lichts");
        channels().city.flush();
        forms::open("CityTitel");
        forms::open("Infos");
        forms::open("Counting");
        forms::hide("Counting");
        Manager* m = openManager();

        // Starts as true so that a callback that is never called fails the test. While the
        // farewell is on show, no quit may have happened and CityTitel must still be loaded.
        bool endedWhileShown = true;
        recorder_.onShow([&](const forms::Message&) {
            endedWhileShown = quitCount() != quitsBefore || !isLoaded("CityTitel");
        });
        ways[way](m);

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].icon, forms::Icon::Information);
        EXPECT_EQ(messages()[0].text, farewell);
        EXPECT_EQ(messages()[0].title, "Auf Wiedersehen !!!");
        EXPECT_FALSE(endedWhileShown);
        EXPECT_EQ(quitCount(), quitsBefore + 1);
        EXPECT_TRUE(forms::FormRegistry::instance().loadedNames().isEmpty());
        // Ending the program takes the hidden form away without its Form_Unload, so code in that
        // handler cannot be relied on at program end.
        EXPECT_EQ(CountingForm::unloads, 0);
        // The report left open between pages must be closed by the ending, with the line already
        // written kept and finished by CR LF.
        EXPECT_FALSE(channels().city.isOpen());
        EXPECT_EQ(readBytes("stadt" + std::to_string(way) + ".txt"), "Tempel: Halle des Lichts\r\n");
        settle();
    }
}

// Values the user has not saved are not lost to the quit without a word: the editors holding them
// are named first; Nein keeps everything, Ja goes on to the farewell and the end.
TEST_F(ManagerTest, QuitNamesTheEditorsHoldingUnsavedValuesFirst)
{
    defineWeaponForms();
    defineCreatureForms();
    const std::function<void(Manager*)> ways[] = {
        [](Manager* m) { QTest::mouseClick(m->button("Command3"), Qt::LeftButton); },
        [](Manager* m) { QTest::keyClick(m, Qt::Key_Q, Qt::ControlModifier); },
    };
    for (const auto& way : ways) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(yes ? "Ja" : "Nein");
            recorder_.clear();
            forms::FormRegistry::instance().resetEnding();
            const int quitsBefore = quitCount();
            auto* weapon = qobject_cast<Armory*>(forms::open("Armory"));
            weapon->ui().name->setText(QStringLiteral("Langschwert"));
            auto* creature = qobject_cast<Creatures*>(forms::open("Creatures"));
            creature->ui().name->setText(QStringLiteral("Bär"));
            Manager* m = openManager();

            recorder_.answer({yes});
            way(m);
            ASSERT_EQ(recorder_.questions().size(), 1u);
            EXPECT_EQ(recorder_.questions()[0].text,
                      QStringLiteral("In den Fenstern VSK-Armory und VSK-Creatures gibt es Änderungen, die noch nicht gespeichert "
                                     "sind. Sie gehen verloren, wenn das Programm jetzt endet. Trotzdem beenden?"));
            EXPECT_EQ(recorder_.questions()[0].title, QString::fromUtf8(appinfo::title));
            if (yes) {
                ASSERT_EQ(messages().size(), 1u);
                EXPECT_EQ(messages()[0].text, farewell);
                EXPECT_EQ(quitCount(), quitsBefore + 1);
                EXPECT_TRUE(forms::FormRegistry::instance().loadedNames().isEmpty());
            } else {
                EXPECT_TRUE(messages().empty());
                EXPECT_EQ(quitCount(), quitsBefore);
                EXPECT_EQ(weapon->ui().name->text(), QStringLiteral("Langschwert"));
                EXPECT_TRUE(creature->isVisible());
                forms::FormRegistry::instance().discardAll();
            }
            settle();
        }
    }

    // The launcher's close box ends nothing while an editor is open: no question, the editor stays.
    {
        recorder_.clear();
        forms::FormRegistry::instance().resetEnding();
        const int quitsBefore = quitCount();
        auto* weapon = qobject_cast<Armory*>(forms::open("Armory"));
        weapon->ui().name->setText(QStringLiteral("Langschwert"));
        openManager()->close();
        EXPECT_TRUE(recorder_.questions().empty());
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(quitCount(), quitsBefore);
        EXPECT_TRUE(weapon->isVisible());
        EXPECT_EQ(weapon->ui().name->text(), QStringLiteral("Langschwert"));
        forms::FormRegistry::instance().discardAll();
        settle();
    }

    // A value typed and taken back again, or one saved, is nothing to lose: no question.
    recorder_.clear();
    forms::FormRegistry::instance().resetEnding();
    auto* weapon = qobject_cast<Armory*>(forms::open("Armory"));
    weapon->ui().name->setText(QStringLiteral("Langschwert"));
    weapon->ui().name->clear();
    auto* creature = qobject_cast<Creatures*>(forms::open("Creatures"));
    creature->ui().name->setText(QStringLiteral("Bär"));
    creature->ui().fileName->setText(QStringLiteral("bär"));
    QTest::mouseClick(creature->ui().save, Qt::LeftButton);
    recorder_.clear();
    QTest::mouseClick(openManager()->button("Command3"), Qt::LeftButton);
    EXPECT_TRUE(recorder_.questions().empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, farewell);
    settle();
}

// A wizard's page holds nothing unsaved once its block is written, though its boxes stay filled
// for the next entry; a temple typed and not added is unsaved.
TEST_F(ManagerTest, QuitCountsAWizardPageUnsavedOnlyUntilItsBlockIsWritten)
{
    defineCityForms();
    forms::Form* first = forms::open("City");
    first->control<QLineEdit>("Text3")->setText(QStringLiteral("stadt"));
    QTest::mouseClick(first->button("Command1"), Qt::LeftButton);
    forms::Form* temples = forms::FormRegistry::instance().find("City2");
    ASSERT_NE(temples, nullptr);
    temples->control<QLineEdit>("Text1")->setText(QStringLiteral("Halle des Lichts"));
    QTest::mouseClick(temples->button("Command1"), Qt::LeftButton);  // "Tempel hinzufügen"
    ASSERT_EQ(informations(), 1);
    ASSERT_EQ(temples->control<QLineEdit>("Text1")->text(), QStringLiteral("Halle des Lichts"));
    recorder_.clear();

    Manager* m = openManager();
    // A value typed after the temple was added is unsaved; taken back, the page holds what is written.
    temples->control<QLineEdit>("Text2")->setText(QStringLiteral("groß"));
    recorder_.answer({false});
    QTest::mouseClick(m->button("Command3"), Qt::LeftButton);
    ASSERT_EQ(recorder_.questions().size(), 1u);
    EXPECT_TRUE(recorder_.questions()[0].text.startsWith(QStringLiteral("Im Fenster VSK-City gibt es Änderungen")))
        << recorder_.questions()[0].text.toStdString();
    EXPECT_TRUE(messages().empty());
    temples->control<QLineEdit>("Text2")->clear();
    recorder_.clear();
    QTest::mouseClick(m->button("Command3"), Qt::LeftButton);
    EXPECT_TRUE(recorder_.questions().empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, farewell);
}

// The real modal box and the real end of the event loop: a box still open when the program ends
// goes with everything else and cannot keep the program running.
TEST_F(ManagerTest, AnOpenMessageBoxCannotKeepTheProgramAlive)
{
    // Empty functions take the place of the recording presenter and the counting quit handler,
    // which would otherwise return at once and end nothing.
    forms::setPresenter({});
    forms::FormRegistry::instance().setQuitHandler({});
    Manager* m = openManager();
    bool boxWasOpen = false;
    bool informReturned = false;
    // Starts from a zero timer so that the box opens inside exec(). The inner timer has to be set
    // before inform(), which does not return while its box is open; set after it, the program's
    // end would never be triggered.
    QTimer::singleShot(0, qApp, [&] {
        QTimer::singleShot(100, qApp, [&] {
            boxWasOpen = QApplication::activeModalWidget() != nullptr;
            forms::endProgram();
        });
        forms::inform(m, "Noch offen", "Titel");
        informReturned = true;
    });
    // Keeps a failure from hanging the run: after three seconds the loop ends with 42, and the
    // comparison with 0 fails.
    QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(42); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(boxWasOpen);
    // Set only after inform() has returned, so it shows that the box's own nested loop was unwound
    // too.
    EXPECT_TRUE(informReturned);
    EXPECT_TRUE(forms::FormRegistry::instance().loadedNames().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The program's rule for the time of a test: it ends with its last visible window.
struct LastWindowRule {
    LastWindowRule() { QApplication::setQuitOnLastWindowClosed(true); }
    // Runs also when a failed ASSERT leaves the test early, so the setting does not reach later
    // tests. It writes false, not the value found at the start.
    ~LastWindowRule() { QApplication::setQuitOnLastWindowClosed(false); }
};

// Runs the event loop while step runs; the result is the loop's exit code, stillRunning when
// nothing ended it within the time.
int runEventLoop(std::function<void()> step, int stillRunning)
{
    // Queued, so step runs once exec() is turning. A quit by Qt itself returns 0; if nothing
    // quits, the second timer ends the loop after half a second with stillRunning.
    QTimer::singleShot(0, qApp, step);
    QTimer::singleShot(500, qApp, [stillRunning] { QCoreApplication::exit(stillRunning); });
    return QApplication::exec();
}

// The program's own end with its last window needs the real event loop: Qt quits only from exec().
TEST_F(ManagerTest, CloseBoxClosesOnlyTheLauncher)
{
    // Must not be 0, the code of an ordinary quit, or the two outcomes could not be told apart.
    constexpr int stillRunning = 42;
    const LastWindowRule rule;
    Manager* m = openManager();
    forms::open("HouseTitel");
    forms::open("Infos");

    // Two windows are still visible after the launcher closes, so the loop must run until the
    // timer. No farewell and no quit request may come from the close box.
    EXPECT_EQ(runEventLoop([m] { m->close(); }, stillRunning), stillRunning);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(quitCount(), 0);
    EXPECT_FALSE(isLoaded("Manager"));
    ASSERT_TRUE(isLoaded("HouseTitel") && isLoaded("Infos"));
    EXPECT_TRUE(forms::FormRegistry::instance().find("HouseTitel")->isVisible());
    EXPECT_TRUE(forms::FormRegistry::instance().find("Infos")->isVisible());

    // With the about box gone the title screen is still visible and the loop goes on; closing that
    // one as well leaves no window, and the loop must end by itself with 0.
    EXPECT_EQ(runEventLoop([] { forms::FormRegistry::instance().find("Infos")->close(); }, stillRunning), stillRunning);
    // The program ends with the last of its windows.
    EXPECT_EQ(runEventLoop([] { forms::FormRegistry::instance().find("HouseTitel")->close(); }, stillRunning), 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ManagerTest, PictureButtonsAreNamedForAScreenReader)
{
    Manager* m = openManager();
    // Four of these buttons show only a picture, so a screen reader has nothing to read from their
    // text. The expected names repeat the headings above them.
    const std::pair<const char*, const char*> names[] = {
        {"Command1", "VSK-Armory starten"},
        {"Command2", "VSK-Creatures starten"},
        {"Command4", "VSK-City starten"},
        {"Command5", "VSK-House starten"},
        {"Command3", "Brannholt's VSK-Utilities verlassen"},
    };
    for (const auto& [control, name] : names) {
        SCOPED_TRACE(control);
        EXPECT_EQ(accessibleName(m->control(control)), QString::fromUtf8(name));
    }
}

// The file dialog of "Bericht öffnen…" and Qt's standard buttons speak German like the rest.
TEST_F(ManagerTest, QtsOwnDialogTextsAreGerman)
{
    ASSERT_TRUE(installGermanQtTexts());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("Abbrechen"));
}

}  // namespace
}  // namespace vsk::test
