#pragma once

// The tables of the launcher, the about box and the title screens: no Qt, so the layout file's
// generator reads them as the program does.

#include "forms/control_table.h"
#include "vsk/app_info.h"

namespace vsk {

struct Box {
    int left, top, width, height;
};

struct TitleScreenLook {
    const char* name;
    const char* editor;  // the editor's first form
    pictures::Tool tool;
    const char* start;
    Box command;
    const char* product;
    Box productBox;
    forms::Font productFont;
    Box logo;
    const char* warning;  // nullptr: none
    const char* tagline;  // nullptr: none
    Box taglineBox;
};

namespace windows {

using namespace forms;
using pictures::Tool;

// --- the launcher

inline constexpr Font launcherTitleFont{"Nosferatu", 15.75};

inline const FormProperties managerWindow{"Manager", appinfo::title, 7305, 7080, Tool::Factory, Placement::Centred, Border::Sizable};

inline const ControlTable managerTable = {
    // name       kind                in  caption                               Left  Top   Width Height TabIndex Other
    {"Shape2",   Kind::Rectangle,     "", "",                                    360,  360, 2895, 2415},
    {"Shape3",   Kind::Rectangle,     "", "",                                   3840,  360, 3135, 2415},
    {"Shape1",   Kind::Rectangle,     "", "",                                    360, 2760, 2895, 2415},
    {"Shape4",   Kind::Rectangle,     "", "",                                   3840, 2760, 3135, 2415},
    {"Label1",   Kind::Label,         "", "VSK-Armory starten",                  480,  480, 2655,  495,  1, {.font = launcherTitleFont}},
    {"Command1", Kind::PictureButton, "", "",                                   1320,  960,  975,  975,  0, {.picture = Tool::Weapon, .accessibleName = "VSK-Armory starten"}},
    {"Label4",   Kind::Label,         "", "VSK-Armory erlaubt ihnen die einfache Erstellung detaillierter Waffen mit einer riesigen Fülle an Informationen.",
                                                                                 480, 2040, 2775,  615,  6},
    {"Label2",   Kind::Label,         "", "VSK-Creatures starten",              3960,  480, 2775,  495,  2, {.font = launcherTitleFont}},
    {"Command2", Kind::PictureButton, "", "",                                   4920,  960,  975,  975,  3, {.picture = Tool::Creature, .accessibleName = "VSK-Creatures starten"}},
    {"Label5",   Kind::Label,         "", "VSK-Creatures erlaubt ihnen die einfache Erstellung detaillierter Kreaturen mit einer riesigen Fülle an Informationen.",
                                                                                3960, 2040, 3015,  615,  7},
    {"Label7",   Kind::Label,         "", "VSK-City starten",                    480, 2880, 2655,  615,  9, {.font = launcherTitleFont}},
    {"Command4", Kind::PictureButton, "", "",                                   1320, 3360,  975,  975, 10, {.picture = Tool::City, .accessibleName = "VSK-City starten"}},
    {"Label8",   Kind::Label,         "", "VSK-City erlaubt ihnen die einfache Erstellung detaillierter Städte mit einer riesigen Fülle an Informationen.",
                                                                                 480, 4440, 2895,  855, 11},
    {"Label9",   Kind::Label,         "", "VSK-House starten",                  3960, 2880, 3015,  615, 12, {.font = launcherTitleFont}},
    {"Command5", Kind::PictureButton, "", "",                                   4920, 3360,  975,  975, 13, {.picture = Tool::House, .accessibleName = "VSK-House starten"}},
    {"Label10",  Kind::Label,         "", "VSK-House erlaubt ihnen die einfache Erstellung detaillierter Gebäude mit einer riesigen Fülle an Informationen.",
                                                                                3960, 4440, 3135,  855, 14},
    {"Command3", Kind::CommandButton, "", "Brannholt's VSK-Utilities verlassen", 2040, 5400, 3015,  375,  5},
    {"Label3",   Kind::Label,         "", appinfo::makerNoticeFirstLine,          240, 6000, 7335,  615,  4, {.font = {"MS Sans Serif", 24}}},
    {"Label6",   Kind::Label,         "", appinfo::makerNoticeSecondLine,         600, 6720, 6135,  375,  8, {.font = {"MS Sans Serif", 13.5}}},
};

// --- the about box

inline FormProperties infosWindow()
{
    FormProperties properties{"Infos", "Brannholt's VSK-Utilities - Informationen", 5730, 3555, Tool::Factory, Placement::Manual,
                  Border::FixedDialog};
    properties.showInTaskbar = false;
    properties.left = 2340;
    properties.top = 1935;
    return properties;
}

// As the about box has always carried it: runs of spaces push each tool onto a line of its own
// in the font it was laid out for.
inline constexpr const char* infosDescription =
    "Die Toolsammlung Brannholt's VSK-Utilities besteht aus folgenden Unterprogrammen:"
    "                                  "
    "- VSK-Armory, der Waffeneditor"
    "                                     "
    "- VSK-Creatures, der Kreatureneditor"
    "                             "
    "- VSK-City, dem Städteeditor"
    "                                         "
    "- VSK-House, dem Gebäudeeditor"
    "    ";

inline const ControlTable infosTable = {
    // name            kind                in  caption                  Left  Top   Width Height TabIndex Other
    {"picIcon",        Kind::PictureBox,    "", "",                       240,  240,  540,  540, 2, {.autoSize = true, .picture = Tool::Factory}},
    {"lblTitle",       Kind::Label,         "", "Titel der Anwendung",   1050,  240, 3885,  480, 3},
    {"lblVersion",     Kind::Label,         "", "Version",               1050,  780, 3885,  225, 4},
    {"lblDescription", Kind::Label,         "", infosDescription,            1050, 1125, 3885, 1170, 5},
    {"Line1(1)",       Kind::Line,          "", "",                        90, 2445, 5654, 2445, 6, {.rgb = 0x808080}},
    {"Line1(0)",       Kind::Line,          "", "",                       105, 2460, 5654, 2460, 7, {.rgb = 0xFFFFFF, .lineWidth = 2}},
    {"lblDisclaimer",  Kind::Label,         "", appinfo::makerNotice,     255, 2625, 3870,  825, 8},
    {"cmdOK",          Kind::CommandButton, "", "&OK",                   4245, 2625, 1260,  345, 0},
    {"cmdSysInfo",     Kind::CommandButton, "", "&System-Info...",       4260, 3075, 1245,  345, 1},
};

// --- the title screens

inline const TitleScreenLook titleScreenLooks[] = {
    {"ArmoryTitel", "Armory", Tool::Weapon,
     "VSK-Armory starten", {2160, 3000, 2295, 495},
     "VSK-Armory", {1920, 840, 5055, 1155}, {"Nosferatu", 45.75, true},
     {120, 795, 1695, 2385},
     "WICHTIG: Sie müssen Windows mit einer Auflösung von 800x600 oder höher betreiben um optimal mit VSK-Armory arbeiten zu können.",
     "Der ultimative Waffeneditor für VSK.", {720, 3600, 5775, 375}},
    {"CreaturesTitel", "Creatures", Tool::Creature,
     "VSK-Creatures starten", {2280, 3120, 2175, 495},
     "VSK-Creatures", {2160, 780, 4860, 990}, {"Nosferatu", 39.75, true},
     {360, 795, 1815, 2385},
     "WICHTIG: Sie müssen Windows mit einer Auflösung von 800x600 oder höher betreiben um optimal mit VSK-Creatures arbeiten zu können.",
     "Der ultimative Kreatureneditor für VSK", {480, 3600, 6135, 375}},
    {"CityTitel", "City", Tool::City,
     "VSK-City starten", {2520, 3480, 1935, 375},
     "VSK-City", {2520, 900, 3735, 1200}, {"Nosferatu", 48, true},
     {360, 795, 1815, 2385},
     "WICHTIG: Sie müssen Windows mit einer Auflösung von 800x600 oder höher betreiben um optimal mit VSK-City arbeiten zu können.",
     nullptr, {}},
    {"HouseTitel", "House", Tool::House,
     "VSK-House starten", {2520, 3480, 1935, 375},
     "VSK-House", {2520, 900, 4500, 1200}, {"Nosferatu", 48, false},
     {360, 795, 1815, 2385},
     nullptr,
     nullptr, {}},
};

inline constexpr Font titleScreenArial{"Arial", 8.25};

inline FormProperties titleScreenWindow(const TitleScreenLook& look)
{
    FormProperties properties{look.name, "", 7380, 4245, {}, Placement::Centred, Border::None};
    properties.showInTaskbar = false;
    return properties;
}

inline ControlTable titleScreenTable(const TitleScreenLook& look)
{
    const Box& c = look.command;
    const Box& p = look.productBox;
    const Box& i = look.logo;
    ControlTable table = {
        // name            kind                in        caption                              Left  Top   Width Height TabIndex Other
        {"Frame1",         Kind::Frame,         "",       "",                                   150,   60, 7080, 4050, 1},
        {"Command1",       Kind::CommandButton, "Frame1", look.start,                        c.left, c.top, c.width, c.height, 0},
        {"imgLogo",        Kind::Image,         "Frame1", "",                                i.left, i.top, i.width, i.height, 2, {.picture = look.tool, .stretch = true}},
        {"lblCopyright",   Kind::Label,         "Frame1", appinfo::makerNoticeFirstLine,      4560, 3060, 2415,  255, 3, {.font = titleScreenArial}},
        {"lblCompany",     Kind::Label,         "Frame1", appinfo::makerNoticeSecondLine,     4560, 3270, 2415,  255, 4, {.font = titleScreenArial}},
        {"lblVersion",     Kind::Label,         "Frame1", "Version",                          5970, 2700,  885,  285, 5, {.font = {"Arial", 12, true}, .align = Align::Right, .autoSize = true}},
        {"lblPlatform",    Kind::Label,         "Frame1", "for Windows 95",                   4515, 2340, 2340,  360, 6, {.font = {"Arial", 15.75, true}, .align = Align::Right, .autoSize = true}},
        {"lblProductName", Kind::Label,         "Frame1", look.product,                      p.left, p.top, p.width, p.height, 7, {.font = look.productFont, .autoSize = true}},
    };
    if (look.warning)
        table.push_back({"Label2", Kind::Label, "Frame1", look.warning, 120, 240, 6855, 495, 8});
    if (look.tagline) {
        const Box& t = look.taglineBox;
        table.push_back({"Label1", Kind::Label, "Frame1", look.tagline, t.left, t.top, t.width, t.height, 9,
                         {.font = {"MS Sans Serif", 18}}});
    }
    return table;
}

}  // namespace windows

using windows::infosDescription;
using windows::infosTable;
using windows::infosWindow;
using windows::managerTable;
using windows::managerWindow;
using windows::titleScreenLooks;
using windows::titleScreenTable;
using windows::titleScreenWindow;

}  // namespace vsk
