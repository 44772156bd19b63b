#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <QLabel>
#include <QLineEdit>

#include "city/city_pages.h"
#include "city/city_report.h"
#include "weapon/armory.h"
#include "wizard_suite.h"
#include "wizard_test.h"

namespace fs = std::filesystem;
using namespace vsk;
using namespace vsk::test;
using forms::Icon;
using forms::FormRegistry;

namespace {

// The lines the city report should hold, written out from its layout (UTF-8 here).
Lines opening(const std::string& name, const std::string& inhabitants)
{
    // 14 lines: the name is at index 7, the inhabitants at 8 and the religious heading at 12. The
    // totals and indexes in the tests build on this count.
    return {cityBanner(),
            "", "", "", "",
            "GRUNDELEGENDE STADTINFORMATIONEN:",
            "",
            "NAME DER STADT: " + name,
            "EINWOHNERZAHL: " + inhabitants,
            "", "", "",
            "RELIGIÖSE INFORMATIONEN:",
            ""};
}

// One added temple, 5 lines including the blank one that separates it from what follows.
Lines temple(const CityTemple& t)
{
    return {"GOTTHEIT DES TEMPELS: " + t.deity, "GRÖSSE DES TEMPELS: " + t.size,
            "SCHÖNHEIT / REICHTUM DES TEMPELS: " + t.splendour, "NAMEN DER GEWEIHTEN: " + t.consecrated, ""};
}

// Written when the temple page is left, with or without temples. After a temple its own blank line
// comes first, so four blank lines stand before the heading.
const Lines kEndTemples = {"", "", "", "GEWERBLICHE INFORMATIONEN:", ""};

// One added business, 6 lines. The special information has no colon after its label and comes
// before the employees; both are part of the expected layout.
Lines business(const CityBusiness& b)
{
    return {"ART DES BETRIEBES / DER DIENSTLEISTUNG: " + b.kind, "QUALITÄT: " + b.quality, "PREIS: " + b.price,
            "SPEZIELLE INFORMATIONEN " + b.specialInfo, "NAMEN DER ANGESTELLTEN: " + b.employees, ""};
}

// The heading ends in a colon and a space. The comparison is exact, so the trailing space matters.
const Lines kEndBusinesses = {"", "", "", "SPEZIELLE INFORMATIONEN: ", ""};

// The last 13 lines. An empty value leaves its label in place, so the count does not depend on
// what was typed.
Lines finish(const CitySpecials& s, const std::string& first, const std::string& last)
{
    return {"WO LIEGT DIE STADT: " + s.location,
            "WER REGIERT DIE STADT: " + s.ruler,
            "HÖHE DER KRIMINALITÄT: " + s.crime,
            "HAUPTWIRTSCHAFTSZWEIG DER STADT: " + s.mainIndustry,
            "ALLGEMEINER REICHTUM DER STADT: " + s.wealth,
            "BEFESTIGUNG / WACHEN DER STADT: " + s.fortification,
            "RASSEN DER EINWOHNER: " + s.races,
            "SONSTIGE BESONDERHEITEN DER STADT: " + s.particulars,
            "", "", "", "",
            "Diese Stadt wurde von " + first + " " + last + " erstellt."};
}

// The sample values contain umlauts and ß on purpose of the comparison: they differ between UTF-8
// here and the encoding of the file, so a missed conversion shows.
const CityTemple kTemple{"Praios", "groß", "prächtig", "Bruder Alrik"};
const CityTemple kTemple2{"Rondra", "klein", "schlicht", "Schwester Ayla"};
const CityBusiness kBusiness{"Schmiede", "gut", "teuer", "nur tagsüber", "Meister Ugo"};
const CitySpecials kSpecials{"am Fluss", "der Graf", "hoch", "Handel", "mäßig", "Mauer", "Menschen", "Nebel"};

// Fixture with helpers that fill in one page each. Apart from startCity() they press no button, so
// the caller decides when something is written.
class CityWizardTest : public WizardTest {
protected:
    static void SetUpTestSuite()
    {
        // GoogleTest runs this once for the suite. The weapon forms are needed too, because two
        // tests set the weapon report against the city's.
        defineCityForms();
        defineWeaponForms();
    }

    // Opens page 1, fills it in and presses "Ok", which leaves page 2 in front when the file can
    // be opened. The base is the file name without ".txt".
    static void startCity(const std::string& name, const std::string& inhabitants, const std::string& base)
    {
        forms::open(QStringLiteral("City"));
        type("City", "Text1", name);
        type("City", "Text2", inhabitants);
        type("City", "Text3", base);
        click("City", "Command1");
    }
    static void fillTemple(const CityTemple& t)
    {
        type("City2", "Text1", t.deity);
        type("City2", "Text2", t.size);
        type("City2", "Text3", t.splendour);
        type("City2", "Text4", t.consecrated);
    }
    static void fillBusiness(const CityBusiness& b)
    {
        type("City3", "Text1", b.kind);
        type("City3", "Text2", b.quality);
        type("City3", "Text3", b.price);
        // Box numbers and report order differ here: Text5 holds the special information and Text4
        // the employees.
        type("City3", "Text5", b.specialInfo);
        type("City3", "Text4", b.employees);
    }
    static void fillSpecials(const CitySpecials& s, const std::string& first, const std::string& last)
    {
        // The order must be that of Text1 to Text8 on page 4.
        const std::string values[] = {s.location, s.ruler, s.crime, s.mainIndustry, s.wealth, s.fortification, s.races, s.particulars};
        // Box numbers start at 1 and the array at 0: for i = 3 the main industry goes into Text4.
        for (int i = 0; i < 8; ++i)
            type("City4", ("Text" + std::to_string(i + 1)).c_str(), values[i]);
        type("City4", "Text9", first);
        type("City4", "Text10", last);
    }
};

// The city wizard as the shared suite runs it.
struct CityWizard : CityWizardTest {
    static constexpr const char* title = "VSK-City";
    static constexpr const char* noun = "Stadt";
    static constexpr const char* pages[4] = {"City", "City2", "City3", "City4"};
    static constexpr const char* fileNameBox = "Text3";
    static constexpr const char* startButton = "Command1";
    static constexpr const char* fifoName = "stadt";
    static void define()
    {
        defineCityForms();
        defineWeaponForms();
    }
    static std::vector<PageWindow> windows() { return {{"City", 4710, 3240}, {"City2", 4680, 3600}, {"City3", 4680, 4140}, {"City4", 4680, 6810}}; }
    static void eachTable(const std::function<void(const char*, const forms::ControlTable&)>& check)
    {
        check("City", CityControls{}.table());
        check("City2", City2Controls{}.table());
        check("City3", City3Controls{}.table());
        check("City4", City4Controls{}.table());
    }
    static std::vector<TabOrder> tabOrders()
    {
        return {
            {"City", {"Text1", "Text2", "Text3", "Command1"}},
            {"City2", {"Text1", "Text2", "Text3", "Text4", "Command1", "Command2"}},
            {"City3", {"Text1", "Text2", "Text3", "Text4", "Command1", "Text5", "Command2"}},
            {"City4", {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Command1", "Text9", "Text10"}},
        };
    }
    static std::vector<AccessibleName> accessibleNames()
    {
        return {
            {"City", "Text1", "Name der Stadt:"},
            {"City", "Text3", "Name der Textdatei, in der die Stadt gespeichert werden soll:"},
            {"City2", "Text2", "Größe des Tempels:"},
            {"City2", "Command1", "Tempel hinzufügen"},
            {"City3", "Text5", "Spezielle Informationen:"},
            {"City3", "Text4", "Namen der Angestellten:"},
            {"City4", "Text8", "Sonstige Besonderheiten der Stadt:"},
            {"City4", "Text10", "Ihr Nachname:"},
            {"City4", "Command1", "Stadt fertigstellen"},
        };
    }
    static std::vector<PageStep> steps() { return {{"City", "Command1", "City2"}, {"City2", "Command2", "City3"}, {"City3", "Command2", "City4"}}; }
    static std::vector<std::pair<const char*, std::string>> firstPage() { return {{"Text1", "Punin"}, {"Text2", "3000"}}; }
    static Lines opening() { return ::opening("Punin", "3000"); }
    static std::vector<ClosedPage> closedPages()
    {
        const Lines begun = opening();
        return {
            {"City2",
             [] {
                 fillTemple(kTemple);
                 click("City2", "Command1");
             },
             begun + temple(kTemple)},
            {"City3",
             [] {
                 fillTemple(kTemple);
                 click("City2", "Command1");
                 fillTemple(kTemple2);
                 click("City2", "Command1");
                 click("City2", "Command2");
             },
             begun + temple(kTemple) + temple(kTemple2) + kEndTemples},
            {"City4",
             [] {
                 click("City2", "Command2");
                 fillBusiness(kBusiness);
                 click("City3", "Command1");
                 click("City3", "Command2");
                 fillSpecials(kSpecials, "Hilde", "Brannholt");
             },
             begun + kEndTemples + business(kBusiness) + kEndBusinesses},
        };
    }
    static std::vector<FailingClick> failingClicks()
    {
        return {
            {"add temple", [] { fillTemple(kTemple); }, "City2", "Command1"},
            {"temples done", [] {}, "City2", "Command2"},
            {"add business", [] { click("City2", "Command2"); fillBusiness(kBusiness); }, "City3", "Command1"},
            {"businesses done", [] { click("City2", "Command2"); }, "City3", "Command2"},
            {"finish",
             [] {
                 click("City2", "Command2");
                 click("City3", "Command2");
                 fillSpecials(kSpecials, "Hilde", "Brannholt");
             },
             "City4", "Command1"},
        };
    }
    static Lines walkPartway()
    {
        fillTemple(kTemple);
        click("City2", "Command1");
        click("City2", "Command2");
        return opening() + temple(kTemple) + kEndTemples;
    }
    static ReportChannel& channel(ReportChannels& c) { return c.city; }
    static ReportChannel& neighbour(ReportChannels& c) { return c.weapon; }
    // The first city goes on into its own file.
    static void goOnAfterTheRefusedStart(const Lines& sofar, const ReportChannel&, const std::function<int()>&)
    {
        EXPECT_TRUE(visible("City3"));
        click("City3", "Command2");
        click("City4", "Command1");
        EXPECT_EQ(file("erste"), encoded(sofar + kEndBusinesses + finish(CitySpecials{}, "", "")));
        EXPECT_FALSE(loaded("City"));
    }
};

TEST_F(CityWizardTest, TheFileNameLabelSizesItselfAndTheBoxesStandInTheirContainers)
{
    for (const char* name : {"City", "City3", "City4"})
        FormRegistry::instance().load(QString::fromUtf8(name));
    // The file-name label takes the width its caption needs, inside the frame and above its box.
    forms::Form* first = page("City");
    auto* label = first->control<QLabel>("Label4");
    EXPECT_EQ(label->pos(), QPoint(pixels(120), pixels(1560)));
    EXPECT_EQ(label->text(), QStringLiteral("Name der Textdatei, in der die Stadt gespeichert werden soll:"));
    EXPECT_LE(label->geometry().right(), first->control("Frame1")->contentsRect().right());
    EXPECT_LT(label->geometry().bottom(), first->control("Text3")->geometry().top());
    // The boxes inside the frame stand in it, the name boxes of page 4 on the page itself.
    EXPECT_EQ(page("City3")->control("Text5")->parentWidget(), page("City3")->control("Frame1"));
    EXPECT_EQ(page("City4")->control("Text9")->parentWidget(), page("City4")->clientArea());
}

TEST_F(CityWizardTest, CityWithoutEntriesGrowsPageByPage)
{
    const std::string base = "Gareth";
    const Lines begun = opening("Gareth", "12000");

    startCity("Gareth", "12000", base);
    // Read while the city is still in progress, so what a page writes must have reached the disk
    // by the time its button returns.
    EXPECT_EQ(file(base), encoded(begun));
    EXPECT_TRUE(visible("City2"));
    // Page 1 is hidden but stays loaded, unlike page 2, which is gone after its own "Ok".
    EXPECT_TRUE(loaded("City"));
    EXPECT_FALSE(visible("City"));
    EXPECT_EQ(page("City2")->focusWidget(), page("City2")->control("Text1"));

    click("City2", "Command2");
    EXPECT_EQ(file(base), encoded(begun + kEndTemples));
    EXPECT_FALSE(loaded("City2"));
    EXPECT_TRUE(visible("City3"));

    click("City3", "Command2");
    EXPECT_EQ(file(base), encoded(begun + kEndTemples + kEndBusinesses));
    EXPECT_FALSE(loaded("City3"));
    EXPECT_TRUE(visible("City4"));

    fillSpecials(kSpecials, "Hilde", "Brannholt");
    const Lines complete = begun + kEndTemples + kEndBusinesses + finish(kSpecials, "Hilde", "Brannholt");
    // 14 + 5 + 5 + 13 lines, the shortest finished report.
    ASSERT_EQ(complete.size(), 37u);
    Lines whileShown;
    // Starts as true so that the check below also fails if the message handler is never called.
    bool openWhileShown = true;
    // The handler runs while the message is up and records the state at that moment; afterwards it
    // could no longer be told whether the file was finished before or after the message.
    recorder_.onShow([&](const forms::Message&) {
        whileShown = file(base);
        openWhileShown = channels().city.isOpen();
    });
    click("City4", "Command1");

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Information);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Ihre Stadt wurde erfolgreich gespeichert"));
    EXPECT_EQ(messages()[0].title, QStringLiteral("VSK-City"));
    // Success may be announced only once the report is complete and its channel closed.
    EXPECT_EQ(whileShown, encoded(complete));
    EXPECT_FALSE(openWhileShown);
    EXPECT_EQ(file(base), encoded(complete));
    // Looks at the raw bytes to pin the line ending, including the one after the last line.
    EXPECT_EQ(readBytes(base + ".txt").substr(readBytes(base + ".txt").size() - 2), "\r\n");
    // Finishing also unloads page 1, which had been waiting hidden since the start.
    for (const char* name : {"City", "City2", "City3", "City4"})
        EXPECT_FALSE(loaded(name)) << name;

    // A new start shows an empty page 1.
    forms::open(QStringLiteral("City"));
    EXPECT_EQ(page("City")->text("Text1"), "");
    EXPECT_EQ(page("City")->text("Text3"), "");
}

TEST_F(CityWizardTest, EntriesAreWrittenAsAddedAndTheBoxesKeepTheirText)
{
    startCity("Havena", "8000", "havena");
    fillTemple(kTemple);
    Lines whileShown;
    // Stays in place for the rest of the test and is overwritten at each message, so whileShown
    // holds the report as it was at the latest one.
    recorder_.onShow([&](const forms::Message&) { whileShown = file("havena"); });

    click("City2", "Command1");
    EXPECT_EQ(whileShown, encoded(opening("Havena", "8000") + temple(kTemple)));
    // Not cleared: the second click adds the same temple again.
    EXPECT_EQ(page("City2")->text("Text1"), kTemple.deity);
    EXPECT_EQ(page("City2")->text("Text4"), kTemple.consecrated);
    click("City2", "Command1");
    fillTemple(kTemple2);
    click("City2", "Command1");
    // The first temple twice and the second once; a duplicate is accepted and confirmed like any
    // other entry.
    ASSERT_EQ(messages().size(), 3u);
    for (const auto& m : messages()) {
        EXPECT_EQ(m.icon, Icon::Information);
        EXPECT_EQ(m.text, QStringLiteral("Tempel erfolgreich hinzugefügt !!!"));
        EXPECT_EQ(m.title, QStringLiteral("VSK-City"));
    }
    click("City2", "Command2");

    fillBusiness(kBusiness);
    // Forgets the three temple messages but keeps the handler, which the check of whileShown
    // further down depends on.
    recorder_.clear();
    click("City3", "Command1");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Betrieb / Dienstleistung erfolgreich hinzugefügt !!!"));
    EXPECT_EQ(whileShown, encoded(opening("Havena", "8000") + temple(kTemple) + temple(kTemple) + temple(kTemple2) + kEndTemples
                                  + business(kBusiness)));
    EXPECT_EQ(page("City3")->text("Text5"), kBusiness.specialInfo);
    click("City3", "Command2");
    fillSpecials(kSpecials, "Hilde", "Brannholt");
    click("City4", "Command1");

    const Lines lines = file("havena");
    EXPECT_EQ(lines, encoded(opening("Havena", "8000") + temple(kTemple) + temple(kTemple) + temple(kTemple2) + kEndTemples
                             + business(kBusiness) + kEndBusinesses + finish(kSpecials, "Hilde", "Brannholt")));
    // Three temples and one business: 37 + 15 + 6 lines, the headings where the layout puts them.
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(lines[12], cp1252("RELIGIÖSE INFORMATIONEN:"));
    // 14 opening lines and 3 temples of 5 make 29; three blank lines later comes index 32.
    EXPECT_EQ(lines[32], "GEWERBLICHE INFORMATIONEN:");
    // The business starts at 29 + 5 = 34, and its special information is the fourth line.
    EXPECT_EQ(lines[37], cp1252("SPEZIELLE INFORMATIONEN nur tagsüber"));
    EXPECT_EQ(lines[38], "NAMEN DER ANGESTELLTEN: Meister Ugo");
    // The business ends at index 39, followed by three blank lines.
    EXPECT_EQ(lines[43], "SPEZIELLE INFORMATIONEN: ");
}

TEST_F(CityWizardTest, TwoTemplesAndOneBusinessMakeFiftyThreeLines)
{
    // City name and inhabitants may be empty; the wizard still moves on, and the labels are
    // written without a value.
    startCity("", "", "zwei");
    fillTemple(kTemple);
    click("City2", "Command1");
    fillTemple(kTemple2);
    click("City2", "Command1");
    click("City2", "Command2");
    fillBusiness(kBusiness);
    click("City3", "Command1");
    click("City3", "Command2");
    click("City4", "Command1");

    const Lines lines = file("zwei");
    // 14 + 2 * 5 + 5 + 6 + 5 + 13.
    ASSERT_EQ(lines.size(), 53u);
    EXPECT_EQ(lines, encoded(opening("", "") + temple(kTemple) + temple(kTemple2) + kEndTemples + business(kBusiness)
                             + kEndBusinesses + finish(CitySpecials{}, "", "")));
    EXPECT_EQ(lines[27], "GEWERBLICHE INFORMATIONEN:");
    // 24 lines precede the end of the temples and 29 the business; its 6 lines and three blank
    // ones lead to 38.
    EXPECT_EQ(lines[38], "SPEZIELLE INFORMATIONEN: ");
    // Three spaces remain when both names are empty: the one after "von", the one between the
    // names and the one before "erstellt".
    EXPECT_EQ(lines[52], "Diese Stadt wurde von   erstellt.");
}

TEST_F(CityWizardTest, AWeaponSavedWhileACityIsBetweenPagesGoesIntoItsOwnFile)
{
    // The city channel stays open from here to the finish button, while the weapon report is
    // opened, written and closed on its own channel.
    startCity("Gareth", "1", "gareth");
    fillTemple(kTemple);
    click("City2", "Command1");

    // The weapon editor beside the wizard saves its report.
    forms::Form* armory = forms::open(QStringLiteral("Armory"));
    armory->control<QLineEdit>("Text1")->setText(QStringLiteral("Langschwert"));
    // Text12 takes the weapon report's file name, again without ".txt"; Text1 takes the weapon's
    // name.
    armory->control<QLineEdit>("Text12")->setText(QStringLiteral("schwert"));
    // Removes the temple's confirmation, so the single message counted below is the weapon's.
    recorder_.clear();
    click("Armory", "Command1");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Information);
    EXPECT_TRUE(channels().city.isOpen());

    click("City2", "Command2");
    click("City3", "Command2");
    click("City4", "Command1");

    EXPECT_EQ(file("gareth"), encoded(opening("Gareth", "1") + temple(kTemple) + kEndTemples + kEndBusinesses
                                      + finish(CitySpecials{}, "", "")));
    // The weapon's report alone: nothing of the city went into it.
    EXPECT_EQ(readBytes("schwert.txt"), fileOf(withLine(freshWeaponReport(), 7, "WAFFENNAME:  Langschwert")));
    // GOTTHEIT is the first word of a temple entry, so finding it would mean that the two reports
    // had been mixed.
    EXPECT_EQ(readBytes("schwert.txt").find("GOTTHEIT"), std::string::npos);
}

TEST_F(CityWizardTest, NoHiddenPageIsLeftVisibleOrLoadedAfterTheCity)
{
    startCity("A", "1", "a");
    // Page 1 waits hidden and keeps nothing on screen, nor the program running.
    EXPECT_TRUE(endsWithTheLastVisibleWindow([&] { closeByUser("City2"); }));
    // Page 1 is loaded but not visible, so it must not be counted as a window that keeps the
    // program alive.
    EXPECT_EQ(visibleWindows(), 0);
    EXPECT_TRUE(loaded("City"));
    // Brings the hidden page back with its old text, which is why "Ok" can be pressed without
    // typing anything.
    forms::open(QStringLiteral("City"));
    click("City", "Command1");
    click("City2", "Command2");
    click("City3", "Command2");
    EXPECT_TRUE(endsWithTheLastVisibleWindow([&] { click("City4", "Command1"); }));
    EXPECT_EQ(visibleWindows(), 0);
    for (const char* name : {"City", "City2", "City3", "City4"})
        EXPECT_FALSE(loaded(name)) << name;
}

}  // namespace

namespace vsk::test {
INSTANTIATE_TYPED_TEST_SUITE_P(City, WizardSuite, ::CityWizard);
}  // namespace vsk::test
