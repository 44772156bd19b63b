#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <QLineEdit>
#include <QTest>

#include "city/city_pages.h"
#include "house/house_pages.h"
#include "house/house_report.h"
#include "weapon/armory.h"
#include "wizard_suite.h"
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
    // Five lines: the banner and four blanks. This block is on disk as soon as Ok on page 1
    // succeeds, so a building abandoned on House2 leaves exactly this.
    return {houseBanner(), "", "", "", ""};
}

Lines general(const HouseGeneral& g)
{
    // Eleven lines: heading, blank, six values and three blanks. The trailing blanks belong to
    // this block, so the next one starts directly with its heading.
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
    // Eleven lines, the last being the heading for the rooms. It is written with the visual block,
    // so it stands in the report even when no room is ever added.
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
    // Five lines per room, with the separating blank in front. Repeated rooms therefore need no
    // special first or last case.
    return {"", "FUNKTION DES GEBÄUDES: " + r.function, "MAßE DES RAUMES: " + r.dimensions, "AUSSEHEN DES RAUMES: " + r.appearance,
            "BESONDERHEITEN DES RAUMES: " + r.particulars};
}

Lines finish(const std::string& first, const std::string& last)
{
    // Four blanks and the author line. The space after "erstellt." is part of the expected text,
    // and the comparison fails without it.
    return {"", "", "", "", "Dieses Gebäude wurde von " + first + " " + last + " erstellt. "};
}

const HouseGeneral kGeneral{"Zum Goldenen Ochsen", "Gasthaus", "20 x 12 x 9", "Marktplatz", "Wirt Alrik", "keine"};
const HouseVisuals kVisuals{"Fachwerk", "einladend", "Schnitzereien", "bescheiden", "Zwei Stockwerke über dem Keller"};
const HouseRoom kRoom{"Schankraum", "10 x 8", "verraucht", "Kamin"};
const HouseRoom kRoom2{"Küche", "5 x 4", "sauber", "Brunnen im Boden"};

// Supplies the steps the tests share. The city and weapon forms are defined too, because one test
// opens City and Armory beside a building. The helpers address pages by name, so the page must be
// open before a fill or a click.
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
        // Opens page 1, or brings the hidden one back, and presses Ok. The base name goes in
        // without its ending: "haus" becomes haus.txt in the test folder.
        forms::open(QStringLiteral("House"));
        type("House", "Text1", first);
        type("House", "Text2", last);
        type("House", "Text3", base);
        click("House", "Command1");
    }
    static void fillGeneral(const HouseGeneral& g)
    {
        // The array order must match the box numbers on House2: index 0, the name, goes into Text1
        // and index 5, the fortification, into Text6. It fills the boxes but presses nothing, so
        // the file is unchanged until Command1 is clicked.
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
        // Leaves the room unsaved. Command1 on House4 adds it, while a test that clicks Command2
        // expects the finish.
        type("House4", "Text1", r.function);
        type("House4", "Text2", r.dimensions);
        type("House4", "Text3", r.appearance);
        type("House4", "Text4", r.particulars);
    }
    // From page 1 to page 4 with the general and visual blocks written.
    static void walkToRooms(const std::string& base)
    {
        // Leaves House4 in front, its boxes still empty, and 5 + 11 + 11 = 27 lines in the report.
        // The names typed here are the ones the finish writes unless a test changes them on page
        // 1.
        startBuilding("Hilde", "Brannholt", base);
        fillGeneral(kGeneral);
        click("House2", "Command1");
        fillVisuals(kVisuals);
        click("House3", "Command1");
    }
};

// The house wizard as the shared suite runs it.
struct HouseWizard : HouseWizardTest {
    static constexpr const char* title = "VSK-House";
    static constexpr const char* noun = "Gebäude";
    static constexpr const char* pages[4] = {"House", "House2", "House3", "House4"};
    static constexpr const char* fileNameBox = "Text3";
    static constexpr const char* startButton = "Command1";
    static constexpr const char* fifoName = "haus";
    static void define()
    {
        defineHouseForms();
        defineCityForms();
        defineWeaponForms();
    }
    static std::vector<PageWindow> windows()
    {
        return {{"House", 4680, 2955}, {"House2", 4680, 4350}, {"House3", 4680, 3750}, {"House4", 4680, 3570}};
    }
    static void eachTable(const std::function<void(const char*, const forms::ControlTable&)>& check)
    {
        check("House", HouseControls{}.table());
        check("House2", House2Controls{}.table());
        check("House3", House3Controls{}.table());
        check("House4", House4Controls{}.table());
    }
    static std::vector<TabOrder> tabOrders()
    {
        return {
            {"House", {"Text1", "Text2", "Text3", "Command1"}},
            {"House2", {"Text1", "Text2", "Text3", "Text4", "Command1", "Text5", "Text6"}},
            {"House3", {"Text1", "Text2", "Text3", "Text4", "Text5", "Command1"}},
            {"House4", {"Text1", "Text2", "Text3", "Text4", "Command1", "Command2"}},
        };
    }
    static std::vector<AccessibleName> accessibleNames()
    {
        return {
            {"House", "Text1", "Ihr Vorname:"},
            {"House", "Text3", "Name der Textdatei, in der das Gebäude gespeichert werden soll:"},
            {"House2", "Text5", "Besitzer des Gebäudes:"},
            {"House3", "Text5", "Genaue Beschreibung:"},
            {"House4", "Text4", "Besonderheiten des Raumes:"},
            {"House4", "Command2", "Gebäude fertigstellen"},
        };
    }
    static std::vector<PageStep> steps() { return {{"House", "Command1", "House2"}, {"House2", "Command1", "House3"}, {"House3", "Command1", "House4"}}; }
    static std::vector<std::pair<const char*, std::string>> firstPage() { return {{"Text1", "Hilde"}, {"Text2", "Brannholt"}}; }
    static Lines opening() { return ::opening(); }
    static std::vector<ClosedPage> closedPages()
    {
        return {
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
    }
    static std::vector<FailingClick> failingClicks()
    {
        return {
            {"general", [] { fillGeneral(kGeneral); }, "House2", "Command1"},
            {"visuals", [] { click("House2", "Command1"); fillVisuals(kVisuals); }, "House3", "Command1"},
            {"room", [] { click("House2", "Command1"); click("House3", "Command1"); fillRoom(kRoom); }, "House4", "Command1"},
            {"finish", [] { click("House2", "Command1"); click("House3", "Command1"); }, "House4", "Command2"},
        };
    }
    static Lines walkPartway()
    {
        fillGeneral(kGeneral);
        click("House2", "Command1");
        fillVisuals(kVisuals);
        click("House3", "Command1");
        fillRoom(kRoom);
        click("House4", "Command1");
        return opening() + general(kGeneral) + visuals(kVisuals) + room(kRoom);
    }
    static ReportChannel& channel(ReportChannels& c) { return c.house; }
    static ReportChannel& neighbour(ReportChannels& c) { return c.city; }
    // New names typed on page 1 are the ones the finish writes; closing the page only hides it.
    static void goOnAfterTheRefusedStart(const Lines& sofar, const ReportChannel& report, const std::function<int()>& quits)
    {
        EXPECT_TRUE(visible("House4"));
        type("House", "Text1", "Alrik");
        type("House", "Text2", "Müller");
        closeByUser("House");
        EXPECT_TRUE(loaded("House"));
        EXPECT_FALSE(visible("House"));
        EXPECT_TRUE(report.isOpen());
        click("House4", "Command2");
        EXPECT_EQ(quits(), 1);
        EXPECT_EQ(file("erste"), encoded(sofar + finish("Alrik", "Müller")));
    }
};

TEST_F(HouseWizardTest, TheRoomButtonsStandInTheirContainers)
{
    FormRegistry::instance().load(QStringLiteral("House4"));
    EXPECT_EQ(page("House4")->control("Command1")->parentWidget(), page("House4")->control("Frame1"));
    EXPECT_EQ(page("House4")->control("Command2")->parentWidget(), page("House4")->clientArea());
}

// A finished building for each number of rooms, the file read after every step.
TEST_F(HouseWizardTest, FinishedBuildingWritesEveryBlockAndEndsTheProgram)
{
    struct Case {
        std::vector<HouseRoom> rooms;
        std::size_t lines;
    };
    // The counts come from the blocks: 5 + 11 + 11 + 5 = 32 lines without rooms, and two rooms add
    // 2 x 5 to give 42. The third case adds the same room twice, so duplicates must both be
    // written.
    const Case cases[] = {{{}, 32}, {{kRoom, kRoom2}, 42}, {{kRoom, kRoom}, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Three buildings are finished in this one test, so the quit count is compared with its
        // value at the start of each round.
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
        // The handler runs while the message is up, so whileShown holds what was on disk at that
        // moment. A room written only after the success message would fail the comparison below.
        recorder_.onShow([&](const forms::Message&) { whileShown = file("haus"); });
        for (const HouseRoom& r : c.rooms) {
            // Since the boxes keep their text, the second kRoom of the third case is not typed
            // again: the click alone must add it once more. For kRoom2 the function differs,
            // "Küche" against "Schankraum", so the boxes are refilled.
            if (page("House4")->text("Text1") != r.function)
                fillRoom(r);
            click("House4", "Command1");
            expected = expected + room(r);
            EXPECT_EQ(whileShown, encoded(expected));
            // The boxes keep the room just added.
            EXPECT_EQ(page("House4")->text("Text1"), r.function);
            EXPECT_EQ(page("House4")->text("Text4"), r.particulars);
        }
        // Starts as true so that a handler that never ran would fail the check below instead of
        // passing it.
        bool openWhileShown = true;
        recorder_.onShow([&](const forms::Message&) {
            whileShown = file("haus");
            openWhileShown = channels().house.isOpen();
            // At the success message the report is already complete and closed, but the program
            // must not have quit yet. The quit is expected only after the click returns.
            EXPECT_EQ(quitCount(), quitsBefore);
        });
        click("House4", "Command2");

        expected = expected + finish("Hilde", "Brannholt");
        EXPECT_EQ(expected.size(), c.lines);
        EXPECT_EQ(whileShown, encoded(expected));
        EXPECT_FALSE(openWhileShown);
        EXPECT_EQ(file("haus"), encoded(expected));
        // One message per added room plus the final one, so three for two rooms. The recorder was
        // cleared at the start of the round, which keeps earlier messages out of the count.
        ASSERT_EQ(messages().size(), c.rooms.size() + 1);
        for (std::size_t i = 0; i < c.rooms.size(); ++i)
            EXPECT_EQ(messages()[i].text, QStringLiteral("Der Raum wurde erfolgreich hinzugefügt !!!"));
        EXPECT_EQ(messages().back().icon, Icon::Information);
        EXPECT_EQ(messages().back().text, QStringLiteral("Das Gebäude wurde erfolgreich gespeichert !!!"));
        EXPECT_EQ(messages().back().title, QStringLiteral("VSK-House"));
        EXPECT_EQ(quitCount(), quitsBefore + 1);
        EXPECT_TRUE(FormRegistry::instance().loadedNames().isEmpty());
        // The handler holds references to variables of this round, so it has to go before they
        // leave scope. The ending is reset so that the next round can open pages again.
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

}  // namespace

namespace vsk::test {
INSTANTIATE_TYPED_TEST_SUITE_P(House, WizardSuite, ::HouseWizard);
}  // namespace vsk::test
