#include "app/title_screens.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/app_forms.h"
#include "forms/form_registry.h"
#include "forms/keys.h"
#include "forms/widgets.h"
#include "vsk/app_info.h"

namespace vsk {

using namespace forms;
using pictures::Tool;

struct Box {
    int left, top, width, height;
};

struct TitleScreenLook {
    const char* name;
    const char* editor;  // the editor's first form
    Tool tool;
    const char* start;
    Box command;
    const char* product;
    Box productBox;
    Font productFont;
    Box logo;
    const char* warning;  // nullptr: none
    const char* tagline;  // nullptr: none
    Box taglineBox;
};

namespace {

const TitleScreenLook looks[] = {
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

const Font arial{"Arial", 8.25};

FormProperties propertiesOf(const TitleScreenLook& look)
{
    FormProperties properties{look.name, "", 7380, 4245, {}, Placement::Centred, Border::None};
    properties.showInTaskbar = false;
    return properties;
}

ControlTable tableOf(const TitleScreenLook& look)
{
    const Box& c = look.command;
    const Box& p = look.productBox;
    const Box& i = look.logo;
    ControlTable table = {
        // name            kind                in        caption                              Left  Top   Width Height TabIndex Other
        {"Frame1",         Kind::Frame,         "",       "",                                   150,   60, 7080, 4050, 1},
        {"Command1",       Kind::CommandButton, "Frame1", look.start,                        c.left, c.top, c.width, c.height, 0},
        {"imgLogo",        Kind::Image,         "Frame1", "",                                i.left, i.top, i.width, i.height, 2, {.picture = look.tool, .stretch = true}},
        {"lblCopyright",   Kind::Label,         "Frame1", appinfo::makerNoticeFirstLine,      4560, 3060, 2415,  255, 3, {.font = arial}},
        {"lblCompany",     Kind::Label,         "Frame1", appinfo::makerNoticeSecondLine,     4560, 3270, 2415,  255, 4, {.font = arial}},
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

// A right-aligned label that sizes itself grows to the left: its right edge stays where the table puts it.
void keepRightEdge(QWidget* label, int rightTwips)
{
    label->adjustSize();
    label->move(px(rightTwips) - label->width(), label->y());
}

}  // namespace

TitleScreen::Controls TitleScreen::Controls::of(const forms::Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Command1);
    VSK_RESOLVE(form, c, Frame1);
    VSK_RESOLVE(form, c, lblVersion);
    VSK_RESOLVE(form, c, lblPlatform);
    return c;
}

TitleScreen::TitleScreen(const TitleScreenLook& look)
    : Form(propertiesOf(look), tableOf(look)), ui_(Controls::of(*this)), look_(look)
{
    keepRightEdge(ui_.lblPlatform, 4515 + 2340);

    // The form sees every key before its controls.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(ui_.Command1, &QPushButton::clicked, this, &TitleScreen::Command1_Click);
    connect(ui_.Frame1, &Frame::clicked, this, &TitleScreen::Frame1_Click);
}

QString TitleScreen::editorForm() const
{
    return QString::fromUtf8(look_.editor);
}

void TitleScreen::Form_Load()
{
    ui_.lblVersion->setText(versionText());
    keepRightEdge(ui_.lblVersion, 5970 + 885);
}

void TitleScreen::Form_KeyPress(QChar)
{
    unloadSelf();
}

void TitleScreen::Command1_Click()
{
    // The editor first, so the program never stands without a visible window in between.
    forms::open(editorForm());
    unloadSelf();
}

void TitleScreen::Frame1_Click()
{
    unloadSelf();
}

void TitleScreen::unloadSelf()
{
    // A second key already queued must not reach a fresh screen opened under the same name.
    if (FormRegistry::instance().find(formName()) == this)
        forms::unload(formName());
}

bool TitleScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that type a character, Enter and Escape among them; Tab only moves the focus, and
        // Alt combinations belong to the window system. Delete types nothing.
        const QString typed = typedText(*key);
        const bool altered = key->modifiers() & (Qt::AltModifier | Qt::MetaModifier);
        if (!typed.isEmpty() && !altered && typed != QLatin1String("\t") && key->key() != Qt::Key_Backtab) {
            Form_KeyPress(typed.front());
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void defineTitleScreens()
{
    for (const TitleScreenLook& look : looks)
        FormRegistry::instance().define(QString::fromUtf8(look.name), [&look] { return new TitleScreen(look); });
}

}  // namespace vsk
