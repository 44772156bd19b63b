#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <QLineEdit>
#include <QTest>

#include "city/city_pages.h"
#include "house/house_pages.h"
#include "house/house_report.h"
#include "weapon/armory.h"
#include "wizard_test.h"

namespace fs = std::filesystem;
using namespace vsk;
using namespace vsk::test;
using forms::Icon;
using forms::FormRegistry;

namespace {

// The lines the building report should hold, written out from its layout (UTF-8 here).
Lines opening()
{
    return {houseBanner(), "", "", "", ""};
}

Lines general(const HouseGeneral& g)
{
    return {"ALLGEMEINE GEBÄUDEINFORMATIONEN:",
            "",
            "NAME DES GEBÄUDES: " + g.name,
            "ZWECK DES GEBÄUDES: " + g.purpose,
            "MAßE DES GEBÄUDES: " + g.dimensions,
            "STANDORT DES GEBÄUDES: " + g.location,
            "BESITZER DES GEBÄUDES: " + g.owner,
            "BEFESTIGUNG DES GEBÄUDES: " + g.fortification,
            "", "", ""};
}

Lines visuals(const HouseVisuals& v)
{
    return {"VISUELLE EIGENSCHAFTEN DES GEBÄUDES:",
            "",
            "BAUMATERIAL DES GEBÄUDES: " + v.material,
            "ÄUßERER EINDRUCK DES GEBÄUDES: " + v.impression,
            "VERZIERUNGEN DES GEBÄUDES: " + v.decorations,
            "SCHÖNHEIT / REICHTUM DES GEBÄUDES: " + v.beautyWealth,
            "GENAUE BESCHREIBUNG DES GEBÄUDES: " + v.description,
            "", "", "",
            "RÄUME DES GEBÄUDES:"};
}

Lines room(const HouseRoom& r)
{
    return {"", "FUNKTION DES GEBÄUDES: " + r.function, "MAßE DES RAUMES: " + r.dimensions, "AUSSEHEN DES RAUMES: " + r.appearance,
            "BESONDERHEITEN DES RAUMES: " + r.particulars};
}

Lines finish(const std::string& first, const std::string& last)
{
    return {"", "", "", "", "Dieses Gebäude wurde von " + first + " " + last + " erstellt. "};
}

const HouseGeneral kGeneral{"Zum Goldenen Ochsen", "Gasthaus", "20 x 12 x 9", "Marktplatz", "Wirt Alrik", "keine"};
const HouseVisuals kVisuals{"Fachwerk", "einladend", "Schnitzereien", "bescheiden", "Zwei Stockwerke über dem Keller"};
const HouseRoom kRoom{"Schankraum", "10 x 8", "verraucht", "Kamin"};
const HouseRoom kRoom2{"Küche", "5 x 4", "sauber", "Brunnen im Boden"};

class HouseWizardTest : public WizardTest {
protected:
    static void SetUpTestSuite()
    {
        defineHouseForms();
        defineCityForms();
        defineWeaponForms();
    }

    static void startBuilding(const std::string& first, const std::string& last, const std::string& base)
    {
        forms::open(QStringLiteral("House"));
        type("House", "Text1", first);
        type("House", "Text2", last);
        type("House", "Text3", base);
        click("House", "Command1");
    }
    static void fillGeneral(const HouseGeneral& g)
    {
        const std::string values[] = {g.name, g.purpose, g.dimensions, g.location, g.owner, g.fortification};
        for (int i = 0; i < 6; ++i)
            type("House2", ("Text" + std::to_string(i + 1)).c_str(), values[i]);
    }
    static void fillVisuals(const HouseVisuals& v)
    {
        const std::string values[] = {v.material, v.impression, v.decorations, v.beautyWealth, v.description};
        for (int i = 0; i < 5; ++i)
            type("House3", ("Text" + std::to_string(i + 1)).c_str(), values[i]);
    }
    static void fillRoom(const HouseRoom& r)
    {
        type("House4", "Text1", r.function);
        type("House4", "Text2", r.dimensions);
        type("House4", "Text3", r.appearance);
        type("House4", "Text4", r.particulars);
    }
    // From page 1 to page 4 with the general and visual blocks written.
    static void walkToRooms(const std::string& base)
    {
        startBuilding("Hilde", "Brannholt", base);
        fillGeneral(kGeneral);
        click("House2", "Command1");
        fillVisuals(kVisuals);
        click("House3", "Command1");
    }
};

TEST_F(HouseWizardTest, PagesCarryCaptionIconSizeAndPlacement)
{
    expectPageWindows({{"House", 4680, 2955}, {"House2", 4680, 4350}, {"House3", 4680, 3750}, {"House4", 4680, 3570}},
                      QStringLiteral("VSK-House"));
}

TEST_F(HouseWizardTest, ControlsStandWhereTheTablesPutThem)
{
    // Every row of the tables.
    expectControls({
        {"House", "Frame1", "Allgemeine Informationen", 0, 0, 4695, 2415},
        {"House", "Label1", "Ihr Vorname:", 120, 360, 4455, 255},
        {"House", "Text1", "", 120, 600, 4455, 285},
        {"House", "Label2", "Ihr Nachname:", 120, 960, 4455, 255},
        {"House", "Text2", "", 120, 1200, 4455, 285},
        {"House", "Label3", "Name der Textdatei, in der das Gebäude gespeichert werden soll:", 120, 1560, 4455, 375},
        {"House", "Text3", "", 120, 2040, 4455, 285},
        {"House", "Command1", "Ok", 0, 2520, 4575, 375},
        {"House2", "Frame1", "Allgemeine Gebäudeinformationen:", 0, 0, 4695, 3975},
        {"House2", "Label1", "Name des Gebäudes:", 120, 360, 4455, 255},
        {"House2", "Text1", "", 120, 600, 4455, 285},
        {"House2", "Label2", "Zweck des Gebäudes:", 120, 960, 4455, 255},
        {"House2", "Text2", "", 120, 1200, 4455, 285},
        {"House2", "Label3", "Maße des Gebäudes (Länge x Breite x Höhe):", 120, 1560, 4455, 255},
        {"House2", "Text3", "", 120, 1800, 4455, 285},
        {"House2", "Label4", "Standort des Gebäudes:", 120, 2160, 4455, 255},
        {"House2", "Text4", "", 120, 2400, 4455, 285},
        {"House2", "Label5", "Besitzer des Gebäudes:", 120, 2760, 4455, 255},
        {"House2", "Text5", "", 120, 3000, 4455, 285},
        {"House2", "Label6", "Befestigungen des Gebäudes:", 120, 3360, 4455, 255},
        {"House2", "Text6", "", 120, 3600, 4455, 285},
        {"House2", "Command1", "Ok", 0, 4080, 4695, 255},
        {"House3", "Frame1", "Visuelle Eigenschaften des Gebäudes:", 0, 0, 4575, 3375},
        {"House3", "Label1", "Baumaterial des Gebäudes:", 120, 360, 4335, 255},
        {"House3", "Text1", "", 120, 600, 4335, 285},
        {"House3", "Label2", "Äußerer Eindruck des Gebäudes:", 120, 960, 4335, 255},
        {"House3", "Text2", "", 120, 1200, 4335, 285},
        {"House3", "Label3", "Verzierungen des Gebäudes:", 120, 1560, 4335, 255},
        {"House3", "Text3", "", 120, 1800, 4335, 285},
        {"House3", "Label4", "Schönheit / Reichtum des Gebäudes:", 120, 2160, 4335, 255},
        {"House3", "Text4", "", 120, 2400, 4335, 285},
        {"House3", "Label5", "Genaue Beschreibung:", 120, 2760, 4335, 255},
        {"House3", "Text5", "", 120, 3000, 4335, 285},
        {"House3", "Command1", "Ok", 0, 3480, 4575, 255},
        {"House4", "Frame1", "Räume des Gebäudes:", 0, 0, 4695, 3135},
        {"House4", "Label1", "Funktion des Raumes:", 120, 360, 4455, 255},
        {"House4", "Text1", "", 120, 600, 4455, 285},
        {"House4", "Label2", "Maße des Raumes:", 120, 960, 4455, 255},
        {"House4", "Text2", "", 120, 1200, 4455, 285},
        {"House4", "Label3", "Aussehen des Raumes:", 120, 1560, 4455, 255},
        {"House4", "Text3", "", 120, 1800, 4455, 285},
        {"House4", "Label4", "Besonderheiten des Raumes:", 120, 2160, 4455, 255},
        {"House4", "Text4", "", 120, 2400, 4455, 285},
        {"House4", "Command1", "Raum hinzufügen", 120, 2760, 4455, 255},
        {"House4", "Command2", "Gebäude fertigstellen", 0, 3240, 4695, 255},
    });
    EXPECT_EQ(page("House4")->control("Command1")->parentWidget(), page("House4")->control("Frame1"));
    EXPECT_EQ(page("House4")->control("Command2")->parentWidget(), page("House4")->clientArea());
}

TEST_F(HouseWizardTest, EveryCaptionIsWhollyVisible)
{
    expectCaptionsWhollyVisible({"House", "House2", "House3", "House4"});
}

TEST_F(HouseWizardTest, TabKeyFollowsTheTabIndexOfEveryPage)
{
    expectTabOrders({
        {"House", {"Text1", "Text2", "Text3", "Command1"}},
        {"House2", {"Text1", "Text2", "Text3", "Text4", "Command1", "Text5", "Text6"}},
        {"House3", {"Text1", "Text2", "Text3", "Text4", "Text5", "Command1"}},
        {"House4", {"Text1", "Text2", "Text3", "Text4", "Command1", "Command2"}},
    });
}

TEST_F(HouseWizardTest, EveryBoxIsAnnouncedByItsLabel)
{
    expectAccessibleNames({
        {"House", "Text1", "Ihr Vorname:"},
        {"House", "Text3", "Name der Textdatei, in der das Gebäude gespeichert werden soll:"},
        {"House2", "Text5", "Besitzer des Gebäudes:"},
        {"House3", "Text5", "Genaue Beschreibung:"},
        {"House4", "Text4", "Besonderheiten des Raumes:"},
        {"House4", "Command2", "Gebäude fertigstellen"},
    });
}

TEST_F(HouseWizardTest, EnterInABoxPressesNoButton)
{
    forms::open(QStringLiteral("House"));
    type("House", "Text3", "enter");
    QTest::keyClick(page("House")->control("Text3"), Qt::Key_Return);
    QTest::keyClick(page("House")->control("Text3"), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(visible("House"));
    EXPECT_FALSE(loaded("House2"));
    EXPECT_TRUE(folder_.entries().empty());
}

// A finished building for each number of rooms, the file read after every step.
TEST_F(HouseWizardTest, FinishedBuildingWritesEveryBlockAndEndsTheProgram)
{
    struct Case {
        std::vector<HouseRoom> rooms;
        std::size_t lines;
    };
    const Case cases[] = {{{}, 32}, {{kRoom, kRoom2}, 42}, {{kRoom, kRoom}, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const int quitsBefore = quitCount();
        recorder_.clear();
        startBuilding("Hilde", "Brannholt", "haus");
        Lines expected = opening();
        EXPECT_EQ(file("haus"), encoded(expected));
        EXPECT_TRUE(visible("House2"));
        EXPECT_FALSE(visible("House"));
        EXPECT_EQ(page("House2")->focusWidget(), page("House2")->control("Text1"));

        fillGeneral(kGeneral);
        click("House2", "Command1");
        expected = expected + general(kGeneral);
        EXPECT_EQ(file("haus"), encoded(expected));
        EXPECT_FALSE(loaded("House2"));
        EXPECT_TRUE(visible("House3"));

        fillVisuals(kVisuals);
        click("House3", "Command1");
        expected = expected + visuals(kVisuals);
        EXPECT_EQ(file("haus"), encoded(expected));
        EXPECT_FALSE(loaded("House3"));
        EXPECT_TRUE(visible("House4"));

        Lines whileShown;
        recorder_.onShow([&](const forms::Message&) { whileShown = file("haus"); });
        for (const HouseRoom& r : c.rooms) {
            if (page("House4")->text("Text1") != r.function)
                fillRoom(r);
            click("House4", "Command1");
            expected = expected + room(r);
            EXPECT_EQ(whileShown, encoded(expected));
            // The boxes keep the room just added.
            EXPECT_EQ(page("House4")->text("Text1"), r.function);
            EXPECT_EQ(page("House4")->text("Text4"), r.particulars);
        }
        bool openWhileShown = true;
        recorder_.onShow([&](const forms::Message&) {
            whileShown = file("haus");
            openWhileShown = channels().house.isOpen();
            EXPECT_EQ(quitCount(), quitsBefore);
        });
        click("House4", "Command2");

        expected = expected + finish("Hilde", "Brannholt");
        EXPECT_EQ(expected.size(), c.lines);
        EXPECT_EQ(whileShown, encoded(expected));
        EXPECT_FALSE(openWhileShown);
        EXPECT_EQ(file("haus"), encoded(expected));
        ASSERT_EQ(messages().size(), c.rooms.size() + 1);
        for (std::size_t i = 0; i < c.rooms.size(); ++i)
            EXPECT_EQ(messages()[i].text, QStringLiteral("Der Raum wurde erfolgreich hinzugefügt !!!"));
        EXPECT_EQ(messages().back().icon, Icon::Information);
        EXPECT_EQ(messages().back().text, QStringLiteral("Das Gebäude wurde erfolgreich gespeichert !!!"));
        EXPECT_EQ(messages().back().title, QStringLiteral("VSK-House"));
        EXPECT_EQ(quitCount(), quitsBefore + 1);
        EXPECT_TRUE(FormRegistry::instance().loadedNames().isEmpty());
        recorder_.onShow({});
        FormRegistry::instance().resetEnding();
    }
}

// The finish ends the program, but first names every other editor holding unsaved values: Ja
// ends it as always, Nein keeps the program and that editor, and the house is complete either way.
TEST_F(HouseWizardTest, FinishEndsTheProgramWithAnotherEditorOpenOnceTheUserAgrees)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Ja" : "Nein");
        TempFolder folder;
        recorder_.clear();
        // A city in progress beside the building, nothing typed on its page yet.
        forms::open(QStringLiteral("City"));
        page("City")->control<QLineEdit>("Text3")->setText(QStringLiteral("stadt"));
        click("City", "Command1");
        ASSERT_TRUE(visible("City2"));
        const std::string cityBefore = readBytes("stadt.txt");

        // And the weapon editor with unsaved input.
        forms::open(QStringLiteral("Armory"))->control<QLineEdit>("Text1")->setText(QStringLiteral("Langschwert"));

        walkToRooms("haus");
        recorder_.answer({yes});
        click("House4", "Command2");

        ASSERT_EQ(recorder_.questions().size(), 1u);
        EXPECT_EQ(recorder_.questions()[0].text,
                  QStringLiteral("Im Fenster VSK-Armory gibt es Änderungen, die noch nicht gespeichert sind. "
                                 "Sie gehen verloren, wenn das Programm jetzt endet. Trotzdem beenden?"));
        EXPECT_EQ(file("haus"), encoded(opening() + general(kGeneral) + visuals(kVisuals) + finish("Hilde", "Brannholt")));
        EXPECT_EQ(readBytes("stadt.txt"), cityBefore);
        if (yes) {
            EXPECT_EQ(quitCount(), 1);
            EXPECT_FALSE(loaded("Armory"));
            EXPECT_TRUE(FormRegistry::instance().loadedNames().isEmpty());
            EXPECT_FALSE(channels().city.isOpen());
            EXPECT_EQ(file("stadt").size(), 14u);  // the opening block, no author line
        } else {
            EXPECT_EQ(quitCount(), 1);  // the earlier round's end only
            ASSERT_TRUE(loaded("Armory"));
            EXPECT_EQ(page("Armory")->control<QLineEdit>("Text1")->text(), QStringLiteral("Langschwert"));
            EXPECT_TRUE(visible("City2"));
            EXPECT_TRUE(channels().city.isOpen());
            EXPECT_FALSE(channels().house.isOpen());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(loaded("House4"));
            EXPECT_FALSE(loaded("House"));
        }
        FormRegistry::instance().discardAll();
        FormRegistry::instance().resetEnding();
        channels().closeAll();
    }
}

TEST_F(HouseWizardTest, PagesAreShownBeforeTheirPredecessorDisappears)
{
    forms::open(QStringLiteral("House"));
    type("House", "Text3", "folge");
    expectNextShownBeforePreviousGoes(
        {{"House", "Command1", "House2"}, {"House2", "Command1", "House3"}, {"House3", "Command1", "House4"}});
}

TEST_F(HouseWizardTest, ClosingALaterPageAbandonsTheBuildingWithWhatWasWritten)
{
    struct Case {
        const char* page;
        std::function<void()> walk;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"House2", [] { fillGeneral(kGeneral); }, opening()},
        {"House3",
         [] {
             fillGeneral(kGeneral);
             click("House2", "Command1");
             fillVisuals(kVisuals);
         },
         opening() + general(kGeneral)},
        {"House4",
         [] {
             fillGeneral(kGeneral);
             click("House2", "Command1");
             fillVisuals(kVisuals);
             click("House3", "Command1");
             fillRoom(kRoom);
             click("House4", "Command1");
         },
         opening() + general(kGeneral) + visuals(kVisuals) + room(kRoom)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        startBuilding("Hilde", "Brannholt", "abbruch");
        c.walk();
        recorder_.clear();
        closeByUser(c.page);

        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(quitCount(), 0);
        EXPECT_FALSE(channels().house.isOpen());
        EXPECT_FALSE(loaded(c.page));
        EXPECT_EQ(file("abbruch"), encoded(c.expected));
        ASSERT_TRUE(loaded("House"));
        EXPECT_FALSE(visible("House"));

        forms::open(QStringLiteral("House"));
        EXPECT_EQ(page("House")->text("Text1"), "Hilde");
        EXPECT_EQ(page("House")->text("Text2"), "Brannholt");
        EXPECT_EQ(page("House")->text("Text3"), "abbruch");
        click("House", "Command1");
        EXPECT_EQ(file("abbruch"), encoded(opening()));
        ASSERT_TRUE(visible("House2"));
        EXPECT_EQ(page("House2")->text("Text1"), "");
        closeByUser("House2");
        forms::unload(QStringLiteral("House"));
        settle();
    }
}

TEST_F(HouseWizardTest, ClosingPageOneBeforeOkCreatesNoFile)
{
    forms::open(QStringLiteral("House"));
    type("House", "Text1", "Hilde");
    type("House", "Text3", "nichts");
    closeByUser("House");
    EXPECT_FALSE(loaded("House"));
    EXPECT_TRUE(folder_.entries().empty());
    forms::open(QStringLiteral("House"));
    EXPECT_EQ(page("House")->text("Text1"), "");
}

TEST_F(HouseWizardTest, PageOneDuringABuildingRefusesASecondStartAndSuppliesTheNames)
{
    walkToRooms("erstes");
    fillRoom(kRoom);
    click("House4", "Command1");
    const Lines sofar = opening() + general(kGeneral) + visuals(kVisuals) + room(kRoom);

    // Brought up again beside page 4, with the values typed before.
    forms::open(QStringLiteral("House"));
    EXPECT_TRUE(visible("House"));
    EXPECT_TRUE(visible("House4"));
    EXPECT_EQ(page("House")->text("Text3"), "erstes");
    type("House", "Text3", "zweites");
    recorder_.clear();
    click("House", "Command1");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Warning);
    EXPECT_EQ(messages()[0].title, QStringLiteral("VSK-House"));
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Gebäude")));
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Bearbeitung")));
    EXPECT_FALSE(fs::exists("zweites.txt"));
    EXPECT_EQ(file("erstes"), encoded(sofar));
    EXPECT_TRUE(channels().house.isOpen());

    // New names typed here are the ones the finish writes; closing the page only hides it.
    type("House", "Text1", "Alrik");
    type("House", "Text2", "Müller");
    closeByUser("House");
    EXPECT_TRUE(loaded("House"));
    EXPECT_FALSE(visible("House"));
    EXPECT_TRUE(channels().house.isOpen());
    recorder_.clear();
    click("House4", "Command2");
    EXPECT_EQ(quitCount(), 1);
    EXPECT_EQ(file("erstes"), encoded(sofar + finish("Alrik", "Müller")));
}

TEST_F(HouseWizardTest, FileThatCannotBeTakenLeavesTheUserOnPageOne)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: a FIFO and a link to /dev/full under the report's name";
#else
    // A device or pipe under the name is refused before it is opened: nothing can block.
    fs::create_symlink("/dev/full", "voll.txt");
    ASSERT_EQ(::mkfifo("haus.txt", 0644), 0);
    channels().city.open("belegt");
    ASSERT_NO_FATAL_FAILURE(expectPageOneRefuses(
        {
            {"belegt", "belegt.txt", "Die Datei ist von einem anderen Bericht geöffnet"},
            {"fehlt/haus", "fehlt/haus.txt", "Der Ordner existiert nicht."},
            {"voll", "voll.txt", "Unter diesem Namen besteht ein Gerät, keine gewöhnliche Datei."},
            {"haus", "haus.txt", "Unter diesem Namen besteht eine benannte Pipe (FIFO), keine gewöhnliche Datei."},
        },
        "House", "Hilde", "House2", channels().house, QStringLiteral("VSK-House")));
    EXPECT_TRUE(channels().city.isOpen());
    channels().city.writeLine("Stadt");
    channels().city.close();
    EXPECT_EQ(readBytes("belegt.txt"), "Stadt\r\n");
#endif
}

TEST_F(HouseWizardTest, WriteFailingMidwayAbandonsTheBuildingWithoutSuccess)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: a full disk made with the file-size limit";
#else
    struct Case {
        const char* name;
        std::function<void()> walk;
        const char* form;
        const char* button;
    };
    const std::vector<Case> cases = {
        {"general", [] { fillGeneral(kGeneral); }, "House2", "Command1"},
        {"visuals", [] { click("House2", "Command1"); fillVisuals(kVisuals); }, "House3", "Command1"},
        {"room", [] { click("House2", "Command1"); click("House3", "Command1"); fillRoom(kRoom); }, "House4", "Command1"},
        {"finish", [] { click("House2", "Command1"); click("House3", "Command1"); }, "House4", "Command2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBuilding("Hilde", "Brannholt", "voll");
        c.walk();
        ASSERT_NO_FATAL_FAILURE(expectClickFailsOnAFullDisk(c.form, c.button, "voll", QStringLiteral("VSK-House")));
        EXPECT_EQ(quitCount(), 0);
        EXPECT_FALSE(channels().house.isOpen());
        for (const char* name : {"House2", "House3", "House4"})
            EXPECT_FALSE(loaded(name)) << name;
        ASSERT_TRUE(loaded("House"));
        EXPECT_FALSE(visible("House"));
        forms::unload(QStringLiteral("House"));
        settle();
    }
#endif
}

TEST_F(HouseWizardTest, ProgramEndDuringABuildingKeepsThePartialReport)
{
    walkToRooms("ende");
    fillRoom(kRoom);
    click("House4", "Command1");
    forms::endProgram();
    settle();

    EXPECT_EQ(quitCount(), 1);
    EXPECT_FALSE(channels().house.isOpen());
    EXPECT_EQ(file("ende"), encoded(opening() + general(kGeneral) + visuals(kVisuals) + room(kRoom)));
    EXPECT_TRUE(FormRegistry::instance().loadedNames().isEmpty());
}

TEST_F(HouseWizardTest, HiddenPageOneKeepsNoWindowOnScreen)
{
    startBuilding("A", "B", "versteckt");
    EXPECT_EQ(visibleWindows(), 1);
    EXPECT_TRUE(endsWithTheLastVisibleWindow([&] { closeByUser("House2"); }));
    EXPECT_EQ(visibleWindows(), 0);
    EXPECT_TRUE(loaded("House"));
}

}  // namespace
