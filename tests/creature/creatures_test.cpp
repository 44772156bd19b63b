#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/app_forms.h"
#include "creature/creature_report.h"
#include "creature/creatures.h"
#include "editor_test.h"
#include "file_size_limit.h"
#include "posix_only.h"
#include "forms/messages.h"
#include "forms/form_registry.h"
#include "forms/widgets.h"
#include "pictures/pictures.h"
#include "report_bytes.h"

namespace fs = std::filesystem;

namespace vsk {
namespace {

using test::cp1252;
using test::leftovers;
using test::pixels;
using test::readBytes;
using test::splitLines;
using test::writeBytes;

const QString kConfirmation = QStringLiteral("Ihre Kreatur wurde erfolgreich gespeichert !!!");
const QString kTitle = QStringLiteral("VSK-Creatures");

// The report the writer makes of a sheet, written through a channel of its own.
std::string reportOf(const CreatureSheet& sheet)
{
    return test::reportWrittenBy(writeCreatureReport, sheet);
}

bool hasLine(const std::vector<std::string>& lines, const char* utf8)
{
    return std::find(lines.begin(), lines.end(), cp1252(utf8)) != lines.end();
}

class CreaturesTest : public test::EditorTest<Creatures> {
protected:
    CreaturesTest() : EditorTest("Creatures")
    {
        defineCreatureForms();
        reopen();
    }
};

TEST_F(CreaturesTest, OpensMaximizedWithTitleAndCreatureIcon)
{
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->windowTitle(), kTitle);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_TRUE(form()->windowState() & Qt::WindowMaximized);
    const QImage icon = form()->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage creature = pictures::pixmap(pictures::Tool::Creature, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_FALSE(creature.isNull());
    EXPECT_EQ(icon, creature);
}

TEST_F(CreaturesTest, ControlsStandWhereTheTableSays)
{
    struct Row {
        const char* name;
        const char* parent;
        const char* caption;
        int left, top, width, height;
        double points = 0;  // the standard font
    };
    // Every row of the table; the save button's caption is checked below.
    const Row rows[] = {
        {"Frame1", "", "Allgemeine Kreatureninformationen", 120, 120, 10815, 3015},
        {"Frame5", "", "Fähigkeiten der Kreatur", 120, 3240, 3375, 1815},
        {"Frame6", "", "Intelligenzgrad", 3600, 3240, 3495, 1815},
        {"Frame7", "", "Körperliche Eigenschaften der Kreatur", 7200, 3240, 3735, 1815},
        {"Frame8", "", "Kampfwerte der Kreatur", 3600, 5160, 7335, 3015},
        {"Label18", "", "Ihr Vorname:", 120, 5280, 3375, 255},
        {"Text27", "", "", 120, 5520, 3375, 285},
        {"Label19", "", "Ihr Nachname:", 120, 6000, 3375, 255},
        {"Text28", "", "", 120, 6240, 3375, 285},
        {"Label16", "", "Name der Textdatei:", 120, 6720, 3375, 255},
        {"Text26", "", "", 120, 6960, 3375, 285},
        {"Command1", "", nullptr, 120, 7320, 3375, 855},
        {"Frame2", "Frame1", "Beschreibung der Kreatur", 120, 240, 10455, 1215},
        {"Frame3", "Frame1", "Allgemeiner Lebensraum der Kreatur", 120, 1560, 3255, 1335},
        {"Frame4", "Frame1", "Rasse der Kreatur", 3480, 1560, 7095, 1335},
        {"Label4", "Frame2", "", 120, 480, 3495, 255},
        {"Label5", "Frame2", "Name der Kreatur:", 120, 600, 3495, 255},
        {"Text6", "Frame2", "", 120, 840, 3495, 285},
        {"Label17", "Frame2", "Beschreibung der Kreatur:", 3720, 120, 3255, 255},
        {"Text1", "Frame2", nullptr, 3720, 360, 6615, 735},
        {"Check1", "Frame3", "Lebt auf dem Land", 120, 240, 3015, 255},
        {"Check2", "Frame3", "Lebt im Wasser", 120, 480, 3015, 255},
        {"Check3", "Frame3", "Lebt in einer anderen Sphäre", 120, 720, 3015, 255},
        {"Text31", "Frame3", "", 120, 960, 3015, 285},
        {"Check4", "Frame4", "Menschlich", 120, 240, 2415, 255},
        {"Check5", "Frame4", "Elfisch", 120, 480, 2535, 255},
        {"Check6", "Frame4", "Zwergisch", 120, 720, 2415, 255},
        {"Check7", "Frame4", "Orkisch, Goblinisch, Ogrisch...", 120, 960, 2535, 255},
        {"Check8", "Frame4", "Tierisch", 2760, 240, 1095, 255},
        {"Check9", "Frame4", "Sphärisch", 2760, 480, 1095, 255},
        {"Check10", "Frame4", "Untot", 2760, 720, 1095, 255},
        {"Check11", "Frame4", "Magisch", 2760, 960, 1215, 255},
        {"Check12", "Frame4", "Heilig", 4080, 240, 2895, 255},
        {"Check13", "Frame4", "Nützlich", 4080, 480, 2895, 255},
        {"Text30", "Frame4", "", 4080, 720, 2895, 285},
        {"Check14", "Frame5", "Kann schwimmen", 120, 240, 3135, 255},
        {"Check15", "Frame5", "Kann fliegen", 120, 480, 3135, 255},
        {"Check16", "Frame5", "Kann Waffen benutzen", 120, 720, 3135, 255},
        {"Check17", "Frame5", "Kann zaubern", 120, 960, 3135, 255},
        {"Check18", "Frame5", "Kann klettern", 120, 1200, 3135, 255},
        {"Text29", "Frame5", "", 120, 1440, 3135, 285},
        {"Option1", "Frame6", "Folgt nur seinen Instinkten", 120, 240, 3255, 255},
        {"Option2", "Frame6", "Einfache Form von Intelligenz (Tiere)", 120, 480, 3255, 255},
        {"Option3", "Frame6", "Ausgeprägte Intelligenz (Ork)", 120, 720, 3255, 255},
        {"Option4", "Frame6", "Sehr ausgeprägte Intelligenz (Mensch)", 120, 960, 3255, 255},
        {"Option5", "Frame6", "Perfekte Intelligenz (Drachen)", 120, 1200, 3255, 255},
        {"Option6", "Frame6", "Spezieller Intelligenzwert:", 120, 1440, 2175, 255},
        {"Text5", "Frame6", "", 2400, 1440, 975, 285},
        {"Text2", "Frame7", "", 120, 240, 495, 285},
        {"Label1", "Frame7", "Größe der Kreatur", 720, 240, 2295, 255, 9.75},
        {"Text3", "Frame7", "", 120, 600, 495, 285},
        {"Label2", "Frame7", "Geschwindigkeit der Kreatur", 720, 600, 2775, 255, 9.75},
        {"Text4", "Frame7", "", 120, 960, 495, 285},
        {"Label3", "Frame7", "Stärke der Kreatur", 720, 960, 2895, 255, 9.75},
        {"Text20", "Frame7", "", 120, 1320, 495, 285},
        {"Label10", "Frame7", "Ausdauer der Kreatur", 720, 1320, 2655, 255, 9.75},
        {"Label6", "Frame8", "Waffe:", 120, 360, 1575, 255},
        {"Text7", "Frame8", "", 120, 600, 1575, 285},
        {"Text8", "Frame8", "", 120, 960, 1575, 285},
        {"Text9", "Frame8", "", 120, 1320, 1575, 285},
        {"Text10", "Frame8", "", 120, 1680, 1575, 285},
        {"Label7", "Frame8", "Schaden:", 2160, 360, 1095, 255},
        {"Text11", "Frame8", "", 2160, 600, 1095, 285},
        {"Text12", "Frame8", "", 2160, 960, 1095, 285},
        {"Text13", "Frame8", "", 2160, 1320, 1095, 285},
        {"Text14", "Frame8", "", 2160, 1680, 1095, 285},
        {"Label8", "Frame8", "Attackewert:", 3600, 360, 1695, 255},
        {"Text15", "Frame8", "", 3600, 600, 735, 285},
        {"Text16", "Frame8", "", 3600, 960, 735, 285},
        {"Text17", "Frame8", "", 3600, 1320, 735, 285},
        {"Text18", "Frame8", "", 3600, 1680, 735, 285},
        {"Label13", "Frame8", "Rüstungsschutz:", 4800, 360, 1935, 255},
        {"Text23", "Frame8", "", 4800, 600, 1215, 285},
        {"Label14", "Frame8", "Mut:", 4800, 1080, 1455, 255},
        {"Text24", "Frame8", "", 4800, 1320, 1215, 285},
        {"Label9", "Frame8", "Paradewert:", 120, 2280, 1575, 255},
        {"Text19", "Frame8", "", 120, 2520, 735, 285},
        {"Label11", "Frame8", "Magieresistenz:", 2160, 2280, 1575, 255},
        {"Text21", "Frame8", "", 2160, 2520, 1095, 285},
        {"Label12", "Frame8", "Lebensenergie:", 3600, 2280, 1695, 255},
        {"Text22", "Frame8", "", 3600, 2520, 975, 285},
        {"Label15", "Frame8", "Monsterklasse:", 5520, 2280, 1695, 255},
        {"Text25", "Frame8", "", 5520, 2520, 1215, 285},
    };
    const QFont standard = forms::standardFont();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* w = form()->control(row.name);
        QWidget* parent = *row.parent ? form()->control(row.parent) : form()->clientArea();
        EXPECT_EQ(w->parentWidget(), parent);
        EXPECT_EQ(w->geometry(), QRect(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height)));
        if (row.caption) {
            EXPECT_EQ(test::captionOf(w), QString::fromUtf8(row.caption));
        }
        EXPECT_EQ(w->font().family(), standard.family());
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), row.points ? row.points : standard.pointSizeF());
    }
    // The save button's long caption wraps inside the button.
    auto* caption = form()->button("Command1")->findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Alle Werte sollen in einer Textdatei gespeichert werden !!!"));
    EXPECT_TRUE(caption->wordWrap());
    EXPECT_TRUE(form()->button("Command1")->rect().contains(caption->geometry()));

    auto* separator = qobject_cast<forms::Shape*>(form()->control("Line1"));
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->parentWidget(), form()->control("Frame8"));
    EXPECT_EQ(separator->from(), QPoint(pixels(4560), pixels(360)));
    EXPECT_EQ(separator->to(), QPoint(pixels(4560), pixels(2040)));
}

TEST_F(CreaturesTest, StartsEmptyWithNoOptionAndFocusInTheDescription)
{
    for (QWidget* w : form()->tabOrder()) {
        SCOPED_TRACE(w->objectName().toStdString());
        if (auto* l = qobject_cast<QLineEdit*>(w)) {
            EXPECT_TRUE(l->text().isEmpty());
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            EXPECT_TRUE(p->toPlainText().isEmpty());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            EXPECT_FALSE(b->isChecked());
        }
    }
    EXPECT_TRUE(form()->button("Command1")->isEnabled());
    EXPECT_FALSE(form()->button("Command1")->isDefault());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));
}

TEST_F(CreaturesTest, TabWalksTheFiftySixControlsInOrderAndWrapsRound)
{
    QStringList expected = {"Text1"};
    for (int i = 1; i <= 17; ++i)
        expected << QStringLiteral("Check%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        expected << QStringLiteral("Option%1").arg(i);
    expected << "Text2" << "Text3" << "Text4" << "Option6" << "Text5" << "Text6";
    for (int i = 7; i <= 18; ++i)
        expected << QStringLiteral("Text%1").arg(i);
    expected << "Text19" << "Text20" << "Text21" << "Text22" << "Text23" << "Text24" << "Text25" << "Command1"
             << "Text26" << "Check18" << "Text27" << "Text28" << "Text29" << "Text30" << "Text31";
    ASSERT_EQ(expected.size(), 56);

    QStringList ordered;
    for (QWidget* w : form()->tabOrder())
        ordered << w->objectName();
    EXPECT_EQ(ordered, expected);

    // The Tab key enters the option group once, as option groups do on the desktop: at the selected
    // option, or at the first when none is selected; the arrow keys move inside the group.
    auto walk = [&] {
        form()->control("Text1")->setFocus();
        QStringList visited;
        for (int i = 0; i < 52; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                break;
            visited << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        return visited;
    };
    auto withGroupAt = [&](const QString& stop) {
        QStringList keys;
        for (const QString& name : expected) {
            if (name == "Option1")
                keys << stop;
            else if (!name.startsWith("Option"))
                keys << name;
        }
        keys << "Text1";
        return keys;
    };
    ASSERT_TRUE(QTest::qWaitForWindowActive(form()));
    EXPECT_EQ(walk(), withGroupAt("Option1"));
    click("Option3");
    EXPECT_EQ(walk(), withGroupAt("Option3"));
}

TEST_F(CreaturesTest, EnterStartsALineInTheDescriptionAndNeverSaves)
{
    typeLines("Text1", {"erste", "zweite"});
    EXPECT_EQ(form()->text("Text1"), "erste\r\nzweite");
    type("Text26", "kreatur");
    QTest::keyClick(line("Text26"), Qt::Key_Return);
    QTest::keyClick(line("Text6"), Qt::Key_Enter);
    QTest::keyClick(form()->button("Command1"), Qt::Key_Escape);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(folder_.entries().empty());
}

TEST_F(CreaturesTest, SavingAFreshFormWritesTheEmptyReportToDotTxtThenConfirms)
{
    std::string atConfirmation;
    std::vector<std::string> entriesAtConfirmation;
    recorder_.onShow([&](const forms::Message&) {
        if (fs::exists(".txt"))
            atConfirmation = readBytes(".txt");
        entriesAtConfirmation = folder_.entries();
    });
    clickSave();

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, forms::Icon::Information);
    EXPECT_EQ(messages()[0].text, kConfirmation);
    EXPECT_EQ(messages()[0].title, kTitle);

    const std::string expected = reportOf(CreatureSheet{});
    const std::string bytes = readBytes(".txt");
    EXPECT_EQ(bytes, expected);
    const auto lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(lines[7], cp1252("NAME DER KREATUR: "));
    EXPECT_EQ(lines.back(), cp1252("Diese Kreatur wurde von   erstellt."));
    EXPECT_TRUE(hasLine(lines, "WAFFE1:  Schaden:  Attackewert: "));
    EXPECT_TRUE(hasLine(lines, "KÖRPERLICHE EIGENSCHAFTEN DER KREATUR:"));

    EXPECT_EQ(atConfirmation, expected);
    EXPECT_EQ(entriesAtConfirmation, std::vector<std::string>{".txt"});
    EXPECT_FALSE(channels().creature.isOpen());
}

TEST_F(CreaturesTest, FullSaveWritesEveryTypedValue)
{
    const struct {
        const char* box;
        const char* value;
    } typed[] = {
        {"Text6", "  Grottenschrat"}, {"Text31", "Höhlen"},  {"Text30", "Mischwesen"}, {"Text29", "Wittert Gold"},
        {"Text5", "zählt nicht"},     {"Text2", "2 m"},      {"Text3", "8"},          {"Text4", "18"},
        {"Text20", "über 30"},        {"Text24", "12"},      {"Text7", "Keule"},      {"Text8", "Klaue"},
        {"Text9", "Biss"},            {"Text10", "Schwanz"}, {"Text11", "1W+4"},      {"Text12", "1W+2"},
        {"Text13", "2W"},             {"Text14", "1W"},      {"Text15", "11"},        {"Text16", "12"},
        {"Text17", "13"},             {"Text18", "14"},      {"Text19", "9"},         {"Text23", "3"},
        {"Text21", "-2"},             {"Text22", "45"},      {"Text25", "15 "},       {"Text27", "Jörg"},
        {"Text28", "Weiß"},           {"Text26", "schrat"},
    };
    for (const auto& t : typed)
        type(t.box, QString::fromUtf8(t.value));
    typeLines("Text1", {"Groß und grün,", "riecht übel", ""});
    for (int i = 1; i <= 18; ++i)
        click(QStringLiteral("Check%1").arg(i).toUtf8().constData());
    click("Option4");
    clickSave();
    ASSERT_EQ(informations(), 1);

    CreatureSheet s;
    s.name = "  Grottenschrat";
    s.description = "Groß und grün,\r\nriecht übel\r\n";
    s.livesOnLand = s.livesInWater = s.livesInOtherSphere = 1;
    s.habitatNote = "Höhlen";
    s.human = s.elven = s.dwarven = s.orcish = s.animal = s.spherical = s.undead = s.magical = s.holy = s.useful = 1;
    s.raceNote = "Mischwesen";
    s.canSwim = s.canFly = s.canUseWeapons = s.canCastSpells = s.canClimb = 1;
    s.abilitiesNote = "Wittert Gold";
    s.intelligence = 4;
    s.intelligenceValue = "zählt nicht";
    s.size = "2 m";
    s.speed = "8";
    s.strength = "18";
    s.endurance = "über 30";
    s.courage = "12";
    s.weapons = {{{"Keule", "1W+4", "11"}, {"Klaue", "1W+2", "12"}, {"Biss", "2W", "13"}, {"Schwanz", "1W", "14"}}};
    s.parry = "9";
    s.armour = "3";
    s.magicResistance = "-2";
    s.lifeEnergy = "45";
    s.monsterClass = "15 ";
    s.authorFirstName = "Jörg";
    s.authorLastName = "Weiß";
    const std::string bytes = readBytes("schrat.txt");
    EXPECT_EQ(bytes, reportOf(s));

    const auto lines = splitLines(bytes);
    EXPECT_EQ(lines.size(), 80u + 2);
    EXPECT_EQ(lines[7], cp1252("NAME DER KREATUR:   Grottenschrat"));
    EXPECT_EQ(lines[8], cp1252("BESCHREIBUNG DER KREATUR: Groß und grün,"));
    EXPECT_EQ(lines[9], cp1252("riecht übel"));
    EXPECT_EQ(lines[10], "");
    EXPECT_TRUE(hasLine(lines, "Die Kreatur besitzt eine sehr ausgeprägte Form von Intelligenz."));
    EXPECT_TRUE(hasLine(lines, "WAFFE3: Biss Schaden: 2W Attackewert: 13"));
    EXPECT_TRUE(hasLine(lines, "MONSTERKLASSE: 15 "));
    EXPECT_EQ(bytes.find(cp1252("zählt nicht")), std::string::npos);
    EXPECT_EQ(lines.back(), cp1252("Diese Kreatur wurde von Jörg Weiß erstellt."));
}

TEST_F(CreaturesTest, TheOptionGroupGivesTheIntelligence)
{
    struct Case {
        const char* what;
        std::vector<const char*> clicks;
        const char* special;  // typed into Text5
        const char* expectedLine;
        int intelligence;
    };
    const std::vector<Case> cases = {
        {"none selected", {}, "", nullptr, 0},
        {"instinct", {"Option1"}, "", "Die Kreatur folgt nur ihren Instinkten.", 1},
        {"the last one clicked wins", {"Option6", "Option2"}, "", "Die Kreatur besitzt eine einfache Form von Intelligenz.",
         2},
        {"perfect", {"Option5"}, "", "Die Kreatur besitzt eine perfekte Form von Intelligenz.", 5},
        {"special without value", {"Option6"}, "", "Der Intelligenzwert der Kreatur beträgt  Punkte.", 6},
        {"special with value", {"Option6"}, "17", "Der Intelligenzwert der Kreatur beträgt 17 Punkte.", 6},
        {"value ignored for another option", {"Option3"}, "17",
         "Die Kreatur besitzt eine ausgeprägte Form von Intelligenz.", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        for (const char* option : c.clicks)
            click(option);
        int selected = 0;
        for (int i = 1; i <= 6; ++i)
            selected += form()->optionValue(QStringLiteral("Option%1").arg(i).toUtf8().constData());
        EXPECT_EQ(selected, c.clicks.empty() ? 0 : 1);
        type("Text5", QString::fromUtf8(c.special));
        type("Text26", "iq");
        clickSave();
        ASSERT_EQ(informations(), 1);
        EXPECT_EQ(form()->sheet().intelligence, c.intelligence);

        const auto lines = splitLines(readBytes("iq.txt"));
        EXPECT_EQ(lines.size(), c.expectedLine ? 59u : 58u);
        if (c.expectedLine) {
            EXPECT_TRUE(hasLine(lines, c.expectedLine));
        }
        if (c.intelligence != 6) {
            EXPECT_EQ(readBytes("iq.txt").find("17"), std::string::npos);
        }
    }
}

TEST_F(CreaturesTest, NotesAndTicksWriteOnlyWhatIsSet)
{
    struct Case {
        const char* what;
        std::function<void()> fill;
        std::vector<const char*> present;
        std::vector<const char*> absent;
        std::size_t lineCount;
    };
    const std::vector<Case> cases = {
        {"ticked and unticked",
         [&] {
             click("Check2");
             click("Check2");
         },
         {},
         {"Die Kreatur lebt im Wasser."},
         58},
        {"a habitat note of one space", [&] { type("Text31", " "); }, {" "}, {}, 59},
        {"race in table order",
         [&] {
             click("Check13");
             click("Check4");
         },
         {"Die Kreatur ist menschlich.", "Die Kreatur ist nützlich."},
         {"Die Kreatur ist elfisch."},
         60},
        {"climbing, the ability far from its frame in the tab order",
         [&] { click("Check18"); },
         {"Die Kreatur kann klettern."},
         {"Die Kreatur kann schwimmen."},
         59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        c.fill();
        type("Text26", "notiz");
        clickSave();
        ASSERT_EQ(informations(), 1);
        const auto lines = splitLines(readBytes("notiz.txt"));
        EXPECT_EQ(lines.size(), c.lineCount);
        // Present lines stand in the order given, whatever order the boxes were ticked in.
        auto from = lines.begin();
        for (const char* p : c.present) {
            const auto at = std::find(from, lines.end(), cp1252(p));
            EXPECT_NE(at, lines.end()) << p;
            if (at != lines.end())
                from = at + 1;
        }
        for (const char* a : c.absent)
            EXPECT_FALSE(hasLine(lines, a)) << a;
    }
}

TEST_F(CreaturesTest, StaysOpenAndSavingAgainReplacesTheFile)
{
    type("Text6", "Wolf");
    type("Text26", "tier");
    click("Check8");
    clickSave();
    ASSERT_EQ(informations(), 1);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(form()->text("Text6"), "Wolf");
    EXPECT_EQ(form()->checkValue("Check8"), 1);

    line("Text6")->selectAll();
    type("Text6", "Bär");
    clickSave();
    ASSERT_EQ(informations(), 2);
    CreatureSheet second;
    second.name = "Bär";
    second.animal = 1;
    EXPECT_EQ(readBytes("tier.txt"), reportOf(second));

    line("Text26")->selectAll();
    type("Text26", "tier2");
    clickSave();
    ASSERT_EQ(informations(), 3);
    EXPECT_EQ(readBytes("tier2.txt"), readBytes("tier.txt"));
    EXPECT_EQ(folder_.entries(), (std::vector<std::string>{"tier.txt", "tier2.txt"}));
}

TEST_F(CreaturesTest, ClosingDiscardsWithoutQuestionAndOpeningAgainIsEmpty)
{
    type("Text6", "Drache");
    click("Option5");
    click("Check15");

    EXPECT_EQ(forms::open(QStringLiteral("Creatures")), form());
    EXPECT_EQ(form()->text("Text6"), "Drache");
    EXPECT_TRUE(form()->optionValue("Option5"));

    form()->close();
    QApplication::processEvents();
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("Creatures")));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(folder_.entries().empty());

    form_ = qobject_cast<Creatures*>(forms::open(QStringLiteral("Creatures")));
    ASSERT_NE(form_, nullptr);
    EXPECT_TRUE(line("Text6")->text().isEmpty());
    EXPECT_FALSE(form()->optionValue("Option5"));
    EXPECT_EQ(form()->checkValue("Check15"), 0);
}

TEST_F(CreaturesTest, AFailedSaveWarnsKeepsValuesAndLeavesTheEarlierReport)
{
    const std::string earlier = "alte Kreatur\r\n";
    std::optional<test::FileSizeLimit> full;
    std::vector<test::FailedSave> cases = {
        {"missing folder", [] { return QStringLiteral("fehlt/tier"); }, "fehlt/tier.txt", "Ordner existiert nicht", false},
        {"read-only file",
         [&] {
             writeBytes("tier.txt", earlier);
             fs::permissions("tier.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return QStringLiteral("tier");
         },
         "tier.txt", "schreibgeschützt", true},
        {"read-only folder",
         [] {
             fs::create_directory("nurlesen");
             fs::permissions("nurlesen", fs::perms::owner_read | fs::perms::owner_exec);
             return QStringLiteral("nurlesen/tier");
         },
         "nurlesen/tier.txt", "schreibgeschützt", false},
        {"name too long", [] { return QString(300, QLatin1Char('k')); }, nullptr, "zu lang", false},
        {"no room left while writing",
         [&] {
             writeBytes("tier.txt", earlier);
             return QStringLiteral("tier");
         },
         "tier.txt", "Dateigröße", true, [&] { full.emplace(200); }, [&] { full.reset(); }},
        {"held open by the house wizard",
         [&] {
             channels().house.open("tier");
             channels().house.writeLine("alte Kreatur");
             channels().house.flush();
             return QStringLiteral("tier");
         },
         "tier.txt", "anderen Bericht", true, {}, [&] { channels().house.close(); }},
    };

    // Windows takes no rights on folders and has no file-size limit.
    const std::string leftOut = test::leaveOutOnWindows(cases, [](const test::FailedSave& c) { return c.what; },
                                                        {"read-only folder", "no room left while writing"});

    for (const test::FailedSave& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        reopen();

        const QString base = c.prepare();
        type("Text6", "Lindwurm");
        click("Check3");
        click("Option6");
        typeLines("Text1", {"lang", "und schuppig"});
        line("Text26")->setText(base);
        clickSave(c);

        const QString file = c.file ? QString::fromUtf8(c.file) : base + ".txt";
        ASSERT_NO_FATAL_FAILURE(expectOneWarning(kTitle, file, QString::fromUtf8(c.reason)));

        EXPECT_EQ(form()->text("Text6"), "Lindwurm");
        EXPECT_EQ(form()->checkValue("Check3"), 1);
        EXPECT_TRUE(form()->optionValue("Option6"));
        EXPECT_EQ(form()->text("Text1"), "lang\r\nund schuppig");
        EXPECT_EQ(line("Text26")->text(), base);
        EXPECT_FALSE(channels().creature.isOpen());

        if (c.hasEarlier) {
            EXPECT_EQ(readBytes("tier.txt"), earlier);
        } else if (c.file) {
            EXPECT_FALSE(fs::exists(c.file));
        }
        EXPECT_TRUE(leftovers(folder.path()).empty());

        ASSERT_NO_FATAL_FAILURE(expectSavedUnderANewName("Text26"));
    }
    if (!leftOut.empty())
        GTEST_SKIP() << "POSIX only, left out: " << leftOut;
}

TEST_F(CreaturesTest, SavingWhileAHouseWizardIsBetweenPagesKeepsBothFiles)
{
    ReportChannel& house = channels().house;
    house.open("haus");
    house.writeLine("Erste Seite");
    house.flush();

    type("Text26", "kreatur");
    clickSave();
    ASSERT_EQ(informations(), 1);
    EXPECT_TRUE(house.isOpen());

    house.writeLine("Zweite Seite");
    house.close();
    EXPECT_EQ(readBytes("haus.txt"), "Erste Seite\r\nZweite Seite\r\n");
    EXPECT_EQ(readBytes("kreatur.txt"), reportOf(CreatureSheet{}));
}

TEST_F(CreaturesTest, ScreenReadersHearWhatNamesEachControl)
{
    const struct {
        const char* control;
        const char* name;
    } rows[] = {
        {"Text6", "Name der Kreatur:"},
        {"Text1", "Beschreibung der Kreatur:"},
        {"Text2", "Größe der Kreatur"},
        {"Text31", "Allgemeiner Lebensraum der Kreatur"},
        {"Text30", "Rasse der Kreatur"},
        {"Text29", "Fähigkeiten der Kreatur"},
        {"Text5", "Spezieller Intelligenzwert"},
        {"Text12", "Schaden der Waffe 2"},
        {"Text24", "Mut:"},
        {"Text26", "Name der Textdatei:"},
        {"Check7", "Orkisch, Goblinisch, Ogrisch..."},
        {"Option3", "Ausgeprägte Intelligenz (Ork)"},
        {"Command1", "Alle Werte sollen in einer Textdatei gespeichert werden !!!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form()->control(row.control));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(row.name));
    }
    EXPECT_EQ(form()->control<QLabel>("Label16")->buddy(), form()->control("Text26"));
}

TEST_F(CreaturesTest, FromTheLauncherThroughTheTitleScreenToTheSavedFile)
{
    defineAppForms();
    forms::unload(QStringLiteral("Creatures"));
    auto& registry = forms::FormRegistry::instance();
    forms::Form* manager = forms::open(QStringLiteral("Manager"));

    form_ = startFromTheLauncher(manager, "Command2", "CreaturesTitel");
    ASSERT_NE(form_, nullptr);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_TRUE(form()->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(registry.isLoaded(QStringLiteral("CreaturesTitel")));

    type("Text6", "Greif");
    type("Text26", "greif");
    clickSave();
    ASSERT_EQ(informations(), 1);
    const auto lines = splitLines(readBytes("greif.txt"));
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(lines[7], "NAME DER KREATUR: Greif");

    form()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(registry.isLoaded(QStringLiteral("Creatures")));
    form_ = startFromTheLauncher(manager, "Command2", "CreaturesTitel");
    ASSERT_NE(form_, nullptr);
    EXPECT_TRUE(line("Text6")->text().isEmpty());
}

// The two one-click editors follow one rule for links, and neither blocks on a pipe.
TEST_F(CreaturesTest, ALinkIsSavedThroughAndAPipeIsRefusedAtOnce)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: symbolic links and FIFOs";
#else
    fs::create_directory("ablage");
    fs::create_symlink("ablage/neu.txt", "link.txt");
    line("Text26")->setText(QStringLiteral("link"));
    clickSave();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, kConfirmation);
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    EXPECT_EQ(readBytes("ablage/neu.txt"), reportOf(form()->sheet()));

    recorder_.clear();
    ASSERT_EQ(::mkfifo("fifo.txt", 0644), 0);
    line("Text26")->setText(QStringLiteral("fifo"));
    ::alarm(10);  // a save that blocked would hang the test for good
    clickSave();
    ::alarm(0);
    ASSERT_NO_FATAL_FAILURE(expectOneWarning(kTitle, QStringLiteral("fifo.txt"), QStringLiteral("benannte Pipe (FIFO)")));
    EXPECT_EQ(folder_.entries(), (std::vector<std::string>{"ablage", "fifo.txt", "link.txt"}));
#endif
}

}  // namespace
}  // namespace vsk
