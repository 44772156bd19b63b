#include "house/house_pages.h"

#include <stdexcept>

#include "forms/form_registry.h"
#include "forms/opening.h"
#include "forms/replace_question.h"
#include "forms/wizard.h"
#include "forms/wizard_editing.h"

namespace vsk {

namespace {

using namespace vsk::forms;
using Page = WizardPage;

const QString kTitle = QStringLiteral("VSK-House");
const QString kBusy = QStringLiteral("Es ist noch ein Gebäude in Bearbeitung. Stellen sie es zuerst fertig oder schließen sie seine Seite, "
                                     "bevor sie ein neues Gebäude beginnen.");

ReportChannel* installedChannel = nullptr;

// Called when a page is created, not when its form is defined, so the channel may be installed
// after defineHouseForms but must be there before the first page opens. Without one it throws
// instead of binding a reference to null.
ReportChannel& installed()
{
    if (!installedChannel)
        throw std::logic_error("no house channel installed");
    return *installedChannel;
}

// The building's report has no abandon of its own: closing it keeps what was written.
Wizard houseWizard()
{
    return Wizard{installed(),
                  ReportKind::House,
                  [](ReportChannel& open) { open.close(); },
                  kTitle,
                  kBusy,
                  QStringLiteral("\n\nDas Gebäude wurde abgebrochen; die Datei enthält nur, was bis dahin geschrieben war.")};
}

// A continued building writes back what its file held once page 1 is confirmed.
using Editing = WizardEditing<HouseSheet>;
Editing editing{QStringLiteral("House"), QStringLiteral("Das Gebäude wurde nicht fertiggestellt."), kTitle};

void closeLater(Page& page, bool&)
{
    editing.closeLater(page);
}

Form* housePage()
{
    auto* page = new Page(houseWindow, std::make_unique<HouseControls>(), houseWizard(), [](Page& p, bool& keepLoaded) {
        // The finish reads the author's names from this page.
        keepLoaded = p.wizard().inProgress() || (editing.opened() && editing.laterPagesLoaded());
        if (!keepLoaded)
            editing.reset();
    });
    page->onClick(page->ui<HouseControls>().ok, [](Page& p) {
        const std::string fileName = p.sheetOf<HouseStart>().fileName;
        if (editing.opened() || (editing.continuing() && !p.wizard().inProgress())) {
            // Page 1 brought up again while the building is on a later page.
            if (editing.laterPagesLoaded()) {
                warn(&p, kBusy, kTitle);
                return;
            }
            if (!mayReplace(&p, p.wizard().channel(), fileName, ReportKind::House, kTitle))
                return;
            editing.sheet().fileName = fileName;
            if (editing.continuing() && !writeOrWarn(&p, kTitle, [] { HouseReport{installed()}.resume(editing.sheet()); }))
                return;
            forms::open(editing.opened() ? QStringLiteral("House2") : QStringLiteral("House%1").arg(editing.sheet().pagesWritten + 1));
            forms::hide(p.formName());
            return;
        }
        p.wizard().startAsking<HouseReport>(&p, fileName, [&](HouseReport& report) { report.begin(fileName); }, QStringLiteral("House2"));
    });
    return page;
}

Form* generalPage()
{
    auto* page = new Page(house2Window, std::make_unique<House2Controls>(), houseWizard(), closeLater);
    if (editing.opened()) {
        page->showSheet(editing.sheet().general);
        editing.watch(*page);
    }
    page->onClick(page->ui<House2Controls>().ok, [](Page& p) {
        const HouseGeneral general = p.sheetOf<HouseGeneral>();
        if (editing.opened())
            editing.sheet().general = general;
        else if (!p.wizard().writeBlock<HouseReport>(&p, [&](HouseReport& report) { report.writeGeneral(general); }))
            return;
        Wizard::turnPage(&p, QStringLiteral("House3"));
    });
    return page;
}

Form* visualsPage()
{
    auto* page = new Page(house3Window, std::make_unique<House3Controls>(), houseWizard(), closeLater);
    if (editing.opened()) {
        page->showSheet(editing.sheet().visuals);
        editing.watch(*page);
    }
    page->onClick(page->ui<House3Controls>().ok, [](Page& p) {
        const HouseVisuals visuals = p.sheetOf<HouseVisuals>();
        if (editing.opened())
            editing.sheet().visuals = visuals;
        else if (!p.wizard().writeBlock<HouseReport>(&p, [&](HouseReport& report) { report.writeVisuals(visuals); }))
            return;
        Wizard::turnPage(&p, QStringLiteral("House4"));
    });
    return page;
}

Form* roomsPage()
{
    auto* page = new Page(house4Window, std::make_unique<House4Controls>(), houseWizard(), closeLater);
    const House4Controls& ui = page->ui<House4Controls>();
    const EntryWords words{"Raum", "Neuer Raum", "Voriger Raum", "Nächster Raum", "Raum entfernen"};
    if (editing.opened()) {
        page->setEntries(std::make_unique<EntryEditor<HouseRoom>>(*page, words, editing.sheet().rooms));
        editing.watch(*page, *page->entries<HouseRoom>());
    } else if (editing.continuing() && editing.sheet().pagesWritten == 3 && !editing.sheet().rooms.empty())
        page->setEntries(std::make_unique<EntryEditor<HouseRoom>>(*page, words, editing.sheet().rooms, Stored::Written));
    page->onClick(ui.add, [](Page& p) {
        const HouseRoom room = p.sheetOf<HouseRoom>();
        if (!editing.opened() && !p.wizard().writeBlock<HouseReport>(&p, [&](HouseReport& report) { report.addRoom(room); }))
            return;
        if (auto* rooms = p.entries<HouseRoom>())
            rooms->add();
        inform(&p, QStringLiteral("Der Raum wurde erfolgreich hinzugefügt !!!"), kTitle);
    });
    page->onClick(ui.finish, [](Page& p) {
        // The names as page 1 holds them now: the user may have changed them meanwhile.
        HouseStart names;
        if (const Form* first = FormRegistry::instance().find(QStringLiteral("House")))
            names = first->sheetOf<HouseStart>();
        if (editing.opened()) {
            HouseSheet sheet = editing.sheet();
            sheet.rooms = p.entries<HouseRoom>()->entries();
            sheet.authorFirstName = names.firstName;
            sheet.authorLastName = names.lastName;
            sheet.pagesWritten = 4;
            if (!mayReplace(&p, installed(), sheet.fileName, ReportKind::House, kTitle))
                return;
            // Written aside and put in place at once: a failure leaves the file as it was and the
            // page open to try again.
            if (!writeOrWarn(&p, kTitle, [&] {
                    ReportChannel aside(ReportChannel::Mode::Replace, installed().heldFiles());
                    writeHouseReport(aside, sheet);
                    installed().remember(aside.lastFile());
                }))
                return;
        } else if (!p.wizard().writeBlock<HouseReport>(&p, [&](HouseReport& report) { report.finish(names.firstName, names.lastName); })) {
            // finish commits before the message, so the confirmation stands only for a file that is complete.
            return;
        }
        editing.reset();
        inform(&p, QStringLiteral("Das Gebäude wurde erfolgreich gespeichert !!!"), kTitle);
        // The finish ends the program, but not over another editor's unsaved values: kept, the house
        // wizard is over and the rest goes on.
        if (!mayEndProgram(&p, kTitle)) {
            unload(QStringLiteral("House4"));
            unload(QStringLiteral("House"));
            return;
        }
        endProgram();
    });
    return page;
}

}  // namespace

bool openHouseReport(QWidget* window, const HouseSheet& sheet)
{
    FormRegistry& registry = FormRegistry::instance();
    if (installed().isOpen() || editing.opened() || editing.continuing() || editing.laterPagesLoaded()) {
        warn(window, kBusy, kTitle);
        return false;
    }
    const QString file = QStringLiteral("„%1“").arg(shownFileName(sheet.fileName + ".txt"));
    // A hidden page 1 holds what an abandoned report wrote already; only one on screen can hold
    // what the user typed and nothing saved.
    if (const Form* first = registry.find(QStringLiteral("House")); first && first->isVisible()) {
        const HouseStart typed = first->sheetOf<HouseStart>();
        if (!(typed.firstName.empty() && typed.lastName.empty() && typed.fileName.empty()) &&
            !ask(window,
                 QStringLiteral("Im Fenster VSK-House gibt es Eingaben, die noch nicht gespeichert sind. Sollen sie verworfen werden, um die "
                                "Datei %1 zu öffnen?")
                     .arg(file),
                 kTitle))
            return false;
    }
    if (!sheet.finished() &&
        !ask(window,
             QStringLiteral("Das Gebäude in der Datei %1 ist nicht fertiggestellt: es endet nach Seite %2 des Assistenten. Soll es "
                            "fortgesetzt werden?\n\nGeben sie auf der ersten Seite ihren Namen ein; was die Datei enthält, bleibt darin, "
                            "und die übrigen Seiten schreiben weiter, als wäre es nie unterbrochen worden.")
                 .arg(file)
                 .arg(sheet.pagesWritten),
             kTitle))
        return false;
    editing.start(sheet.finished() ? Editing::Kind::Opened : Editing::Kind::Continued, sheet);
    registry.unload(QStringLiteral("House"));
    Form* first = registry.open(QStringLiteral("House"));
    first->showSheet(HouseStart{sheet.authorFirstName, sheet.authorLastName, sheet.fileName});
    if (editing.opened())
        editing.watch(*first);
    return true;
}

// Only the pointer is kept, so the channel must outlive the pages that use it. A later call
// affects only pages created afterwards; existing wizards keep the channel they were built with.
// After a null, creating a page throws.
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
