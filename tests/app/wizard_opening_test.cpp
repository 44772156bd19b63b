// City and building reports opened again in their wizards: a finished one edited and written
// aside, replaced only at its finish; one that stopped on the way continued to the bytes of the
// report typed in one go.
#include <filesystem>
#include <string>
#include <vector>

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "app/report_opening.h"
#include "app_test.h"
#include "city/city_pages.h"
#include "city/city_report.h"
#include "forms/entry_strip.h"
#include "forms/opening.h"
#include "forms/wizard.h"
#include "house/house_pages.h"
#include "house/house_report.h"
#include "report_bytes.h"

namespace vsk::test {
namespace {

namespace fs = std::filesystem;

const std::vector<CityTemple> kTemples{{"Praios", "groß", "prächtig", "Alrik"}, {"Travia", "klein", "schlicht", "Gunelde"}};
const std::vector<CityBusiness> kBusinesses{{"Gasthaus", "gut", "mittel", "Bestes Bier", "Bosper"},
                                            {"Schmiede", "sehr gut", "hoch", "Auch Rüstungen", "Ugo"}};

class WizardOpeningTest : public AppTest {
protected:
    WizardOpeningTest()
    {
        defineCityForms();
        defineHouseForms();
    }
    static forms::FormRegistry& registry() { return forms::FormRegistry::instance(); }
    template <class Page>
    static Page* page(const char* name)
    {
        Page* p = registry().find<Page>(QString::fromUtf8(name));
        EXPECT_TRUE(p && p->isVisible()) << name << " is not shown";
        return p;
    }
    static void set(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }
    static void click(QPushButton* button)
    {
        button->click();
        settle();
    }

    // The city as the user types it, from the page shown on: page 1, or the temples and the
    // businesses from the entry given on.
    void typeCity(int fromPage, std::size_t fromEntry = 0)
    {
        if (fromPage <= 1) {
            forms::WizardPage* p = page<forms::WizardPage>("City");
            set(p->ui<CityControls>().name, "Südhafen");
            set(p->ui<CityControls>().inhabitants, "12000");
            set(p->ui<CityControls>().fileName, "stadt");
            click(p->ui<CityControls>().ok);
        }
        if (fromPage <= 2) {
            forms::WizardPage* p = page<forms::WizardPage>("City2");
            for (std::size_t i = fromPage == 2 ? fromEntry : 0; i < kTemples.size(); ++i) {
                set(p->ui<City2Controls>().deity, kTemples[i].deity);
                set(p->ui<City2Controls>().size, kTemples[i].size);
                set(p->ui<City2Controls>().splendour, kTemples[i].splendour);
                set(p->ui<City2Controls>().consecrated, kTemples[i].consecrated);
                click(p->ui<City2Controls>().add);
            }
            click(p->ui<City2Controls>().ok);
        }
        if (fromPage <= 3) {
            forms::WizardPage* p = page<forms::WizardPage>("City3");
            for (std::size_t i = fromPage == 3 ? fromEntry : 0; i < kBusinesses.size(); ++i) {
                set(p->ui<City3Controls>().kind, kBusinesses[i].kind);
                set(p->ui<City3Controls>().quality, kBusinesses[i].quality);
                set(p->ui<City3Controls>().price, kBusinesses[i].price);
                set(p->ui<City3Controls>().specialInfo, kBusinesses[i].specialInfo);
                set(p->ui<City3Controls>().employees, kBusinesses[i].employees);
                click(p->ui<City3Controls>().add);
            }
            click(p->ui<City3Controls>().ok);
        }
        forms::WizardPage* p = page<forms::WizardPage>("City4");
        set(p->ui<City4Controls>().location, "An der Mündung");
        set(p->ui<City4Controls>().ruler, "Fürst Halmar");
        set(p->ui<City4Controls>().particulars, "Nebel");
        set(p->ui<City4Controls>().firstName, "Jörg");
        set(p->ui<City4Controls>().lastName, "Weißmüller");
        click(p->ui<City4Controls>().finish);
        EXPECT_FALSE(isLoaded("City4"));
    }

    // The city typed in one go, as a fresh wizard writes it.
    std::string freshCity()
    {
        forms::open(QStringLiteral("City"));
        typeCity(1);
        recorder_.clear();
        return readBytes("stadt.txt");
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator("."))
            found.push_back(entry.path().filename().string());
        return found;
    }
};

// Opened by the launcher's way, the pages come up filled; changes stay in the wizard until the
// finish, which replaces the file with the report of what the pages hold.
TEST_F(WizardOpeningTest, AFinishedCityIsEditedAndReplacedOnlyAtItsFinish)
{
    const std::string original = freshCity();
    vsk::openReport(openForm("Manager"), QStringLiteral("stadt.txt"));
    EXPECT_FALSE(isLoaded("CityTitel"));
    forms::WizardPage* p1 = page<forms::WizardPage>("City");
    EXPECT_EQ(p1->ui<CityControls>().name->text(), "Südhafen");
    EXPECT_EQ(p1->ui<CityControls>().fileName->text(), "stadt") << "the base name, as the user typed it";
    click(p1->ui<CityControls>().ok);

    forms::WizardPage* p2 = page<forms::WizardPage>("City2");
    ASSERT_NE(p2->entries<CityTemple>(), nullptr);
    forms::EntryStrip* strip = p2->entries<CityTemple>()->strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->placeText(), "Tempel 1 von 2");
    EXPECT_EQ(p2->ui<City2Controls>().deity->text(), "Praios");
    click(strip->nextButton());
    EXPECT_EQ(p2->ui<City2Controls>().deity->text(), "Travia");
    set(p2->ui<City2Controls>().size, "mittelgroß");
    click(p2->ui<City2Controls>().ok);

    forms::WizardPage* p3 = page<forms::WizardPage>("City3");
    EXPECT_EQ(p3->ui<City3Controls>().specialInfo->text(), "Bestes Bier") << "the special information in its own box";
    click(p3->entries<CityBusiness>()->strip()->removeButton());
    EXPECT_EQ(p3->ui<City3Controls>().kind->text(), "Schmiede");
    click(p3->entries<CityBusiness>()->strip()->nextButton());
    set(p3->ui<City3Controls>().kind, "Bäckerei");
    click(p3->ui<City3Controls>().add);
    EXPECT_EQ(recorder_.messages().back().text, "Betrieb / Dienstleistung erfolgreich hinzugefügt !!!");
    click(p3->ui<City3Controls>().ok);

    forms::WizardPage* p4 = page<forms::WizardPage>("City4");
    EXPECT_EQ(p4->ui<City4Controls>().ruler->text(), "Fürst Halmar");
    EXPECT_EQ(p4->ui<City4Controls>().lastName->text(), "Weißmüller");
    EXPECT_EQ(readBytes("stadt.txt"), original) << "nothing reaches the file before the finish";
    recorder_.onShow([](const forms::Message&) {
        // The file is complete while the confirmation is shown.
        const CitySheet now = readCityReport(readBytes("stadt.txt"));
        EXPECT_TRUE(now.finished());
    });
    click(p4->ui<City4Controls>().finish);
    recorder_.onShow({});
    EXPECT_EQ(recorder_.messages().back().text, "Ihre Stadt wurde erfolgreich gespeichert");
    EXPECT_FALSE(isLoaded("City"));

    const CitySheet saved = readCityReport(readBytes("stadt.txt"));
    ASSERT_EQ(saved.temples.size(), 2u);
    EXPECT_EQ(saved.temples[0].deity, "Praios");
    EXPECT_EQ(saved.temples[1].size, "mittelgroß");
    ASSERT_EQ(saved.businesses.size(), 2u);
    EXPECT_EQ(saved.businesses[0].kind, "Schmiede");
    EXPECT_EQ(saved.businesses[1].kind, "Bäckerei");
    EXPECT_EQ(saved.specials.particulars, "Nebel");
    EXPECT_EQ(saved.authorLastName, "Weißmüller");
    EXPECT_EQ(names(), std::vector<std::string>{"stadt.txt"}) << "no temporary file left";

    // The next city starts fresh and writes page by page again.
    forms::open(QStringLiteral("City"));
    typeCity(1);
    EXPECT_EQ(readBytes("stadt.txt"), original);
}

// What the program's end would cost: an opened city collects its pages, so a change on any page
// is unsaved on every later one, and stepping through the entries is no change.
TEST_F(WizardOpeningTest, AnOpenedCityHoldsUnsavedChangesOnceTheUserChangedAnything)
{
    freshCity();
    vsk::openReport(openForm("Manager"), QStringLiteral("stadt.txt"));
    forms::WizardPage* p1 = page<forms::WizardPage>("City");
    EXPECT_FALSE(forms::hasUnsavedChanges(p1));
    click(p1->ui<CityControls>().ok);
    forms::WizardPage* p2 = page<forms::WizardPage>("City2");
    forms::EntryStrip* strip = p2->entries<CityTemple>()->strip();
    click(strip->nextButton());
    click(strip->previousButton());
    EXPECT_FALSE(forms::hasUnsavedChanges(p2)) << "stepping changes nothing";
    click(strip->removeButton());
    EXPECT_TRUE(forms::hasUnsavedChanges(p2));
    click(p2->ui<City2Controls>().ok);
    forms::WizardPage* p3 = page<forms::WizardPage>("City3");
    EXPECT_TRUE(forms::hasUnsavedChanges(p3)) << "the removed temple is still to be saved";
    click(p3->ui<City3Controls>().ok);
    EXPECT_TRUE(forms::hasUnsavedChanges(page<forms::WizardPage>("City4")));
    page<forms::WizardPage>("City4")->close();
    settle();

    recorder_.clear();
    vsk::openReport(openForm("Manager"), QStringLiteral("stadt.txt"));
    p1 = page<forms::WizardPage>("City");
    typeInto(p1->ui<CityControls>().inhabitants, QStringLiteral("5"));
    EXPECT_TRUE(forms::hasUnsavedChanges(p1));
    click(p1->ui<CityControls>().ok);
    EXPECT_TRUE(forms::hasUnsavedChanges(page<forms::WizardPage>("City2")));
}

// Dropped on the launcher or a wizard page, a city opens in its wizard as by "Bericht öffnen…"; a
// stopped one asks first there as well.
TEST_F(WizardOpeningTest, ADroppedCityOpensInItsWizard)
{
    const std::string whole = freshCity();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("stadt.txt"))});
    auto dropOn = [&](QWidget* widget) {
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        QCoreApplication::processEvents();
    };
    dropOn(openForm("Manager"));
    forms::WizardPage* p1 = page<forms::WizardPage>("City");
    EXPECT_EQ(p1->ui<CityControls>().name->text(), "Südhafen");
    p1->close();
    settle();

    // Dropped on a page of the other wizard, too.
    QWidget* house = forms::open(QStringLiteral("House"));
    dropOn(house->findChild<QLineEdit*>(QStringLiteral("Text1")));
    p1 = page<forms::WizardPage>("City");
    EXPECT_EQ(p1->ui<CityControls>().fileName->text(), "stadt");
    p1->close();
    forms::unload(QStringLiteral("House"));
    settle();

    writeBytes("stadt.txt", whole.substr(0, whole.find("GEWERBLICHE")));
    recorder_.answer({true});
    dropOn(openForm("Manager"));
    EXPECT_EQ(recorder_.questions().size(), 1u);
    EXPECT_TRUE(page<forms::WizardPage>("City2") != nullptr);
    EXPECT_TRUE(channels().city.isOpen());
}

// Any page of an opened city closed: the file as it was, said so, and the next start is empty.
TEST_F(WizardOpeningTest, AClosedPageOfAnOpenedCityLeavesTheFileAsItWas)
{
    const std::string original = freshCity();
    for (const char* closed : {"City2", "City3", "City4"}) {
        SCOPED_TRACE(closed);
        recorder_.clear();
        vsk::openReport(openForm("Manager"), QStringLiteral("stadt.txt"));
        click(page<forms::WizardPage>("City")->ui<CityControls>().ok);
        forms::WizardPage* p2 = page<forms::WizardPage>("City2");
        set(p2->ui<City2Controls>().deity, "Rondra");
        forms::Form* shown = p2;
        if (std::string(closed) != "City2") {
            click(p2->ui<City2Controls>().ok);
            shown = page<forms::WizardPage>("City3");
            if (std::string(closed) == "City4") {
                click(static_cast<forms::WizardPage*>(shown)->ui<City3Controls>().ok);
                shown = page<forms::WizardPage>("City4");
            }
        }
        shown->close();
        settle();
        ASSERT_EQ(recorder_.messages().size(), 1u);
        EXPECT_EQ(recorder_.messages()[0].text,
                  "Die Stadt wurde nicht fertiggestellt. Die Datei „stadt.txt“ bleibt, wie sie war; die Änderungen sind verworfen.");
        EXPECT_EQ(readBytes("stadt.txt"), original);
        EXPECT_EQ(names(), std::vector<std::string>{"stadt.txt"});
        EXPECT_FALSE(isLoaded("City"));
        EXPECT_FALSE(channels().city.isOpen());
    }
    forms::Form* fresh = forms::open(QStringLiteral("City"));
    EXPECT_TRUE(static_cast<forms::WizardPage*>(fresh)->ui<CityControls>().name->text().isEmpty());
}

// Stopped after every page and inside every list, a cut last line among them: continued, the
// file ends as the city typed in one go.
TEST_F(WizardOpeningTest, AStoppedCityGoesOnToTheBytesOfTheCityTypedInOneGo)
{
    const std::string whole = freshCity();
    std::vector<std::size_t> lineEnds;
    for (std::size_t at = whole.find("\r\n"); at != std::string::npos; at = whole.find("\r\n", at + 2))
        lineEnds.push_back(at + 2);
    const struct {
        const char* what;
        std::size_t lines;
        std::size_t torn;  // bytes of the next line written too
        int page;          // where the wizard goes on
        std::size_t entry;
        std::size_t shown;  // the entries of that page shown as written
    } cases[] = {
        {"after page 1", 14, 0, 2, 0, 0},
        {"after the first temple", 19, 0, 2, 1, 1},
        {"after the second temple, the first line of the end cut", 24, 1, 2, 2, 2},
        {"after page 2", 29, 0, 3, 0, 0},
        {"after the first business, the next one cut", 35, 20, 3, 1, 1},
        {"after the second business", 41, 0, 3, 2, 2},
        {"after page 3", 46, 0, 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder_.clear();
        writeBytes("stadt.txt", whole.substr(0, lineEnds[c.lines - 1] + c.torn));
        recorder_.answer({true});
        vsk::openReport(openForm("Manager"), QStringLiteral("stadt.txt"));
        ASSERT_EQ(recorder_.questions().size(), 1u);
        EXPECT_NE(recorder_.questions()[0].text.indexOf(QStringLiteral("nach Seite %1").arg(c.page - 1)), -1)
            << recorder_.questions()[0].text.toStdString();
        EXPECT_FALSE(isLoaded("City2") && c.page != 2);
        EXPECT_TRUE(registry().find(QStringLiteral("City"))->isHidden());
        if (c.page == 2 || c.page == 3) {
            const forms::EntryStrip* strip = nullptr;
            if (c.page == 2 && page<forms::WizardPage>("City2")->entries<CityTemple>())
                strip = page<forms::WizardPage>("City2")->entries<CityTemple>()->strip();
            if (c.page == 3 && page<forms::WizardPage>("City3")->entries<CityBusiness>())
                strip = page<forms::WizardPage>("City3")->entries<CityBusiness>()->strip();
            EXPECT_EQ(strip != nullptr, c.shown > 0);
            if (strip) {
                EXPECT_EQ(strip->placeText().toStdString(),
                          (c.page == 2 ? "Neuer Tempel (" : "Neuer Betrieb (") + std::to_string(c.shown) + " vorhanden)");
            }
        }
        EXPECT_EQ(readBytes("stadt.txt"), whole.substr(0, lineEnds[c.lines - 1])) << "what the file held is kept, the cut line gone";
        typeCity(c.page, c.entry);
        EXPECT_EQ(readBytes("stadt.txt"), whole);
        EXPECT_EQ(names(), std::vector<std::string>{"stadt.txt"});
    }
}

TEST_F(WizardOpeningTest, AStoppedCityLeftAloneWhenTheUserSaysNein)
{
    const std::string whole = freshCity();
    const std::string stopped = whole.substr(0, whole.find("GEWERBLICHE"));
    writeBytes("stadt.txt", stopped);
    recorder_.answer({false});
    vsk::openReport(openForm("Manager"), QStringLiteral("stadt.txt"));
    EXPECT_EQ(recorder_.questions().size(), 1u);
    EXPECT_FALSE(isLoaded("City2"));
    EXPECT_FALSE(channels().city.isOpen());
    EXPECT_EQ(readBytes("stadt.txt"), stopped);
}

// A city in progress is never disturbed by opening another.
TEST_F(WizardOpeningTest, OpeningACityWhileOneIsInProgressIsRefused)
{
    const std::string original = freshCity();
    writeBytes("andere.txt", original);
    forms::open(QStringLiteral("City"));
    forms::WizardPage* p1 = page<forms::WizardPage>("City");
    set(p1->ui<CityControls>().fileName, "neu");
    click(p1->ui<CityControls>().ok);
    recorder_.clear();
    vsk::openReport(openForm("Manager"), QStringLiteral("andere.txt"));
    ASSERT_EQ(recorder_.messages().size(), 1u);
    EXPECT_NE(recorder_.messages()[0].text.indexOf(QStringLiteral("noch eine Stadt in Bearbeitung")), -1);
    EXPECT_TRUE(page<forms::WizardPage>("City2")->entries<CityTemple>() == nullptr);
    EXPECT_TRUE(channels().city.isOpen());
    EXPECT_EQ(channels().city.fileName(), "neu.txt");
}

// The building's rooms as the city's lists; its finish replaces the file and ends the program.
TEST_F(WizardOpeningTest, AFinishedBuildingIsEditedAndItsFinishEndsTheProgram)
{
    HouseSheet sheet;
    sheet.general = {"Alte Mühle", "mahlen", "12 x 8", "am Bach", "Grobian", "keine"};
    sheet.visuals = {"Fachwerk", "verwittert", "Mühlrad", "bescheiden", "groß"};
    sheet.rooms = {{"Mahlstube", "8 x 6", "staubig", "Mahlsteine"}, {"Kammer", "4 x 3", "eng", "Falltür"}};
    sheet.authorFirstName = "Jörg";
    sheet.authorLastName = "Weißmüller";
    sheet.fileName = "muehle";
    {
        ReportChannel channel(ReportChannel::Mode::Replace, channels().held);
        writeHouseReport(channel, sheet);
    }
    const std::string original = readBytes("muehle.txt");

    vsk::openReport(openForm("Manager"), QStringLiteral("muehle.txt"));
    forms::WizardPage* p1 = page<forms::WizardPage>("House");
    EXPECT_EQ(p1->ui<HouseControls>().firstName->text(), "Jörg");
    EXPECT_EQ(p1->ui<HouseControls>().fileName->text(), "muehle");
    set(p1->ui<HouseControls>().lastName, "Müller");
    click(p1->ui<HouseControls>().ok);
    forms::WizardPage* p2 = page<forms::WizardPage>("House2");
    EXPECT_EQ(p2->ui<House2Controls>().owner->text(), "Grobian");
    click(p2->ui<House2Controls>().ok);
    forms::WizardPage* p3 = page<forms::WizardPage>("House3");
    EXPECT_EQ(p3->ui<House3Controls>().material->text(), "Fachwerk");
    click(p3->ui<House3Controls>().ok);
    forms::WizardPage* p4 = page<forms::WizardPage>("House4");
    ASSERT_NE(p4->entries<HouseRoom>(), nullptr);
    EXPECT_EQ(p4->entries<HouseRoom>()->strip()->placeText(), "Raum 1 von 2");
    set(p4->ui<House4Controls>().particulars, "zwei Mahlsteine");
    click(p4->entries<HouseRoom>()->strip()->nextButton());
    click(p4->entries<HouseRoom>()->strip()->removeButton());
    set(p4->ui<House4Controls>().function, "Keller");
    click(p4->ui<House4Controls>().add);
    EXPECT_EQ(readBytes("muehle.txt"), original);
    click(p4->ui<House4Controls>().finish);
    EXPECT_EQ(recorder_.messages().back().text, "Das Gebäude wurde erfolgreich gespeichert !!!");
    EXPECT_EQ(quitCount(), 1);

    const HouseSheet saved = readHouseReport(readBytes("muehle.txt"));
    ASSERT_EQ(saved.rooms.size(), 2u);
    EXPECT_EQ(saved.rooms[0].particulars, "zwei Mahlsteine");
    EXPECT_EQ(saved.rooms[1].function, "Keller");
    EXPECT_EQ(saved.general.owner, "Grobian");
    EXPECT_EQ(saved.authorLastName, "Müller");
    EXPECT_EQ(names(), std::vector<std::string>{"muehle.txt"});
}

// A stopped building asks for the names on page 1 (its file holds them only at the end), then
// goes on after what the file holds.
TEST_F(WizardOpeningTest, AStoppedBuildingGoesOnAfterItsNames)
{
    HouseSheet sheet;
    sheet.general = {"Turm", "Wache", "5 x 5", "Hügel", "Graf", "Zinnen"};
    sheet.visuals = {"Stein", "trutzig", "keine", "karg", "hoch"};
    sheet.rooms = {{"Wachstube", "5 x 5", "kahl", "Feuerstelle"}};
    sheet.authorFirstName = "Ada";
    sheet.authorLastName = "Berg";
    sheet.fileName = "turm";
    {
        ReportChannel channel(ReportChannel::Mode::Replace, channels().held);
        writeHouseReport(channel, sheet);
    }
    const std::string whole = readBytes("turm.txt");
    // Without its author line: stopped on page 4 after its one room.
    writeBytes("turm.txt", whole.substr(0, whole.rfind("Dieses")));
    const std::string before = readBytes("turm.txt");
    ASSERT_EQ(readHouseReport(before).pagesWritten, 3);
    ASSERT_EQ(readHouseReport(before).rooms.size(), 1u);

    recorder_.answer({true});
    vsk::openReport(openForm("Manager"), QStringLiteral("turm.txt"));
    forms::WizardPage* p1 = page<forms::WizardPage>("House");
    EXPECT_TRUE(p1->ui<HouseControls>().firstName->text().isEmpty());
    EXPECT_EQ(p1->ui<HouseControls>().fileName->text(), "turm");
    EXPECT_EQ(readBytes("turm.txt"), before);
    set(p1->ui<HouseControls>().firstName, "Ada");
    set(p1->ui<HouseControls>().lastName, "Berg");
    click(p1->ui<HouseControls>().ok);
    forms::WizardPage* p4 = page<forms::WizardPage>("House4");
    ASSERT_NE(p4->entries<HouseRoom>(), nullptr);
    EXPECT_EQ(p4->entries<HouseRoom>()->strip()->placeText(), "Neuer Raum (1 vorhanden)");
    click(p4->ui<House4Controls>().finish);
    EXPECT_EQ(readBytes("turm.txt"), whole);
    EXPECT_EQ(quitCount(), 1);
}

}  // namespace
}  // namespace vsk::test
