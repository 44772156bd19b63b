#include "app/infos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "app/app_forms.h"
#include "app/sys_info.h"
#include "forms/form_registry.h"
#include "vsk/app_info.h"

namespace vsk {

namespace {

using namespace forms;
using pictures::Tool;

FormProperties propertiesOf()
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
const char* const descriptionText =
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

const ControlTable table = {
    // name            kind                in  caption                  Left  Top   Width Height TabIndex Other
    {"picIcon",        Kind::PictureBox,    "", "",                       240,  240,  540,  540, 2, {.autoSize = true, .picture = Tool::Factory}},
    {"lblTitle",       Kind::Label,         "", "Titel der Anwendung",   1050,  240, 3885,  480, 3},
    {"lblVersion",     Kind::Label,         "", "Version",               1050,  780, 3885,  225, 4},
    {"lblDescription", Kind::Label,         "", descriptionText,             1050, 1125, 3885, 1170, 5},
    {"Line1(1)",       Kind::Line,          "", "",                        90, 2445, 5654, 2445, 6, {.rgb = 0x808080}},
    {"Line1(0)",       Kind::Line,          "", "",                       105, 2460, 5654, 2460, 7, {.rgb = 0xFFFFFF, .lineWidth = 2}},
    {"lblDisclaimer",  Kind::Label,         "", appinfo::makerNotice,     255, 2625, 3870,  825, 8},
    {"cmdOK",          Kind::CommandButton, "", "&OK",                   4245, 2625, 1260,  345, 0},
    {"cmdSysInfo",     Kind::CommandButton, "", "&System-Info...",       4260, 3075, 1245,  345, 1},
};

// Other fonts wrap the padded text elsewhere (and break after the hyphen in "VSK-"), so each
// run of spaces that was meant to end a line ends it.
QString shownDescription()
{
    return QString::fromUtf8(descriptionText).trimmed().replace(QRegularExpression(QStringLiteral(" {2,}")),
                                                                QStringLiteral("\n"));
}

}  // namespace

Infos::Controls Infos::Controls::of(const forms::Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, lblTitle);
    VSK_RESOLVE(form, c, lblVersion);
    VSK_RESOLVE(form, c, lblDescription);
    VSK_RESOLVE(form, c, cmdOK);
    VSK_RESOLVE(form, c, cmdSysInfo);
    return c;
}

Infos::Infos() : Form(propertiesOf(), table), ui_(Controls::of(*this))
{
    ui_.lblDescription->setText(shownDescription());
    ui_.cmdOK->setDefault(true);
    connect(ui_.cmdOK, &QPushButton::clicked, this, &Infos::cmdOK_Click);
    connect(ui_.cmdSysInfo, &QPushButton::clicked, this, &Infos::cmdSysInfo_Click);
}

void Infos::Form_Load()
{
    setWindowTitle(QString::fromUtf8(appinfo::title) + QStringLiteral("-Info"));
    ui_.lblVersion->setText(versionText());
    ui_.lblTitle->setText(QString::fromUtf8(appinfo::title));
}

void Infos::cmdOK_Click()
{
    if (FormRegistry::instance().find(formName()) == this)
        forms::unload(formName());
}

void Infos::cmdSysInfo_Click()
{
    StartSysInfo(this);
}

void Infos::keyPressEvent(QKeyEvent* event)
{
    // cmdOK is the default and the cancel button: Enter and Escape press it, unless the focused
    // button takes Enter itself.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ui_.cmdOK->click();
        return;
    default:
        Form::keyPressEvent(event);
    }
}

}  // namespace vsk
