#include "city/city_pages.h"

#include <stdexcept>

#include <QPushButton>

#include "city/city_report.h"
#include "forms/messages.h"
#include "forms/form_registry.h"
#include "forms/replace_question.h"
#include "forms/wizard.h"

namespace vsk {

namespace {

using namespace vsk::forms;

const QString kTitle = QStringLiteral("VSK-City");

ReportChannel* installedChannel = nullptr;

ReportChannel& installed()
{
    if (!installedChannel)
        throw std::logic_error("no city channel installed");
    return *installedChannel;
}

Wizard cityWizard(ReportChannel& channel)
{
    return Wizard{channel,
                  [](ReportChannel& open) { CityReport{open}.abandon(); },
                  kTitle,
                  QStringLiteral("Es ist noch eine Stadt in Bearbeitung. Stellen sie diese zuerst fertig oder schließen sie ihre Seite, "
                                 "bevor sie eine neue Stadt beginnen."),
                  QStringLiteral("\n\nDie Stadt wurde abgebrochen; die Datei enthält nur, was bis dahin geschrieben war.")};
}

}  // namespace

City::City(ReportChannel& channel)
    : Form(cityWindow, std::make_unique<CityControls>()), wizard_(cityWizard(channel))
{
    connect(ui().ok, &QPushButton::clicked, this, &City::Command1_Click);
}

void City::Command1_Click()
{
    // A report in progress is refused by the start itself; nothing is replaced then.
    const CityStart start = sheetOf<CityStart>();
    if (!wizard_.inProgress() && !mayReplace(this, start.fileName, ReportKind::City, kTitle))
        return;
    wizard_.start<CityReport>(
        this, [&](CityReport& report) { report.begin(start.name, start.inhabitants, start.fileName); }, QStringLiteral("City2"));
}

City2::City2(ReportChannel& channel)
    : Form(city2Window, std::make_unique<City2Controls>()), wizard_(cityWizard(channel))
{
    connect(ui().add, &QPushButton::clicked, this, &City2::Command1_Click);
    connect(ui().ok, &QPushButton::clicked, this, &City2::Command2_Click);
}

void City2::Command1_Click()
{
    const CityTemple temple = sheetOf<CityTemple>();
    if (wizard_.writeBlock<CityReport>(this, [&](CityReport& report) { report.addTemple(temple); }))
        inform(this, QStringLiteral("Tempel erfolgreich hinzugefügt !!!"), kTitle);
}

void City2::Command2_Click()
{
    if (!wizard_.writeBlock<CityReport>(this, [](CityReport& report) { report.endTemples(); }))
        return;
    Wizard::turnPage(this, QStringLiteral("City3"));
}

void City2::Form_Unload(bool&)
{
    wizard_.abandon(this);
}

City3::City3(ReportChannel& channel)
    : Form(city3Window, std::make_unique<City3Controls>()), wizard_(cityWizard(channel))
{
    connect(ui().add, &QPushButton::clicked, this, &City3::Command1_Click);
    connect(ui().ok, &QPushButton::clicked, this, &City3::Command2_Click);
}

void City3::Command1_Click()
{
    const CityBusiness business = sheetOf<CityBusiness>();
    if (wizard_.writeBlock<CityReport>(this, [&](CityReport& report) { report.addBusiness(business); }))
        inform(this, QStringLiteral("Betrieb / Dienstleistung erfolgreich hinzugefügt !!!"), kTitle);
}

void City3::Command2_Click()
{
    if (!wizard_.writeBlock<CityReport>(this, [](CityReport& report) { report.endBusinesses(); }))
        return;
    Wizard::turnPage(this, QStringLiteral("City4"));
}

void City3::Form_Unload(bool&)
{
    wizard_.abandon(this);
}

City4::City4(ReportChannel& channel)
    : Form(city4Window, std::make_unique<City4Controls>()), wizard_(cityWizard(channel))
{
    connect(ui().finish, &QPushButton::clicked, this, &City4::Command1_Click);
}

void City4::Command1_Click()
{
    const CityFinish finish = sheetOf<CityFinish>();
    if (!wizard_.writeBlock<CityReport>(this, [&](CityReport& report) { report.finish(finish.specials, finish.firstName, finish.lastName); }))
        return;
    inform(this, QStringLiteral("Ihre Stadt wurde erfolgreich gespeichert"), kTitle);
    forms::unload(QStringLiteral("City"));
    forms::unload(QStringLiteral("City4"));
}

void City4::Form_Unload(bool&)
{
    // After the finish the report is closed already and this does nothing.
    wizard_.abandon(this);
}

void setCityChannel(ReportChannel* channel)
{
    installedChannel = channel;
}

void defineCityForms()
{
    FormRegistry& registry = FormRegistry::instance();
    registry.define(QStringLiteral("City"), [] { return new City(installed()); });
    registry.define(QStringLiteral("City2"), [] { return new City2(installed()); });
    registry.define(QStringLiteral("City3"), [] { return new City3(installed()); });
    registry.define(QStringLiteral("City4"), [] { return new City4(installed()); });
}

}  // namespace vsk
