#include "creature/creatures.h"

#include <stdexcept>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QVBoxLayout>

#include "creature/creature_report.h"
#include "forms/messages.h"
#include "forms/form_registry.h"
#include "forms/opening.h"
#include "forms/replace_question.h"
#include "forms/widgets.h"
#include "report/report_channel.h"

namespace vsk {

namespace {

using namespace forms;

ReportChannel* installedChannel = nullptr;

const char* const kTitle = "VSK-Creatures";

const Font kBody{"MS Sans Serif", 9.75};

const FormProperties kProperties{"Creatures", kTitle, 4680, 3195, pictures::Tool::Creature, Placement::Maximized, Border::Sizable};

// clang-format off
const ControlTable kControls = {
    // name       kind                     in        caption                                   Left   Top  Width Height Tab  Other
    {"Frame1",   Kind::Frame,             "",       "Allgemeine Kreatureninformationen",        120,  120, 10815, 3015,  0},
    {"Frame2",   Kind::Frame,             "Frame1", "Beschreibung der Kreatur",                 120,  240, 10455, 1215,  1},
    {"Label4",   Kind::Label,             "Frame2", "",                                         120,  480,  3495,  255, 40},
    {"Label5",   Kind::Label,             "Frame2", "Name der Kreatur:",                        120,  600,  3495,  255, 41, {.buddy = "Text6"}},
    {"Text6",    Kind::TextBox,           "Frame2", "",                                         120,  840,  3495,  285, 39},
    {"Label17",  Kind::Label,             "Frame2", "Beschreibung der Kreatur:",               3720,  120,  3255,  255, 74, {.buddy = "Text1"}},
    {"Text1",    Kind::MultiLineTextBox,  "Frame2", "",                                        3720,  360,  6615,  735,  2},
    {"Frame3",   Kind::Frame,             "Frame1", "Allgemeiner Lebensraum der Kreatur",       120, 1560,  3255, 1335,  3},
    {"Check1",   Kind::CheckBox,          "Frame3", "Lebt auf dem Land",                        120,  240,  3015,  255,  4},
    {"Check2",   Kind::CheckBox,          "Frame3", "Lebt im Wasser",                           120,  480,  3015,  255,  5},
    {"Check3",   Kind::CheckBox,          "Frame3", "Lebt in einer anderen Sphäre",             120,  720,  3015,  255,  6},
    {"Text31",   Kind::TextBox,           "Frame3", "",                                         120,  960,  3015,  285, 82, {.accessibleName = "Allgemeiner Lebensraum der Kreatur"}},
    {"Frame4",   Kind::Frame,             "Frame1", "Rasse der Kreatur",                       3480, 1560,  7095, 1335,  7},
    {"Check4",   Kind::CheckBox,          "Frame4", "Menschlich",                               120,  240,  2415,  255,  8},
    {"Check5",   Kind::CheckBox,          "Frame4", "Elfisch",                                  120,  480,  2535,  255,  9},
    {"Check6",   Kind::CheckBox,          "Frame4", "Zwergisch",                                120,  720,  2415,  255, 10},
    {"Check7",   Kind::CheckBox,          "Frame4", "Orkisch, Goblinisch, Ogrisch...",          120,  960,  2535,  255, 11},
    {"Check8",   Kind::CheckBox,          "Frame4", "Tierisch",                                2760,  240,  1095,  255, 12},
    {"Check9",   Kind::CheckBox,          "Frame4", "Sphärisch",                               2760,  480,  1095,  255, 13},
    {"Check10",  Kind::CheckBox,          "Frame4", "Untot",                                   2760,  720,  1095,  255, 14},
    {"Check11",  Kind::CheckBox,          "Frame4", "Magisch",                                 2760,  960,  1215,  255, 15},
    {"Check12",  Kind::CheckBox,          "Frame4", "Heilig",                                  4080,  240,  2895,  255, 16},
    {"Check13",  Kind::CheckBox,          "Frame4", "Nützlich",                                4080,  480,  2895,  255, 17},
    {"Text30",   Kind::TextBox,           "Frame4", "",                                        4080,  720,  2895,  285, 81, {.accessibleName = "Rasse der Kreatur"}},
    {"Frame5",   Kind::Frame,             "",       "Fähigkeiten der Kreatur",                  120, 3240,  3375, 1815, 18},
    {"Check14",  Kind::CheckBox,          "Frame5", "Kann schwimmen",                           120,  240,  3135,  255, 19},
    {"Check15",  Kind::CheckBox,          "Frame5", "Kann fliegen",                             120,  480,  3135,  255, 20},
    {"Check16",  Kind::CheckBox,          "Frame5", "Kann Waffen benutzen",                     120,  720,  3135,  255, 21},
    {"Check17",  Kind::CheckBox,          "Frame5", "Kann zaubern",                             120,  960,  3135,  255, 22},
    {"Check18",  Kind::CheckBox,          "Frame5", "Kann klettern",                            120, 1200,  3135,  255, 75},
    {"Text29",   Kind::TextBox,           "Frame5", "",                                         120, 1440,  3135,  285, 80, {.accessibleName = "Fähigkeiten der Kreatur"}},
    {"Frame6",   Kind::Frame,             "",       "Intelligenzgrad",                         3600, 3240,  3495, 1815, 23},
    {"Option1",  Kind::OptionButton,      "Frame6", "Folgt nur seinen Instinkten",              120,  240,  3255,  255, 24},
    {"Option2",  Kind::OptionButton,      "Frame6", "Einfache Form von Intelligenz (Tiere)",    120,  480,  3255,  255, 25},
    {"Option3",  Kind::OptionButton,      "Frame6", "Ausgeprägte Intelligenz (Ork)",            120,  720,  3255,  255, 26},
    {"Option4",  Kind::OptionButton,      "Frame6", "Sehr ausgeprägte Intelligenz (Mensch)",    120,  960,  3255,  255, 27},
    {"Option5",  Kind::OptionButton,      "Frame6", "Perfekte Intelligenz (Drachen)",           120, 1200,  3255,  255, 28},
    {"Option6",  Kind::OptionButton,      "Frame6", "Spezieller Intelligenzwert:",              120, 1440,  2175,  255, 36},
    {"Text5",    Kind::TextBox,           "Frame6", "",                                        2400, 1440,   975,  285, 37, {.accessibleName = "Spezieller Intelligenzwert"}},
    {"Frame7",   Kind::Frame,             "",       "Körperliche Eigenschaften der Kreatur",   7200, 3240,  3735, 1815, 29},
    {"Text2",    Kind::TextBox,           "Frame7", "",                                         120,  240,   495,  285, 30},
    {"Label1",   Kind::Label,             "Frame7", "Größe der Kreatur",                        720,  240,  2295,  255, 31, {.font = kBody, .buddy = "Text2"}},
    {"Text3",    Kind::TextBox,           "Frame7", "",                                         120,  600,   495,  285, 32},
    {"Label2",   Kind::Label,             "Frame7", "Geschwindigkeit der Kreatur",              720,  600,  2775,  255, 33, {.font = kBody, .buddy = "Text3"}},
    {"Text4",    Kind::TextBox,           "Frame7", "",                                         120,  960,   495,  285, 34},
    {"Label3",   Kind::Label,             "Frame7", "Stärke der Kreatur",                       720,  960,  2895,  255, 35, {.font = kBody, .buddy = "Text4"}},
    {"Text20",   Kind::TextBox,           "Frame7", "",                                         120, 1320,   495,  285, 59},
    {"Label10",  Kind::Label,             "Frame7", "Ausdauer der Kreatur",                     720, 1320,  2655,  255, 60, {.font = kBody, .buddy = "Text20"}},
    {"Frame8",   Kind::Frame,             "",       "Kampfwerte der Kreatur",                  3600, 5160,  7335, 3015, 38},
    {"Label6",   Kind::Label,             "Frame8", "Waffe:",                                   120,  360,  1575,  255, 46},
    {"Text7",    Kind::TextBox,           "Frame8", "",                                         120,  600,  1575,  285, 42, {.accessibleName = "Waffe 1"}},
    {"Text8",    Kind::TextBox,           "Frame8", "",                                         120,  960,  1575,  285, 43, {.accessibleName = "Waffe 2"}},
    {"Text9",    Kind::TextBox,           "Frame8", "",                                         120, 1320,  1575,  285, 44, {.accessibleName = "Waffe 3"}},
    {"Text10",   Kind::TextBox,           "Frame8", "",                                         120, 1680,  1575,  285, 45, {.accessibleName = "Waffe 4"}},
    {"Label7",   Kind::Label,             "Frame8", "Schaden:",                                2160,  360,  1095,  255, 51},
    {"Text11",   Kind::TextBox,           "Frame8", "",                                        2160,  600,  1095,  285, 47, {.accessibleName = "Schaden der Waffe 1"}},
    {"Text12",   Kind::TextBox,           "Frame8", "",                                        2160,  960,  1095,  285, 48, {.accessibleName = "Schaden der Waffe 2"}},
    {"Text13",   Kind::TextBox,           "Frame8", "",                                        2160, 1320,  1095,  285, 49, {.accessibleName = "Schaden der Waffe 3"}},
    {"Text14",   Kind::TextBox,           "Frame8", "",                                        2160, 1680,  1095,  285, 50, {.accessibleName = "Schaden der Waffe 4"}},
    {"Label8",   Kind::Label,             "Frame8", "Attackewert:",                            3600,  360,  1695,  255, 56},
    {"Text15",   Kind::TextBox,           "Frame8", "",                                        3600,  600,   735,  285, 52, {.accessibleName = "Attackewert der Waffe 1"}},
    {"Text16",   Kind::TextBox,           "Frame8", "",                                        3600,  960,   735,  285, 53, {.accessibleName = "Attackewert der Waffe 2"}},
    {"Text17",   Kind::TextBox,           "Frame8", "",                                        3600, 1320,   735,  285, 54, {.accessibleName = "Attackewert der Waffe 3"}},
    {"Text18",   Kind::TextBox,           "Frame8", "",                                        3600, 1680,   735,  285, 55, {.accessibleName = "Attackewert der Waffe 4"}},
    {"Line1",    Kind::Line,              "Frame8", "",                                        4560,  360,  4560, 2040},
    {"Label13",  Kind::Label,             "Frame8", "Rüstungsschutz:",                         4800,  360,  1935,  255, 66, {.buddy = "Text23"}},
    {"Text23",   Kind::TextBox,           "Frame8", "",                                        4800,  600,  1215,  285, 65},
    {"Label14",  Kind::Label,             "Frame8", "Mut:",                                    4800, 1080,  1455,  255, 68, {.buddy = "Text24"}},
    {"Text24",   Kind::TextBox,           "Frame8", "",                                        4800, 1320,  1215,  285, 67},
    {"Label9",   Kind::Label,             "Frame8", "Paradewert:",                              120, 2280,  1575,  255, 57, {.buddy = "Text19"}},
    {"Text19",   Kind::TextBox,           "Frame8", "",                                         120, 2520,   735,  285, 58},
    {"Label11",  Kind::Label,             "Frame8", "Magieresistenz:",                         2160, 2280,  1575,  255, 62, {.buddy = "Text21"}},
    {"Text21",   Kind::TextBox,           "Frame8", "",                                        2160, 2520,  1095,  285, 61},
    {"Label12",  Kind::Label,             "Frame8", "Lebensenergie:",                          3600, 2280,  1695,  255, 64, {.buddy = "Text22"}},
    {"Text22",   Kind::TextBox,           "Frame8", "",                                        3600, 2520,   975,  285, 63},
    {"Label15",  Kind::Label,             "Frame8", "Monsterklasse:",                          5520, 2280,  1695,  255, 70, {.buddy = "Text25"}},
    {"Text25",   Kind::TextBox,           "Frame8", "",                                        5520, 2520,  1215,  285, 69},
    {"Label18",  Kind::Label,             "",       "Ihr Vorname:",                             120, 5280,  3375,  255, 76, {.buddy = "Text27"}},
    {"Text27",   Kind::TextBox,           "",       "",                                         120, 5520,  3375,  285, 77},
    {"Label19",  Kind::Label,             "",       "Ihr Nachname:",                            120, 6000,  3375,  255, 78, {.buddy = "Text28"}},
    {"Text28",   Kind::TextBox,           "",       "",                                         120, 6240,  3375,  285, 79},
    {"Label16",  Kind::Label,             "",       "Name der Textdatei:",                      120, 6720,  3375,  255, 73, {.buddy = "Text26"}},
    {"Text26",   Kind::TextBox,           "",       "",                                         120, 6960,  3375,  285, 72},
    {"Command1", Kind::CommandButton,     "",       "Alle Werte sollen in einer Textdatei gespeichert werden !!!",
                                                                                                120, 7320,  3375,  855, 71},
};
// clang-format on

// The save button's caption is longer than the button is wide; like any long button caption on the
// desktop it wraps onto further lines instead of being cut at both ends.
void wrapCaption(QPushButton* button)
{
    const QString caption = button->text();
    button->setAccessibleName(caption);
    button->setText(QString());
    auto* label = new QLabel(caption, button);
    label->setObjectName(button->objectName() + QStringLiteral("Caption"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
}

}  // namespace

Creatures::Controls Creatures::Controls::of(const forms::Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Text1);
    VSK_RESOLVE(form, c, Text2);
    VSK_RESOLVE(form, c, Text3);
    VSK_RESOLVE(form, c, Text4);
    VSK_RESOLVE(form, c, Text5);
    VSK_RESOLVE(form, c, Text6);
    VSK_RESOLVE(form, c, Text7);
    VSK_RESOLVE(form, c, Text8);
    VSK_RESOLVE(form, c, Text9);
    VSK_RESOLVE(form, c, Text10);
    VSK_RESOLVE(form, c, Text11);
    VSK_RESOLVE(form, c, Text12);
    VSK_RESOLVE(form, c, Text13);
    VSK_RESOLVE(form, c, Text14);
    VSK_RESOLVE(form, c, Text15);
    VSK_RESOLVE(form, c, Text16);
    VSK_RESOLVE(form, c, Text17);
    VSK_RESOLVE(form, c, Text18);
    VSK_RESOLVE(form, c, Text19);
    VSK_RESOLVE(form, c, Text20);
    VSK_RESOLVE(form, c, Text21);
    VSK_RESOLVE(form, c, Text22);
    VSK_RESOLVE(form, c, Text23);
    VSK_RESOLVE(form, c, Text24);
    VSK_RESOLVE(form, c, Text25);
    VSK_RESOLVE(form, c, Text26);
    VSK_RESOLVE(form, c, Text27);
    VSK_RESOLVE(form, c, Text28);
    VSK_RESOLVE(form, c, Text29);
    VSK_RESOLVE(form, c, Text30);
    VSK_RESOLVE(form, c, Text31);
    VSK_RESOLVE(form, c, Check1);
    VSK_RESOLVE(form, c, Check2);
    VSK_RESOLVE(form, c, Check3);
    VSK_RESOLVE(form, c, Check4);
    VSK_RESOLVE(form, c, Check5);
    VSK_RESOLVE(form, c, Check6);
    VSK_RESOLVE(form, c, Check7);
    VSK_RESOLVE(form, c, Check8);
    VSK_RESOLVE(form, c, Check9);
    VSK_RESOLVE(form, c, Check10);
    VSK_RESOLVE(form, c, Check11);
    VSK_RESOLVE(form, c, Check12);
    VSK_RESOLVE(form, c, Check13);
    VSK_RESOLVE(form, c, Check14);
    VSK_RESOLVE(form, c, Check15);
    VSK_RESOLVE(form, c, Check16);
    VSK_RESOLVE(form, c, Check17);
    VSK_RESOLVE(form, c, Check18);
    VSK_RESOLVE(form, c, Option1);
    VSK_RESOLVE(form, c, Option2);
    VSK_RESOLVE(form, c, Option3);
    VSK_RESOLVE(form, c, Option4);
    VSK_RESOLVE(form, c, Option5);
    VSK_RESOLVE(form, c, Option6);
    VSK_RESOLVE(form, c, Command1);
    return c;
}

Creatures::Creatures(ReportChannel& channel) : Form(kProperties, kControls), channel_(channel), ui_(Controls::of(*this))
{
    wrapCaption(ui_.Command1);
    connect(ui_.Command1, &QPushButton::clicked, this, &Creatures::Command1_Click);
    forms::acceptFileDrops(this);
}

void Creatures::load(const CreatureSheet& s)
{
    const auto set = [](QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); };
    const auto tick = [](QCheckBox* box, int value) { box->setChecked(value != 0); };
    set(ui_.Text6, s.name);
    setMultiLineText(ui_.Text1, s.description);
    tick(ui_.Check1, s.livesOnLand);
    tick(ui_.Check2, s.livesInWater);
    tick(ui_.Check3, s.livesInOtherSphere);
    set(ui_.Text31, s.habitatNote);
    tick(ui_.Check4, s.human);
    tick(ui_.Check5, s.elven);
    tick(ui_.Check6, s.dwarven);
    tick(ui_.Check7, s.orcish);
    tick(ui_.Check8, s.animal);
    tick(ui_.Check9, s.spherical);
    tick(ui_.Check10, s.undead);
    tick(ui_.Check11, s.magical);
    tick(ui_.Check12, s.holy);
    tick(ui_.Check13, s.useful);
    set(ui_.Text30, s.raceNote);
    tick(ui_.Check14, s.canSwim);
    tick(ui_.Check15, s.canFly);
    tick(ui_.Check16, s.canUseWeapons);
    tick(ui_.Check17, s.canCastSpells);
    tick(ui_.Check18, s.canClimb);
    set(ui_.Text29, s.abilitiesNote);
    // An exclusive group keeps one option once one is chosen; "none" needs the group let go for a moment.
    QRadioButton* const options[] = {ui_.Option1, ui_.Option2, ui_.Option3, ui_.Option4, ui_.Option5, ui_.Option6};
    for (QRadioButton* option : options)
        option->setAutoExclusive(false);
    for (int i = 0; i < 6; ++i)
        options[i]->setChecked(s.intelligence == i + 1);
    for (QRadioButton* option : options)
        option->setAutoExclusive(true);
    set(ui_.Text5, s.intelligenceValue);
    set(ui_.Text2, s.size);
    set(ui_.Text3, s.speed);
    set(ui_.Text4, s.strength);
    set(ui_.Text20, s.endurance);
    set(ui_.Text24, s.courage);
    QLineEdit* const rows[4][3] = {
        {ui_.Text7, ui_.Text11, ui_.Text15},
        {ui_.Text8, ui_.Text12, ui_.Text16},
        {ui_.Text9, ui_.Text13, ui_.Text17},
        {ui_.Text10, ui_.Text14, ui_.Text18},
    };
    for (int row = 0; row < 4; ++row) {
        set(rows[row][0], s.weapons[row].weapon);
        set(rows[row][1], s.weapons[row].damage);
        set(rows[row][2], s.weapons[row].attack);
    }
    set(ui_.Text19, s.parry);
    set(ui_.Text23, s.armour);
    set(ui_.Text21, s.magicResistance);
    set(ui_.Text22, s.lifeEnergy);
    set(ui_.Text25, s.monsterClass);
    set(ui_.Text26, s.fileName);
    set(ui_.Text27, s.authorFirstName);
    set(ui_.Text28, s.authorLastName);
    forms::markUnchanged(this);
}

bool Creatures::hasUnsavedChanges() const
{
    return forms::hasUnsavedChanges(this);
}

std::string Creatures::reportFileName() const
{
    return textOf(ui_.Text26) + ".txt";
}

CreatureSheet Creatures::sheet() const
{
    CreatureSheet s;
    s.name = textOf(ui_.Text6);
    s.description = textOf(ui_.Text1);
    s.livesOnLand = checkValueOf(ui_.Check1);
    s.livesInWater = checkValueOf(ui_.Check2);
    s.livesInOtherSphere = checkValueOf(ui_.Check3);
    s.habitatNote = textOf(ui_.Text31);
    s.human = checkValueOf(ui_.Check4);
    s.elven = checkValueOf(ui_.Check5);
    s.dwarven = checkValueOf(ui_.Check6);
    s.orcish = checkValueOf(ui_.Check7);
    s.animal = checkValueOf(ui_.Check8);
    s.spherical = checkValueOf(ui_.Check9);
    s.undead = checkValueOf(ui_.Check10);
    s.magical = checkValueOf(ui_.Check11);
    s.holy = checkValueOf(ui_.Check12);
    s.useful = checkValueOf(ui_.Check13);
    s.raceNote = textOf(ui_.Text30);
    s.canSwim = checkValueOf(ui_.Check14);
    s.canFly = checkValueOf(ui_.Check15);
    s.canUseWeapons = checkValueOf(ui_.Check16);
    s.canCastSpells = checkValueOf(ui_.Check17);
    s.canClimb = checkValueOf(ui_.Check18);
    s.abilitiesNote = textOf(ui_.Text29);
    s.intelligence = 0;
    const QRadioButton* const options[] = {ui_.Option1, ui_.Option2, ui_.Option3, ui_.Option4, ui_.Option5, ui_.Option6};
    for (int i = 0; i < 6; ++i)
        if (options[i]->isChecked())
            s.intelligence = i + 1;
    s.intelligenceValue = textOf(ui_.Text5);
    s.size = textOf(ui_.Text2);
    s.speed = textOf(ui_.Text3);
    s.strength = textOf(ui_.Text4);
    s.endurance = textOf(ui_.Text20);
    s.courage = textOf(ui_.Text24);
    const QLineEdit* const rows[4][3] = {
        {ui_.Text7, ui_.Text11, ui_.Text15},
        {ui_.Text8, ui_.Text12, ui_.Text16},
        {ui_.Text9, ui_.Text13, ui_.Text17},
        {ui_.Text10, ui_.Text14, ui_.Text18},
    };
    for (int row = 0; row < 4; ++row) {
        s.weapons[row].weapon = textOf(rows[row][0]);
        s.weapons[row].damage = textOf(rows[row][1]);
        s.weapons[row].attack = textOf(rows[row][2]);
    }
    s.parry = textOf(ui_.Text19);
    s.armour = textOf(ui_.Text23);
    s.magicResistance = textOf(ui_.Text21);
    s.lifeEnergy = textOf(ui_.Text22);
    s.monsterClass = textOf(ui_.Text25);
    s.fileName = textOf(ui_.Text26);
    s.authorFirstName = textOf(ui_.Text27);
    s.authorLastName = textOf(ui_.Text28);
    return s;
}

void Creatures::Command1_Click()
{
    const QString title = QString::fromUtf8(kTitle);
    if (!forms::mayReplace(this, channel_, textOf(ui_.Text26), ReportKind::Creature, title))
        return;
    if (!forms::writeOrWarn(this, title, [&] { writeCreatureReport(channel_, sheet()); }))
        return;
    forms::markUnchanged(this);
    forms::inform(this, QStringLiteral("Ihre Kreatur wurde erfolgreich gespeichert !!!"), title);
}

void setCreatureChannel(ReportChannel* channel)
{
    installedChannel = channel;
}

void defineCreatureForms()
{
    forms::FormRegistry::instance().define(QStringLiteral("Creatures"), [] {
        if (!installedChannel)
            throw std::logic_error("no creature channel installed");
        return new Creatures(*installedChannel);
    });
}

}  // namespace vsk
