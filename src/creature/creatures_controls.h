#pragma once

#include "creature/creature_report.h"
#include "forms/control_table.h"

namespace vsk {

inline const forms::FormProperties creaturesWindow{"Creatures", "VSK-Creatures", 4680, 3195, pictures::Tool::Creature,
                                                   forms::Placement::Maximized, forms::Border::Sizable};

// The creature editor's controls as the designer placed them; each box names the field of the sheet it holds.
struct CreaturesControls : forms::Declaration {
    static constexpr forms::Font kBody{"MS Sans Serif", 9.75};

    // clang-format off
    // role, then the row: name, kind, in, caption, Left, Top, Width, Height (twips), TabIndex, Other
    Row<QGroupBox>      generalFrame         {this, {"Frame1",   Kind::Frame,             "",       "Allgemeine Kreatureninformationen",        120,  120, 10815, 3015,  0}};
    Row<QGroupBox>      descriptionFrame     {this, {"Frame2",   Kind::Frame,             "Frame1", "Beschreibung der Kreatur",                 120,  240, 10455, 1215,  1}};
    Row<QLabel>         blankLabel           {this, {"Label4",   Kind::Label,             "Frame2", "",                                         120,  480,  3495,  255, 40}};
    Row<QLabel>         nameLabel            {this, {"Label5",   Kind::Label,             "Frame2", "Name der Kreatur:",                        120,  600,  3495,  255, 41, {.buddy = "Text6"}}};
    Row<QLineEdit>      name                 {this, {"Text6",    Kind::TextBox,           "Frame2", "",                                         120,  840,  3495,  285, 39, {.holds = text<&CreatureSheet::name>()}}};
    Row<QLabel>         descriptionLabel     {this, {"Label17",  Kind::Label,             "Frame2", "Beschreibung der Kreatur:",               3720,  120,  3255,  255, 74, {.buddy = "Text1"}}};
    Row<QPlainTextEdit> description          {this, {"Text1",    Kind::MultiLineTextBox,  "Frame2", "",                                        3720,  360,  6615,  735,  2, {.holds = text<&CreatureSheet::description>()}}};
    Row<QGroupBox>      habitatFrame         {this, {"Frame3",   Kind::Frame,             "Frame1", "Allgemeiner Lebensraum der Kreatur",       120, 1560,  3255, 1335,  3}};
    Row<QCheckBox>      livesOnLand          {this, {"Check1",   Kind::CheckBox,          "Frame3", "Lebt auf dem Land",                        120,  240,  3015,  255,  4, {.holds = check<&CreatureSheet::livesOnLand>()}}};
    Row<QCheckBox>      livesInWater         {this, {"Check2",   Kind::CheckBox,          "Frame3", "Lebt im Wasser",                           120,  480,  3015,  255,  5, {.holds = check<&CreatureSheet::livesInWater>()}}};
    Row<QCheckBox>      livesInOtherSphere   {this, {"Check3",   Kind::CheckBox,          "Frame3", "Lebt in einer anderen Sphäre",             120,  720,  3015,  255,  6, {.holds = check<&CreatureSheet::livesInOtherSphere>()}}};
    Row<QLineEdit>      habitatNote          {this, {"Text31",   Kind::TextBox,           "Frame3", "",                                         120,  960,  3015,  285, 82, {.accessibleName = "Allgemeiner Lebensraum der Kreatur", .holds = text<&CreatureSheet::habitatNote>()}}};
    Row<QGroupBox>      raceFrame            {this, {"Frame4",   Kind::Frame,             "Frame1", "Rasse der Kreatur",                       3480, 1560,  7095, 1335,  7}};
    Row<QCheckBox>      human                {this, {"Check4",   Kind::CheckBox,          "Frame4", "Menschlich",                               120,  240,  2415,  255,  8, {.holds = check<&CreatureSheet::human>()}}};
    Row<QCheckBox>      elven                {this, {"Check5",   Kind::CheckBox,          "Frame4", "Elfisch",                                  120,  480,  2535,  255,  9, {.holds = check<&CreatureSheet::elven>()}}};
    Row<QCheckBox>      dwarven              {this, {"Check6",   Kind::CheckBox,          "Frame4", "Zwergisch",                                120,  720,  2415,  255, 10, {.holds = check<&CreatureSheet::dwarven>()}}};
    Row<QCheckBox>      orcish               {this, {"Check7",   Kind::CheckBox,          "Frame4", "Orkisch, Goblinisch, Ogrisch...",          120,  960,  2535,  255, 11, {.holds = check<&CreatureSheet::orcish>()}}};
    Row<QCheckBox>      animal               {this, {"Check8",   Kind::CheckBox,          "Frame4", "Tierisch",                                2760,  240,  1095,  255, 12, {.holds = check<&CreatureSheet::animal>()}}};
    Row<QCheckBox>      spherical            {this, {"Check9",   Kind::CheckBox,          "Frame4", "Sphärisch",                               2760,  480,  1095,  255, 13, {.holds = check<&CreatureSheet::spherical>()}}};
    Row<QCheckBox>      undead               {this, {"Check10",  Kind::CheckBox,          "Frame4", "Untot",                                   2760,  720,  1095,  255, 14, {.holds = check<&CreatureSheet::undead>()}}};
    Row<QCheckBox>      magical              {this, {"Check11",  Kind::CheckBox,          "Frame4", "Magisch",                                 2760,  960,  1215,  255, 15, {.holds = check<&CreatureSheet::magical>()}}};
    Row<QCheckBox>      holy                 {this, {"Check12",  Kind::CheckBox,          "Frame4", "Heilig",                                  4080,  240,  2895,  255, 16, {.holds = check<&CreatureSheet::holy>()}}};
    Row<QCheckBox>      useful               {this, {"Check13",  Kind::CheckBox,          "Frame4", "Nützlich",                                4080,  480,  2895,  255, 17, {.holds = check<&CreatureSheet::useful>()}}};
    Row<QLineEdit>      raceNote             {this, {"Text30",   Kind::TextBox,           "Frame4", "",                                        4080,  720,  2895,  285, 81, {.accessibleName = "Rasse der Kreatur", .holds = text<&CreatureSheet::raceNote>()}}};
    Row<QGroupBox>      abilitiesFrame       {this, {"Frame5",   Kind::Frame,             "",       "Fähigkeiten der Kreatur",                  120, 3240,  3375, 1815, 18}};
    Row<QCheckBox>      canSwim              {this, {"Check14",  Kind::CheckBox,          "Frame5", "Kann schwimmen",                           120,  240,  3135,  255, 19, {.holds = check<&CreatureSheet::canSwim>()}}};
    Row<QCheckBox>      canFly               {this, {"Check15",  Kind::CheckBox,          "Frame5", "Kann fliegen",                             120,  480,  3135,  255, 20, {.holds = check<&CreatureSheet::canFly>()}}};
    Row<QCheckBox>      canUseWeapons        {this, {"Check16",  Kind::CheckBox,          "Frame5", "Kann Waffen benutzen",                     120,  720,  3135,  255, 21, {.holds = check<&CreatureSheet::canUseWeapons>()}}};
    Row<QCheckBox>      canCastSpells        {this, {"Check17",  Kind::CheckBox,          "Frame5", "Kann zaubern",                             120,  960,  3135,  255, 22, {.holds = check<&CreatureSheet::canCastSpells>()}}};
    Row<QCheckBox>      canClimb             {this, {"Check18",  Kind::CheckBox,          "Frame5", "Kann klettern",                            120, 1200,  3135,  255, 75, {.holds = check<&CreatureSheet::canClimb>()}}};
    Row<QLineEdit>      abilitiesNote        {this, {"Text29",   Kind::TextBox,           "Frame5", "",                                         120, 1440,  3135,  285, 80, {.accessibleName = "Fähigkeiten der Kreatur", .holds = text<&CreatureSheet::abilitiesNote>()}}};
    Row<QGroupBox>      intelligenceFrame    {this, {"Frame6",   Kind::Frame,             "",       "Intelligenzgrad",                         3600, 3240,  3495, 1815, 23}};
    Row<QRadioButton>   intelligence1        {this, {"Option1",  Kind::OptionButton,      "Frame6", "Folgt nur seinen Instinkten",              120,  240,  3255,  255, 24, {.holds = option<&CreatureSheet::intelligence>(1)}}};
    Row<QRadioButton>   intelligence2        {this, {"Option2",  Kind::OptionButton,      "Frame6", "Einfache Form von Intelligenz (Tiere)",    120,  480,  3255,  255, 25, {.holds = option<&CreatureSheet::intelligence>(2)}}};
    Row<QRadioButton>   intelligence3        {this, {"Option3",  Kind::OptionButton,      "Frame6", "Ausgeprägte Intelligenz (Ork)",            120,  720,  3255,  255, 26, {.holds = option<&CreatureSheet::intelligence>(3)}}};
    Row<QRadioButton>   intelligence4        {this, {"Option4",  Kind::OptionButton,      "Frame6", "Sehr ausgeprägte Intelligenz (Mensch)",    120,  960,  3255,  255, 27, {.holds = option<&CreatureSheet::intelligence>(4)}}};
    Row<QRadioButton>   intelligence5        {this, {"Option5",  Kind::OptionButton,      "Frame6", "Perfekte Intelligenz (Drachen)",           120, 1200,  3255,  255, 28, {.holds = option<&CreatureSheet::intelligence>(5)}}};
    Row<QRadioButton>   intelligence6        {this, {"Option6",  Kind::OptionButton,      "Frame6", "Spezieller Intelligenzwert:",              120, 1440,  2175,  255, 36, {.holds = option<&CreatureSheet::intelligence>(6)}}};
    Row<QLineEdit>      intelligenceValue    {this, {"Text5",    Kind::TextBox,           "Frame6", "",                                        2400, 1440,   975,  285, 37, {.accessibleName = "Spezieller Intelligenzwert", .holds = text<&CreatureSheet::intelligenceValue>()}}};
    Row<QGroupBox>      bodyFrame            {this, {"Frame7",   Kind::Frame,             "",       "Körperliche Eigenschaften der Kreatur",   7200, 3240,  3735, 1815, 29}};
    Row<QLineEdit>      size                 {this, {"Text2",    Kind::TextBox,           "Frame7", "",                                         120,  240,   495,  285, 30, {.holds = text<&CreatureSheet::size>()}}};
    Row<QLabel>         sizeLabel            {this, {"Label1",   Kind::Label,             "Frame7", "Größe der Kreatur",                        720,  240,  2295,  255, 31, {.font = kBody, .buddy = "Text2"}}};
    Row<QLineEdit>      speed                {this, {"Text3",    Kind::TextBox,           "Frame7", "",                                         120,  600,   495,  285, 32, {.holds = text<&CreatureSheet::speed>()}}};
    Row<QLabel>         speedLabel           {this, {"Label2",   Kind::Label,             "Frame7", "Geschwindigkeit der Kreatur",              720,  600,  2775,  255, 33, {.font = kBody, .buddy = "Text3"}}};
    Row<QLineEdit>      strength             {this, {"Text4",    Kind::TextBox,           "Frame7", "",                                         120,  960,   495,  285, 34, {.holds = text<&CreatureSheet::strength>()}}};
    Row<QLabel>         strengthLabel        {this, {"Label3",   Kind::Label,             "Frame7", "Stärke der Kreatur",                       720,  960,  2895,  255, 35, {.font = kBody, .buddy = "Text4"}}};
    Row<QLineEdit>      endurance            {this, {"Text20",   Kind::TextBox,           "Frame7", "",                                         120, 1320,   495,  285, 59, {.holds = text<&CreatureSheet::endurance>()}}};
    Row<QLabel>         enduranceLabel       {this, {"Label10",  Kind::Label,             "Frame7", "Ausdauer der Kreatur",                     720, 1320,  2655,  255, 60, {.font = kBody, .buddy = "Text20"}}};
    Row<QGroupBox>      combatFrame          {this, {"Frame8",   Kind::Frame,             "",       "Kampfwerte der Kreatur",                  3600, 5160,  7335, 3015, 38}};
    Row<QLabel>         weaponLabel          {this, {"Label6",   Kind::Label,             "Frame8", "Waffe:",                                   120,  360,  1575,  255, 46}};
    Row<QLineEdit>      weapon1              {this, {"Text7",    Kind::TextBox,           "Frame8", "",                                         120,  600,  1575,  285, 42, {.accessibleName = "Waffe 1", .holds = text<&CreatureSheet::weapons, 0, &CreatureWeapon::weapon>()}}};
    Row<QLineEdit>      weapon2              {this, {"Text8",    Kind::TextBox,           "Frame8", "",                                         120,  960,  1575,  285, 43, {.accessibleName = "Waffe 2", .holds = text<&CreatureSheet::weapons, 1, &CreatureWeapon::weapon>()}}};
    Row<QLineEdit>      weapon3              {this, {"Text9",    Kind::TextBox,           "Frame8", "",                                         120, 1320,  1575,  285, 44, {.accessibleName = "Waffe 3", .holds = text<&CreatureSheet::weapons, 2, &CreatureWeapon::weapon>()}}};
    Row<QLineEdit>      weapon4              {this, {"Text10",   Kind::TextBox,           "Frame8", "",                                         120, 1680,  1575,  285, 45, {.accessibleName = "Waffe 4", .holds = text<&CreatureSheet::weapons, 3, &CreatureWeapon::weapon>()}}};
    Row<QLabel>         damageLabel          {this, {"Label7",   Kind::Label,             "Frame8", "Schaden:",                                2160,  360,  1095,  255, 51}};
    Row<QLineEdit>      damage1              {this, {"Text11",   Kind::TextBox,           "Frame8", "",                                        2160,  600,  1095,  285, 47, {.accessibleName = "Schaden der Waffe 1", .holds = text<&CreatureSheet::weapons, 0, &CreatureWeapon::damage>()}}};
    Row<QLineEdit>      damage2              {this, {"Text12",   Kind::TextBox,           "Frame8", "",                                        2160,  960,  1095,  285, 48, {.accessibleName = "Schaden der Waffe 2", .holds = text<&CreatureSheet::weapons, 1, &CreatureWeapon::damage>()}}};
    Row<QLineEdit>      damage3              {this, {"Text13",   Kind::TextBox,           "Frame8", "",                                        2160, 1320,  1095,  285, 49, {.accessibleName = "Schaden der Waffe 3", .holds = text<&CreatureSheet::weapons, 2, &CreatureWeapon::damage>()}}};
    Row<QLineEdit>      damage4              {this, {"Text14",   Kind::TextBox,           "Frame8", "",                                        2160, 1680,  1095,  285, 50, {.accessibleName = "Schaden der Waffe 4", .holds = text<&CreatureSheet::weapons, 3, &CreatureWeapon::damage>()}}};
    Row<QLabel>         attackLabel          {this, {"Label8",   Kind::Label,             "Frame8", "Attackewert:",                            3600,  360,  1695,  255, 56}};
    Row<QLineEdit>      attack1              {this, {"Text15",   Kind::TextBox,           "Frame8", "",                                        3600,  600,   735,  285, 52, {.accessibleName = "Attackewert der Waffe 1", .holds = text<&CreatureSheet::weapons, 0, &CreatureWeapon::attack>()}}};
    Row<QLineEdit>      attack2              {this, {"Text16",   Kind::TextBox,           "Frame8", "",                                        3600,  960,   735,  285, 53, {.accessibleName = "Attackewert der Waffe 2", .holds = text<&CreatureSheet::weapons, 1, &CreatureWeapon::attack>()}}};
    Row<QLineEdit>      attack3              {this, {"Text17",   Kind::TextBox,           "Frame8", "",                                        3600, 1320,   735,  285, 54, {.accessibleName = "Attackewert der Waffe 3", .holds = text<&CreatureSheet::weapons, 2, &CreatureWeapon::attack>()}}};
    Row<QLineEdit>      attack4              {this, {"Text18",   Kind::TextBox,           "Frame8", "",                                        3600, 1680,   735,  285, 55, {.accessibleName = "Attackewert der Waffe 4", .holds = text<&CreatureSheet::weapons, 3, &CreatureWeapon::attack>()}}};
    Row<QWidget>        combatLine           {this, {"Line1",    Kind::Line,              "Frame8", "",                                        4560,  360,  4560, 2040}};
    Row<QLabel>         armourLabel          {this, {"Label13",  Kind::Label,             "Frame8", "Rüstungsschutz:",                         4800,  360,  1935,  255, 66, {.buddy = "Text23"}}};
    Row<QLineEdit>      armour               {this, {"Text23",   Kind::TextBox,           "Frame8", "",                                        4800,  600,  1215,  285, 65, {.holds = text<&CreatureSheet::armour>()}}};
    Row<QLabel>         courageLabel         {this, {"Label14",  Kind::Label,             "Frame8", "Mut:",                                    4800, 1080,  1455,  255, 68, {.buddy = "Text24"}}};
    Row<QLineEdit>      courage              {this, {"Text24",   Kind::TextBox,           "Frame8", "",                                        4800, 1320,  1215,  285, 67, {.holds = text<&CreatureSheet::courage>()}}};
    Row<QLabel>         parryLabel           {this, {"Label9",   Kind::Label,             "Frame8", "Paradewert:",                              120, 2280,  1575,  255, 57, {.buddy = "Text19"}}};
    Row<QLineEdit>      parry                {this, {"Text19",   Kind::TextBox,           "Frame8", "",                                         120, 2520,   735,  285, 58, {.holds = text<&CreatureSheet::parry>()}}};
    Row<QLabel>         magicResistanceLabel {this, {"Label11",  Kind::Label,             "Frame8", "Magieresistenz:",                         2160, 2280,  1575,  255, 62, {.buddy = "Text21"}}};
    Row<QLineEdit>      magicResistance      {this, {"Text21",   Kind::TextBox,           "Frame8", "",                                        2160, 2520,  1095,  285, 61, {.holds = text<&CreatureSheet::magicResistance>()}}};
    Row<QLabel>         lifeEnergyLabel      {this, {"Label12",  Kind::Label,             "Frame8", "Lebensenergie:",                          3600, 2280,  1695,  255, 64, {.buddy = "Text22"}}};
    Row<QLineEdit>      lifeEnergy           {this, {"Text22",   Kind::TextBox,           "Frame8", "",                                        3600, 2520,   975,  285, 63, {.holds = text<&CreatureSheet::lifeEnergy>()}}};
    Row<QLabel>         monsterClassLabel    {this, {"Label15",  Kind::Label,             "Frame8", "Monsterklasse:",                          5520, 2280,  1695,  255, 70, {.buddy = "Text25"}}};
    Row<QLineEdit>      monsterClass         {this, {"Text25",   Kind::TextBox,           "Frame8", "",                                        5520, 2520,  1215,  285, 69, {.holds = text<&CreatureSheet::monsterClass>()}}};
    Row<QLabel>         firstNameLabel       {this, {"Label18",  Kind::Label,             "",       "Ihr Vorname:",                             120, 5280,  3375,  255, 76, {.buddy = "Text27"}}};
    Row<QLineEdit>      authorFirstName      {this, {"Text27",   Kind::TextBox,           "",       "",                                         120, 5520,  3375,  285, 77, {.holds = text<&CreatureSheet::authorFirstName>()}}};
    Row<QLabel>         lastNameLabel        {this, {"Label19",  Kind::Label,             "",       "Ihr Nachname:",                            120, 6000,  3375,  255, 78, {.buddy = "Text28"}}};
    Row<QLineEdit>      authorLastName       {this, {"Text28",   Kind::TextBox,           "",       "",                                         120, 6240,  3375,  285, 79, {.holds = text<&CreatureSheet::authorLastName>()}}};
    Row<QLabel>         fileNameLabel        {this, {"Label16",  Kind::Label,             "",       "Name der Textdatei:",                      120, 6720,  3375,  255, 73, {.buddy = "Text26"}}};
    Row<QLineEdit>      fileName             {this, {"Text26",   Kind::TextBox,           "",       "",                                         120, 6960,  3375,  285, 72, {.holds = text<&CreatureSheet::fileName>()}}};
    Row<QPushButton>    save                 {this, {"Command1", Kind::CommandButton,     "",       "Alle Werte sollen in einer Textdatei gespeichert werden !!!", 120, 7320,  3375,  855, 71}};
    // clang-format on
};

}  // namespace vsk
