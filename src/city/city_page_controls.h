#pragma once

#include <string>

#include "city/city_report.h"
#include "forms/control_table.h"

namespace vsk {

// What page 1 holds: the report begins with it.
struct CityStart {
    std::string name;
    std::string inhabitants;
    std::string fileName;
};

// What page 4 holds: the report ends with it.
struct CityFinish {
    CitySpecials specials;
    std::string firstName;
    std::string lastName;
};

inline forms::FormProperties cityPageWindow(const char* name, int clientWidth, int clientHeight)
{
    return {name, "VSK-City", clientWidth, clientHeight, pictures::Tool::City, forms::Placement::Centred, forms::Border::Sizable};
}

inline const forms::FormProperties cityWindow = cityPageWindow("City", 4710, 3240);
inline const forms::FormProperties city2Window = cityPageWindow("City2", 4680, 3600);
inline const forms::FormProperties city3Window = cityPageWindow("City3", 4680, 4140);
inline const forms::FormProperties city4Window = cityPageWindow("City4", 4680, 6810);

// The pages' controls as the designer placed them; each box names the field it holds.
// A row: name, kind, in, caption, Left, Top, Width, Height (twips), TabIndex, Other.

// Page 1: city name, inhabitants, file name.
struct CityControls : forms::Declaration {
    // clang-format off
    Row<QLabel>      welcome            {this, {"Label1",   Kind::Label,         "",       "Willkommen bei VSK-City. Das Programm ist wie ein Assistent aufgebaut, sie müssen also nur das eingeben, was das Programm gerade verlangt.", 0,    0, 4695,  615, 0}};
    Row<QGroupBox>   basicsFrame        {this, {"Frame1",   Kind::Frame,         "",       "Grundlegende Stadtinformationen",                           0,  720, 4695, 2175, 1}};
    Row<QLabel>      nameLabel          {this, {"Label2",   Kind::Label,         "Frame1", "Name der Stadt:",                                         120,  360, 4335,  255, 2, {.buddy = "Text1"}}};
    Row<QLineEdit>   name               {this, {"Text1",    Kind::TextBox,       "Frame1", "",                                                        120,  600, 4455,  285, 3, {.holds = text<&CityStart::name>()}}};
    Row<QLabel>      inhabitantsLabel   {this, {"Label3",   Kind::Label,         "Frame1", "Anzahl der Einwohner:",                                   120,  960, 4455,  255, 4, {.buddy = "Text2"}}};
    Row<QLineEdit>   inhabitants        {this, {"Text2",    Kind::TextBox,       "Frame1", "",                                                        120, 1200, 4455,  285, 5, {.holds = text<&CityStart::inhabitants>()}}};
    // Sized to its text: the stand-in for the standard font runs a few pixels wider than the box.
    Row<QLabel>      fileNameLabel      {this, {"Label4",   Kind::Label,         "Frame1", "Name der Textdatei, in der die Stadt gespeichert werden soll:", 120, 1560, 4335,  255, 6, {.autoSize = true, .buddy = "Text3"}}};
    Row<QLineEdit>   fileName           {this, {"Text3",    Kind::TextBox,       "Frame1", "",                                                        120, 1800, 4455,  285, 7, {.holds = text<&CityStart::fileName>()}}};
    Row<QPushButton> ok                 {this, {"Command1", Kind::CommandButton, "",       "Ok",                                                        0, 3000, 4695,  255, 8}};
    // clang-format on
};

// Page 2: temples.
struct City2Controls : forms::Declaration {
    // clang-format off
    Row<QGroupBox>   templeFrame        {this, {"Frame1",   Kind::Frame,         "",       "Religiöse Informationen",                                   0,    0, 4575, 3135, 0}};
    Row<QLabel>      deityLabel         {this, {"Label1",   Kind::Label,         "Frame1", "Gottheit:",                                               120,  360, 4095,  255, 2, {.buddy = "Text1"}}};
    Row<QLineEdit>   deity              {this, {"Text1",    Kind::TextBox,       "Frame1", "",                                                        120,  600, 4335,  285, 1, {.holds = text<&CityTemple::deity>()}}};
    Row<QLabel>      sizeLabel          {this, {"Label2",   Kind::Label,         "Frame1", "Größe des Tempels:",                                      120,  960, 4335,  255, 3, {.buddy = "Text2"}}};
    Row<QLineEdit>   size               {this, {"Text2",    Kind::TextBox,       "Frame1", "",                                                        120, 1200, 4335,  285, 4, {.holds = text<&CityTemple::size>()}}};
    Row<QLabel>      splendourLabel     {this, {"Label3",   Kind::Label,         "Frame1", "Schönheit / Reichtum des Tempels:",                       120, 1560, 4335,  255, 5, {.buddy = "Text3"}}};
    Row<QLineEdit>   splendour          {this, {"Text3",    Kind::TextBox,       "Frame1", "",                                                        120, 1800, 4335,  285, 6, {.holds = text<&CityTemple::splendour>()}}};
    Row<QLabel>      consecratedLabel   {this, {"Label4",   Kind::Label,         "Frame1", "Namen der Geweihten:",                                    120, 2160, 4335,  255, 7, {.buddy = "Text4"}}};
    Row<QLineEdit>   consecrated        {this, {"Text4",    Kind::TextBox,       "Frame1", "",                                                        120, 2400, 4335,  285, 8, {.holds = text<&CityTemple::consecrated>()}}};
    Row<QPushButton> add                {this, {"Command1", Kind::CommandButton, "Frame1", "Tempel hinzufügen",                                       120, 2760, 4335,  255, 9}};
    Row<QPushButton> ok                 {this, {"Command2", Kind::CommandButton, "",       "Ok",                                                        0, 3240, 4695,  315, 10}};
    // clang-format on
};

// Page 3: businesses and services.
struct City3Controls : forms::Declaration {
    // clang-format off
    Row<QGroupBox>   businessFrame      {this, {"Frame1",   Kind::Frame,         "",       "Gewerbliche Informationen:",                                0,    0, 4575, 3735, 0}};
    Row<QLabel>      kindLabel          {this, {"Label1",   Kind::Label,         "Frame1", "Art des Betriebes / der Dienstleistung:",                 120,  360, 4335,  255, 1, {.buddy = "Text1"}}};
    Row<QLineEdit>   kind               {this, {"Text1",    Kind::TextBox,       "Frame1", "",                                                        120,  600, 4335,  285, 2, {.holds = text<&CityBusiness::kind>()}}};
    Row<QLabel>      qualityLabel       {this, {"Label2",   Kind::Label,         "Frame1", "Qualität:",                                               120,  960, 4335,  255, 3, {.buddy = "Text2"}}};
    Row<QLineEdit>   quality            {this, {"Text2",    Kind::TextBox,       "Frame1", "",                                                        120, 1200, 4335,  285, 4, {.holds = text<&CityBusiness::quality>()}}};
    Row<QLabel>      priceLabel         {this, {"Label3",   Kind::Label,         "Frame1", "Preis:",                                                  120, 1560, 4335,  255, 5, {.buddy = "Text3"}}};
    Row<QLineEdit>   price              {this, {"Text3",    Kind::TextBox,       "Frame1", "",                                                        120, 1800, 4335,  285, 6, {.holds = text<&CityBusiness::price>()}}};
    Row<QLabel>      specialInfoLabel   {this, {"Label5",   Kind::Label,         "Frame1", "Spezielle Informationen:",                                120, 2160, 4335,  255, 10, {.buddy = "Text5"}}};
    Row<QLineEdit>   specialInfo        {this, {"Text5",    Kind::TextBox,       "Frame1", "",                                                        120, 2400, 4335,  285, 11, {.holds = text<&CityBusiness::specialInfo>()}}};
    Row<QLabel>      employeesLabel     {this, {"Label4",   Kind::Label,         "Frame1", "Namen der Angestellten:",                                 120, 2760, 4335,  255, 7, {.buddy = "Text4"}}};
    Row<QLineEdit>   employees          {this, {"Text4",    Kind::TextBox,       "Frame1", "",                                                        120, 3000, 4335,  285, 8, {.holds = text<&CityBusiness::employees>()}}};
    Row<QPushButton> add                {this, {"Command1", Kind::CommandButton, "Frame1", "Betrieb / Dienstleistung hinzufügen",                     120, 3360, 4335,  255, 9}};
    Row<QPushButton> ok                 {this, {"Command2", Kind::CommandButton, "",       "Ok",                                                        0, 3840, 4575,  255, 12}};
    // clang-format on
};

// Page 4: special facts and the author.
struct City4Controls : forms::Declaration {
    // clang-format off
    Row<QGroupBox>   specialsFrame      {this, {"Frame1",   Kind::Frame,         "",       "Spezielle Informationen:",                                  0,    0, 4575, 5175, 0}};
    Row<QLabel>      locationLabel      {this, {"Label1",   Kind::Label,         "Frame1", "Wo liegt die Stadt ?",                                    120,  360, 4335,  255, 1, {.buddy = "Text1"}}};
    Row<QLineEdit>   location           {this, {"Text1",    Kind::TextBox,       "Frame1", "",                                                        120,  600, 4335,  285, 2, {.holds = text<&CityFinish::specials, &CitySpecials::location>()}}};
    Row<QLabel>      rulerLabel         {this, {"Label2",   Kind::Label,         "Frame1", "Wer regiert die Stadt ?",                                 120,  960, 4335,  255, 3, {.buddy = "Text2"}}};
    Row<QLineEdit>   ruler              {this, {"Text2",    Kind::TextBox,       "Frame1", "",                                                        120, 1200, 4335,  285, 4, {.holds = text<&CityFinish::specials, &CitySpecials::ruler>()}}};
    Row<QLabel>      crimeLabel         {this, {"Label3",   Kind::Label,         "Frame1", "Höhe der Kriminalität:",                                  120, 1560, 4335,  255, 5, {.buddy = "Text3"}}};
    Row<QLineEdit>   crime              {this, {"Text3",    Kind::TextBox,       "Frame1", "",                                                        120, 1800, 4335,  285, 6, {.holds = text<&CityFinish::specials, &CitySpecials::crime>()}}};
    Row<QLabel>      mainIndustryLabel  {this, {"Label4",   Kind::Label,         "Frame1", "Hauptwirtschaftszweig der Stadt:",                        120, 2160, 4335,  255, 7, {.buddy = "Text4"}}};
    Row<QLineEdit>   mainIndustry       {this, {"Text4",    Kind::TextBox,       "Frame1", "",                                                        120, 2400, 4335,  285, 8, {.holds = text<&CityFinish::specials, &CitySpecials::mainIndustry>()}}};
    Row<QLabel>      wealthLabel        {this, {"Label5",   Kind::Label,         "Frame1", "Allgemeiner Reichtum der Stadt:",                         120, 2760, 4335,  255, 9, {.buddy = "Text5"}}};
    Row<QLineEdit>   wealth             {this, {"Text5",    Kind::TextBox,       "Frame1", "",                                                        120, 3000, 4335,  285, 10, {.holds = text<&CityFinish::specials, &CitySpecials::wealth>()}}};
    Row<QLabel>      fortificationLabel {this, {"Label6",   Kind::Label,         "Frame1", "Befestigung / Wachen der Stadt:",                         120, 3360, 4335,  255, 11, {.buddy = "Text6"}}};
    Row<QLineEdit>   fortification      {this, {"Text6",    Kind::TextBox,       "Frame1", "",                                                        120, 3600, 4335,  285, 12, {.holds = text<&CityFinish::specials, &CitySpecials::fortification>()}}};
    Row<QLabel>      racesLabel         {this, {"Label7",   Kind::Label,         "Frame1", "Rassen der Einwohner:",                                   120, 3960, 4335,  255, 13, {.buddy = "Text7"}}};
    Row<QLineEdit>   races              {this, {"Text7",    Kind::TextBox,       "Frame1", "",                                                        120, 4200, 4335,  285, 14, {.holds = text<&CityFinish::specials, &CitySpecials::races>()}}};
    Row<QLabel>      particularsLabel   {this, {"Label8",   Kind::Label,         "Frame1", "Sonstige Besonderheiten der Stadt:",                      120, 4560, 4335,  255, 15, {.buddy = "Text8"}}};
    Row<QLineEdit>   particulars        {this, {"Text8",    Kind::TextBox,       "Frame1", "",                                                        120, 4800, 4335,  285, 16, {.holds = text<&CityFinish::specials, &CitySpecials::particulars>()}}};
    Row<QLabel>      firstNameLabel     {this, {"Label9",   Kind::Label,         "",       "Ihr Vorname:",                                              0, 5280, 4455,  255, 18, {.buddy = "Text9"}}};
    Row<QLineEdit>   firstName          {this, {"Text9",    Kind::TextBox,       "",       "",                                                          0, 5520, 4575,  285, 19, {.holds = text<&CityFinish::firstName>()}}};
    Row<QLabel>      lastNameLabel      {this, {"Label10",  Kind::Label,         "",       "Ihr Nachname:",                                             0, 5880, 4575,  255, 20, {.buddy = "Text10"}}};
    Row<QLineEdit>   lastName           {this, {"Text10",   Kind::TextBox,       "",       "",                                                          0, 6120, 4575,  285, 21, {.holds = text<&CityFinish::lastName>()}}};
    Row<QPushButton> finish             {this, {"Command1", Kind::CommandButton, "",       "Stadt fertigstellen",                                       0, 6480, 4695,  315, 17}};
    // clang-format on
};
}  // namespace vsk
