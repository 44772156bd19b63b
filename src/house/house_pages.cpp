#include "house/house_pages.h"

#include <stdexcept>

#include "forms/form_registry.h"
#include "forms/opening.h"
#include "forms/replace_question.h"
#include "forms/wizard.h"

namespace vsk {

namespace {

using namespace vsk::forms;
using Page = WizardPage;

const QString kTitle = QStringLiteral("VSK-House");
const QString kBusy = QStringLiteral("Es ist noch ein Gebäude in Bearbeitung. Stellen sie es zuerst fertig oder schließen sie seine Seite, "
                                     "bevor sie ein neues Gebäude beginnen.");

ReportChannel* installedChannel = nullptr;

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

// What the wizard edits, as the city's: a fresh building writes page by page, an opened one
// collects and writes aside at the finish, a continued one writes back what its file held when
// page 1 is confirmed and goes on page by page.
struct HouseEditing {
    enum class Kind { Fresh, Opened, Continued };
    Kind kind = Kind::Fresh;
    HouseSheet sheet;
    bool changed = false;  // an opened report: the user changed something on one of its pages
};

HouseEditing editing;

// A page of an opened report holds what the user would lose once anything of the report changed,
// on this page or an earlier one; stepping through entries changes nothing.
void tellChanged(Form& page)
{
    editing.changed = true;
    setUnsaved(&page, true);
}

void watchOpened(Form& page)
{
    setUnsaved(&page, editing.changed);
    watchChanges(&page, [&page] { tellChanged(page); });
}

template <class Entry>
void watchOpened(Form& page, EntryEditor<Entry>& list)
{
    setUnsaved(&page, editing.changed);
    list.onEdit([&page] { tellChanged(page); });
}

bool opened()
{
    return editing.kind == HouseEditing::Kind::Opened;
}

bool continuing()
{
    return editing.kind == HouseEditing::Kind::Continued;
}

bool pagesLoadedAfterTheFirst()
{
    const FormRegistry& registry = FormRegistry::instance();
    return registry.isLoaded(QStringLiteral("House2")) || registry.isLoaded(QStringLiteral("House3")) ||
           registry.isLoaded(QStringLiteral("House4"));
}

// The user closed a page of an opened building: nothing was written, and page 1 goes too.
void abandonOpened(QWidget* page)
{
    const std::string file = editing.sheet.fileName + ".txt";
    editing = {};
    inform(page,
           QStringLiteral("Das Gebäude wurde nicht fertiggestellt. Die Datei „%1“ bleibt, wie sie war; die Änderungen sind verworfen.")
               .arg(shownFileName(file)),
           kTitle);
    forms::unload(QStringLiteral("House"));
}

// A later page closed by the user: a fresh or continued building keeps what was written.
void closeLater(Page& page, bool&)
{
    if (opened()) {
        abandonOpened(&page);
        return;
    }
    editing = {};
    page.wizard().abandon(&page);
}

Form* housePage()
{
    auto* page = new Page(houseWindow, std::make_unique<HouseControls>(), houseWizard(), [](Page& p, bool& keepLoaded) {
        // The finish reads the author's names from this page.
        keepLoaded = p.wizard().inProgress() || (opened() && pagesLoadedAfterTheFirst());
        if (!keepLoaded)
            editing = {};
    });
    page->onClick(page->ui<HouseControls>().ok, [](Page& p) {
        const std::string fileName = p.sheetOf<HouseStart>().fileName;
        if (opened() || (continuing() && !p.wizard().inProgress())) {
            // Page 1 brought up again while the building is on a later page.
            if (pagesLoadedAfterTheFirst()) {
                warn(&p, kBusy, kTitle);
                return;
            }
            if (!mayReplace(&p, p.wizard().channel(), fileName, ReportKind::House, kTitle))
                return;
            editing.sheet.fileName = fileName;
            if (continuing() && !writeOrWarn(&p, kTitle, [] { HouseReport{installed()}.resume(editing.sheet); }))
                return;
            forms::open(opened() ? QStringLiteral("House2") : QStringLiteral("House%1").arg(editing.sheet.pagesWritten + 1));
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
    if (opened()) {
        page->showSheet(editing.sheet.general);
        watchOpened(*page);
    }
    page->onClick(page->ui<House2Controls>().ok, [](Page& p) {
        const HouseGeneral general = p.sheetOf<HouseGeneral>();
        if (opened())
            editing.sheet.general = general;
        else if (!p.wizard().writeBlock<HouseReport>(&p, [&](HouseReport& report) { report.writeGeneral(general); }))
            return;
        Wizard::turnPage(&p, QStringLiteral("House3"));
    });
    return page;
}

Form* visualsPage()
{
    auto* page = new Page(house3Window, std::make_unique<House3Controls>(), houseWizard(), closeLater);
    if (opened()) {
        page->showSheet(editing.sheet.visuals);
        watchOpened(*page);
    }
    page->onClick(page->ui<House3Controls>().ok, [](Page& p) {
        const HouseVisuals visuals = p.sheetOf<HouseVisuals>();
        if (opened())
            editing.sheet.visuals = visuals;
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
    if (opened()) {
        page->setEntries(std::make_unique<EntryEditor<HouseRoom>>(*page, words, editing.sheet.rooms));
        watchOpened(*page, *page->entries<HouseRoom>());
    } else if (continuing() && editing.sheet.pagesWritten == 3 && !editing.sheet.rooms.empty())
        page->setEntries(std::make_unique<EntryEditor<HouseRoom>>(*page, words, editing.sheet.rooms, Stored::Written));
    page->onClick(ui.add, [](Page& p) {
        const HouseRoom room = p.sheetOf<HouseRoom>();
        if (!opened() && !p.wizard().writeBlock<HouseReport>(&p, [&](HouseReport& report) { report.addRoom(room); }))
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
        if (opened()) {
            HouseSheet sheet = editing.sheet;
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
        editing = {};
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
    if (installed().isOpen() || opened() || continuing() || pagesLoadedAfterTheFirst()) {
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
    editing = {sheet.finished() ? HouseEditing::Kind::Opened : HouseEditing::Kind::Continued, sheet};
    registry.unload(QStringLiteral("House"));
    Form* first = registry.open(QStringLiteral("House"));
    first->showSheet(HouseStart{sheet.authorFirstName, sheet.authorLastName, sheet.fileName});
    if (opened())
        watchOpened(*first);
    return true;
}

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
