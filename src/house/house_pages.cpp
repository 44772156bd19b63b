#include "house/house_pages.h"

#include <stdexcept>

#include "forms/form_registry.h"
#include "forms/opening.h"
#include "forms/wizard.h"
#include "house/house_report.h"

namespace vsk {

namespace {

using namespace vsk::forms;
using Page = WizardPage;

ReportChannel* installedChannel = nullptr;

// The building's report has no abandon of its own: closing it keeps what was written.
Wizard houseWizard()
{
    if (!installedChannel)
        throw std::logic_error("no house channel installed");
    return Wizard{*installedChannel,
                  ReportKind::House,
                  [](ReportChannel& open) { open.close(); },
                  QStringLiteral("VSK-House"),
                  QStringLiteral("Es ist noch ein Gebäude in Bearbeitung. Stellen sie es zuerst fertig oder schließen sie seine Seite, "
                                 "bevor sie ein neues Gebäude beginnen."),
                  QStringLiteral("\n\nDas Gebäude wurde abgebrochen; die Datei enthält nur, was bis dahin geschrieben war.")};
}

Form* housePage()
{
    auto* page = new Page(houseWindow, std::make_unique<HouseControls>(), houseWizard(), Page::OnClose::HideWhileInProgress);
    page->onClick(page->ui<HouseControls>().ok, [](Page& p) {
        const std::string fileName = p.sheetOf<HouseStart>().fileName;
        p.wizard().startAsking<HouseReport>(&p, fileName, [&](HouseReport& report) { report.begin(fileName); }, QStringLiteral("House2"));
    });
    return page;
}

Form* generalPage()
{
    auto* page = new Page(house2Window, std::make_unique<House2Controls>(), houseWizard(), Page::OnClose::Abandon);
    page->onClick(page->ui<House2Controls>().ok, [](Page& p) {
        const HouseGeneral general = p.sheetOf<HouseGeneral>();
        p.wizard().writeAndTurn<HouseReport>(&p, [&](HouseReport& report) { report.writeGeneral(general); }, QStringLiteral("House3"));
    });
    return page;
}

Form* visualsPage()
{
    auto* page = new Page(house3Window, std::make_unique<House3Controls>(), houseWizard(), Page::OnClose::Abandon);
    page->onClick(page->ui<House3Controls>().ok, [](Page& p) {
        const HouseVisuals visuals = p.sheetOf<HouseVisuals>();
        p.wizard().writeAndTurn<HouseReport>(&p, [&](HouseReport& report) { report.writeVisuals(visuals); }, QStringLiteral("House4"));
    });
    return page;
}

Form* roomsPage()
{
    auto* page = new Page(house4Window, std::make_unique<House4Controls>(), houseWizard(), Page::OnClose::Abandon);
    page->onClick(page->ui<House4Controls>().add, [](Page& p) {
        const HouseRoom room = p.sheetOf<HouseRoom>();
        p.wizard().addEntry<HouseReport>(&p, [&](HouseReport& report) { report.addRoom(room); }, QStringLiteral("Der Raum wurde erfolgreich hinzugefügt !!!"));
    });
    page->onClick(page->ui<House4Controls>().finish, [](Page& p) {
        // The names as page 1 holds them now: the user may have changed them meanwhile.
        HouseStart names;
        if (const Page* first = FormRegistry::instance().find<Page>(QStringLiteral("House")))
            names = first->sheetOf<HouseStart>();
        // finish commits before the message, so the confirmation stands only for a file that is complete.
        if (!p.wizard().writeBlock<HouseReport>(&p, [&](HouseReport& report) { report.finish(names.firstName, names.lastName); }))
            return;
        inform(&p, QStringLiteral("Das Gebäude wurde erfolgreich gespeichert !!!"), p.wizard().title());
        // The finish ends the program, but not over another editor's unsaved values: kept, the house
        // wizard is over and the rest goes on.
        if (!mayEndProgram(&p, p.wizard().title())) {
            unload(QStringLiteral("House4"));
            unload(QStringLiteral("House"));
            return;
        }
        endProgram();
    });
    return page;
}

}  // namespace

void setHouseChannel(ReportChannel* channel)
{
    installedChannel = channel;
}

void defineHouseForms()
{
    FormRegistry& registry = FormRegistry::instance();
    registry.define(QStringLiteral("House"), housePage);
    registry.define(QStringLiteral("House2"), generalPage);
    registry.define(QStringLiteral("House3"), visualsPage);
    registry.define(QStringLiteral("House4"), roomsPage);
}

}  // namespace vsk
