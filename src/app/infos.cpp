#include "app/infos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "app/app_forms.h"
#include "app/sys_info.h"
#include "app/window_tables.h"
#include "forms/form_registry.h"
#include "vsk/app_info.h"

namespace vsk {

namespace {

using namespace forms;
using pictures::Tool;

// Other fonts wrap the padded text elsewhere (and break after the hyphen in "VSK-"), so each
// run of spaces that was meant to end a line ends it.
QString shownDescription()
{
    return QString::fromUtf8(infosDescription).trimmed().replace(QRegularExpression(QStringLiteral(" {2,}")),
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

Infos::Infos() : Form(infosWindow(), infosTable), ui_(Controls::of(*this))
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
