#include "house/house_pages.h"

#include <cstddef>
#include <stdexcept>

#include <QLineEdit>
#include <QPushButton>

#include "forms/messages.h"
#include "forms/opening.h"
#include "forms/form_registry.h"
#include "forms/replace_question.h"
#include "forms/widgets.h"
#include "forms/wizard.h"
#include "house/house_report.h"

namespace vsk {

namespace {

using namespace vsk::forms;

const QString kTitle = QStringLiteral("VSK-House");

FormProperties pageWindow(const char* name, int clientWidth, int clientHeight)
{
    return FormProperties{name, "VSK-House", clientWidth, clientHeight, pictures::Tool::House, Placement::Centred, Border::Sizable};
}

// clang-format off
const ControlTable kPage1 = {
    // name       kind                 in        caption                                      Left  Top   Width Height TabIndex
    {"Frame1",   Kind::Frame,         "",       "Allgemeine Informationen",                      0,    0, 4695, 2415, 0},
    {"Label1",   Kind::Label,         "Frame1", "Ihr Vorname:",                                120,  360, 4455,  255, 1, {.buddy = "Text1"}},
    {"Text1",    Kind::TextBox,       "Frame1", "",                                            120,  600, 4455,  285, 2},
    {"Label2",   Kind::Label,         "Frame1", "Ihr Nachname:",                               120,  960, 4455,  255, 3, {.buddy = "Text2"}},
    {"Text2",    Kind::TextBox,       "Frame1", "",                                            120, 1200, 4455,  285, 4},
    {"Label3",   Kind::Label,         "Frame1", "Name der Textdatei, in der das Gebäude gespeichert werden soll:",
                                                                                                120, 1560, 4455,  375, 5, {.buddy = "Text3"}},
    {"Text3",    Kind::TextBox,       "Frame1", "",                                            120, 2040, 4455,  285, 6},
    {"Command1", Kind::CommandButton, "",       "Ok",                                            0, 2520, 4575,  375, 7},
};

const ControlTable kPage2 = {
    {"Frame1",   Kind::Frame,         "",       "Allgemeine Gebäudeinformationen:",              0,    0, 4695, 3975, 0},
    {"Label1",   Kind::Label,         "Frame1", "Name des Gebäudes:",                          120,  360, 4455,  255, 1, {.buddy = "Text1"}},
    {"Text1",    Kind::TextBox,       "Frame1", "",                                            120,  600, 4455,  285, 2},
    {"Label2",   Kind::Label,         "Frame1", "Zweck des Gebäudes:",                         120,  960, 4455,  255, 3, {.buddy = "Text2"}},
    {"Text2",    Kind::TextBox,       "Frame1", "",                                            120, 1200, 4455,  285, 4},
    {"Label3",   Kind::Label,         "Frame1", "Maße des Gebäudes (Länge x Breite x Höhe):",  120, 1560, 4455,  255, 5, {.buddy = "Text3"}},
    {"Text3",    Kind::TextBox,       "Frame1", "",                                            120, 1800, 4455,  285, 6},
    {"Label4",   Kind::Label,         "Frame1", "Standort des Gebäudes:",                      120, 2160, 4455,  255, 7, {.buddy = "Text4"}},
    {"Text4",    Kind::TextBox,       "Frame1", "",                                            120, 2400, 4455,  285, 8},
    {"Label5",   Kind::Label,         "Frame1", "Besitzer des Gebäudes:",                      120, 2760, 4455,  255, 10, {.buddy = "Text5"}},
    {"Text5",    Kind::TextBox,       "Frame1", "",                                            120, 3000, 4455,  285, 11},
    {"Label6",   Kind::Label,         "Frame1", "Befestigungen des Gebäudes:",                 120, 3360, 4455,  255, 12, {.buddy = "Text6"}},
    {"Text6",    Kind::TextBox,       "Frame1", "",                                            120, 3600, 4455,  285, 13},
    {"Command1", Kind::CommandButton, "",       "Ok",                                            0, 4080, 4695,  255, 9},
};

const ControlTable kPage3 = {
    {"Frame1",   Kind::Frame,         "",       "Visuelle Eigenschaften des Gebäudes:",          0,    0, 4575, 3375, 0},
    {"Label1",   Kind::Label,         "Frame1", "Baumaterial des Gebäudes:",                   120,  360, 4335,  255, 1, {.buddy = "Text1"}},
    {"Text1",    Kind::TextBox,       "Frame1", "",                                            120,  600, 4335,  285, 2},
    {"Label2",   Kind::Label,         "Frame1", "Äußerer Eindruck des Gebäudes:",              120,  960, 4335,  255, 3, {.buddy = "Text2"}},
    {"Text2",    Kind::TextBox,       "Frame1", "",                                            120, 1200, 4335,  285, 4},
    {"Label3",   Kind::Label,         "Frame1", "Verzierungen des Gebäudes:",                  120, 1560, 4335,  255, 5, {.buddy = "Text3"}},
    {"Text3",    Kind::TextBox,       "Frame1", "",                                            120, 1800, 4335,  285, 6},
    {"Label4",   Kind::Label,         "Frame1", "Schönheit / Reichtum des Gebäudes:",          120, 2160, 4335,  255, 7, {.buddy = "Text4"}},
    {"Text4",    Kind::TextBox,       "Frame1", "",                                            120, 2400, 4335,  285, 8},
    {"Label5",   Kind::Label,         "Frame1", "Genaue Beschreibung:",                        120, 2760, 4335,  255, 9, {.buddy = "Text5"}},
    {"Text5",    Kind::TextBox,       "Frame1", "",                                            120, 3000, 4335,  285, 10},
    {"Command1", Kind::CommandButton, "",       "Ok",                                            0, 3480, 4575,  255, 11},
};

const ControlTable kPage4 = {
    {"Frame1",   Kind::Frame,         "",       "Räume des Gebäudes:",                           0,    0, 4695, 3135, 0},
    {"Label1",   Kind::Label,         "Frame1", "Funktion des Raumes:",                        120,  360, 4455,  255, 1, {.buddy = "Text1"}},
    {"Text1",    Kind::TextBox,       "Frame1", "",                                            120,  600, 4455,  285, 2},
    {"Label2",   Kind::Label,         "Frame1", "Maße des Raumes:",                            120,  960, 4455,  255, 3, {.buddy = "Text2"}},
    {"Text2",    Kind::TextBox,       "Frame1", "",                                            120, 1200, 4455,  285, 4},
    {"Label3",   Kind::Label,         "Frame1", "Aussehen des Raumes:",                        120, 1560, 4455,  255, 5, {.buddy = "Text3"}},
    {"Text3",    Kind::TextBox,       "Frame1", "",                                            120, 1800, 4455,  285, 6},
    {"Label4",   Kind::Label,         "Frame1", "Besonderheiten des Raumes:",                  120, 2160, 4455,  255, 7, {.buddy = "Text4"}},
    {"Text4",    Kind::TextBox,       "Frame1", "",                                            120, 2400, 4455,  285, 8},
    {"Command1", Kind::CommandButton, "Frame1", "Raum hinzufügen",                             120, 2760, 4455,  255, 9},
    {"Command2", Kind::CommandButton, "",       "Gebäude fertigstellen",                         0, 3240, 4695,  255, 10},
};
// clang-format on

ReportChannel* installedChannel = nullptr;

ReportChannel& installed()
{
    if (!installedChannel)
        throw std::logic_error("no house channel installed");
    return *installedChannel;
}

// What the wizard edits, as the city's: a fresh building writes page by page, an opened one
// collects and writes aside at the finish, a continued one writes back what its file held when
// page 1 is confirmed and goes on page by page.
struct HouseEditing {
    enum class Kind { Fresh, Opened, Continued };
    Kind kind = Kind::Fresh;
    HouseSheet sheet;
};

HouseEditing editing;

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

const QString kBusy = QStringLiteral("Es ist noch ein Gebäude in Bearbeitung. Stellen sie es zuerst fertig oder schließen sie seine Seite, "
                                     "bevor sie ein neues Gebäude beginnen.");

template <class Record, std::size_t N>
void fillBoxes(QLineEdit* const (&boxes)[N], const Record& record, std::string Record::*const (&fields)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        fillBox(boxes[i], record.*fields[i]);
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

// The building's report has no abandon of its own: closing it keeps what was written.
Wizard houseWizard(ReportChannel& channel)
{
    return Wizard{channel,
                  [](ReportChannel& open) { open.close(); },
                  kTitle,
                  kBusy,
                  QStringLiteral("\n\nDas Gebäude wurde abgebrochen; die Datei enthält nur, was bis dahin geschrieben war.")};
}

}  // namespace

House::Controls House::Controls::of(const Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Text1);
    VSK_RESOLVE(form, c, Text2);
    VSK_RESOLVE(form, c, Text3);
    VSK_RESOLVE(form, c, Command1);
    return c;
}

House2::Controls House2::Controls::of(const Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Text1);
    VSK_RESOLVE(form, c, Text2);
    VSK_RESOLVE(form, c, Text3);
    VSK_RESOLVE(form, c, Text4);
    VSK_RESOLVE(form, c, Text5);
    VSK_RESOLVE(form, c, Text6);
    VSK_RESOLVE(form, c, Command1);
    return c;
}

House3::Controls House3::Controls::of(const Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Text1);
    VSK_RESOLVE(form, c, Text2);
    VSK_RESOLVE(form, c, Text3);
    VSK_RESOLVE(form, c, Text4);
    VSK_RESOLVE(form, c, Text5);
    VSK_RESOLVE(form, c, Command1);
    return c;
}

House4::Controls House4::Controls::of(const Form& form)
{
    Controls c{};
    VSK_RESOLVE(form, c, Text1);
    VSK_RESOLVE(form, c, Text2);
    VSK_RESOLVE(form, c, Text3);
    VSK_RESOLVE(form, c, Text4);
    VSK_RESOLVE(form, c, Command1);
    VSK_RESOLVE(form, c, Command2);
    return c;
}

House::House(ReportChannel& channel)
    : Form(pageWindow("House", 4680, 2955), kPage1), wizard_(houseWizard(channel)), ui_(Controls::of(*this))
{
    connect(ui_.Command1, &QPushButton::clicked, this, &House::Command1_Click);
}

void House::Command1_Click()
{
    if (opened() || (continuing() && !wizard_.inProgress())) {
        // Page 1 brought up again while the building is on a later page.
        if (pagesLoadedAfterTheFirst()) {
            warn(this, kBusy, kTitle);
            return;
        }
        if (!mayReplace(this, wizard_.channel(), textOf(ui_.Text3), ReportKind::House, kTitle))
            return;
        editing.sheet.fileName = textOf(ui_.Text3);
        if (continuing() && !writeOrWarn(this, kTitle, [] { HouseReport{installed()}.resume(editing.sheet); }))
            return;
        forms::open(opened() ? QStringLiteral("House2") : QStringLiteral("House%1").arg(editing.sheet.pagesWritten + 1));
        forms::hide(formName());
        return;
    }
    // A report in progress is refused by the start itself; nothing is replaced then.
    if (!wizard_.inProgress() && !mayReplace(this, wizard_.channel(), textOf(ui_.Text3), ReportKind::House, kTitle))
        return;
    wizard_.start<HouseReport>(this, [&](HouseReport& report) { report.begin(textOf(ui_.Text3)); }, QStringLiteral("House2"));
}

void House::Form_Unload(bool& keepLoaded)
{
    // The finish reads the author's names from this page.
    keepLoaded = wizard_.inProgress() || (opened() && pagesLoadedAfterTheFirst());
    if (!keepLoaded)
        editing = {};
}

House2::House2(ReportChannel& channel)
    : Form(pageWindow("House2", 4680, 4350), kPage2), wizard_(houseWizard(channel)), ui_(Controls::of(*this))
{
    connect(ui_.Command1, &QPushButton::clicked, this, &House2::Command1_Click);
    if (opened())
        fillBoxes({ui_.Text1, ui_.Text2, ui_.Text3, ui_.Text4, ui_.Text5, ui_.Text6}, editing.sheet.general,
                  {&HouseGeneral::name, &HouseGeneral::purpose, &HouseGeneral::dimensions, &HouseGeneral::location, &HouseGeneral::owner,
                   &HouseGeneral::fortification});
}

void House2::Command1_Click()
{
    const HouseGeneral general{textOf(ui_.Text1), textOf(ui_.Text2), textOf(ui_.Text3), textOf(ui_.Text4), textOf(ui_.Text5), textOf(ui_.Text6)};
    if (opened())
        editing.sheet.general = general;
    else if (!wizard_.writeBlock<HouseReport>(this, [&](HouseReport& report) { report.writeGeneral(general); }))
        return;
    Wizard::turnPage(this, QStringLiteral("House3"));
}

void House2::Form_Unload(bool&)
{
    if (opened()) {
        abandonOpened(this);
        return;
    }
    editing = {};
    wizard_.abandon(this);
}

House3::House3(ReportChannel& channel)
    : Form(pageWindow("House3", 4680, 3750), kPage3), wizard_(houseWizard(channel)), ui_(Controls::of(*this))
{
    connect(ui_.Command1, &QPushButton::clicked, this, &House3::Command1_Click);
    if (opened())
        fillBoxes({ui_.Text1, ui_.Text2, ui_.Text3, ui_.Text4, ui_.Text5}, editing.sheet.visuals,
                  {&HouseVisuals::material, &HouseVisuals::impression, &HouseVisuals::decorations, &HouseVisuals::beautyWealth,
                   &HouseVisuals::description});
}

void House3::Command1_Click()
{
    const HouseVisuals visuals{textOf(ui_.Text1), textOf(ui_.Text2), textOf(ui_.Text3), textOf(ui_.Text4), textOf(ui_.Text5)};
    if (opened())
        editing.sheet.visuals = visuals;
    else if (!wizard_.writeBlock<HouseReport>(this, [&](HouseReport& report) { report.writeVisuals(visuals); }))
        return;
    Wizard::turnPage(this, QStringLiteral("House4"));
}

void House3::Form_Unload(bool&)
{
    if (opened()) {
        abandonOpened(this);
        return;
    }
    editing = {};
    wizard_.abandon(this);
}

House4::House4(ReportChannel& channel)
    : Form(pageWindow("House4", 4680, 3570), kPage4), wizard_(houseWizard(channel)), ui_(Controls::of(*this))
{
    connect(ui_.Command1, &QPushButton::clicked, this, &House4::Command1_Click);
    connect(ui_.Command2, &QPushButton::clicked, this, &House4::Command2_Click);
    const EntryWords words{"Raum", "Neuer Raum", "Voriger Raum", "Nächster Raum", "Raum entfernen"};
    std::vector<EntryField<HouseRoom>> fields{{ui_.Text1, &HouseRoom::function},
                                              {ui_.Text2, &HouseRoom::dimensions},
                                              {ui_.Text3, &HouseRoom::appearance},
                                              {ui_.Text4, &HouseRoom::particulars}};
    if (opened())
        rooms_ = std::make_unique<Rooms>(*this, words, std::move(fields), editing.sheet.rooms);
    else if (continuing() && editing.sheet.pagesWritten == 3 && !editing.sheet.rooms.empty())
        rooms_ = std::make_unique<Rooms>(*this, words, std::move(fields), editing.sheet.rooms, Stored::Written);
}

void House4::Command1_Click()
{
    const HouseRoom room{textOf(ui_.Text1), textOf(ui_.Text2), textOf(ui_.Text3), textOf(ui_.Text4)};
    if (!opened() && !wizard_.writeBlock<HouseReport>(this, [&](HouseReport& report) { report.addRoom(room); }))
        return;
    if (rooms_)
        rooms_->add();
    inform(this, QStringLiteral("Der Raum wurde erfolgreich hinzugefügt !!!"), kTitle);
}

void House4::Command2_Click()
{
    // The names as page 1 holds them now: the user may have changed them meanwhile.
    std::string firstName;
    std::string lastName;
    if (const House* first = FormRegistry::instance().find<House>(QStringLiteral("House"))) {
        firstName = textOf(first->ui().Text1);
        lastName = textOf(first->ui().Text2);
    }
    if (opened()) {
        HouseSheet sheet = editing.sheet;
        sheet.rooms = rooms_->entries();
        sheet.authorFirstName = firstName;
        sheet.authorLastName = lastName;
        sheet.pagesWritten = 4;
        if (!mayReplace(this, installed(), sheet.fileName, ReportKind::House, kTitle))
            return;
        // Written aside and put in place at once: a failure leaves the file as it was and the
        // page open to try again.
        if (!writeOrWarn(this, kTitle, [&] {
                ReportChannel aside(ReportChannel::Mode::Replace, installed().heldFiles());
                writeHouseReport(aside, sheet);
                installed().remember(aside.lastFile());
            }))
            return;
    } else if (!wizard_.writeBlock<HouseReport>(this, [&](HouseReport& report) { report.finish(firstName, lastName); })) {
        // finish commits before the message, so the confirmation stands only for a file that is complete.
        return;
    }
    editing = {};
    inform(this, QStringLiteral("Das Gebäude wurde erfolgreich gespeichert !!!"), kTitle);
    // The finish ends the program, but not over another editor's unsaved values: kept, the house
    // wizard is over and the rest goes on.
    if (!mayEndProgram(this, kTitle)) {
        unload(QStringLiteral("House4"));
        unload(QStringLiteral("House"));
        return;
    }
    endProgram();
}

void House4::Form_Unload(bool&)
{
    if (opened()) {
        abandonOpened(this);
        return;
    }
    editing = {};
    wizard_.abandon(this);
}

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
    if (House* first = registry.find<House>(QStringLiteral("House"));
        first && first->isVisible() && !(first->ui().Text1->text().isEmpty() && first->ui().Text2->text().isEmpty() && first->ui().Text3->text().isEmpty()) &&
        !ask(window,
             QStringLiteral("Im Fenster VSK-House gibt es Eingaben, die noch nicht gespeichert sind. Sollen sie verworfen werden, um die "
                            "Datei %1 zu öffnen?")
                 .arg(file),
             kTitle))
        return false;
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
    auto* first = static_cast<House*>(registry.open(QStringLiteral("House")));
    fillBox(first->ui().Text1, sheet.authorFirstName);
    fillBox(first->ui().Text2, sheet.authorLastName);
    fillBox(first->ui().Text3, sheet.fileName);
    return true;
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
