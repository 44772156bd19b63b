#include "weapon/armory.h"

#include <stdexcept>
#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "forms/messages.h"
#include "forms/form_registry.h"
#include "forms/opening.h"
#include "forms/replace_question.h"
#include "forms/widgets.h"
#include "report/report_channel.h"
#include "vsk/app_info.h"
#include "weapon/weapon_report.h"

namespace vsk {

namespace {

using namespace forms;

ReportChannel* installedChannel = nullptr;

const char* const kTitle = "VSK-Armory";
const char* const kInitialCategory = "Wählen sie die Art der Waffe";


const Font kLarge{"MS Sans Serif", 13.5};

const FormProperties kProperties{"Armory", kTitle, 4680, 3195, pictures::Tool::Weapon, Placement::Maximized, Border::Sizable};

// clang-format off
const ControlTable kControls = {
    // name       kind                     in         caption                                   Left   Top  Width Height Tab  Other
    {"Frame1",   Kind::Frame,             "",        "Grundlegende Waffeninformationen",         120,  120, 8295, 2175,  0},
    {"Frame2",   Kind::Frame,             "Frame1",  "Name der Waffe",                           120,  360, 4215,  615,  1},
    {"Text1",    Kind::TextBox,           "Frame2",  "",                                         120,  240, 3975,  285,  2, {.accessibleName = "Name der Waffe"}},
    {"Frame3",   Kind::Frame,             "Frame1",  "Länge der Waffe",                         4560,  360, 1575,  615,  3},
    {"Text2",    Kind::TextBox,           "Frame3",  "",                                         120,  240, 1335,  285,  4, {.accessibleName = "Länge der Waffe"}},
    {"Frame4",   Kind::Frame,             "Frame1",  "Gewicht der Waffe",                       6240,  360, 1575,  615,  5},
    {"Text3",    Kind::TextBox,           "Frame4",  "",                                         120,  240, 1335,  285,  6, {.accessibleName = "Gewicht der Waffe"}},
    {"Frame5",   Kind::Frame,             "Frame1",  "Beschreibung der Waffe",                   120, 1080, 8055,  975,  7},
    {"Text4",    Kind::MultiLineTextBox,  "Frame5",  "",                                         120,  240, 7815,  615,  8, {.accessibleName = "Beschreibung der Waffe"}},
    {"Frame6",   Kind::Frame,             "",        "Spieltechnische Werte und Eigenschaften",  120, 2400, 5295, 3735,  9},
    {"Frame7",   Kind::Frame,             "Frame6",  "Schaden",                                  120,  360, 1455, 1335, 10},
    {"Text5",    Kind::TextBox,           "Frame7",  "",                                         120,  240,  375,  375, 11, {.accessibleName = "Schaden: Würfel"}},
    {"Label1",   Kind::Label,             "Frame7",  "W+",                                       515,  240,  615,  375, 12, {.font = kLarge}},
    {"Text6",    Kind::TextBox,           "Frame7",  "",                                         960,  240,  375,  375, 13, {.accessibleName = "Schaden: Zuschlag nach W+"}},
    {"Line1",    Kind::Line,              "Frame7",  "",                                           0,  720, 1440,  720},
    {"Label2",   Kind::Label,             "Frame7",  "KK-",                                      120,  840,  495,  375, 14, {.font = kLarge}},
    {"Text7",    Kind::TextBox,           "Frame7",  "",                                         720,  840,  375,  375, 15, {.accessibleName = "Schaden: Körperkraftzuschlag KK-"}},
    {"Frame8",   Kind::Frame,             "Frame6",  "Waffenvergleich",                          120, 1920, 1455,  615, 16},
    {"Text8",    Kind::TextBox,           "Frame8",  "",                                         120,  240,  495,  285, 17, {.accessibleName = "Waffenvergleich: linker Wert"}},
    {"Text9",    Kind::TextBox,           "Frame8",  "",                                         840,  240,  495,  285, 18, {.accessibleName = "Waffenvergleich: rechter Wert"}},
    {"Label3",   Kind::Label,             "Frame8",  "/",                                        720,  200,  135,  375, 19, {.font = kLarge}},
    {"Frame9",   Kind::Frame,             "Frame6",  "Kategorie der Waffe",                     1800,  360, 2775,  735, 20},
    {"Combo1",   Kind::ComboBox,          "Frame9",  "",                                         120,  240, 2535,  315, 21, {.accessibleName = "Kategorie der Waffe"}},
    {"Frame10",  Kind::Frame,             "Frame6",  "Besondere Eigenschaften",                 1800, 1200, 2775, 2415, 22},
    {"Check7",   Kind::CheckBox,          "Frame10", "Einzigartige Waffe",                       120,  240, 2535,  255, 29},
    {"Check1",   Kind::CheckBox,          "Frame10", "Nur für Privilegierte",                    120,  480, 2535,  315, 23},
    {"Check2",   Kind::CheckBox,          "Frame10", "Magische Waffe",                           120,  720, 2535,  315, 24},
    {"Check3",   Kind::CheckBox,          "Frame10", "Rituelle bzw. religiöse Waffe",            120,  960, 2415,  315, 25},
    {"Check4",   Kind::CheckBox,          "Frame10", "Nur für Zwerge",                           120, 1200, 2535,  315, 26},
    {"Check5",   Kind::CheckBox,          "Frame10", "Ungeeignet für Zwerge",                    120, 1440, 2535,  315, 27},
    {"Check6",   Kind::CheckBox,          "Frame10", "Zweihandwaffe",                            120, 1680, 2535,  375, 28},
    {"Check9",   Kind::CheckBox,          "Frame10", "Verbotene bzw. illegale Waffe",            120, 2040, 2535,  195, 44},
    {"Frame14",  Kind::Frame,             "Frame6",  "Bruchfaktor",                              120, 2760, 1575,  855, 41},
    {"Text13",   Kind::TextBox,           "Frame14", "",                                         120,  240,  495,  285, 42, {.accessibleName = "Bruchfaktor"}},
    {"Check8",   Kind::CheckBox,          "Frame14", "Unzerstörbar",                             120,  600, 1335,  195, 43},
    {"Frame11",  Kind::Frame,             "",        "Handelstechnische Eigenschaften",         5520, 2400, 2895, 3735, 31},
    {"Frame12",  Kind::Frame,             "Frame11", "Normalpreis der Waffe",                    120,  360, 2655,  615, 32},
    {"Text10",   Kind::TextBox,           "Frame12", "",                                         120,  240, 2415,  285, 33, {.accessibleName = "Normalpreis der Waffe"}},
    {"Frame13",  Kind::Frame,             "Frame11", "Besonderheiten beim Handel",               120, 1200, 2655, 2415, 34},
    {"Text11",   Kind::MultiLineTextBox,  "Frame13", "",                                         120,  240, 2415, 2055, 35, {.accessibleName = "Besonderheiten beim Handel"}},
    {"Label5",   Kind::Label,             "",        "VSK",                                     8760, -240, 3375, 2175, 36, {.font = {"Nosferatu", 72, true, true}}},
    {"Label6",   Kind::Label,             "",        "Armory",                                  8520, 1320, 3255,  975, 37, {.font = {"Nosferatu", 48, true}}},
    {"Image1",   Kind::Image,             "",        "",                                        8520, 2400, 3240, 5280, -1, {.picture = pictures::Tool::Weapon, .stretch = true}},
    {"Label8",   Kind::Label,             "",        "Ihr Vorname:",                             120, 6240,  975,  255, 45, {.buddy = "Text14"}},
    {"Text14",   Kind::TextBox,           "",        "",                                        1200, 6240, 2295,  285, 46},
    {"Label9",   Kind::Label,             "",        "Ihr Nachname:",                           4200, 6240, 1095,  255, 47, {.buddy = "Text15"}},
    {"Text15",   Kind::TextBox,           "",        "",                                        5520, 6240, 2895,  285, 48},
    {"Label7",   Kind::Label,             "",        "Name der Textdatei, in der die Waffe gespeichert werden soll:", 120, 6720, 4455, 255, 40, {.wordWrap = false, .buddy = "Text12"}},
    {"Text12",   Kind::TextBox,           "",        "",                                        4560, 6720, 3855,  285, 39},
    {"Command1", Kind::CommandButton,     "",        "OK, VSK-Armory, ich habe meine Werte verteilt - du frickelst daraus jetzt eine Waffe und speicherst sie !!!",
                                                                                                 120, 7080, 8295,  495, 38, {.disabled = true}},
    {"Label4",   Kind::Label,             "",        appinfo::makerNotice,                        480, 7680, 8775,  495, 30, {.font = kLarge}},
};
// clang-format on

// Display order is the sorted order; the item numbers are the designer's and nothing reads them.
const struct {
    const char* text;
    int itemData;
} kCategories[] = {
    {"Äxte und Beile", 0},
    {"Infanteriewaffen", 1},
    {"Kettenwaffen", 2},
    {"Messer", 3},
    {"Peitschen", 4},
    {"Scharfe Hiebwaffen\t", 5},
    {"Schusswaffen", 6},
    {"Schwerter", 7},
    {"Speere und Stäbe", 8},
    {"Stichwaffen", 9},
    {"Stumpfe Hiebwaffen", 10},
    {"Trickwaffen", 11},
    {"Wurfwaffen", 12},
    {"Zweihänder", 13},
};

}  // namespace

Armory::Controls Armory::Controls::of(const forms::Form& form)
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
    VSK_RESOLVE(form, c, Combo1);
    VSK_RESOLVE(form, c, Check1);
    VSK_RESOLVE(form, c, Check2);
    VSK_RESOLVE(form, c, Check3);
    VSK_RESOLVE(form, c, Check4);
    VSK_RESOLVE(form, c, Check5);
    VSK_RESOLVE(form, c, Check6);
    VSK_RESOLVE(form, c, Check7);
    VSK_RESOLVE(form, c, Check8);
    VSK_RESOLVE(form, c, Check9);
    VSK_RESOLVE(form, c, Command1);
    return c;
}

Armory::Armory(ReportChannel& channel) : Form(kProperties, kControls), channel_(channel), ui_(Controls::of(*this))
{
    QComboBox* combo = ui_.Combo1;
    for (const auto& category : kCategories)
        combo->addItem(QString::fromUtf8(category.text), category.itemData);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString::fromUtf8(kInitialCategory));
    combo->lineEdit()->setAccessibleName(combo->accessibleName());

    connect(ui_.Text12, &QLineEdit::textChanged, this, &Armory::Text12_Change);
    connect(ui_.Command1, &QPushButton::clicked, this, &Armory::Command1_Click);
    forms::watchChanges(this, [this] { changed_ = true; });
    forms::acceptFileDrops(this);
}

void Armory::load(const WeaponSheet& s)
{
    const auto set = [](QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); };
    set(ui_.Text1, s.name);
    // A category from the list is selected as its entry, and shows as a chosen one does (an entry
    // with a TAB from its start); any other is taken as typed.
    const QString category = QString::fromStdString(s.category);
    const int entry = ui_.Combo1->findText(category);
    ui_.Combo1->setCurrentIndex(-1);
    if (entry >= 0)
        ui_.Combo1->setCurrentIndex(entry);
    else
        ui_.Combo1->setEditText(category);
    set(ui_.Text2, s.length);
    set(ui_.Text3, s.weight);
    setMultiLineText(ui_.Text4, s.description);
    set(ui_.Text5, s.damageDice);
    set(ui_.Text6, s.damageBonus);
    set(ui_.Text7, s.strengthBonus);
    set(ui_.Text8, s.comparisonLeft);
    set(ui_.Text9, s.comparisonRight);
    set(ui_.Text13, s.breakageFactor);
    ui_.Check8->setChecked(s.indestructible != 0);
    ui_.Check7->setChecked(s.isUnique != 0);
    ui_.Check1->setChecked(s.privilegedOnly != 0);
    ui_.Check2->setChecked(s.isMagic != 0);
    ui_.Check3->setChecked(s.isRitual != 0);
    ui_.Check4->setChecked(s.dwarvesOnly != 0);
    ui_.Check5->setChecked(s.notForDwarves != 0);
    ui_.Check6->setChecked(s.twoHanded != 0);
    ui_.Check9->setChecked(s.isIllegal != 0);
    set(ui_.Text10, s.price);
    setMultiLineText(ui_.Text11, s.tradeRemarks);
    set(ui_.Text12, s.fileName);
    set(ui_.Text14, s.authorFirstName);
    set(ui_.Text15, s.authorLastName);
    changed_ = false;
}

std::string Armory::reportFileName() const
{
    return textOf(ui_.Text12) + ".txt";
}

WeaponSheet Armory::sheet() const
{
    WeaponSheet s;
    s.name = textOf(ui_.Text1);
    s.category = textOf(ui_.Combo1);
    s.length = textOf(ui_.Text2);
    s.weight = textOf(ui_.Text3);
    s.description = textOf(ui_.Text4);
    s.damageDice = textOf(ui_.Text5);
    s.damageBonus = textOf(ui_.Text6);
    s.strengthBonus = textOf(ui_.Text7);
    s.comparisonLeft = textOf(ui_.Text8);
    s.comparisonRight = textOf(ui_.Text9);
    s.breakageFactor = textOf(ui_.Text13);
    s.indestructible = checkValueOf(ui_.Check8);
    s.isUnique = checkValueOf(ui_.Check7);
    s.privilegedOnly = checkValueOf(ui_.Check1);
    s.isMagic = checkValueOf(ui_.Check2);
    s.isRitual = checkValueOf(ui_.Check3);
    s.dwarvesOnly = checkValueOf(ui_.Check4);
    s.notForDwarves = checkValueOf(ui_.Check5);
    s.twoHanded = checkValueOf(ui_.Check6);
    s.isIllegal = checkValueOf(ui_.Check9);
    s.price = textOf(ui_.Text10);
    s.tradeRemarks = textOf(ui_.Text11);
    s.fileName = textOf(ui_.Text12);
    s.authorFirstName = textOf(ui_.Text14);
    s.authorLastName = textOf(ui_.Text15);
    return s;
}

void Armory::Text12_Change()
{
    ui_.Command1->setEnabled(!ui_.Text12->text().isEmpty());
}

void Armory::Command1_Click()
{
    if (!forms::mayReplace(this, textOf(ui_.Text12), ReportKind::Weapon, QString::fromUtf8(kTitle)))
        return;
    // The writer commits before it returns: a report that fails at its end is never announced as saved.
    const bool saved = forms::writeOrWarn(this, QString::fromUtf8(kTitle), [&] { writeWeaponReport(channel_, sheet()); });
    if (!saved)
        return;
    changed_ = false;
    forms::inform(this, QStringLiteral("Die Waffe wurde erfolgreich erstellt und gespeichert."), QStringLiteral("Hinweis"));
}

void setWeaponChannel(ReportChannel* channel)
{
    installedChannel = channel;
}

void defineWeaponForms()
{
    forms::FormRegistry::instance().define(QStringLiteral("Armory"), [] {
        if (!installedChannel)
            throw std::logic_error("no weapon channel installed");
        return new Armory(*installedChannel);
    });
}

}  // namespace vsk
