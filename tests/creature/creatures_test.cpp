#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "creature/creature_report.h"
#include "creature/creatures.h"
#include "forms/widgets.h"
#include "one_click_editor_suite.h"

namespace vsk {
namespace {

using test::cp1252;
using test::fileOf;
using test::Lines;
using test::pixels;
using test::readBytes;
using test::splitLines;
using test::withLine;

bool hasLine(const std::vector<std::string>& lines, const char* utf8)
{
    return std::find(lines.begin(), lines.end(), cp1252(utf8)) != lines.end();
}

}  // namespace

// The creature editor as the shared one-click editor suite sees it.
struct CreaturesEditor {
    using Form = Creatures;
    using Controls = CreaturesControls;
    static constexpr const char* form = "Creatures";
    static constexpr const char* title = "VSK-Creatures";
    static constexpr const char* confirmation = "Ihre Kreatur wurde erfolgreich gespeichert !!!";
    static constexpr const char* confirmationTitle = "VSK-Creatures";
    static constexpr const char* nameBox = "Text6";
    static constexpr const char* descriptionBox = "Text1";
    static constexpr const char* fileNameBox = "Text26";
    static constexpr const char* freshName = "";  // saved as ".txt"
    static constexpr const char* base = "tier";
    // The first line of an earlier creature report, which a save replaces without a question.
    static constexpr const char* earlierBanner = "******** VSK-CREATURES   (c) alt ********\r\n";
    static constexpr const char* sampleName = "Bär";
    static constexpr const char* launcherButton = "Command2";
    static constexpr const char* titleScreen = "CreaturesTitel";
    static constexpr bool saveNeedsAName = false;
    static constexpr pictures::Tool tool = pictures::Tool::Creature;

    static void define() { defineCreatureForms(); }
    static std::vector<const char*> ticks() { return {"Check3", "Check15", "Option6"}; }
    static QStringList tabOrder()
    {
        return {"Text1",   "Check1",  "Check2",  "Check3",  "Check4",  "Check5",  "Check6",  "Check7",
                "Check8",  "Check9",  "Check10", "Check11", "Check12", "Check13", "Check14", "Check15",
                "Check16", "Check17", "Option1", "Option2", "Option3", "Option4", "Option5", "Text2",
                "Text3",   "Text4",   "Option6", "Text5",   "Text6",   "Text7",   "Text8",   "Text9",
                "Text10",  "Text11",  "Text12",  "Text13",  "Text14",  "Text15",  "Text16",  "Text17",
                "Text18",  "Text19",  "Text20",  "Text21",  "Text22",  "Text23",  "Text24",  "Text25",
                "Command1", "Text26", "Check18", "Text27",  "Text28",  "Text29",  "Text30",  "Text31"};
    }
    // Every row of the table; the save button's caption is checked apart.
    static std::vector<test::SpokenName> spokenNames()
    {
        return {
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
    }
    static std::vector<test::SpokenName> buddies() { return {{"Text26", "Label16"}}; }
    static ReportChannel& channel(test::ReportChannels& c) { return c.creature; }
    static ReportChannel& neighbour(test::ReportChannels& c) { return c.house; }
    static Lines freshReport() { return test::freshCreatureReport(); }
    static Lines sampleReport() { return withLine(freshReport(), 7, "NAME DER KREATUR: Bär"); }
    static void expectFresh(Creatures* creatures)
    {
        for (int i = 1; i <= 6; ++i)
            EXPECT_FALSE(creatures->optionValue(QStringLiteral("Option%1").arg(i).toUtf8().constData())) << i;
    }
};

namespace test {
INSTANTIATE_TYPED_TEST_SUITE_P(Creatures, OneClickEditorTest, ::testing::Types<CreaturesEditor>);
}  // namespace test

namespace {

// What only the creature editor has: the option group, the notes, the four weapons.
using CreaturesTest = test::OneClickEditorTest<CreaturesEditor>;

TEST_F(CreaturesTest, TheSaveButtonsCaptionWrapsAndTheSeparatorStands)
{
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

TEST_F(CreaturesTest, TabWalksTheFiftySixControlsInOrderAndWrapsRound)
{
    const QStringList expected = CreaturesEditor::tabOrder();
    ASSERT_EQ(expected.size(), 56);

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

    const std::string bytes = readBytes("schrat.txt");
    EXPECT_EQ(bytes, fileOf({
                         test::creatureBanner(),
                         "", "", "", "",
                         "ALLGEMEINE KREATURINFORMATIONEN:",
                         "",
                         "NAME DER KREATUR:   Grottenschrat",
                         "BESCHREIBUNG DER KREATUR: Groß und grün,",
                         "riecht übel",
                         "",
                         "", "", "",
                         "ALLGEMEINER LEBENSRAUM DER KREATUR:",
                         "",
                         "Die Kreatur lebt auf dem Land.",
                         "Die Kreatur lebt im Wasser.",
                         "Die Kreatur lebt in einer anderen Sphäre.",
                         "Höhlen",
                         "", "", "",
                         "RASSE DER KREATUR:",
                         "",
                         "Die Kreatur ist menschlich.",
                         "Die Kreatur ist elfisch.",
                         "Die Kreatur ist zwergisch.",
                         "Die Kreatur ist orkisch, goblinisch, ogrisch...",
                         "Die Kreatur ist tierisch.",
                         "Die Kreatur ist sphärisch.",
                         "Die Kreatur ist untot.",
                         "Die Kreatur ist magisch.",
                         "Die Kreatur ist heilig.",
                         "Die Kreatur ist nützlich.",
                         "Mischwesen",
                         "", "", "",
                         "FÄHIGKEITEN DER KREATUR:",
                         "",
                         "Die Kreatur kann schwimmen.",
                         "Die Kreatur kann fliegen.",
                         "Die Kreatur kann Waffen verwenden.",
                         "Die Kreatur kann zaubern.",
                         "Die Kreatur kann klettern.",
                         "Wittert Gold",
                         "", "", "",
                         "INTELLIGENZGRAD:",
                         "",
                         "Die Kreatur besitzt eine sehr ausgeprägte Form von Intelligenz.",
                         "", "", "",
                         "KÖRPERLICHE EIGENSCHAFTEN DER KREATUR:",
                         "",
                         "GRÖSSE DER KREATUR: 2 m",
                         "GESCHWINDIGKEIT DER KREATUR: 8",
                         "STÄRKE DER KREATUR: 18",
                         "AUSDAUER DER KREATUR: über 30",
                         "", "", "",
                         "KAMPFWERTE DER KREATUR:",
                         "",
                         "MUT DER KREATUR: 12",
                         "WAFFE1: Keule Schaden: 1W+4 Attackewert: 11",
                         "WAFFE2: Klaue Schaden: 1W+2 Attackewert: 12",
                         "WAFFE3: Biss Schaden: 2W Attackewert: 13",
                         "WAFFE4: Schwanz Schaden: 1W Attackewert: 14",
                         "PARADEWERT: 9",
                         "RÜSTUNGSSCHUTZ: 3",
                         "MAGIERESISTENZ: -2",
                         "LEBENSENERGIE: 45",
                         "MONSTERKLASSE: 15 ",
                         "", "", "", "",
                         "Diese Kreatur wurde von Jörg Weiß erstellt.",
                     }));
    // 80 written lines at most; the description's two line breaks add two.
    EXPECT_EQ(splitLines(bytes).size(), 80u + 2);
    EXPECT_EQ(bytes.find(cp1252("zählt nicht")), std::string::npos);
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
    // Present lines stand in the order given, whatever order the boxes were ticked in.
    expectSavedLines({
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
    });
}

}  // namespace
}  // namespace vsk
