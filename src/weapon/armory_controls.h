#pragma once

#include "forms/control_table.h"
#include "vsk/app_info.h"
#include "weapon/weapon_report.h"

namespace vsk {

inline const forms::FormProperties armoryWindow{"Armory", "VSK-Armory", 4680, 3195, pictures::Tool::Weapon, forms::Placement::Maximized,
                                                forms::Border::Sizable};

// The weapon editor's controls as the designer placed them; each box names the field of the sheet it holds.
struct ArmoryControls : forms::Declaration {
    static constexpr forms::Font kLarge{"MS Sans Serif", 13.5};
    // Sorted as shown.
    static constexpr const char* kCategories[] = {
        "Äxte und Beile", "Infanteriewaffen", "Kettenwaffen", "Messer", "Peitschen", "Scharfe Hiebwaffen\t", "Schusswaffen",
        "Schwerter", "Speere und Stäbe", "Stichwaffen", "Stumpfe Hiebwaffen", "Trickwaffen", "Wurfwaffen", "Zweihänder",
    };

    // clang-format off
    // role, then the row: name, kind, in, caption, Left, Top, Width, Height (twips), TabIndex, Other
    Row<QGroupBox>      basicsFrame       {this, {"Frame1",   Kind::Frame,             "",        "Grundlegende Waffeninformationen",         120,  120, 8295, 2175,  0}};
    Row<QGroupBox>      nameFrame         {this, {"Frame2",   Kind::Frame,             "Frame1",  "Name der Waffe",                           120,  360, 4215,  615,  1}};
    Row<QLineEdit>      name              {this, {"Text1",    Kind::TextBox,           "Frame2",  "",                                         120,  240, 3975,  285,  2, {.accessibleName = "Name der Waffe", .holds = text<&WeaponSheet::name>()}}};
    Row<QGroupBox>      lengthFrame       {this, {"Frame3",   Kind::Frame,             "Frame1",  "Länge der Waffe",                         4560,  360, 1575,  615,  3}};
    Row<QLineEdit>      length            {this, {"Text2",    Kind::TextBox,           "Frame3",  "",                                         120,  240, 1335,  285,  4, {.accessibleName = "Länge der Waffe", .holds = text<&WeaponSheet::length>()}}};
    Row<QGroupBox>      weightFrame       {this, {"Frame4",   Kind::Frame,             "Frame1",  "Gewicht der Waffe",                       6240,  360, 1575,  615,  5}};
    Row<QLineEdit>      weight            {this, {"Text3",    Kind::TextBox,           "Frame4",  "",                                         120,  240, 1335,  285,  6, {.accessibleName = "Gewicht der Waffe", .holds = text<&WeaponSheet::weight>()}}};
    Row<QGroupBox>      descriptionFrame  {this, {"Frame5",   Kind::Frame,             "Frame1",  "Beschreibung der Waffe",                   120, 1080, 8055,  975,  7}};
    Row<QPlainTextEdit> description       {this, {"Text4",    Kind::MultiLineTextBox,  "Frame5",  "",                                         120,  240, 7815,  615,  8, {.accessibleName = "Beschreibung der Waffe", .holds = text<&WeaponSheet::description>()}}};
    Row<QGroupBox>      gameFrame         {this, {"Frame6",   Kind::Frame,             "",        "Spieltechnische Werte und Eigenschaften",  120, 2400, 5295, 3735,  9}};
    Row<QGroupBox>      damageFrame       {this, {"Frame7",   Kind::Frame,             "Frame6",  "Schaden",                                  120,  360, 1455, 1335, 10}};
    Row<QLineEdit>      damageDice        {this, {"Text5",    Kind::TextBox,           "Frame7",  "",                                         120,  240,  375,  375, 11, {.accessibleName = "Schaden: Würfel", .holds = text<&WeaponSheet::damageDice>()}}};
    Row<QLabel>         diceSign          {this, {"Label1",   Kind::Label,             "Frame7",  "W+",                                       515,  240,  615,  375, 12, {.font = kLarge}}};
    Row<QLineEdit>      damageBonus       {this, {"Text6",    Kind::TextBox,           "Frame7",  "",                                         960,  240,  375,  375, 13, {.accessibleName = "Schaden: Zuschlag nach W+", .holds = text<&WeaponSheet::damageBonus>()}}};
    Row<QWidget>        damageLine        {this, {"Line1",    Kind::Line,              "Frame7",  "",                                           0,  720, 1440,  720}};
    Row<QLabel>         strengthSign      {this, {"Label2",   Kind::Label,             "Frame7",  "KK-",                                      120,  840,  495,  375, 14, {.font = kLarge}}};
    Row<QLineEdit>      strengthBonus     {this, {"Text7",    Kind::TextBox,           "Frame7",  "",                                         720,  840,  375,  375, 15, {.accessibleName = "Schaden: Körperkraftzuschlag KK-", .holds = text<&WeaponSheet::strengthBonus>()}}};
    Row<QGroupBox>      comparisonFrame   {this, {"Frame8",   Kind::Frame,             "Frame6",  "Waffenvergleich",                          120, 1920, 1455,  615, 16}};
    Row<QLineEdit>      comparisonLeft    {this, {"Text8",    Kind::TextBox,           "Frame8",  "",                                         120,  240,  495,  285, 17, {.accessibleName = "Waffenvergleich: linker Wert", .holds = text<&WeaponSheet::comparisonLeft>()}}};
    Row<QLineEdit>      comparisonRight   {this, {"Text9",    Kind::TextBox,           "Frame8",  "",                                         840,  240,  495,  285, 18, {.accessibleName = "Waffenvergleich: rechter Wert", .holds = text<&WeaponSheet::comparisonRight>()}}};
    Row<QLabel>         comparisonSlash   {this, {"Label3",   Kind::Label,             "Frame8",  "/",                                        720,  200,  135,  375, 19, {.font = kLarge}}};
    Row<QGroupBox>      categoryFrame     {this, {"Frame9",   Kind::Frame,             "Frame6",  "Kategorie der Waffe",                     1800,  360, 2775,  735, 20}};
    Row<QComboBox>      category          {this, {"Combo1",   Kind::ComboBox,          "Frame9",  "Wählen sie die Art der Waffe",             120,  240, 2535,  315, 21, {.accessibleName = "Kategorie der Waffe", .items = kCategories, .holds = text<&WeaponSheet::category>()}}};
    Row<QGroupBox>      propertiesFrame   {this, {"Frame10",  Kind::Frame,             "Frame6",  "Besondere Eigenschaften",                 1800, 1200, 2775, 2415, 22}};
    Row<QCheckBox>      isUnique          {this, {"Check7",   Kind::CheckBox,          "Frame10", "Einzigartige Waffe",                       120,  240, 2535,  255, 29, {.holds = check<&WeaponSheet::isUnique>()}}};
    Row<QCheckBox>      privilegedOnly    {this, {"Check1",   Kind::CheckBox,          "Frame10", "Nur für Privilegierte",                    120,  480, 2535,  315, 23, {.holds = check<&WeaponSheet::privilegedOnly>()}}};
    Row<QCheckBox>      isMagic           {this, {"Check2",   Kind::CheckBox,          "Frame10", "Magische Waffe",                           120,  720, 2535,  315, 24, {.holds = check<&WeaponSheet::isMagic>()}}};
    Row<QCheckBox>      isRitual          {this, {"Check3",   Kind::CheckBox,          "Frame10", "Rituelle bzw. religiöse Waffe",            120,  960, 2415,  315, 25, {.holds = check<&WeaponSheet::isRitual>()}}};
    Row<QCheckBox>      dwarvesOnly       {this, {"Check4",   Kind::CheckBox,          "Frame10", "Nur für Zwerge",                           120, 1200, 2535,  315, 26, {.holds = check<&WeaponSheet::dwarvesOnly>()}}};
    Row<QCheckBox>      notForDwarves     {this, {"Check5",   Kind::CheckBox,          "Frame10", "Ungeeignet für Zwerge",                    120, 1440, 2535,  315, 27, {.holds = check<&WeaponSheet::notForDwarves>()}}};
    Row<QCheckBox>      twoHanded         {this, {"Check6",   Kind::CheckBox,          "Frame10", "Zweihandwaffe",                            120, 1680, 2535,  375, 28, {.holds = check<&WeaponSheet::twoHanded>()}}};
    Row<QCheckBox>      isIllegal         {this, {"Check9",   Kind::CheckBox,          "Frame10", "Verbotene bzw. illegale Waffe",            120, 2040, 2535,  195, 44, {.holds = check<&WeaponSheet::isIllegal>()}}};
    Row<QGroupBox>      breakageFrame     {this, {"Frame14",  Kind::Frame,             "Frame6",  "Bruchfaktor",                              120, 2760, 1575,  855, 41}};
    Row<QLineEdit>      breakageFactor    {this, {"Text13",   Kind::TextBox,           "Frame14", "",                                         120,  240,  495,  285, 42, {.accessibleName = "Bruchfaktor", .holds = text<&WeaponSheet::breakageFactor>()}}};
    Row<QCheckBox>      indestructible    {this, {"Check8",   Kind::CheckBox,          "Frame14", "Unzerstörbar",                             120,  600, 1335,  195, 43, {.holds = check<&WeaponSheet::indestructible>()}}};
    Row<QGroupBox>      tradeFrame        {this, {"Frame11",  Kind::Frame,             "",        "Handelstechnische Eigenschaften",         5520, 2400, 2895, 3735, 31}};
    Row<QGroupBox>      priceFrame        {this, {"Frame12",  Kind::Frame,             "Frame11", "Normalpreis der Waffe",                    120,  360, 2655,  615, 32}};
    Row<QLineEdit>      price             {this, {"Text10",   Kind::TextBox,           "Frame12", "",                                         120,  240, 2415,  285, 33, {.accessibleName = "Normalpreis der Waffe", .holds = text<&WeaponSheet::price>()}}};
    Row<QGroupBox>      tradeRemarksFrame {this, {"Frame13",  Kind::Frame,             "Frame11", "Besonderheiten beim Handel",               120, 1200, 2655, 2415, 34}};
    Row<QPlainTextEdit> tradeRemarks      {this, {"Text11",   Kind::MultiLineTextBox,  "Frame13", "",                                         120,  240, 2415, 2055, 35, {.accessibleName = "Besonderheiten beim Handel", .holds = text<&WeaponSheet::tradeRemarks>()}}};
    Row<QLabel>         vskTitle          {this, {"Label5",   Kind::Label,             "",        "VSK",                                     8760, -240, 3375, 2175, 36, {.font = {"Nosferatu", 72, true, true}}}};
    Row<QLabel>         armoryTitle       {this, {"Label6",   Kind::Label,             "",        "Armory",                                  8520, 1320, 3255,  975, 37, {.font = {"Nosferatu", 48, true}}}};
    Row<QLabel>         picture           {this, {"Image1",   Kind::Image,             "",        "",                                        8520, 2400, 3240, 5280, -1, {.picture = pictures::Tool::Weapon, .stretch = true}}};
    Row<QLabel>         firstNameLabel    {this, {"Label8",   Kind::Label,             "",        "Ihr Vorname:",                             120, 6240,  975,  255, 45, {.buddy = "Text14"}}};
    Row<QLineEdit>      authorFirstName   {this, {"Text14",   Kind::TextBox,           "",        "",                                        1200, 6240, 2295,  285, 46, {.holds = text<&WeaponSheet::authorFirstName>()}}};
    Row<QLabel>         lastNameLabel     {this, {"Label9",   Kind::Label,             "",        "Ihr Nachname:",                           4200, 6240, 1095,  255, 47, {.buddy = "Text15"}}};
    Row<QLineEdit>      authorLastName    {this, {"Text15",   Kind::TextBox,           "",        "",                                        5520, 6240, 2895,  285, 48, {.holds = text<&WeaponSheet::authorLastName>()}}};
    Row<QLabel>         fileNameLabel     {this, {"Label7",   Kind::Label,             "",        "Name der Textdatei, in der die Waffe gespeichert werden soll:", 120, 6720, 4455, 255, 40, {.wordWrap = false, .buddy = "Text12"}}};
    Row<QLineEdit>      fileName          {this, {"Text12",   Kind::TextBox,           "",        "",                                        4560, 6720, 3855,  285, 39, {.holds = text<&WeaponSheet::fileName>()}}};
    Row<QPushButton>    save              {this, {"Command1", Kind::CommandButton,     "",        "OK, VSK-Armory, ich habe meine Werte verteilt - du frickelst daraus jetzt eine Waffe und speicherst sie !!!", 120, 7080, 8295,  495, 38, {.disabled = true}}};
    Row<QLabel>         makerNotice       {this, {"Label4",   Kind::Label,             "",        appinfo::makerNotice,                        480, 7680, 8775,  495, 30, {.font = kLarge}}};
    // clang-format on
};

}  // namespace vsk
