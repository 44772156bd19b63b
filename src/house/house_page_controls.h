#pragma once

#include <string>

#include "forms/control_table.h"
#include "house/house_report.h"

namespace vsk {

// What page 1 holds: the report begins with the file name, and ends with the author's names.
struct HouseStart {
    std::string firstName;
    std::string lastName;
    std::string fileName;
};

inline forms::FormProperties housePageWindow(const char* name, int clientWidth, int clientHeight)
{
    return {name, "VSK-House", clientWidth, clientHeight, pictures::Tool::House, forms::Placement::Centred, forms::Border::Sizable};
}

inline const forms::FormProperties houseWindow = housePageWindow("House", 4680, 2955);
inline const forms::FormProperties house2Window = housePageWindow("House2", 4680, 4350);
inline const forms::FormProperties house3Window = housePageWindow("House3", 4680, 3750);
inline const forms::FormProperties house4Window = housePageWindow("House4", 4680, 3570);

// The pages' controls as the designer placed them; each box names the field it holds.
// A row: name, kind, in, caption, Left, Top, Width, Height (twips), TabIndex, Other.

// Page 1: the author's names and the file name.
struct HouseControls : forms::Declaration {
    // clang-format off
    Row<QGroupBox>   generalFrame       {this, {"Frame1",   Kind::Frame,         "",       "Allgemeine Informationen",                      0,    0, 4695, 2415, 0}};
    Row<QLabel>      firstNameLabel     {this, {"Label1",   Kind::Label,         "Frame1", "Ihr Vorname:",                                120,  360, 4455,  255, 1, {.buddy = "Text1"}}};
    Row<QLineEdit>   firstName          {this, {"Text1",    Kind::TextBox,       "Frame1", "",                                            120,  600, 4455,  285, 2, {.holds = text<&HouseStart::firstName>()}}};
    Row<QLabel>      lastNameLabel      {this, {"Label2",   Kind::Label,         "Frame1", "Ihr Nachname:",                               120,  960, 4455,  255, 3, {.buddy = "Text2"}}};
    Row<QLineEdit>   lastName           {this, {"Text2",    Kind::TextBox,       "Frame1", "",                                            120, 1200, 4455,  285, 4, {.holds = text<&HouseStart::lastName>()}}};
    Row<QLabel>      fileNameLabel      {this, {"Label3",   Kind::Label,         "Frame1", "Name der Textdatei, in der das Gebäude gespeichert werden soll:", 120, 1560, 4455,  375, 5, {.buddy = "Text3"}}};
    Row<QLineEdit>   fileName           {this, {"Text3",    Kind::TextBox,       "Frame1", "",                                            120, 2040, 4455,  285, 6, {.holds = text<&HouseStart::fileName>()}}};
    Row<QPushButton> ok                 {this, {"Command1", Kind::CommandButton, "",       "Ok",                                            0, 2520, 4575,  375, 7}};
    // clang-format on
};

// Page 2: general information on the building.
struct House2Controls : forms::Declaration {
    // clang-format off
    Row<QGroupBox>   generalFrame       {this, {"Frame1",   Kind::Frame,         "",       "Allgemeine Gebäudeinformationen:",              0,    0, 4695, 3975, 0}};
    Row<QLabel>      nameLabel          {this, {"Label1",   Kind::Label,         "Frame1", "Name des Gebäudes:",                          120,  360, 4455,  255, 1, {.buddy = "Text1"}}};
    Row<QLineEdit>   name               {this, {"Text1",    Kind::TextBox,       "Frame1", "",                                            120,  600, 4455,  285, 2, {.holds = text<&HouseGeneral::name>()}}};
    Row<QLabel>      purposeLabel       {this, {"Label2",   Kind::Label,         "Frame1", "Zweck des Gebäudes:",                         120,  960, 4455,  255, 3, {.buddy = "Text2"}}};
    Row<QLineEdit>   purpose            {this, {"Text2",    Kind::TextBox,       "Frame1", "",                                            120, 1200, 4455,  285, 4, {.holds = text<&HouseGeneral::purpose>()}}};
    Row<QLabel>      dimensionsLabel    {this, {"Label3",   Kind::Label,         "Frame1", "Maße des Gebäudes (Länge x Breite x Höhe):",  120, 1560, 4455,  255, 5, {.buddy = "Text3"}}};
    Row<QLineEdit>   dimensions         {this, {"Text3",    Kind::TextBox,       "Frame1", "",                                            120, 1800, 4455,  285, 6, {.holds = text<&HouseGeneral::dimensions>()}}};
    Row<QLabel>      locationLabel      {this, {"Label4",   Kind::Label,         "Frame1", "Standort des Gebäudes:",                      120, 2160, 4455,  255, 7, {.buddy = "Text4"}}};
    Row<QLineEdit>   location           {this, {"Text4",    Kind::TextBox,       "Frame1", "",                                            120, 2400, 4455,  285, 8, {.holds = text<&HouseGeneral::location>()}}};
    Row<QLabel>      ownerLabel         {this, {"Label5",   Kind::Label,         "Frame1", "Besitzer des Gebäudes:",                      120, 2760, 4455,  255, 10, {.buddy = "Text5"}}};
    Row<QLineEdit>   owner              {this, {"Text5",    Kind::TextBox,       "Frame1", "",                                            120, 3000, 4455,  285, 11, {.holds = text<&HouseGeneral::owner>()}}};
    Row<QLabel>      fortificationLabel {this, {"Label6",   Kind::Label,         "Frame1", "Befestigungen des Gebäudes:",                 120, 3360, 4455,  255, 12, {.buddy = "Text6"}}};
    Row<QLineEdit>   fortification      {this, {"Text6",    Kind::TextBox,       "Frame1", "",                                            120, 3600, 4455,  285, 13, {.holds = text<&HouseGeneral::fortification>()}}};
    Row<QPushButton> ok                 {this, {"Command1", Kind::CommandButton, "",       "Ok",                                            0, 4080, 4695,  255, 9}};
    // clang-format on
};

// Page 3: visual properties.
struct House3Controls : forms::Declaration {
    // clang-format off
    Row<QGroupBox>   visualsFrame       {this, {"Frame1",   Kind::Frame,         "",       "Visuelle Eigenschaften des Gebäudes:",          0,    0, 4575, 3375, 0}};
    Row<QLabel>      materialLabel      {this, {"Label1",   Kind::Label,         "Frame1", "Baumaterial des Gebäudes:",                   120,  360, 4335,  255, 1, {.buddy = "Text1"}}};
    Row<QLineEdit>   material           {this, {"Text1",    Kind::TextBox,       "Frame1", "",                                            120,  600, 4335,  285, 2, {.holds = text<&HouseVisuals::material>()}}};
    Row<QLabel>      impressionLabel    {this, {"Label2",   Kind::Label,         "Frame1", "Äußerer Eindruck des Gebäudes:",              120,  960, 4335,  255, 3, {.buddy = "Text2"}}};
    Row<QLineEdit>   impression         {this, {"Text2",    Kind::TextBox,       "Frame1", "",                                            120, 1200, 4335,  285, 4, {.holds = text<&HouseVisuals::impression>()}}};
    Row<QLabel>      decorationsLabel   {this, {"Label3",   Kind::Label,         "Frame1", "Verzierungen des Gebäudes:",                  120, 1560, 4335,  255, 5, {.buddy = "Text3"}}};
    Row<QLineEdit>   decorations        {this, {"Text3",    Kind::TextBox,       "Frame1", "",                                            120, 1800, 4335,  285, 6, {.holds = text<&HouseVisuals::decorations>()}}};
    Row<QLabel>      beautyWealthLabel  {this, {"Label4",   Kind::Label,         "Frame1", "Schönheit / Reichtum des Gebäudes:",          120, 2160, 4335,  255, 7, {.buddy = "Text4"}}};
    Row<QLineEdit>   beautyWealth       {this, {"Text4",    Kind::TextBox,       "Frame1", "",                                            120, 2400, 4335,  285, 8, {.holds = text<&HouseVisuals::beautyWealth>()}}};
    Row<QLabel>      descriptionLabel   {this, {"Label5",   Kind::Label,         "Frame1", "Genaue Beschreibung:",                        120, 2760, 4335,  255, 9, {.buddy = "Text5"}}};
    Row<QLineEdit>   description        {this, {"Text5",    Kind::TextBox,       "Frame1", "",                                            120, 3000, 4335,  285, 10, {.holds = text<&HouseVisuals::description>()}}};
    Row<QPushButton> ok                 {this, {"Command1", Kind::CommandButton, "",       "Ok",                                            0, 3480, 4575,  255, 11}};
    // clang-format on
};

// Page 4: rooms.
struct House4Controls : forms::Declaration {
    // clang-format off
    Row<QGroupBox>   roomsFrame         {this, {"Frame1",   Kind::Frame,         "",       "Räume des Gebäudes:",                           0,    0, 4695, 3135, 0}};
    Row<QLabel>      functionLabel      {this, {"Label1",   Kind::Label,         "Frame1", "Funktion des Raumes:",                        120,  360, 4455,  255, 1, {.buddy = "Text1"}}};
    Row<QLineEdit>   function           {this, {"Text1",    Kind::TextBox,       "Frame1", "",                                            120,  600, 4455,  285, 2, {.holds = text<&HouseRoom::function>()}}};
    Row<QLabel>      dimensionsLabel    {this, {"Label2",   Kind::Label,         "Frame1", "Maße des Raumes:",                            120,  960, 4455,  255, 3, {.buddy = "Text2"}}};
    Row<QLineEdit>   dimensions         {this, {"Text2",    Kind::TextBox,       "Frame1", "",                                            120, 1200, 4455,  285, 4, {.holds = text<&HouseRoom::dimensions>()}}};
    Row<QLabel>      appearanceLabel    {this, {"Label3",   Kind::Label,         "Frame1", "Aussehen des Raumes:",                        120, 1560, 4455,  255, 5, {.buddy = "Text3"}}};
    Row<QLineEdit>   appearance         {this, {"Text3",    Kind::TextBox,       "Frame1", "",                                            120, 1800, 4455,  285, 6, {.holds = text<&HouseRoom::appearance>()}}};
    Row<QLabel>      particularsLabel   {this, {"Label4",   Kind::Label,         "Frame1", "Besonderheiten des Raumes:",                  120, 2160, 4455,  255, 7, {.buddy = "Text4"}}};
    Row<QLineEdit>   particulars        {this, {"Text4",    Kind::TextBox,       "Frame1", "",                                            120, 2400, 4455,  285, 8, {.holds = text<&HouseRoom::particulars>()}}};
    Row<QPushButton> add                {this, {"Command1", Kind::CommandButton, "Frame1", "Raum hinzufügen",                             120, 2760, 4455,  255, 9}};
    Row<QPushButton> finish             {this, {"Command2", Kind::CommandButton, "",       "Gebäude fertigstellen",                         0, 3240, 4695,  255, 10}};
    // clang-format on
};
}  // namespace vsk
