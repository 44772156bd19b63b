#include "city/city_pages.h"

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

const QString kTitle = QStringLiteral("VSK-City");
const QString kBusy = QStringLiteral("Es ist noch eine Stadt in Bearbeitung. Stellen sie diese zuerst fertig oder schließen sie ihre Seite, "
                                     "bevor sie eine neue Stadt beginnen.");

ReportChannel* installedChannel = nullptr;

ReportChannel& installed()
{
    if (!installedChannel)
        throw std::logic_error("no city channel installed");
    return *installedChannel;
}

Wizard cityWizard()
{
    return Wizard{installed(),
                  ReportKind::City,
                  [](ReportChannel& open) { CityReport{open}.abandon(); },
                  kTitle,
                  kBusy,
                  QStringLiteral("\n\nDie Stadt wurde abgebrochen; die Datei enthält nur, was bis dahin geschrieben war.")};
}

using Editing = WizardEditing<CitySheet>;
Editing editing{QStringLiteral("City"), QStringLiteral("Die Stadt wurde nicht fertiggestellt."), kTitle};

// The stored entries a list page starts with, and whether its file holds them already.
template <class Entry>
std::unique_ptr<EntryEditor<Entry>> listOf(Form& page, int pageNumber, EntryWords words, const std::vector<Entry>& stored)
{
    if (editing.opened())
        return std::make_unique<EntryEditor<Entry>>(page, std::move(words), stored);
    if (editing.continuing() && editing.sheet().pagesWritten + 1 == pageNumber && !stored.empty())
        return std::make_unique<EntryEditor<Entry>>(page, std::move(words), stored, Stored::Written);
    return nullptr;
}

void closeLater(Page& page, bool&)
{
    editing.closeLater(page);
}

Form* cityPage()
{
    auto* page = new Page(cityWindow, std::make_unique<CityControls>(), cityWizard(), [](Page&, bool&) {
        // Closed before its Ok: an opened city ends here, nothing written.
        if (editing.opened())
            editing.reset();
    });
    page->onClick(page->ui<CityControls>().ok, [](Page& p) {
        const CityStart start = p.sheetOf<CityStart>();
        if (editing.opened()) {
            // Page 1 brought up again while the opened city is on a later page.
            if (editing.laterPagesLoaded()) {
                warn(&p, kBusy, kTitle);
                return;
            }
            if (!mayReplace(&p, p.wizard().channel(), start.fileName, ReportKind::City, kTitle))
                return;
            editing.sheet().name = start.name;
            editing.sheet().inhabitants = start.inhabitants;
            editing.sheet().fileName = start.fileName;
            forms::open(QStringLiteral("City2"));
            forms::hide(p.formName());
            return;
        }
        p.wizard().startAsking<CityReport>(
            &p, start.fileName, [&](CityReport& report) { report.begin(start.name, start.inhabitants, start.fileName); }, QStringLiteral("City2"));
    });
    return page;
}

Form* templesPage()
{
    auto* page = new Page(city2Window, std::make_unique<City2Controls>(), cityWizard(), closeLater);
    const City2Controls& ui = page->ui<City2Controls>();
    page->setEntries(listOf<CityTemple>(*page, 2, {"Tempel", "Neuer Tempel", "Voriger Tempel", "Nächster Tempel", "Tempel entfernen"},
                                        editing.sheet().temples));
    if (editing.opened())
        editing.watch(*page, *page->entries<CityTemple>());
    page->onClick(ui.add, [](Page& p) {
        const CityTemple temple = p.sheetOf<CityTemple>();
        if (!editing.opened() && !p.wizard().writeBlock<CityReport>(&p, [&](CityReport& report) { report.addTemple(temple); }))
            return;
        if (auto* temples = p.entries<CityTemple>())
            temples->add();
        inform(&p, QStringLiteral("Tempel erfolgreich hinzugefügt !!!"), kTitle);
    });
    page->onClick(ui.ok, [](Page& p) {
        if (editing.opened())
            editing.sheet().temples = p.entries<CityTemple>()->entries();
        else if (!p.wizard().writeBlock<CityReport>(&p, [](CityReport& report) { report.endTemples(); }))
            return;
        Wizard::turnPage(&p, QStringLiteral("City3"));
    });
    return page;
}

Form* businessesPage()
{
    auto* page = new Page(city3Window, std::make_unique<City3Controls>(), cityWizard(), closeLater);
    const City3Controls& ui = page->ui<City3Controls>();
    page->setEntries(listOf<CityBusiness>(*page, 3, {"Betrieb", "Neuer Betrieb", "Voriger Betrieb", "Nächster Betrieb", "Betrieb entfernen"},
                                          editing.sheet().businesses));
    if (editing.opened())
        editing.watch(*page, *page->entries<CityBusiness>());
    page->onClick(ui.add, [](Page& p) {
        const CityBusiness business = p.sheetOf<CityBusiness>();
        if (!editing.opened() && !p.wizard().writeBlock<CityReport>(&p, [&](CityReport& report) { report.addBusiness(business); }))
            return;
        if (auto* businesses = p.entries<CityBusiness>())
            businesses->add();
        inform(&p, QStringLiteral("Betrieb / Dienstleistung erfolgreich hinzugefügt !!!"), kTitle);
    });
    page->onClick(ui.ok, [](Page& p) {
        if (editing.opened())
            editing.sheet().businesses = p.entries<CityBusiness>()->entries();
        else if (!p.wizard().writeBlock<CityReport>(&p, [](CityReport& report) { report.endBusinesses(); }))
            return;
        Wizard::turnPage(&p, QStringLiteral("City4"));
    });
    return page;
}

Form* finishPage()
{
    auto* page = new Page(city4Window, std::make_unique<City4Controls>(), cityWizard(), closeLater);
    if (editing.opened()) {
        page->showSheet(CityFinish{editing.sheet().specials, editing.sheet().authorFirstName, editing.sheet().authorLastName});
        editing.watch(*page);
    }
    page->onClick(page->ui<City4Controls>().finish, [](Page& p) {
        const CityFinish finish = p.sheetOf<CityFinish>();
        if (editing.opened()) {
            CitySheet sheet = editing.sheet();
            sheet.specials = finish.specials;
            sheet.authorFirstName = finish.firstName;
            sheet.authorLastName = finish.lastName;
            sheet.pagesWritten = 4;
            // A file changed behind the wizard's back since it was opened is replaced only on Ja.
            if (!mayReplace(&p, installed(), sheet.fileName, ReportKind::City, kTitle))
                return;
            // Written aside and put in place at once, as a one-click editor saves: a failure leaves the
            // file as it was and the page open to try again.
            if (!writeOrWarn(&p, kTitle, [&] {
                    ReportChannel aside(ReportChannel::Mode::Replace, installed().heldFiles());
                    writeCityReport(aside, sheet);
                    installed().remember(aside.lastFile());
                }))
                return;
        } else if (!p.wizard().writeBlock<CityReport>(&p, [&](CityReport& report) {
                       report.finish(finish.specials, finish.firstName, finish.lastName);
                   })) {
            return;
        }
        editing.reset();
        inform(&p, QStringLiteral("Ihre Stadt wurde erfolgreich gespeichert"), kTitle);
        forms::unload(QStringLiteral("City"));
        forms::unload(QStringLiteral("City4"));
    });
    return page;
}

}  // namespace

bool openCityReport(QWidget* window, const CitySheet& sheet)
{
    FormRegistry& registry = FormRegistry::instance();
    if (installed().isOpen() || editing.opened() || editing.laterPagesLoaded()) {
        warn(window, kBusy, kTitle);
        return false;
    }
    const QString file = QStringLiteral("„%1“").arg(shownFileName(sheet.fileName + ".txt"));
    // A hidden page 1 holds what an abandoned report wrote already; only one on screen can hold
    // what the user typed and nothing saved.
    if (const Form* first = registry.find(QStringLiteral("City")); first && first->isVisible()) {
        const CityStart typed = first->sheetOf<CityStart>();
        if (!(typed.name.empty() && typed.inhabitants.empty() && typed.fileName.empty()) &&
            !ask(window,
                 QStringLiteral("Im Fenster VSK-City gibt es Eingaben, die noch nicht gespeichert sind. Sollen sie verworfen werden, um die "
                                "Datei %1 zu öffnen?")
                     .arg(file),
                 kTitle))
            return false;
    }
    const CityStart start{sheet.name, sheet.inhabitants, sheet.fileName};
    if (sheet.finished()) {
        editing.start(Editing::Kind::Opened, sheet);
        registry.unload(QStringLiteral("City"));
        Form* first = registry.open(QStringLiteral("City"));
        first->showSheet(start);
        editing.watch(*first);
        return true;
    }
    if (!ask(window,
             QStringLiteral("Die Stadt in der Datei %1 ist nicht fertiggestellt: sie endet nach Seite %2 des Assistenten. Soll sie "
                            "fortgesetzt werden?\n\nWas die Datei enthält, bleibt darin; die übrigen Seiten schreiben weiter, als wäre "
                            "sie nie unterbrochen worden.")
                 .arg(file)
                 .arg(sheet.pagesWritten),
             kTitle))
        return false;
    // What the file holds is written back as the wizard wrote it, and the wizard goes on from there.
    if (!writeOrWarn(window, kTitle, [&] { CityReport{installed()}.resume(sheet); }))
        return false;
    editing.start(Editing::Kind::Continued, sheet);
    registry.unload(QStringLiteral("City"));
    registry.load(QStringLiteral("City"))->showSheet(start);
    registry.open(QStringLiteral("City%1").arg(sheet.pagesWritten + 1));
    return true;
}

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
