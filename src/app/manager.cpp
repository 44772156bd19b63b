#include "app/manager.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/report_opening.h"
#include "app/window_tables.h"
#include "forms/messages.h"
#include "forms/form_registry.h"
#include "forms/opening.h"
#include "vsk/app_info.h"

namespace vsk {

namespace {

using namespace forms;
using pictures::Tool;

}  // namespace

Manager::Controls Manager::Controls::of(const forms::Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Command1);
    VSK_RESOLVE(form, c, Command2);
    VSK_RESOLVE(form, c, Command3);
    VSK_RESOLVE(form, c, Command4);
    VSK_RESOLVE(form, c, Command5);
    return c;
}

Manager::Manager() : Form(managerWindow, managerTable), ui_(Controls::of(*this))
{
    connect(ui_.Command1, &QPushButton::clicked, this, &Manager::Command1_Click);
    connect(ui_.Command2, &QPushButton::clicked, this, &Manager::Command2_Click);
    connect(ui_.Command3, &QPushButton::clicked, this, &Manager::Command3_Click);
    connect(ui_.Command4, &QPushButton::clicked, this, &Manager::Command4_Click);
    connect(ui_.Command5, &QPushButton::clicked, this, &Manager::Command5_Click);

    QMenuBar* bar = addMenuBar();
    const auto menu = [bar](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromUtf8(name));
        return m;
    };
    const auto item = [this](QMenu* m, const char* name, const char* caption, QKeySequence shortcut,
                             void (Manager::*handler)()) {
        QAction* action = m->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
    };
    QMenu* programme = menu("mnuProgramme", "&Programme");
    item(programme, "ArmoryItem", "VSK-&Armory", Qt::CTRL | Qt::Key_A, &Manager::ArmoryItem_Click);
    item(programme, "CreaturesItem", "VSK-&Creatures", Qt::CTRL | Qt::Key_C, &Manager::CreaturesItem_Click);
    item(programme, "CityItem", "VSK-C&ity", Qt::CTRL | Qt::Key_I, &Manager::CityItem_Click);
    item(programme, "HouseItem", "VSK-&House", Qt::CTRL | Qt::Key_H, &Manager::HouseItem_Click);
    item(programme, "BerichtItem", "Bericht ö&ffnen…", Qt::CTRL | Qt::Key_O, &Manager::BerichtItem_Click);
    item(programme, "BeendenItem", "Brannholt's VSK-Utilities &beenden", Qt::CTRL | Qt::Key_Q,
         &Manager::BeendenItem_Click);
    QMenu* hilfe = menu("mnuHilfe", "&Hilfe");
    item(hilfe, "InformItem", "&Information", Qt::CTRL | Qt::Key_N, &Manager::InformItem_Click);
    item(hilfe, "ÜberItem", "Über Brannholt's VSK-Utilities", Qt::CTRL | Qt::Key_U, &Manager::ÜberItem_Click);
    forms::acceptFileDrops(this);
}

void Manager::Command1_Click()
{
    forms::open(QStringLiteral("ArmoryTitel"));
}

void Manager::Command2_Click()
{
    forms::open(QStringLiteral("CreaturesTitel"));
}

void Manager::Command4_Click()
{
    forms::open(QStringLiteral("CityTitel"));
}

void Manager::Command5_Click()
{
    forms::open(QStringLiteral("HouseTitel"));
}

void Manager::Command3_Click()
{
    // Asked before the farewell, which offers no way back: however it is closed, the program ends.
    if (!forms::mayEndProgram(this))
        return;
    forms::inform(this, farewellText(), QStringLiteral("Auf Wiedersehen !!!"));
    forms::endProgram();
}

void Manager::ArmoryItem_Click()
{
    Command1_Click();
}

void Manager::CreaturesItem_Click()
{
    Command2_Click();
}

void Manager::CityItem_Click()
{
    Command4_Click();
}

void Manager::HouseItem_Click()
{
    Command5_Click();
}

void Manager::BerichtItem_Click()
{
    chooseAndOpenReport(this);
}

void Manager::BeendenItem_Click()
{
    Command3_Click();
}

void Manager::InformItem_Click()
{
    forms::inform(this, helpText(), QString::fromUtf8(appinfo::title));
}

void Manager::ÜberItem_Click()
{
    forms::open(QStringLiteral("Infos"));
}

QString farewellText()
{
    return QStringLiteral("Vielen Dank, dass sie Brannholt's VSK-Utilities verwendet haben !!! "
                          "Kritik und Vorschläge senden sie bitte an %1.")
        .arg(QString::fromUtf8(appinfo::contactAddress));
}

QString helpText()
{
    return QStringLiteral("Wenn sie Probleme oder Fragen haben, so schauen sie in die Datei VSKUtils.doc in ihrem "
                          "VSK-Utilities Verzeichnis oder schicken sie eine E-Mail an %1 !!!")
        .arg(QString::fromUtf8(appinfo::contactAddress));
}

}  // namespace vsk
