#include "house/house_pages.h"

#include <stdexcept>

#include <QPushButton>

#include "forms/messages.h"
#include "forms/form_registry.h"
#include "forms/replace_question.h"
#include "forms/wizard.h"
#include "house/house_report.h"

namespace vsk {

namespace {

using namespace vsk::forms;

const QString kTitle = QStringLiteral("VSK-House");

ReportChannel* installedChannel = nullptr;

ReportChannel& installed()
{
    if (!installedChannel)
        throw std::logic_error("no house channel installed");
    return *installedChannel;
}

// The building's report has no abandon of its own: closing it keeps what was written.
Wizard houseWizard(ReportChannel& channel)
{
    return Wizard{channel,
                  [](ReportChannel& open) { open.close(); },
                  kTitle,
                  QStringLiteral("Es ist noch ein Gebäude in Bearbeitung. Stellen sie es zuerst fertig oder schließen sie seine Seite, "
                                 "bevor sie ein neues Gebäude beginnen."),
                  QStringLiteral("\n\nDas Gebäude wurde abgebrochen; die Datei enthält nur, was bis dahin geschrieben war.")};
}

}  // namespace

House::House(ReportChannel& channel)
    : Form(houseWindow, std::make_unique<HouseControls>()), wizard_(houseWizard(channel))
{
    connect(ui().ok, &QPushButton::clicked, this, &House::Command1_Click);
}

void House::Command1_Click()
{
    // A report in progress is refused by the start itself; nothing is replaced then.
    const std::string fileName = sheetOf<HouseStart>().fileName;
    if (!wizard_.inProgress() && !mayReplace(this, fileName, ReportKind::House, kTitle))
        return;
    wizard_.start<HouseReport>(this, [&](HouseReport& report) { report.begin(fileName); }, QStringLiteral("House2"));
}

void House::Form_Unload(bool& keepLoaded)
{
    // The finish reads the author's names from this page.
    keepLoaded = wizard_.inProgress();
}

House2::House2(ReportChannel& channel)
    : Form(house2Window, std::make_unique<House2Controls>()), wizard_(houseWizard(channel))
{
    connect(ui().ok, &QPushButton::clicked, this, &House2::Command1_Click);
}

void House2::Command1_Click()
{
    const HouseGeneral general = sheetOf<HouseGeneral>();
    if (!wizard_.writeBlock<HouseReport>(this, [&](HouseReport& report) { report.writeGeneral(general); }))
        return;
    Wizard::turnPage(this, QStringLiteral("House3"));
}

void House2::Form_Unload(bool&)
{
    wizard_.abandon(this);
}

House3::House3(ReportChannel& channel)
    : Form(house3Window, std::make_unique<House3Controls>()), wizard_(houseWizard(channel))
{
    connect(ui().ok, &QPushButton::clicked, this, &House3::Command1_Click);
}

void House3::Command1_Click()
{
    const HouseVisuals visuals = sheetOf<HouseVisuals>();
    if (!wizard_.writeBlock<HouseReport>(this, [&](HouseReport& report) { report.writeVisuals(visuals); }))
        return;
    Wizard::turnPage(this, QStringLiteral("House4"));
}

void House3::Form_Unload(bool&)
{
    wizard_.abandon(this);
}

House4::House4(ReportChannel& channel)
    : Form(house4Window, std::make_unique<House4Controls>()), wizard_(houseWizard(channel))
{
    connect(ui().add, &QPushButton::clicked, this, &House4::Command1_Click);
    connect(ui().finish, &QPushButton::clicked, this, &House4::Command2_Click);
}

void House4::Command1_Click()
{
    const HouseRoom room = sheetOf<HouseRoom>();
    if (wizard_.writeBlock<HouseReport>(this, [&](HouseReport& report) { report.addRoom(room); }))
        inform(this, QStringLiteral("Der Raum wurde erfolgreich hinzugefügt !!!"), kTitle);
}

void House4::Command2_Click()
{
    // The names as page 1 holds them now: the user may have changed them meanwhile.
    HouseStart names;
    if (const House* first = FormRegistry::instance().find<House>(QStringLiteral("House")))
        names = first->sheetOf<HouseStart>();
    // finish commits before the message, so the confirmation stands only for a file that is complete.
    if (!wizard_.writeBlock<HouseReport>(this, [&](HouseReport& report) { report.finish(names.firstName, names.lastName); }))
        return;
    inform(this, QStringLiteral("Das Gebäude wurde erfolgreich gespeichert !!!"), kTitle);
    endProgram();
}

void House4::Form_Unload(bool&)
{
    wizard_.abandon(this);
}

void setHouseChannel(ReportChannel* channel)
{
    installedChannel = channel;
}

void defineHouseForms()
{
    FormRegistry& registry = FormRegistry::instance();
    registry.define(QStringLiteral("House"), [] { return new House(installed()); });
    registry.define(QStringLiteral("House2"), [] { return new House2(installed()); });
    registry.define(QStringLiteral("House3"), [] { return new House3(installed()); });
    registry.define(QStringLiteral("House4"), [] { return new House4(installed()); });
}

}  // namespace vsk
