#include "city/city_pages.h"

#include <stdexcept>

#include "city/city_report.h"
#include "forms/form_registry.h"
#include "forms/wizard.h"

namespace vsk {

namespace {

using namespace vsk::forms;
using Page = WizardPage;

ReportChannel* installedChannel = nullptr;

Wizard cityWizard()
{
    if (!installedChannel)
        throw std::logic_error("no city channel installed");
    return Wizard{*installedChannel,
                  ReportKind::City,
                  [](ReportChannel& open) { CityReport{open}.abandon(); },
                  QStringLiteral("VSK-City"),
                  QStringLiteral("Es ist noch eine Stadt in Bearbeitung. Stellen sie diese zuerst fertig oder schließen sie ihre Seite, "
                                 "bevor sie eine neue Stadt beginnen."),
                  QStringLiteral("\n\nDie Stadt wurde abgebrochen; die Datei enthält nur, was bis dahin geschrieben war.")};
}

Form* cityPage()
{
    auto* page = new Page(cityWindow, std::make_unique<CityControls>(), cityWizard(), Page::OnClose::Nothing);
    page->onClick(page->ui<CityControls>().ok, [](Page& p) {
        const CityStart start = p.sheetOf<CityStart>();
        p.wizard().startAsking<CityReport>(
            &p, start.fileName, [&](CityReport& report) { report.begin(start.name, start.inhabitants, start.fileName); }, QStringLiteral("City2"));
    });
    return page;
}

Form* templesPage()
{
    auto* page = new Page(city2Window, std::make_unique<City2Controls>(), cityWizard(), Page::OnClose::Abandon);
    page->onClick(page->ui<City2Controls>().add, [](Page& p) {
        const CityTemple temple = p.sheetOf<CityTemple>();
        p.wizard().addEntry<CityReport>(&p, [&](CityReport& report) { report.addTemple(temple); }, QStringLiteral("Tempel erfolgreich hinzugefügt !!!"));
    });
    page->onClick(page->ui<City2Controls>().ok, [](Page& p) {
        p.wizard().writeAndTurn<CityReport>(&p, [](CityReport& report) { report.endTemples(); }, QStringLiteral("City3"));
    });
    return page;
}

Form* businessesPage()
{
    auto* page = new Page(city3Window, std::make_unique<City3Controls>(), cityWizard(), Page::OnClose::Abandon);
    page->onClick(page->ui<City3Controls>().add, [](Page& p) {
        const CityBusiness business = p.sheetOf<CityBusiness>();
        p.wizard().addEntry<CityReport>(&p, [&](CityReport& report) { report.addBusiness(business); },
                                        QStringLiteral("Betrieb / Dienstleistung erfolgreich hinzugefügt !!!"));
    });
    page->onClick(page->ui<City3Controls>().ok, [](Page& p) {
        p.wizard().writeAndTurn<CityReport>(&p, [](CityReport& report) { report.endBusinesses(); }, QStringLiteral("City4"));
    });
    return page;
}

Form* finishPage()
{
    auto* page = new Page(city4Window, std::make_unique<City4Controls>(), cityWizard(), Page::OnClose::Abandon);
    page->onClick(page->ui<City4Controls>().finish, [](Page& p) {
        const CityFinish finish = p.sheetOf<CityFinish>();
        if (!p.wizard().writeBlock<CityReport>(&p, [&](CityReport& report) { report.finish(finish.specials, finish.firstName, finish.lastName); }))
            return;
        inform(&p, QStringLiteral("Ihre Stadt wurde erfolgreich gespeichert"), p.wizard().title());
        forms::unload(QStringLiteral("City"));
        forms::unload(QStringLiteral("City4"));
    });
    return page;
}

}  // namespace

void setCityChannel(ReportChannel* channel)
{
    installedChannel = channel;
}

void defineCityForms()
{
    FormRegistry& registry = FormRegistry::instance();
    registry.define(QStringLiteral("City"), cityPage);
    registry.define(QStringLiteral("City2"), templesPage);
    registry.define(QStringLiteral("City3"), businessesPage);
    registry.define(QStringLiteral("City4"), finishPage);
}

}  // namespace vsk
